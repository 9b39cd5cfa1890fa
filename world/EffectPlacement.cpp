#include "world/EffectPlacement.h"

#include <memory>

#include "core/LevelFacts.h"
#include "effects/CFire.h"
#include "effects/CVolcano.h"
#include "effects/CWall.h"
#include "effects/CWater.h"
#include "effects/CWonder.h"
#include "scenery/CTerrain.h"

namespace {

// The smoke plume over the crater, 3 above its rim: brown puffs that drift
// up by kFireRise times their age in quarter lives and grow by kFireGrowth
// an update, at most kFirePuffs at a time; the player feels it within
// kFireRadius.
constexpr float kFireHeight = 236.0f;
constexpr float kFireRed = 0.4f, kFireGreen = 0.25f, kFireBlue = 0.05f;
constexpr float kFireRise = 0.3006f;
constexpr float kFireGrowth = 1.2f;
constexpr int kFirePuffs = 30;
constexpr float kFireRadius = 40.0f;
const char* const kSmokePictures[] = {"data/fire/smoke01.tga", "data/fire/smoke02.tga", "data/fire/smoke03.tga"};

// The wall takes the ground's height at this point of its corner.
constexpr float kWallGroundX = 1.0f, kWallGroundZ = 1.0f;

// The water, at a fixed height inside the pool whatever the ground under it.
constexpr float kWaterX = 100.0f, kWaterY = 145.0f, kWaterZ = 110.0f;

// A point of the level nothing needs to touch.
constexpr float kFountainX = 200.0f, kFountainY = 150.0f, kFountainZ = 200.0f;

// The eruption rises from 17 above the crater's rim and reaches 50 round.
constexpr float kEruptionHeight = 250.0f;
constexpr float kEruptionRadius = 50.0f;

}  // namespace

void PlaceFire(CTerrain* terrain)
{
    auto fire = std::make_unique<CFire>(0.0f, 0.0f, 0.0f);
    fire->position = Vector3(level::kVolcanoX, kFireHeight, level::kVolcanoZ);
    for (const char* picture : kSmokePictures) fire->AddTexture(picture);
    fire->SetColor(kFireRed, kFireGreen, kFireBlue);
    fire->SetDrift(0.0f, kFireRise, 0.0f);
    fire->SetGrowth(kFireGrowth);
    fire->SetMaxParticles(kFirePuffs);
    fire->Prewarm();
    fire->radius = kFireRadius;
    terrain->Adopt(std::move(fire));
}

CWall* PlaceWall(CTerrain* terrain)
{
    // One height for the whole wall, whatever the ground under its own corners.
    auto wall = std::make_unique<CWall>();
    wall->position = Vector3(0.0f, GetTerrainHeight(kWallGroundX, kWallGroundZ), 0.0f);
    CWall* placed = wall.get();
    terrain->Adopt(std::move(wall));
    return placed;
}

void PlaceWater(CTerrain* terrain)
{
    auto water = std::make_unique<CWater>();
    water->position = Vector3(kWaterX, kWaterY, kWaterZ);
    water->BuildGrid();
    terrain->Adopt(std::move(water));
}

void PlaceFountain(CTerrain* terrain)
{
    // Drawn in front of the eye; its own position is not used for drawing.
    auto fountain = std::make_unique<CWonder>();
    fountain->position = Vector3(kFountainX, kFountainY, kFountainZ);
    terrain->Adopt(std::move(fountain));
}

void PlaceVolcano(CTerrain* terrain)
{
    auto volcano = std::make_unique<CVolcano>();
    volcano->position = Vector3(level::kVolcanoX, kEruptionHeight, level::kVolcanoZ);
    volcano->radius = kEruptionRadius;
    terrain->Adopt(std::move(volcano));
}
