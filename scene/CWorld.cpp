#include "scene/CWorld.h"

#include "scene/CObject.h"
#include "scene/TreePasses.h"

CWorld::CWorld(CCamera* camera_) : camera(camera_) {}

CWorld::~CWorld() { delete terrain; }

void CWorld::Prepare()
{
    if (terrain) {
        PrepareTree(terrain);
    }
}

void CWorld::Animate(float deltaTime)
{
    if (terrain) {
        AnimateTree(terrain, deltaTime);
    }
}

void CWorld::Draw(CCamera* cam)
{
    if (skybox) {
        DrawTree(skybox, cam);
    }
    if (terrain) {
        DrawTree(terrain, cam);
    }
}
