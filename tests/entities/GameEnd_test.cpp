// The end of the game as its rule judges it, frame by frame, without GL.
#include <gtest/gtest.h>

#include "entities/CGlomper.h"
#include "entities/CPlayer.h"
#include "entities/GameEnd.h"
#include "entities/GameState.h"
#include "testsupport/ScopedGameFolder.h"

namespace {

// The rule reads only how many victims the store holds, so the store lists
// hold empty entries. The creatures are made in an empty folder, where they
// load no model and so need no GL.
void Store(CPlayer& player, size_t girls, size_t chickens)
{
    player.storeGirls.assign(girls, nullptr);
    player.storeChickens.assign(chickens, nullptr);
}

TEST(GameEnd, LostWhenTheStoreEmptiesAfterHoldingSomethingWonWhenTheAppetiteIsGone)
{
    const struct {
        const char* name;
        size_t girls, chickens;
        bool suppressedBefore;
        int toEat;
        bool lost, won, suppressedAfter;
    } cases[] = {
        {"the start: four girls stored", 4, 0, true, 5, false, false, false},
        {"an empty store before it held anything", 0, 0, true, 5, false, false, true},
        {"the store emptied", 0, 0, false, 5, true, false, false},
        {"one chicken keeps the game on", 0, 1, false, 5, false, false, false},
        {"one girl keeps the game on", 1, 0, false, 3, false, false, false},
        {"the last chicken eaten", 2, 0, false, 0, false, true, false},
        {"both at once", 0, 0, false, 0, true, true, false},
        {"one chicken still to eat", 0, 2, false, 1, false, false, false},
    };
    ScopedGameFolder folder;
    for (const auto& c : cases) {
        CPlayer player;
        CGlomper glomper;
        Store(player, c.girls, c.chickens);
        glomper.chickensToEat = c.toEat;
        GameState state;
        state.lossSuppressed = c.suppressedBefore;
        const GameEnd end = JudgeGameEnd(&player, &glomper, state);
        EXPECT_EQ(c.lost, end.lost) << c.name;
        EXPECT_EQ(c.won, end.won) << c.name;
        EXPECT_EQ(c.suppressedAfter, state.lossSuppressed) << c.name;
    }
}

TEST(GameEnd, HoldsInEveryFrameItsConditionDoes)
{
    ScopedGameFolder folder;
    CPlayer player;
    CGlomper glomper;
    GameState state;
    Store(player, 4, 0);
    EXPECT_FALSE(JudgeGameEnd(&player, &glomper, state).lost);
    Store(player, 0, 0);
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(JudgeGameEnd(&player, &glomper, state).lost) << frame;
    // Refilled and emptied again, the store loses again: the guard never returns.
    Store(player, 0, 1);
    EXPECT_FALSE(JudgeGameEnd(&player, &glomper, state).lost);
    Store(player, 0, 0);
    EXPECT_TRUE(JudgeGameEnd(&player, &glomper, state).lost);
}

TEST(GameEnd, WithoutAPlayerOrAGlomperThereIsNothingToJudge)
{
    ScopedGameFolder folder;
    CPlayer player;
    CGlomper glomper;
    glomper.chickensToEat = 0;
    GameState state;
    state.lossSuppressed = false;
    const GameEnd noPlayer = JudgeGameEnd(nullptr, &glomper, state);
    EXPECT_FALSE(noPlayer.lost);
    EXPECT_TRUE(noPlayer.won);
    const GameEnd neither = JudgeGameEnd(nullptr, nullptr, state);
    EXPECT_FALSE(neither.lost);
    EXPECT_FALSE(neither.won);
    const GameEnd noGlomper = JudgeGameEnd(&player, nullptr, state);
    EXPECT_TRUE(noGlomper.lost) << "the empty store still loses";
    EXPECT_FALSE(noGlomper.won);
}

}  // namespace
