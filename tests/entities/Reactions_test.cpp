// The order in which catching, delivering, stealing and eating follow one
// another on the real level, and what each leaves in the carry counts and the
// store lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "VictimsOnTheLevel.h"
#include "entities/CChicken.h"
#include "entities/CGirl.h"
#include "entities/CGlomper.h"
#include "entities/CHobgoblin.h"
#include "entities/GameEnd.h"
#include "entities/GameState.h"

namespace {

template <typename T>
size_t Count(const std::vector<T*>& list, const T* victim)
{
    return size_t(std::count(list.begin(), list.end(), victim));
}

class Reactions : public Victims {
protected:
    // The hobgoblin touches the player in one frame and robs in the next,
    // far from everything.
    void Rob()
    {
        CHobgoblin* hobgoblin = All<CHobgoblin>()[0];
        Touch(hobgoblin);
        ASSERT_EQ(CHobgoblin::kRobbing, hobgoblin->state);
        hobgoblin->position = Vector3(800.0f, 0.0f, 800.0f);
        Frame();
    }
};

TEST_F(Reactions, AChickenCaughtAgainOutOfTheStoreLeavesItAndIsStoredOnce)
{
    CChicken* chicken = All<CChicken>()[0];
    Touch(chicken);
    Deliver();
    ASSERT_EQ(std::vector<CChicken*>{chicken}, player->Store().StoreChickens());

    Touch(chicken);
    EXPECT_EQ(CChicken::kCarried, chicken->state);
    EXPECT_EQ(0u, Count(player->Store().StoreChickens(), chicken)) << "carried, it is no longer in the store";
    Deliver();
    EXPECT_EQ(std::vector<CChicken*>{chicken}, player->Store().StoreChickens());
    EXPECT_EQ(CChicken::kStored, chicken->state);
    EXPECT_TRUE(chicken->inStore);
}

TEST_F(Reactions, TheGirlTakenByAHobgoblinIsTheOneLeftBehindAndIsNeverStored)
{
    const std::vector<CGirl*> girls = WalkingGirls();
    EmptyStoreGirls(2);
    Touch(girls[0]);
    Touch(girls[1]);

    Rob();  // takes the last girl caught
    ASSERT_EQ(std::vector<CGirl*>{girls[0]}, player->Store().CarriedGirlList());

    // The delivery that follows stores the girl still carried, not the stolen one.
    Deliver();
    EXPECT_EQ(1u, Count(player->Store().StoreGirls(), girls[0]));
    EXPECT_EQ(0u, Count(player->Store().StoreGirls(), girls[1]));
    EXPECT_EQ(CGirl::kStored, girls[0]->state);
    EXPECT_EQ(CGirl::kLeftBehind, girls[1]->state);
    EXPECT_FALSE(girls[1]->inStore);
}

TEST_F(Reactions, AStoredGirlTouchedByThePlayerIsNotCaught)
{
    struct Case {
        const char* name;
        int carried;  // girls in the player's hands before the touch
    } cases[] = {{"empty-handed", 0}, {"hands full", 3}};
    for (const Case& c : cases) {
        Build();
        const std::vector<CGirl*> walking = WalkingGirls();
        for (int i = 0; i < c.carried; ++i) Touch(walking[size_t(i)]);
        player->Store().EndWonder();  // no held camera in the way
        const std::vector<CGirl*> store = player->Store().StoreGirls();
        const std::vector<CGirl*> carried = player->Store().CarriedGirlList();
        CGirl* stored = store[1];
        sounds.Take();

        Touch(stored);
        EXPECT_EQ(Sounds{}, sounds.Take()) << c.name;
        EXPECT_EQ(carried, player->Store().CarriedGirlList()) << c.name;
        EXPECT_EQ(c.carried, player->Store().CarriedGirls()) << c.name;
        EXPECT_EQ(store, player->Store().StoreGirls()) << c.name;
        EXPECT_EQ(CGirl::kStored, stored->state) << c.name;
        EXPECT_TRUE(stored->inStore) << c.name;
        // Not thrown away into the field either.
        EXPECT_TRUE(stored->position.x < 220.0f && stored->position.z < 200.0f) << c.name;
    }
}

TEST_F(Reactions, AnEatenCarriedChickenIsNoLongerCarriedAndFreesItsSlot)
{
    struct Case {
        const char* name;
        std::vector<size_t> eaten;  // of the two carried, in slots 0 and 3
        float nextSlot;
    } cases[] = {
        {"the first", {0}, 0.0f},
        {"the second", {1}, 3.0f},
        {"the first, then the second", {0, 1}, 0.0f},
    };
    for (const Case& c : cases) {
        Build();
        const std::vector<CChicken*> chickens = All<CChicken>();
        Touch(chickens[0]);
        Touch(chickens[1]);
        ASSERT_EQ(2, player->Store().CarriedChickens());
        // Carried ones still stand in the world: far apart, one within the
        // Glomper's reach at a time.
        chickens[0]->position = Vector3(600.0f, GetTerrainHeight(600.0f, 600.0f), 600.0f);
        chickens[1]->position = Vector3(800.0f, GetTerrainHeight(800.0f, 300.0f), 300.0f);
        PutCameraAt(400.0f, 400.0f);

        CGlomper* glomper = world->glomper;
        for (size_t meal : c.eaten) {
            glomper->position = chickens[meal]->position + Vector3(50.0f, 0.0f, 0.0f);
            glomper->heightOffset = 40.0f;
            world->Prepare();
            EXPECT_EQ(CChicken::kEaten, chickens[meal]->state) << c.name;
        }
        EXPECT_EQ(5 - int(c.eaten.size()), glomper->chickensToEat) << c.name;
        EXPECT_EQ(2 - int(c.eaten.size()), player->Store().CarriedChickens()) << c.name;
        glomper->position = Vector3(-90.0f, 0.0f, 0.0f);
        glomper->heightOffset = 0.0f;

        // The next chicken caught takes a slot an eaten one left.
        PutCameraAt(kStartX, kStartZ);
        Touch(chickens[2]);
        EXPECT_EQ(CChicken::kCarried, chickens[2]->state) << c.name;
        EXPECT_EQ(c.nextSlot, chickens[2]->carrySlot) << c.name;
        EXPECT_EQ(3 - int(c.eaten.size()), player->Store().CarriedChickens()) << c.name;
    }
}

TEST_F(Reactions, AStoredChickenRefusedByFullHandsLeavesTheStore)
{
    const std::vector<CChicken*> chickens = All<CChicken>();
    Touch(chickens[0]);
    Deliver();
    ASSERT_EQ(std::vector<CChicken*>{chickens[0]}, player->Store().StoreChickens());
    Touch(chickens[1]);
    Touch(chickens[2]);
    ASSERT_EQ(2, player->Store().CarriedChickens());
    sounds.Take();

    Touch(chickens[0]);
    EXPECT_EQ(Sounds{"media/giggles6.wav"}, sounds.Take());
    EXPECT_TRUE(player->Store().StoreChickens().empty()) << "thrown back into the field, not kept in the store";
    EXPECT_FALSE(chickens[0]->inStore);
    EXPECT_EQ(CChicken::kWandering, chickens[0]->state);
    EXPECT_EQ(2, player->Store().CarriedChickens());
    // The store holds only the girls now: were the chicken still listed, the
    // loss would wait for the next altar touch.
    EmptyStoreGirls(4);
    GameState state;
    state.lossSuppressed = false;
    EXPECT_TRUE(JudgeGameEnd(&player->Store(), world->glomper, state).lost);
}

TEST_F(Reactions, AWonderCutShortByATheftStartsAfreshNextTime)
{
    const std::vector<CGirl*> girls = WalkingGirls();
    for (int i = 0; i < 3; ++i) Touch(girls[size_t(i)]);
    for (int i = 0; i < 50; ++i) Frame();
    ASSERT_TRUE(player->Store().WonderActive());
    Rob();
    ASSERT_FALSE(player->Store().WonderActive());
    sounds.Take();

    // Elsewhere, the third girl again: the wonder starts from its first frame,
    // with its sound, and holds the camera where it is now.
    PutCameraAt(500.0f, 500.0f);
    Touch(girls[3]);
    ASSERT_TRUE(player->Store().WonderActive());
    EXPECT_EQ(Sounds{"media/BLEHH.wav"}, sounds.Take());
    Frame();
    EXPECT_EQ(Sounds{"media/wonder.wav"}, sounds.Take());
    EXPECT_EQ(500.0f, camera.position.x);
    EXPECT_EQ(500.0f, camera.position.z);
    // And it lasts its whole length from there.
    int frames = 1;
    while (player->Store().WonderActive() && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(481, frames);
}

TEST_F(Reactions, AnEatenStoredChickenLeavesTheCarriedOnesAlone)
{
    const std::vector<CChicken*> chickens = All<CChicken>();
    Touch(chickens[0]);
    Deliver();
    Deliver();  // lined up at z 150
    Touch(chickens[1]);
    chickens[1]->position = Vector3(600.0f, GetTerrainHeight(600.0f, 600.0f), 600.0f);
    PutCameraAt(400.0f, 400.0f);

    CGlomper* glomper = world->glomper;
    glomper->position = chickens[0]->position + Vector3(50.0f, 0.0f, 0.0f);
    glomper->heightOffset = 40.0f;
    world->Prepare();
    EXPECT_EQ(CChicken::kEaten, chickens[0]->state);
    EXPECT_TRUE(player->Store().StoreChickens().empty());
    EXPECT_EQ(1, player->Store().CarriedChickens());
    EXPECT_EQ(3.0f, player->Store().ChickenCarryOffset());
}

TEST_F(Reactions, ACarriedVictimTouchedAgainIsMovedAwaySilentlyAndStaysCarried)
{
    struct Case {
        const char* name;
        bool girl;
        int carried;  // in the hands, the victim the first of them
    } cases[] = {
        {"chicken", false, 1},
        {"girl", true, 1},
        // Full hands do not refuse a victim they hold already: no giggle.
        {"chicken, hands full", false, 2},
        {"girl, hands full", true, 3},
    };
    for (const Case& c : cases) {
        Build();
        // Out of the store rectangle, which would push a carried victim aside.
        PutCameraAt(400.0f, 400.0f);
        std::vector<CVictim*> victims;
        if (c.girl) {
            for (CGirl* girl : WalkingGirls()) victims.push_back(girl);
        } else {
            for (CChicken* chicken : All<CChicken>()) victims.push_back(chicken);
        }
        for (int i = 0; i < c.carried; ++i) Touch(victims[size_t(i)]);
        // Held still by the wonder, the view would not be the cases' own.
        player->Store().EndWonder();
        CVictim* victim = victims[0];
        ASSERT_EQ(CVictim::kCarried, victim->state) << c.name;
        sounds.Take();

        Touch(victim);
        EXPECT_EQ(Sounds{}, sounds.Take()) << c.name;
        EXPECT_EQ(CVictim::kCarried, victim->state) << c.name;
        EXPECT_EQ(0.0f, victim->carrySlot) << c.name;
        EXPECT_EQ(c.girl ? 0 : c.carried, player->Store().CarriedChickens()) << c.name;
        EXPECT_EQ(c.girl ? c.carried : 0, player->Store().CarriedGirls()) << c.name;
        EXPECT_EQ(c.girl ? size_t(c.carried) : 0u, player->Store().CarriedGirlList().size()) << c.name;
        EXPECT_EQ(3.0f * float(c.carried),
                  c.girl ? player->Store().GirlCarryOffset() : player->Store().ChickenCarryOffset())
            << c.name;
        // Thrown to a random point of the field, far from the player.
        const Vector3 p = victim->position;
        EXPECT_GT(std::hypot(p.x - 400.0f, p.z - 400.0f), 20.0f) << c.name;
    }
}

TEST_F(Reactions, TheAltarSoundsForAnyCarriedGirlOrChicken)
{
    struct Case {
        int girls;
        int chickens;
        bool sounds;
    } cases[] = {{1, 0, true}, {0, 1, true}, {2, 2, true}, {0, 0, false}};
    for (const Case& c : cases) {
        Build();
        for (int i = 0; i < c.girls; ++i) Touch(WalkingGirls()[size_t(i)]);
        for (int i = 0; i < c.chickens; ++i) Touch(All<CChicken>()[size_t(i)]);
        sounds.Take();
        Deliver();
        EXPECT_EQ(c.sounds ? Sounds{"media/ZAP.wav"} : Sounds{}, sounds.Take())
            << c.girls << " girls, " << c.chickens << " chickens";
    }
}

TEST_F(Reactions, TheAltarEmptiesTheCarriedGirlsList)
{
    const std::vector<CGirl*> girls = WalkingGirls();
    EmptyStoreGirls(2);
    Touch(girls[0]);
    Touch(girls[1]);
    Deliver();
    EXPECT_TRUE(player->Store().CarriedGirlList().empty());
    EXPECT_EQ(0, player->Store().CarriedGirls());
    EXPECT_EQ(0.0f, player->Store().GirlCarryOffset());

    for (CGirl* girl : {girls[0], girls[1]}) EXPECT_EQ(CGirl::kStored, girl->state);
    // Two more are two in the hands: were the delivered ones still listed,
    // the first would make three and start the wonder, the second be refused.
    for (int i = 2; i < 4; ++i) Touch(girls[size_t(i)]);
    EXPECT_FALSE(player->Store().WonderActive());
    EXPECT_EQ((std::vector<CGirl*>{girls[2], girls[3]}), player->Store().CarriedGirlList());
}

TEST_F(Reactions, TheGirlsLimitIsCountedOnTheCarriedList)
{
    // A theft leaves the count of girls caught at three but two in the hands.
    const std::vector<CGirl*> girls = WalkingGirls();
    for (int i = 0; i < 3; ++i) Touch(girls[size_t(i)]);
    Rob();
    ASSERT_EQ(3, player->Store().CarriedGirls());
    ASSERT_EQ(2u, player->Store().CarriedGirlList().size());
    sounds.Take();

    // Room for one more, in the slot the stolen girl left (the third: the
    // first is still taken), and three again start the wonder.
    Touch(girls[3]);
    EXPECT_EQ(Sounds{"media/BLEHH.wav"}, sounds.Take());
    EXPECT_EQ(CGirl::kCarried, girls[3]->state);
    EXPECT_EQ(6.0f, girls[3]->carrySlot);
    EXPECT_EQ((std::vector<CGirl*>{girls[0], girls[1], girls[3]}), player->Store().CarriedGirlList());
    EXPECT_TRUE(player->Store().WonderActive());
}

}  // namespace
