#pragma once

// Looks up an OpenGL entry point by name in the current driver; null when the
// driver has none of that name.
namespace platform {

void* GetGLProcAddress(const char* name);

}  // namespace platform
