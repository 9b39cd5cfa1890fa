#pragma once

// Opens the game's one GLUT window and sets the projection. The projection is
// set only here: no reshape callback is registered, so a resized window keeps
// the 800:600 aspect.
class CWindow {
public:
    CWindow(const char* title, int width, int height);
    virtual ~CWindow() = default;
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;
};
