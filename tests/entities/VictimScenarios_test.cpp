// Catching, refusing, delivering and stealing on the real level, driven
// through the game's own passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VictimsOnTheLevel.h"
#include "entities/CChicken.h"
#include "entities/CGirl.h"
#include "entities/CGlomper.h"
#include "entities/CHobgoblin.h"
#include "scenery/CAltar.h"

namespace {

TEST_F(Victims, TwoChickensAreCaughtAndAThirdIsRefusedAndMovedAway)
{
    const std::vector<CChicken*> chickens = All<CChicken>();
    testing::internal::CaptureStdout();
    Touch(chickens[0]);
    Touch(chickens[1]);
    EXPECT_EQ("Number of chicks is 1\n\nNumber of chicks is 2\n\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ((Sounds{"media/CHICKEN2.wav", "media/CHICKEN2.wav"}), sounds.Take());

    EXPECT_EQ(2, player->Store().CarriedChickens());
    EXPECT_FLOAT_EQ(6.0f, player->Store().ChickenCarryOffset());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(CChicken::kCarried, chickens[i]->state) << i;
        EXPECT_TRUE(chickens[i]->isCaught) << i;
        EXPECT_FLOAT_EQ(3.0f * float(i), chickens[i]->carrySlot) << i;
    }
    // Carried ones take no space in the world and show the idle frames.
    Frame();
    EXPECT_EQ(0.0f, chickens[0]->radius);
    EXPECT_EQ(0, chickens[0]->startFrame);
    EXPECT_EQ(39, chickens[0]->endFrame);
    sounds.Take();

    testing::internal::CaptureStdout();
    Touch(chickens[2]);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ((Sounds{"media/giggles6.wav"}), sounds.Take());
    EXPECT_NE(CChicken::kCarried, chickens[2]->state);
    EXPECT_FALSE(chickens[2]->isCaught);
    EXPECT_EQ(2, player->Store().CarriedChickens());
    // Gone to a random point of 0 .. 799 (then pushed out of the store if it
    // landed there), far from the player.
    const Vector3 p = chickens[2]->position;
    EXPECT_TRUE(InField(p, 0.0f, 801.0f)) << p.x << ", " << p.z;
    EXPECT_FALSE(p.x < 220.0f && p.z < 200.0f) << p.x << ", " << p.z;
}

TEST_F(Victims, DeliveryFillsTheStoreAndTheNextContactLinesItUp)
{
    const std::vector<CChicken*> chickens = All<CChicken>();
    Touch(chickens[0]);
    Touch(chickens[1]);
    sounds.Take();

    PutCameraAt(214.0f, 100.0f);
    Frame();
    EXPECT_EQ((Sounds{"media/ZAP.wav"}), sounds.Take());
    EXPECT_TRUE(player->Store().AtAltar());
    EXPECT_EQ(0, player->Store().CarriedChickens());
    EXPECT_EQ(0.0f, player->Store().ChickenCarryOffset());
    EXPECT_EQ((std::vector<CChicken*>{chickens[0], chickens[1]}), player->Store().StoreChickens());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(CChicken::kStored, chickens[i]->state) << i;
        EXPECT_TRUE(chickens[i]->inStore) << i;
    }

    // Still at the altar with nothing carried: no sound, but the line-up.
    Frame();
    EXPECT_EQ(Sounds{}, sounds.Take());
    for (size_t i = 0; i < player->Store().StoreGirls().size(); ++i) {
        const CGirl* girl = player->Store().StoreGirls()[i];
        EXPECT_EQ(30.0f, girl->position.x) << "girl " << i;
        EXPECT_EQ(30.0f + 30.0f * float(i), girl->position.z) << "girl " << i;
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(30.0f, chickens[i]->position.x) << "chicken " << i;
        EXPECT_EQ(150.0f + 30.0f * float(i), chickens[i]->position.z) << "chicken " << i;
        EXPECT_EQ(Vector3(), chickens[i]->velocity) << "chicken " << i;
        EXPECT_EQ(67, chickens[i]->startFrame);
        EXPECT_EQ(73, chickens[i]->endFrame);
    }

    // A fresh carry after the delivery counts from 1 again.
    PutCameraAt(kStartX, kStartZ);
    testing::internal::CaptureStdout();
    Touch(chickens[2]);
    EXPECT_EQ("Number of chicks is 1\n\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(0.0f, chickens[2]->carrySlot);
}

TEST_F(Victims, AFullStoreSendsTheDeliveredChickenBackToTheField)
{
    const std::vector<CChicken*> chickens = All<CChicken>();
    Touch(chickens[0]);
    Touch(chickens[1]);
    Deliver();
    Touch(chickens[2]);
    Deliver();
    EXPECT_EQ((std::vector<CChicken*>{chickens[0], chickens[1]}), player->Store().StoreChickens());
    EXPECT_EQ(CChicken::kWandering, chickens[2]->state);
    EXPECT_FALSE(chickens[2]->inStore);
    // At a spawn point, moved by one frame at most.
    EXPECT_TRUE(InField(chickens[2]->position, 199.0f, 1001.0f))
        << chickens[2]->position.x << ", " << chickens[2]->position.z;
    // The wandering settings take hold in the next frame.
    Frame();
    EXPECT_FALSE(chickens[2]->isCaught);
    EXPECT_EQ(10.0f, chickens[2]->radius);
}

TEST_F(Victims, TheRisenGlomperEatsAStoredChickenAboveHeight30)
{
    struct Case {
        float heightOffset;
        int appetite;
        bool eaten;
        int appetiteAfter;
    } cases[] = {{30.0f, 5, false, 5}, {31.0f, 5, true, 4}, {50.0f, 1, true, 0}, {31.0f, 0, true, 0}};
    for (const Case& c : cases) {
        Build();
        const std::vector<CChicken*> chickens = All<CChicken>();
        Touch(chickens[0]);
        Touch(chickens[1]);
        Deliver();
        Deliver();  // lined up at z 150 and 180
        CGlomper* glomper = world->glomper;
        CChicken* meal = chickens[1];
        // Within reach of the second chicken of the line only.
        glomper->position = meal->position + Vector3(123.0f, 0.0f, 0.0f);
        glomper->heightOffset = c.heightOffset;
        glomper->chickensToEat = c.appetite;
        world->Prepare();
        EXPECT_EQ(c.appetiteAfter, glomper->chickensToEat) << "at " << c.heightOffset;
        if (!c.eaten) {
            EXPECT_EQ(CChicken::kStored, meal->state);
            EXPECT_EQ(2u, player->Store().StoreChickens().size());
            continue;
        }
        EXPECT_EQ(CChicken::kEaten, meal->state);
        EXPECT_EQ((std::vector<CChicken*>{chickens[0]}), player->Store().StoreChickens());

        // Its next behaviour step puts it back in the field from the draws
        // right after its reseed.
        glomper->position = Vector3(-90.0f, 0.0f, 0.0f);
        glomper->heightOffset = 0.0f;
        world->Prepare();
        platform::srand(uint32_t(clock.seconds));
        const int r1 = platform::rand() % 800;
        const int r2 = platform::rand() % 800;
        EXPECT_EQ(112.0f + float(r2), meal->position.x);
        EXPECT_EQ(112.0f + float(r1), meal->position.z);
        EXPECT_EQ(float(platform::rand() % 90), meal->heading);
        EXPECT_EQ(15.0f, meal->velocity.z);
        EXPECT_EQ(CChicken::kWandering, meal->state);
        EXPECT_FALSE(meal->inStore);
    }
}

TEST_F(Victims, TheRisenGlomperTakesAGirlOutOfTheStore)
{
    // Within reach of the last girl of the line only.
    CGirl* stored = player->Store().StoreGirls()[3];
    CGlomper* glomper = world->glomper;
    glomper->position = stored->position + Vector3(123.0f, 0.0f, 0.0f);
    glomper->heightOffset = 40.0f;
    glomper->chickensToEat = 5;
    world->Prepare();
    EXPECT_EQ(CGirl::kTakenFromStore, stored->state);
    EXPECT_FALSE(stored->inStore);
    EXPECT_EQ(3u, player->Store().StoreGirls().size());
    EXPECT_EQ(player->Store().StoreGirls().end(), std::find(player->Store().StoreGirls().begin(), player->Store().StoreGirls().end(), stored));
    EXPECT_EQ(5, glomper->chickensToEat);  // only chickens count

    // Put on the border, she is respawned in the field and wanders from there.
    glomper->position = Vector3(-90.0f, 0.0f, 0.0f);
    world->Prepare();
    EXPECT_EQ(CGirl::kWandering, stored->state);
    EXPECT_TRUE(InField(stored->position, 200.0f, 900.0f)) << stored->position.x << ", " << stored->position.z;
    Frame();
    EXPECT_EQ(15.0f, stored->velocity.z);
}

TEST_F(Victims, ThreeGirlsStartTheWonderAndAFourthIsRefused)
{
    const std::vector<CGirl*> girls = WalkingGirls();
    ASSERT_EQ(4u, girls.size());
    for (int i = 0; i < 3; ++i) Touch(girls[i]);
    EXPECT_EQ((Sounds{"media/BLEHH.wav", "media/BLEHH.wav", "media/BLEHH.wav"}), sounds.Take());
    EXPECT_EQ((std::vector<CGirl*>{girls[0], girls[1], girls[2]}), player->Store().CarriedGirlList());
    EXPECT_EQ(3, player->Store().CarriedGirls());
    EXPECT_TRUE(player->Store().WonderActive());
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(3.0f * float(i), girls[i]->carrySlot) << i;

    Touch(girls[3]);
    // The wonder's chime began with the wonder; then the refusal.
    EXPECT_EQ((Sounds{"media/wonder.wav", "media/giggles6.wav"}), sounds.Take());
    EXPECT_EQ(3u, player->Store().CarriedGirlList().size());
    EXPECT_NE(CGirl::kCarried, girls[3]->state);
    EXPECT_TRUE(InField(girls[3]->position, 0.0f, 801.0f));
}

TEST_F(Victims, DeliveredGirlsJoinTheStoreUpToFourAndTheRestGoBack)
{
    // The store already holds its four: one more goes back to the field.
    const std::vector<CGirl*> girls = WalkingGirls();
    Touch(girls[0]);
    Deliver();
    EXPECT_EQ(4u, player->Store().StoreGirls().size());
    EXPECT_EQ(CGirl::kWandering, girls[0]->state);
    EXPECT_FALSE(girls[0]->inStore);
    EXPECT_TRUE(InField(girls[0]->position, 199.0f, 1001.0f));

    // With room in the store, she stays.
    player->Store().EatGirl(*player->Store().StoreGirls().back());
    Touch(girls[1]);
    Deliver();
    EXPECT_EQ(girls[1], player->Store().StoreGirls().back());
    EXPECT_EQ(CGirl::kStored, girls[1]->state);
    EXPECT_TRUE(girls[1]->inStore);
}

TEST_F(Victims, AHobgoblinStealsTheLastCarriedGirlAndLeavesHerBehind)
{
    const std::vector<CGirl*> girls = WalkingGirls();
    CHobgoblin* hobgoblin = All<CHobgoblin>()[0];
    for (int i = 0; i < 3; ++i) Touch(girls[i]);
    ASSERT_TRUE(player->Store().WonderActive());

    Touch(hobgoblin);
    EXPECT_EQ(CHobgoblin::kRobbing, hobgoblin->state);
    sounds.Take();
    hobgoblin->position = Vector3(800.0f, 0.0f, 800.0f);
    Frame();  // the theft
    EXPECT_EQ((std::vector<CGirl*>{girls[0], girls[1]}), player->Store().CarriedGirlList());
    EXPECT_EQ(CHobgoblin::kRunning, hobgoblin->state);
    EXPECT_EQ(3, player->Store().CarriedGirls());  // the count stays
    EXPECT_EQ(6.0f, player->Store().GirlCarryOffset()) << "the slot she left is the next";
    EXPECT_FALSE(player->Store().WonderActive());
    EXPECT_EQ((Sounds{"media/au.wav"}), sounds.Take());
    EXPECT_EQ(CGirl::kCarried, girls[0]->state);
    EXPECT_EQ(CGirl::kCarried, girls[1]->state);

    CGirl* stolen = girls[2];
    EXPECT_EQ(CGirl::kLeftBehind, stolen->state);
    EXPECT_EQ(0.0f, stolen->velocity.z);
    EXPECT_TRUE(InField(stolen->position, 200.0f, 900.0f)) << stolen->position.x << ", " << stolen->position.z;
    // She stands where she was put, idle.
    const Vector3 at = stolen->position;
    Frame();
    EXPECT_EQ(0, stolen->startFrame);
    EXPECT_EQ(at.x, stolen->position.x);
    EXPECT_EQ(at.z, stolen->position.z);
}

TEST_F(Victims, AHobgoblinTouchingAnEmptyHandedPlayerChangesNothing)
{
    CHobgoblin* hobgoblin = All<CHobgoblin>()[0];
    const std::vector<CGirl*> store = player->Store().StoreGirls();
    Touch(hobgoblin);
    EXPECT_NE(CHobgoblin::kRobbing, hobgoblin->state);
    Frame();
    EXPECT_EQ(store, player->Store().StoreGirls());
    EXPECT_EQ(Sounds{}, sounds.Take());
}

}  // namespace
