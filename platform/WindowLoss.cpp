#include "platform/WindowLoss.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>

namespace platform {
namespace {

void (*endLoopOnLoss)() = nullptr;
XErrorHandler previousHandler = nullptr;
XID gameWindow = 0;
bool windowLost = false;

int OnXError(Display* display, XErrorEvent* error)
{
    // Once the window is gone, the rest of its teardown may fail in any way.
    if (windowLost) return 0;
    if (error->resourceid != gameWindow) {
        return previousHandler ? previousHandler(display, error) : 0;
    }
    windowLost = true;
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "The window is gone (X error: %s); the game ends.\n", text);
    if (endLoopOnLoss) endLoopOnLoss();
    return 0;
}

}  // namespace

void EndLoopWhenWindowIsLost(void (*endLoop)())
{
    endLoopOnLoss = endLoop;
    gameWindow = glXGetCurrentDrawable();
    previousHandler = XSetErrorHandler(OnXError);
}

}  // namespace platform
