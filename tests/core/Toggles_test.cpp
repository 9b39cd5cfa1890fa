// The rendering toggles: each stores its flag, switches its GL state (if it
// has one) and prints its console line.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <string>

#include "core/Toggles.h"
#include "testsupport/GLTestContext.h"

namespace {

std::string Printed(const std::function<void()>& toggle)
{
    testing::internal::CaptureStdout();
    toggle();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

TEST(Toggles, EachSwitchesItsOwnStateAndSaysSo)
{
    testing_gl::EnsureContext();
    struct Case {
        const char* name;
        std::function<void(bool)> set;
        std::function<bool()> get;
        GLenum capability;  // 0: none of its own
        const char* line;   // with %i for the flag
    } cases[] = {
        {"light", SetLight, GetLight, GL_LIGHT1, "Light:  %i\n"},
        {"transparency", SetTransparency, GetTransparency, GL_BLEND, "Transparency:  %i\n"},
        {"display lists", SetDisplayLists, GetDisplayLists, 0, "Display lists:  %i\n"},
        {"frame rate", SetShowFps, GetShowFps, 0, "Show FPS:  %i\n"},
    };
    // The other states a toggle must leave alone.
    const GLenum others[] = {GL_LIGHT0, GL_LIGHT1, GL_BLEND, GL_LIGHTING};
    for (const Case& c : cases) {
        for (const bool value : {false, true, false}) {
            for (GLenum other : others) glEnable(other);
            char line[64];
            std::snprintf(line, sizeof line, c.line, value ? 1 : 0);
            EXPECT_EQ(line, Printed([&] { c.set(value); })) << c.name;
            EXPECT_EQ(value, c.get()) << c.name;
            for (GLenum other : others) {
                const bool expected = other == c.capability ? value : true;
                EXPECT_EQ(expected, glIsEnabled(other) == GL_TRUE) << c.name << ", capability " << other;
            }
        }
    }
}

TEST(Toggles, WireframeDrawsPolygonsAsLines)
{
    testing_gl::EnsureContext();
    for (const bool value : {true, false}) {
        EXPECT_EQ(std::string("Wireframe mode:  ") + (value ? "1" : "0") + "\n",
                  Printed([&] { SetWireframe(value); }));
        EXPECT_EQ(value, GetWireframe());
        GLint modes[2] = {};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        EXPECT_EQ(value ? GL_LINE : GL_FILL, modes[0]);
        EXPECT_EQ(value ? GL_LINE : GL_FILL, modes[1]);
    }
}

}  // namespace
