#include "world/EffectPlacement.h"

#include "effects/CFire.h"
#include "effects/CVolcano.h"
#include "effects/CWall.h"
#include "effects/CWater.h"
#include "effects/CWonder.h"
#include "scenery/CTerrain.h"

void PlaceFire(CTerrain* terrain)
{
    CFire* fire = new CFire(0.0f, 0.0f, 0.0f);
    fire->position = Vector3(316.0f, 236.0f, 430.0f);
    fire->AddTexture("data/fire/smoke01.tga");
    fire->AddTexture("data/fire/smoke02.tga");
    fire->AddTexture("data/fire/smoke03.tga");
    fire->SetColor(0.4f, 0.25f, 0.05f);
    fire->SetDrift(0.0f, 0.3006f, 0.0f);
    fire->SetGrowth(1.2f);
    fire->SetMaxParticles(30);
    fire->Prewarm();
    fire->radius = 40.0f;
    fire->AttachTo(terrain);
}

void PlaceWall(CTerrain* terrain)
{
    // The height at (1, 1), whatever the ground under its own corners.
    CWall* wall = new CWall;
    wall->position = Vector3(0.0f, GetTerrainHeight(1.0f, 1.0f), 0.0f);
    wall->AttachTo(terrain);
}

void PlaceWater(CTerrain* terrain)
{
    // At a fixed height inside the pool, whatever the ground under it.
    CWater* water = new CWater;
    water->position = Vector3(100.0f, 145.0f, 110.0f);
    water->BuildGrid();
    water->AttachTo(terrain);
}

void PlaceFountain(CTerrain* terrain)
{
    // Drawn in front of the eye; its own position is not used for drawing.
    CWonder* fountain = new CWonder;
    fountain->position = Vector3(200.0f, 150.0f, 200.0f);
    fountain->AttachTo(terrain);
}

void PlaceVolcano(CTerrain* terrain)
{
    CVolcano* volcano = new CVolcano;
    volcano->position = Vector3(316.0f, 250.0f, 430.0f);
    volcano->radius = 50.0f;
    volcano->AttachTo(terrain);
}
