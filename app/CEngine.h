#pragma once
#include "app/CWindow.h"
#include "app/LossNotice.h"

class CCamera;
class CWorld;
struct GameEnd;
struct GameState;

// The game cycle, written against virtual operations whose base versions do
// nothing; CGlompEngine supplies the game's versions.
class CEngine : public CWindow {
public:
    CEngine(const char* title, int width, int height) : CWindow(title, width, height) {}

    virtual void BeginFrame() {}
    virtual CCamera* GetCamera() { return nullptr; }
    virtual CWorld* GetWorld() { return nullptr; }
    virtual GameState* GetGameState() { return nullptr; }
    virtual void HandleInput(float) {}

    // The game's update over the frame's moves, before anything is drawn:
    // what the display then shows follows from it.
    virtual void UpdateGame() {}
    // The part of the display that flashes in this frame.
    virtual LossNotice::Part FlashingPart() const { return LossNotice::Part::kNone; }

    // One frame: prepare the world, apply the keys, move the camera, animate,
    // update the game, draw, draw the display, draw the overlay, swap.
    // deltaTime is in seconds.
    virtual void GameCycle(float deltaTime);
    // Drawn last, over the display, before the swap.
    virtual void DrawOverlay() {}
    // The world from the view the modelview matrix holds, then the display
    // over it with the end given: the picture of the level, which the cycle
    // draws once it moved.
    void DrawLevel(const GameEnd& end);
    // The frame the display and idle events run: the cycle with the time
    // since the previous frame, held to at most kFramesPerSecond over any two
    // frames in a row, and the frame rate kept for the frame-rate text.
    void LockedFrame();
    static constexpr unsigned char kFramesPerSecond = 30;

    float fps = 0.0f;  // frame rate of the previous frame, for the frame-rate text
};
