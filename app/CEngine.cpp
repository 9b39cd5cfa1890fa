#include "app/CEngine.h"

#include <GL/glut.h>

#include "app/CTimer.h"
#include "app/CameraSteering.h"
#include "app/GameEndUpdate.h"
#include "app/Hud.h"
#include "core/CCamera.h"
#include "core/Toggles.h"
#include "world/CWorld.h"

void CEngine::LockedFrame()
{
    // A new timer every frame: its measurements run from the previous frame.
    CTimer timer;
    GameCycle(timer.GetElapsedSeconds(1));
    timer.LockFPS(kFramesPerSecond);
    fps = timer.GetFPS(1);
}

void CEngine::GameCycle(float deltaTime)
{
    CCamera* camera = GetCamera();
    CWorld* world = GetWorld();

    BeginFrame();

    // Collisions are judged on the positions the previous frame left.
    world->Prepare();
    SteerCamera(*camera, world->player, [&] { HandleInput(deltaTime); }, deltaTime);
    world->Animate(deltaTime);
    // Decided on what the frame left, before anything is drawn.
    const GameEnd end = UpdateGameEnd(*world, *GetGameState());
    UpdateGame();
    DrawLevel(end);
    DrawOverlay();
    glutSwapBuffers();
}

void CEngine::DrawLevel(const GameEnd& end)
{
    CCamera* camera = GetCamera();
    CWorld* world = GetWorld();
    world->Draw(camera);

    // The head-up display, in eye coordinates over the finished scene.
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    if (GetShowFps()) {
        DrawFrameRate(fps);
    }
    DrawStatus(*world, *camera, end, FlashingPart());
    glEnable(GL_LIGHTING);
    glPopMatrix();
}
