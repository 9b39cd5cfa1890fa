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

// Every spot here is drawn x first, then z, unlike RandomPoint: the level's
// layout follows the order of its draws.

// The 3DS firs stand in 100 <= x, z < 900, on the grid sample; each takes
// room 5 round.
constexpr int kFirModelCount = 5;
constexpr int kFirModelSpan = 800;
constexpr int kFirModelLow = 100;
constexpr float kFirModelRadius = 5.0f;

// The spheres float in 200 <= x, z < 900, drawn 4 round and taking room 10
// round.
constexpr int kSphereCount = 11;
constexpr int kSphereSpan = 700;
constexpr int kSphereLow = 200;
constexpr float kSphereSize = 4.0f;
constexpr float kSphereRadius = 10.0f;

// The fir billboards: 40 to 79 tall, taking room 3 round; 8 in 30 take the
// second picture.
constexpr int kFirCount = 60;
constexpr int kFirSmallest = 40;
constexpr int kFirSizeSpan = 40;
constexpr float kFirRadius = 3.0f;
constexpr int kSecondPictureChances = 30;
constexpr int kSecondPictureShare = 8;
// A sound terrain offers the firs their places in a few hundred attempts;
// one that offers none must not hold up the start for ever.
constexpr int kMostFirAttempts = 1000000;

}  // namespace

void PlaceFirModels(CTerrain* terrain, Mesh3DS* firMesh)
{
    for (int i = 0; i < kFirModelCount; ++i) {
        auto model = std::make_unique<C3DSModel>(firMesh);
        const int x = RandomInt(kFirModelSpan) + kFirModelLow;
        const int z = RandomInt(kFirModelSpan) + kFirModelLow;
        // On the grid sample, not the interpolated height.
        model->position = Vector3(float(x), float(GetTerrainGridHeight(x, z)), float(z));
        model->radius = kFirModelRadius;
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
        const int x = RandomInt(kSphereSpan) + kSphereLow;
        const int z = RandomInt(kSphereSpan) + kSphereLow;
        sphere->position = Vector3(float(x), GetTerrainHeight(float(x), float(z)), float(z));
        sphere->SetSize(kSphereSize);
        sphere->radius = kSphereRadius;
        sphere->sound = sound;
    }
}

void PlaceFirs(CTerrain* terrain, GLuint firTexture, const CPictureOutline& firOutline, GLuint treeTexture,
               const CPictureOutline& treeOutline)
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
        fir->SetSize(float(RandomInt(kFirSizeSpan) + kFirSmallest));
        fir->radius = kFirRadius;
        if (RandomInt(kSecondPictureChances) < kSecondPictureShare) {
            fir->SetPicture(treeTexture, treeOutline);
        } else {
            fir->SetPicture(firTexture, firOutline);
        }
        ++placed;
    }
}
