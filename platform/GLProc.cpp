/*
 * Asks GLX for the address; callers cast it to the function's type.
 */
#include "platform/GLProc.h"

#include <GL/glx.h>

namespace platform {

void* GetGLProcAddress(const char* name)
{
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace platform
