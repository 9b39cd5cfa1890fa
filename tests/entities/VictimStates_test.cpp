// What each of the chicken's and the girl's states settles in the next
// Prepare: whether it is carried, whether it belongs to the store, its
// animation and the room it takes.
#include <gtest/gtest.h>

#include <memory>

#include "testsupport/FlatGround.h"
#include "entities/CChicken.h"
#include "entities/CGirl.h"
#include "entities/CPlayer.h"
#include "testsupport/FakeClock.h"

namespace {

constexpr int32_t kUnknownAnimation = 9;
constexpr float kRoomBefore = 1.0f;

TEST(VictimStates, EachStatesSettlingTakesEffectInTheNextPrepare)
{
    FlatGround ground;
    FakeClock clock;
    CPlayer* player = ground.terrain->Adopt(std::make_unique<CPlayer>());
    player->position = Vector3(900, 150, 900);  // far from the victim, away from the altar
    const float free = CVictim::kRadius;
    const struct {
        const char* name;
        bool girl;
        int32_t state;
        bool caughtBefore, inStoreBefore;
        bool caught, inStore;
        int32_t animation;
        float radius;
    } cases[] = {
        {"wandering chicken", false, CVictim::kWandering, true, true, false, false, CEntity::kRunningAnimation, free},
        {"fleeing chicken", false, CVictim::kFleeing, true, true, false, false, CEntity::kRunningAnimation, free},
        {"carried chicken", false, CVictim::kCarried, false, true, true, false, CEntity::kIdleAnimation, 0.0f},
        {"stored chicken in the store", false, CVictim::kStored, true, true, false, true,
         CEntity::kCelebratingAnimation, free},
        {"stored chicken out of it", false, CVictim::kStored, true, false, false, false,
         CEntity::kCelebratingAnimation, free},
        {"eaten chicken", false, CChicken::kEaten, true, true, false, false, CEntity::kIdleAnimation, free},
        {"chicken in another state", false, 7, true, true, true, true, kUnknownAnimation, kRoomBefore},
        {"wandering girl", true, CVictim::kWandering, true, false, false, false, CEntity::kRunningAnimation, free},
        {"fleeing girl", true, CVictim::kFleeing, true, false, false, false, CEntity::kRunningAnimation, free},
        {"carried girl", true, CVictim::kCarried, false, false, true, false, CEntity::kIdleAnimation, 0.0f},
        {"stored girl", true, CVictim::kStored, true, false, false, true, CEntity::kCelebratingAnimation, free},
        {"girl taken from the store", true, CGirl::kTakenFromStore, true, false, false, false,
         CEntity::kRunningAnimation, free},
        {"girl left behind keeps her room", true, CGirl::kLeftBehind, true, false, false, false,
         CEntity::kIdleAnimation, kRoomBefore},
        {"girl in another state", true, 7, true, false, true, false, kUnknownAnimation, kRoomBefore},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CVictim> victim;
        if (c.girl) {
            victim = std::make_unique<CGirl>();
        } else {
            victim = std::make_unique<CChicken>();
        }
        victim->AttachTo(ground.terrain);
        victim->position = Vector3(500, 150, 500);
        victim->state = c.state;
        victim->isCaught = c.caughtBefore;
        victim->inStore = c.inStoreBefore;
        victim->radius = kRoomBefore;
        victim->SetAnimation(kUnknownAnimation);
        victim->Prepare();
        EXPECT_EQ(c.caught, victim->isCaught) << c.name;
        EXPECT_EQ(c.inStore, victim->inStore) << c.name;
        EXPECT_EQ(c.animation, victim->animation) << c.name;
        EXPECT_EQ(c.radius, victim->radius) << c.name;
    }
}

}  // namespace
