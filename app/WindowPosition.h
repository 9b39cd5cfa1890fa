#pragma once

// Where the game's window opens and where F11 puts it back: its own place,
// 100 pixels from the screen's left and 270 from its top, unless part of the
// window would lie off the screen there (a 768-pixel-high screen cuts 102 rows
// off an 800 x 600 window); then centred on the screen, and at its top left
// corner on a screen smaller than the window.
struct WindowPlace {
    int x;
    int y;
};

// screenWidth and screenHeight of 0 or less (not known) keep the own place.
WindowPlace WindowPosition(int screenWidth, int screenHeight, int width, int height);
