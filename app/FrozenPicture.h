#pragma once
#include <GL/gl.h>

// The last picture of the level, kept while the level stands still (paused,
// or waiting behind the start card): redrawing the level itself would move
// it, since its objects advance their animations and clocks as they draw.
// Needs the game's GL context from Take to destruction.
class FrozenPicture {
public:
    FrozenPicture() = default;
    ~FrozenPicture();
    FrozenPicture(const FrozenPicture&) = delete;
    FrozenPicture& operator=(const FrozenPicture&) = delete;

    // Copies the viewport of the back buffer, as the frame has drawn it so far.
    void Take();
    // Fills the viewport with the picture taken; GL state is left as found.
    void Draw() const;
    // The next Take starts afresh; the texture stays for reuse.
    void Forget() { taken = false; }
    bool Taken() const { return taken; }

    // Whether the back buffer still holds the frame drawn last after the
    // swap, as it does with Mesa's software renderer and other drivers that
    // copy at the swap; drivers that flip leave it undefined. Tried by a
    // swap of one pixel, so it is asked once, before a frame is drawn.
    static bool BackBufferKeptAfterSwap();

private:
    GLuint texture = 0;
    bool taken = false;
};
