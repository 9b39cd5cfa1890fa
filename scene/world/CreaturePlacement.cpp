/*
 * Creates the player, chickens, girls and hobgoblins, attaches each to the terrain and sets its
 * starting state. The player must exist before the girls, because those who start in the store are
 * also entered in its storeGirls list. Random draws shape the layout, so their number and order
 * matter.
 */
#include "scene/world/CreaturePlacement.h"

#include "app/CCamera.h"
#include "entities/CChicken.h"
#include "entities/CGirl.h"
#include "entities/CHobgoblin.h"
#include "entities/CPlayer.h"
#include "platform/Random.h"
#include "scenery/CTerrain.h"

namespace {

constexpr float kPlayerRadius = 10.0f;
constexpr float kVictimRadius = 10.0f;
constexpr float kVictimSpeed = 15.0f;
constexpr int kRunningAnimation = 2;

constexpr int kChickenCount = 5;
// Chickens add kChickenLow to a draw from this span: a draw of 300 lands at 500.
constexpr int kChickenSpan = 800;
constexpr float kChickenLow = 200.0f;

constexpr int kGirlCount = 8;
constexpr int kFirstGirlId = 6;
constexpr float kGirlLineStep = 30.0f;
// The girls of the line up to this z start in the store.
constexpr float kStoreLineEnd = 120.0f;
constexpr float kStoreLineX = 30.0f;
constexpr float kStoreLineY = 148.0f;

constexpr int kHobgoblinCount = 2;

}  // namespace

CPlayer* PlacePlayer(CTerrain* terrain, CCamera* camera, CSoundAudio* quakeSound)
{
    CPlayer* player = new CPlayer;
    player->AttachTo(terrain);
    player->camera = camera;
    player->terrain = terrain;
    player->quakeSound = quakeSound;
    player->radius = kPlayerRadius;
    // Uses the camera's x and z and the height map, so both must be set before this call.
    camera->position.y = GetTerrainHeight(camera->position.x, camera->position.z);
    return player;
}

void PlaceChickens(CTerrain* terrain, CSoundAudio* cluckSound, CSoundAudio* giggleSound)
{
    for (int id = 1; id <= kChickenCount; ++id) {
        CChicken* chicken = new CChicken;
        chicken->AttachTo(terrain);
        chicken->SetAnimation(kRunningAnimation);
        // z is drawn before x; swapping them would give other positions from the same random
        // sequence.
        const int z = RandomInt(kChickenSpan);
        const int x = RandomInt(kChickenSpan);
        chicken->position = Vector3(float(x) + kChickenLow, 0.0f, float(z) + kChickenLow);
        chicken->radius = kVictimRadius;
        chicken->id = id;
        chicken->heading = float(RandomInt(360));
        chicken->velocity.z = kVictimSpeed;
        chicken->caughtSound = cluckSound;
        chicken->refusedSound = giggleSound;
    }
}

void PlaceGirls(CTerrain* terrain, CPlayer* player, CSoundAudio* protestSound, CSoundAudio* ouchSound,
                CSoundAudio* giggleSound)
{
    for (int k = 1; k <= kGirlCount; ++k) {
        const float z = kGirlLineStep * float(k);
        CGirl* girl = new CGirl;
        girl->AttachTo(terrain);
        girl->SetAnimation(kRunningAnimation);
        // Ids run on from the chickens' 1 to 5: k = 1 gives 6, k = 8 gives 13.
        girl->id = k + kFirstGirlId - 1;
        girl->radius = kVictimRadius;
        // A draw that places nothing; the layout after it depends on it.
        platform::rand();
        // Girls 1 to 4, at z 30 to 120, start in the store; 5 to 8 get a spawn point and a speed.
        if (z > kStoreLineEnd) {
            girl->RandomSpawnPoint();
            girl->velocity.z = kVictimSpeed;
        } else {
            player->storeGirls.push_back(girl);
            girl->inStore = true;
            girl->position = Vector3(kStoreLineX, kStoreLineY, z);
            girl->velocity = Vector3();
        }
        girl->caughtSound = protestSound;
        girl->hurtSound = ouchSound;
        girl->refusedSound = giggleSound;
    }
}

void PlaceHobgoblins(CTerrain* terrain)
{
    for (int i = 0; i < kHobgoblinCount; ++i) {
        CHobgoblin* hobgoblin = new CHobgoblin;
        hobgoblin->AttachTo(terrain);
        hobgoblin->SetAnimation(kRunningAnimation);
        hobgoblin->RandomSpawnPoint();
        hobgoblin->radius = kVictimRadius;
        // The result is dropped, but the draw advances the generator, so removing it would change
        // later draws.
        platform::rand();
    }
}
