// The sounds of the Glomper, of the game's end and of the obstacles on the
// real level, heard through the sound device the world plays through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VictimsOnTheLevel.h"
#include "app/GameEndUpdate.h"
#include "entities/CChicken.h"
#include "entities/CGirl.h"
#include "entities/CGlomper.h"
#include "entities/CObstScheangl.h"
#include "entities/CObstWall.h"
#include "entities/GameState.h"

namespace {

const std::string kRise = "media/glomper_rise.wav";
const std::string kEat = "media/glomper_eat.wav";
const std::string kWon = "media/won.wav";
const std::string kLost = "media/lost.wav";
const std::string kWall = "media/wall_rise.wav";
const std::string kBall = "media/ball.wav";

using EventSounds = Victims;

// How often name is among sounds.
long Times(const Sounds& sounds, const std::string& name)
{
    return std::count(sounds.begin(), sounds.end(), name);
}

TEST_F(EventSounds, TheGlomperGroansOnceEachTimeItComesUp)
{
    CGlomper* glomper = world->glomper;
    // The heights at which it is heard over two whole cycles from the start:
    // once on each way up, as it passes 20; never on the way down.
    std::vector<float> heardAt;
    for (int frame = 0; frame < 2 * 660 + 40; ++frame) {
        Frame();
        if (Times(sounds.Take(), kRise) > 0) heardAt.push_back(glomper->heightOffset);
    }
    ASSERT_EQ(3u, heardAt.size());
    for (float height : heardAt) EXPECT_EQ(21.0f, height);  // state judged at 20, then one more step
}

TEST_F(EventSounds, TheGlomperChompsEachChickenAndGirlItEats)
{
    const struct {
        float heightOffset;
        bool eats;
    } cases[] = {{30.0f, false}, {31.0f, true}, {50.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heightOffset);
        Build();
        const std::vector<CChicken*> chickens = All<CChicken>();
        Touch(chickens[0]);
        Deliver();
        sounds.Take();
        CGlomper* glomper = world->glomper;
        glomper->position = chickens[0]->position + Vector3(123.0f, 0.0f, 0.0f);
        glomper->heightOffset = c.heightOffset;
        world->Prepare();
        EXPECT_EQ(c.eats ? 1 : 0, Times(sounds.Take(), kEat)) << "the chicken";

        // The last girl of the store's line.
        glomper->position = player->Store().StoreGirls().back()->position + Vector3(123.0f, 0.0f, 0.0f);
        world->Prepare();
        EXPECT_EQ(c.eats ? 1 : 0, Times(sounds.Take(), kEat)) << "the girl";
    }
}

TEST_F(EventSounds, TheWallGrindsWhenItComesUpAndTheBallBoingsWhenTouched)
{
    CObstWall* wall = All<CObstWall>().at(0);
    const float x = wall->position.x, z = wall->position.z;
    // Player positions frame after frame, and whether the wall is heard.
    const struct {
        float dx;
        bool heard;
    } steps[] = {{300.0f, false}, {99.0f, true}, {50.0f, false}, {0.0f, false},
                 {100.0f, false}, {60.0f, true}, {400.0f, false}, {20.0f, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.dx);
        player->position = Vector3(x + step.dx, 0.0f, z);
        wall->Prepare();
        EXPECT_EQ(step.heard ? 1 : 0, Times(sounds.Take(), kWall));
    }

    CObstScheangl* ball = All<CObstScheangl>().at(0);
    sounds.Take();
    Touch(ball);
    EXPECT_TRUE(player->doubleVision);
    EXPECT_EQ(1, Times(sounds.Take(), kBall));
}

TEST_F(EventSounds, EachEndIsHeardOnceInTheFrameItComes)
{
    GameState state;
    auto display = [&] {
        UpdateGameEnd(*world, state);
        return sounds.Take();
    };
    EXPECT_EQ(Sounds{}, display());

    EmptyStoreGirls(4);
    sounds.Take();
    EXPECT_EQ(Sounds{kLost}, display());
    EXPECT_EQ(Sounds{}, display());  // the end holds on, silently

    // The end is final: no win comes after the loss.
    world->glomper->chickensToEat = 0;
    EXPECT_EQ(Sounds{}, display());

    // A new game hears its end again, once.
    state = GameState();
    EXPECT_EQ(Sounds{kWon}, display());
    EXPECT_EQ(Sounds{}, display());
}

}  // namespace
