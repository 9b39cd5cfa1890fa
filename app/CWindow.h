#pragma once

// Opens the game's one GLUT window, of the X class "glomper", and sets the
// projection. The projection is
// set only here, for the window's 800:600; when the window changes size the
// engine fits a view of those proportions into it (CGlompEngine::Reshape).
class CWindow {
public:
    CWindow(const char* title, int width, int height);
    virtual ~CWindow() = default;
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;
};
