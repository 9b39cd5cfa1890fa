#pragma once
#include <memory>

#include "app/CEngine.h"

// The game's engine: owns the camera, the world and the game state, and turns
// the input events into flags and camera turns.
class CGlompEngine : public CEngine {
public:
    // Opens the window, then creates the camera, the world (which builds the
    // whole level) and the game state, in this order.
    CGlompEngine(const char* title, int width, int height);
    ~CGlompEngine() override;

    void BeginFrame() override;
    CCamera* GetCamera() override { return camera.get(); }
    CWorld* GetWorld() override { return world.get(); }
    GameState* GetGameState() override { return gameState.get(); }
    void HandleInput(float deltaTime) override;

    // The space bar requests a jump; every other key is ignored.
    void KeyPressed(unsigned char key);
    void SpecialKeyPressed(int key);
    void SpecialKeyReleased(int key);
    void MouseMoved(int x, int y);

private:
    // Released in the reverse order: the world goes before the camera it points at.
    std::unique_ptr<CCamera> camera;
    std::unique_ptr<CWorld> world;
    std::unique_ptr<GameState> gameState;
};
