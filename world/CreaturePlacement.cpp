#include "world/CreaturePlacement.h"

#include <memory>

#include "core/CCamera.h"
#include "core/LevelFacts.h"
#include "entities/CChicken.h"
#include "entities/CGirl.h"
#include "entities/CGlomper.h"
#include "entities/CHobgoblin.h"
#include "entities/CMan.h"
#include "entities/CObstScheangl.h"
#include "entities/CObstWall.h"
#include "entities/CPlayer.h"
#include "platform/Random.h"
#include "resources/CMD2Shape.h"
#include "scenery/CTerrain.h"

namespace {

constexpr float kPlayerRadius = 10.0f;

constexpr int kChickenCount = 5;

constexpr int kGirlCount = 8;
// Follows the last chicken id, 5. With a sixth chicken the ids would overlap unless this moves up
// too.
constexpr int kFirstGirlId = 6;
// The first four girls start in the store's line, the others in the field.
constexpr int kGirlsStoredAtStart = 4;

constexpr int kHobgoblinCount = 2;

// He starts outside the field, beside the store.
constexpr float kGlomperStartX = -90.0f;
// Equal to kChickenCount, but nothing ties the two constants together, so a change to one has to
// be weighed against the other.
constexpr int kGlomperAppetite = 5;

// The wall obstacle: 90 long, 20 high, 16 thick, its height taken at x 140.
constexpr float kWallGroundX = 140.0f;
constexpr float kWallLength = 90.0f, kWallHeight = 20.0f, kWallWidth = 16.0f;
constexpr float kWallRadius = 90.0f;
constexpr float kBallRadius = 30.0f;

// With a spacing of 9 the three rows stand at 509, 518 and 527 on both axes.
constexpr float kManStart = 509.0f;
constexpr float kManSpacing = 9.0f;
constexpr int kManRows = 3;
constexpr float kManHeight = 148.0f;
constexpr float kManSpeed = 8.0f;
constexpr float kManRadius = 5.0f;

}  // namespace

void DecodeCreatureModelsAhead()
{
    for (const char* model :
         {CGlomper::kModelFile, CChicken::kModelFile, CGirl::kModelFile, CMan::kModelFile, CHobgoblin::kModelFile}) {
        CMD2Shape::DecodeAhead(model);
    }
}

CPlayer* PlacePlayer(CTerrain* terrain, CCamera* camera)
{
    CPlayer* player = terrain->Adopt(std::make_unique<CPlayer>());
    player->SetCamera(camera);
    player->SetTerrain(terrain);
    player->radius = kPlayerRadius;
    camera->position.y = GetTerrainHeight(camera->position.x, camera->position.z);
    return player;
}

CGlomper* PlaceGlomper(CTerrain* terrain, CSoundAudio* riseSound, CSoundAudio* eatSound)
{
    auto glomper = std::make_unique<CGlomper>();
    glomper->riseSound = riseSound;
    glomper->eatSound = eatSound;
    glomper->SetAnimation(CEntity::kIdleAnimation);
    glomper->radius = level::kGlomperRadius;
    glomper->position = Vector3(kGlomperStartX, 0.0f, 0.0f);
    CGlomper* placed = terrain->Adopt(std::move(glomper));
    placed->chickensToEat = kGlomperAppetite;
    return placed;
}

void PlaceObstacles(CTerrain* terrain, CSoundAudio* wallSound, CSoundAudio* ballSound)
{
    using level::kWallObstacleX, level::kWallObstacleZ, level::kBallX, level::kBallZ;
    auto wall = std::make_unique<CObstWall>();
    // The height comes from the middle of the wall's run, not its start.
    wall->position = Vector3(kWallObstacleX, GetTerrainHeight(kWallGroundX, kWallObstacleZ), kWallObstacleZ);
    wall->SetLength(kWallLength);
    wall->SetHeight(kWallHeight);
    wall->SetWidth(kWallWidth);
    wall->radius = kWallRadius;
    wall->riseSound = wallSound;
    terrain->Adopt(std::move(wall));

    auto ball = std::make_unique<CObstScheangl>();
    ball->position = Vector3(kBallX, GetTerrainHeight(kBallX, kBallZ), kBallZ);
    ball->radius = kBallRadius;
    ball->sound = ballSound;
    terrain->Adopt(std::move(ball));
}

void PlaceChickens(CTerrain* terrain, CSoundAudio* cluckSound, CSoundAudio* giggleSound)
{
    for (int id = 1; id <= kChickenCount; ++id) {
        CChicken* chicken = terrain->Adopt(std::make_unique<CChicken>());
        chicken->SetAnimation(CEntity::kRunningAnimation);
        chicken->RandomSpawnPoint();
        chicken->radius = CVictim::kRadius;
        chicken->id = id;
        chicken->heading = float(RandomInt(360));
        chicken->velocity.z = CVictim::kWalkSpeed;
        chicken->caughtSound = cluckSound;
        chicken->refusedSound = giggleSound;
    }
}

void PlaceGirls(CTerrain* terrain, CPlayer* player, CSoundAudio* protestSound, CSoundAudio* ouchSound,
                CSoundAudio* giggleSound)
{
    for (int k = 1; k <= kGirlCount; ++k) {
        CGirl* girl = terrain->Adopt(std::make_unique<CGirl>());
        girl->SetAnimation(CEntity::kRunningAnimation);
        girl->id = k + kFirstGirlId - 1;
        girl->radius = CVictim::kRadius;
        // A draw that places nothing; the layout after it depends on it.
        platform::rand();
        if (k > kGirlsStoredAtStart) {
            girl->RandomSpawnPoint();
            girl->velocity.z = CVictim::kWalkSpeed;
        } else {
            player->Store().StartWithGirl(*girl);
            girl->inStore = true;
            girl->position = Vector3(level::kStoreLineX, level::kStoreLineY,
                                     level::kStoreGirlsZ + level::kStoreLineStep * float(k - 1));
            girl->velocity = Vector3();
        }
        girl->caughtSound = protestSound;
        girl->hurtSound = ouchSound;
        girl->refusedSound = giggleSound;
    }
}

void PlaceMen(CTerrain* terrain)
{
    for (int i = 0; i < kManRows; ++i) {
        for (int j = 0; j < kManRows; ++j) {
            auto man = std::make_unique<CMan>();
            man->SetAnimation(CEntity::kRunningAnimation);
            man->position = Vector3(kManStart + kManSpacing * float(i), kManHeight, kManStart + kManSpacing * float(j));
            man->velocity.z = kManSpeed;
            man->radius = kManRadius;
            terrain->Adopt(std::move(man));
        }
    }
}

void PlaceHobgoblins(CTerrain* terrain)
{
    for (int i = 0; i < kHobgoblinCount; ++i) {
        CHobgoblin* hobgoblin = terrain->Adopt(std::make_unique<CHobgoblin>());
        hobgoblin->SetAnimation(CEntity::kRunningAnimation);
        hobgoblin->RandomSpawnPoint();
        hobgoblin->radius = CVictim::kRadius;
        platform::rand();
    }
}
