// The start card, the pause panel and the end picture's line, drawn into
// letterboxed views from the game's own size down to 400 x 300 and read back:
// their text stays inside their boxes at every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Letterbox.h"
#include "app/Panels.h"
#include "app/Settings.h"
#include "testsupport/GLTestContext.h"

namespace {

struct Rect {
    int left = 1 << 30, bottom = 1 << 30, right = -1, top = -1;  // inclusive pixels
    bool Empty() const { return right < left; }
    void Add(int x, int y)
    {
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
    }
};

// Where the box and where the text fell in the picture drawn over black.
struct Found {
    Rect box;         // the dark blue box
    Rect text;        // the light grey text
    int textPixels = 0;
};

// Draws into the view the game would use in a window of the given size (the
// test window is 800 x 600, so the view sits at the window's bottom left).
Found DrawInView(int windowWidth, int windowHeight, const std::function<void()>& draw)
{
    testing_gl::EnsureContext();
    const ViewRect view = LetterboxView(windowWidth, windowHeight, 800, 600);
    glViewport(0, 0, 800, 600);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, view.width, view.height);
    draw();
    const std::vector<uint8_t> pixels = testing_gl::ReadPixels(0, 0, 800, 600);
    glViewport(0, 0, 800, 600);
    Found found;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const uint8_t* p = &pixels[(size_t(y) * 800 + x) * 4];
            if (p[0] > 90 && p[1] > 90 && p[2] > 90) {
                found.text.Add(x, y);
                ++found.textPixels;
            } else if (p[2] > p[0] && p[2] > 0) {
                found.box.Add(x, y);
            }
        }
    }
    return found;
}

Settings Relaxed()
{
    Settings settings;
    settings.relaxedPace = true;
    settings.soundVolume = 25;
    return settings;
}

TEST(Panels, TheirTextStaysInsideTheirBoxesAtEverySizeDownTo400By300)
{
    const struct {
        const char* name;
        std::function<void()> draw;
    } panels[] = {
        {"start card", [] { DrawStartCard(Settings{}); }},
        {"start card, relaxed", [] { DrawStartCard(Relaxed()); }},
        {"pause panel", [] { DrawPausePanel(Settings{}); }},
        {"pause panel, relaxed", [] { DrawPausePanel(Relaxed()); }},
        {"end line", [] { DrawPlayAgainLine(); }},
    };
    // The window sizes: the game's own, a tall one, a short wide one, the smallest.
    const int sizes[][2] = {{800, 600}, {600, 700}, {1024, 500}, {400, 300}};
    for (const auto& panel : panels) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(panel.name) + " in " + std::to_string(size[0]) + " x " +
                         std::to_string(size[1]));
            const ViewRect view = LetterboxView(size[0], size[1], 800, 600);
            const Found found = DrawInView(size[0], size[1], panel.draw);
            ASSERT_FALSE(found.box.Empty());
            ASSERT_GT(found.textPixels, 50);
            // The box lies in the view, the text inside the box, clear of its edges.
            EXPECT_GE(found.box.left, 0);
            EXPECT_LT(found.box.right, view.width);
            EXPECT_LT(found.box.top, view.height);
            EXPECT_GT(found.text.left, found.box.left + 1);
            EXPECT_LT(found.text.right, found.box.right - 1);
            EXPECT_GT(found.text.bottom, found.box.bottom + 1);
            EXPECT_LT(found.text.top, found.box.top - 1);
        }
    }
}

TEST(Panels, TheyGrowAndShrinkWithTheView)
{
    const Found full = DrawInView(800, 600, [] { DrawPausePanel(Settings{}); });
    const Found half = DrawInView(400, 300, [] { DrawPausePanel(Settings{}); });
    const int fullWidth = full.box.right - full.box.left + 1, halfWidth = half.box.right - half.box.left + 1;
    EXPECT_NEAR(fullWidth, 2 * halfWidth, 2);
    const int fullText = full.text.right - full.text.left + 1, halfText = half.text.right - half.text.left + 1;
    EXPECT_NEAR(fullText, 2 * halfText, 4);
}

TEST(Panels, TheStartCardShowsThePaceSet)
{
    const auto picture = [](const Settings& settings) {
        DrawInView(800, 600, [&] { DrawStartCard(settings); });
        return testing_gl::ReadPixels(0, 0, 800, 600);
    };
    Settings relaxed;
    relaxed.relaxedPace = true;
    EXPECT_NE(picture(Settings{}), picture(relaxed));
    // The volumes are no matter of the card.
    Settings quiet;
    quiet.soundVolume = 0;
    EXPECT_EQ(picture(Settings{}), picture(quiet));
}

}  // namespace
