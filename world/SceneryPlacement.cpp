#include "world/SceneryPlacement.h"

#include <memory>

#include "core/LevelFacts.h"
#include "platform/Random.h"
#include "resources/C3DSModel.h"
#include "scenery/CAltar.h"
#include "scenery/CFir.h"
#include "scenery/CPool.h"
#include "scenery/CSphere.h"
#include "scenery/CTerrain.h"

namespace {

constexpr int kFirModelCount = 5;
constexpr int kSphereCount = 11;
constexpr int kFirCount = 60;
// A sound terrain offers the firs their places in a few hundred attempts;
// one that offers none must not hold up the start for ever.
constexpr int kMostFirAttempts = 1000000;

}  // namespace

void PlaceFirModels(CTerrain* terrain, Mesh3DS* firMesh)
{
    for (int i = 0; i < kFirModelCount; ++i) {
        auto model = std::make_unique<C3DSModel>(firMesh);
        const int x = RandomInt(800) + 100;
        const int z = RandomInt(800) + 100;
        // On the grid sample, not the interpolated height.
        model->position = Vector3(float(x), float(GetTerrainGridHeight(x, z)), float(z));
        model->radius = 5.0f;
        terrain->Adopt(std::move(model));
    }
}

void PlacePool(CTerrain* terrain)
{
    auto pool = std::make_unique<CPool>();
    pool->position = Vector3(level::kPoolX, level::kPoolY, level::kPoolZ);
    terrain->Adopt(std::move(pool));
}

void PlaceAltar(CTerrain* terrain, CSoundAudio* zapSound)
{
    auto altar = std::make_unique<CAltar>();
    altar->sound = zapSound;
    altar->position = Vector3(level::kAltarX, GetTerrainHeight(level::kAltarX, level::kAltarZ), level::kAltarZ);
    terrain->Adopt(std::move(altar));
}

void PlaceSpheres(CTerrain* terrain, CSoundAudio* sound)
{
    for (int i = 0; i < kSphereCount; ++i) {
        CSphere* sphere = terrain->Adopt(std::make_unique<CSphere>());
        const int x = RandomInt(700) + 200;
        const int z = RandomInt(700) + 200;
        sphere->position = Vector3(float(x), GetTerrainHeight(float(x), float(z)), float(z));
        sphere->SetSize(4.0f);
        sphere->radius = 10.0f;
        sphere->sound = sound;
    }
}

void PlaceFirs(CTerrain* terrain, GLuint firTexture, GLuint treeTexture)
{
    int placed = 0;
    for (int attempt = 0; placed < kFirCount && attempt < kMostFirAttempts; ++attempt) {
        // A rejected spot uses up its two draws.
        const int x = RandomInt(level::kFirSpanX) + level::kFirMinX;
        const int z = RandomInt(level::kFirSpanZ) + level::kFirMinZ;
        const int height = static_cast<int>(GetTerrainHeight(float(x), float(z)));
        if (terrain->IsSteepCell(x, z, level::kFirSteepness) || height >= level::kFirTreeLine) {
            continue;
        }
        auto built = std::make_unique<CFir>();
        built->position = Vector3(float(x), float(height), float(z));
        CFir* fir = terrain->Adopt(std::move(built));
        fir->SetSize(float(RandomInt(40) + 40));
        fir->radius = 3.0f;
        // 8 in 30 take the second picture.
        fir->texture = RandomInt(30) < 8 ? treeTexture : firTexture;
        ++placed;
    }
}
