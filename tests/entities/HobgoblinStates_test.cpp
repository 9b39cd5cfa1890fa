// What each of the hobgoblin's states sets in the next Prepare.
#include <gtest/gtest.h>

#include "testsupport/FlatGround.h"
#include "entities/CHobgoblin.h"
#include "entities/CPlayer.h"
#include "testsupport/FakeClock.h"

namespace {

TEST(HobgoblinStates, EachStatesSettingsTakeEffectInTheNextPrepare)
{
    FlatGround ground;
    FakeClock clock;
    CPlayer* player = new CPlayer;
    player->AttachTo(ground.terrain);
    player->position = Vector3(900, 150, 900);  // far from the hobgoblin
    const struct {
        const char* name;
        int32_t state;
        float speed;  // forward speed after the Prepare
        int32_t after;  // the state the update leaves, the player far away
    } cases[] = {
        {"running", CHobgoblin::kRunning, 100.0f, CHobgoblin::kRunning},
        {"near", CHobgoblin::kNear, 25.0f, CHobgoblin::kRunning},
        // The player carries nothing: the robber runs on empty-handed.
        {"robbing keeps its speed", CHobgoblin::kRobbing, 7.0f, CHobgoblin::kRunning},
        {"another state changes nothing", 3, 7.0f, 3},
    };
    for (const auto& c : cases) {
        CHobgoblin* hobgoblin = new CHobgoblin;
        hobgoblin->AttachTo(ground.terrain);
        hobgoblin->position = Vector3(500, 150, 500);
        hobgoblin->state = c.state;
        hobgoblin->velocity = Vector3(0, 0, 7.0f);
        hobgoblin->radius = 1.0f;
        hobgoblin->SetAnimation(9);
        hobgoblin->Prepare();
        const bool known = c.state != 3;
        EXPECT_EQ(c.speed, hobgoblin->velocity.z) << c.name;
        EXPECT_EQ(known ? CEntity::kRunningAnimation : 9, hobgoblin->animation) << c.name;
        EXPECT_EQ(known ? CVictim::kRadius : 1.0f, hobgoblin->radius) << c.name;
        EXPECT_EQ(c.after, hobgoblin->state) << c.name;
        delete hobgoblin;
    }
}

}  // namespace
