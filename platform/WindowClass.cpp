#include "platform/WindowClass.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

namespace platform {

void SetWindowClass(const char* name)
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) return;
    std::string instance = name, windowClass = name;  // XClassHint asks for writable strings
    XClassHint hint{instance.data(), windowClass.data()};
    XSetClassHint(display, window, &hint);
    XFlush(display);
}

}  // namespace platform
