#include "platform/WindowLoss.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace platform {
namespace {

void (*endLoopOnLoss)() = nullptr;
bool windowLost = false;

int OnXError(Display* display, XErrorEvent* error)
{
    if (!windowLost) {
        windowLost = true;
        char text[256] = "";
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "The window is gone (X error: %s); the game ends.\n", text);
        if (endLoopOnLoss) endLoopOnLoss();
    }
    return 0;
}

}  // namespace

void EndLoopWhenWindowIsLost(void (*endLoop)())
{
    endLoopOnLoss = endLoop;
    XSetErrorHandler(OnXError);
}

}  // namespace platform
