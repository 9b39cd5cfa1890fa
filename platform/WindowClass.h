#pragma once

// Gives the current GL window the X class (WM_CLASS) name, both as its
// instance and its class: desktop shells tie a window to its desktop entry
// (StartupWMClass) and to the entry's icon by it.
namespace platform {

void SetWindowClass(const char* name);

}  // namespace platform
