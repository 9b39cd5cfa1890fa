#include "app/CEngine.h"

#include <GL/glut.h>

#include <cstdio>
#include <cstring>

#include "app/CCamera.h"
#include "scene/DisplayLists.h"
#include "scene/Toggles.h"
#include "scene/world/CWorld.h"

namespace {

void DrawFpsText(float fps)
{
    glColor3f(1.0f, 1.0f, 0.0f);
    glRasterPos3f(-0.5f, -0.5f, -1.0f);
    glListBase(displaylist::kFontBase);
    char text[64];
    std::snprintf(text, sizeof text, "%f fps", static_cast<double>(fps));
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
}

}  // namespace

void CEngine::GameCycle(float deltaTime)
{
    CCamera* camera = GetCamera();
    CWorld* world = GetWorld();

    BeginFrame();

    // Collisions are judged on the positions the previous frame left.
    world->Prepare();
    HandleInput(deltaTime);
    camera->Update(deltaTime);
    world->Animate(deltaTime);
    world->Draw(camera);

    // The head-up display, in eye coordinates over the finished scene.
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    if (GetShowFps()) {
        DrawFpsText(fps);
    }
    glEnable(GL_LIGHTING);
    glPopMatrix();
    glutSwapBuffers();
}
