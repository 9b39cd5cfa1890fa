/*
 * Keeps the rendering switches in file-local flags that the setters write and the getters return.
 * Wireframe, light and transparency are also passed on to GL, so those setters need a current
 * context; the other two only store a flag for other code to read.
 */
#include "core/Toggles.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

bool displayListsEnabled = false;
bool wireframeEnabled = false;
bool transparencyEnabled = false;
// Light 1 is switched on by the world while this stays false, so the first
// press of the key turns the flag on without a visible change.
bool lightEnabled = false;
bool showFps = false;

void SetCapability(GLenum capability, bool enabled)
{
    if (enabled) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

}  // namespace

void SetShowFps(bool value)
{
    showFps = value;
    std::printf("Show FPS:  %i\n", showFps ? 1 : 0);
}

void SetWireframe(bool value)
{
    wireframeEnabled = value;
    glPolygonMode(GL_FRONT_AND_BACK, value ? GL_LINE : GL_FILL);
    std::printf("Wireframe mode:  %i\n", wireframeEnabled ? 1 : 0);
}

void SetLight(bool value)
{
    lightEnabled = value;
    SetCapability(GL_LIGHT1, value);
    std::printf("Light:  %i\n", lightEnabled ? 1 : 0);
}

void SetDisplayLists(bool value)
{
    displayListsEnabled = value;
    std::printf("Display lists:  %i\n", displayListsEnabled ? 1 : 0);
}

void SetTransparency(bool value)
{
    transparencyEnabled = value;
    // The getter reports the flag, not GL's state: the fire's Draw ends by disabling GL_BLEND, and
    // the flag stays as it was.
    SetCapability(GL_BLEND, value);
    std::printf("Transparency:  %i\n", transparencyEnabled ? 1 : 0);
}

bool GetShowFps() { return showFps; }
bool GetWireframe() { return wireframeEnabled; }
bool GetLight() { return lightEnabled; }
bool GetDisplayLists() { return displayListsEnabled; }
bool GetTransparency() { return transparencyEnabled; }
