#include "app/CGlompEngine.h"

#include <GL/gl.h>

#include "app/CCamera.h"
#include "app/GameState.h"
#include "app/HeldKeys.h"
#include "scene/CWorld.h"

CGlompEngine::CGlompEngine(const char* title, int width, int height) : CEngine(title, width, height)
{
    camera = new CCamera();
    world = new CWorld(camera);
    gameState = new GameState();
}

CGlompEngine::~CGlompEngine()
{
    delete world;
    delete camera;
    delete gameState;
    world = nullptr;
    camera = nullptr;
    gameState = nullptr;
}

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
