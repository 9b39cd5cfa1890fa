#include "app/CGlompEngine.h"

#include <GL/gl.h>

#include "app/HeldKeys.h"
#include "core/CCamera.h"
#include "entities/GameState.h"
#include "world/CWorld.h"

CGlompEngine::CGlompEngine(const char* title, int width, int height) : CEngine(title, width, height)
{
    camera = std::make_unique<CCamera>();
    world = std::make_unique<CWorld>(camera.get());
    gameState = std::make_unique<GameState>();
}

// Out of line, where the owned types are complete.
CGlompEngine::~CGlompEngine() = default;

void CGlompEngine::BeginFrame()
{
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
}

void CGlompEngine::HandleInput(float) { ApplyHeldKeys(GetHeldKeys(), *camera); }

void CGlompEngine::KeyPressed(unsigned char key)
{
    if (key == ' ') {
        GetHeldKeys().jumpRequested = true;
    }
}

void CGlompEngine::SpecialKeyPressed(int key) { SetArrowKey(key, true); }

void CGlompEngine::SpecialKeyReleased(int key) { SetArrowKey(key, false); }

void CGlompEngine::MouseMoved(int x, int y) { TurnCameraByMouse(*camera, x, y); }
