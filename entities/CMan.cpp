#include "entities/CMan.h"

#include <GL/gl.h>

#include "core/LevelFacts.h"
#include "scenery/CTerrain.h"

CMan::CMan()
{
    interpolation = 3.0f;
    startFrame = 0;
    endFrame = 0;
    animationSpeed = 6.0f;
    heading = 0.0f;
    state = kWalking;
    position = Vector3();
    velocity = Vector3();
    radius = 10.0f;
    id = 0;
    LoadModel(kModelFile, kSkinFile);
}

void CMan::Prepare()
{
    // Off one side, back in at the other.
    const float size = float(GetTerrainSize());
    if (position.x > size) position.x = 0.0f;
    if (position.z > size) position.z = 0.0f;
    CEntity::Prepare();
}

void CMan::Draw(CCamera*)
{
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    glTranslatef(position.x, position.y, position.z);
    const level::CreatureDraw& draw = level::kManDraw;
    glTranslatef(0.0f, draw.lift, 0.0f);
    glRotatef(-heading, 0.0f, 1.0f, 0.0f);
    glRotatef(90.0f, -1.0f, 0.0f, 0.0f);
    glScalef(draw.scale, draw.scale, draw.scale);
    Render(level::kManWalkFrames.first, level::kManWalkFrames.end, animationSpeed * lastDeltaTime);
    glDisable(GL_BLEND);
}
