// The end of the game as its rule judges it, frame by frame, without GL.
#include <gtest/gtest.h>

#include "entities/CGlomper.h"
#include "entities/GameEnd.h"
#include "entities/GameState.h"
#include "testsupport/ScopedGameFolder.h"
#include "testsupport/StoreContents.h"

namespace {

// The rule reads only how many victims the store holds. The creatures are
// made in an empty folder, where they load no model and so need no GL.
struct Victims {
    ScopedGameFolder folder;
    CGirl girls[4];
    CChicken chickens[2];

    CStore Holding(size_t girlCount, size_t chickenCount)
    {
        return StoreHolding(girls, girlCount, chickens, chickenCount);
    }
};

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
    Victims victims;
    for (const auto& c : cases) {
        CGlomper glomper;
        const CStore store = victims.Holding(c.girls, c.chickens);
        glomper.chickensToEat = c.toEat;
        GameState state;
        state.lossSuppressed = c.suppressedBefore;
        const GameEnd end = JudgeGameEnd(&store, &glomper, state);
        EXPECT_EQ(c.lost, end.lost) << c.name;
        EXPECT_EQ(c.won, end.won) << c.name;
        EXPECT_EQ(c.suppressedAfter, state.lossSuppressed) << c.name;
    }
}

TEST(GameEnd, HoldsInEveryFrameItsConditionDoes)
{
    Victims victims;
    CGlomper glomper;
    GameState state;
    CStore store = victims.Holding(4, 0);
    EXPECT_FALSE(JudgeGameEnd(&store, &glomper, state).lost);
    store = victims.Holding(0, 0);
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(JudgeGameEnd(&store, &glomper, state).lost) << frame;
    // Refilled and emptied again, the store loses again: the guard never returns.
    store = victims.Holding(0, 1);
    EXPECT_FALSE(JudgeGameEnd(&store, &glomper, state).lost);
    store = victims.Holding(0, 0);
    EXPECT_TRUE(JudgeGameEnd(&store, &glomper, state).lost);
}

TEST(GameEnd, WithoutAPlayerOrAGlomperThereIsNothingToJudge)
{
    ScopedGameFolder folder;
    const CStore store;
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
    const GameEnd noGlomper = JudgeGameEnd(&store, nullptr, state);
    EXPECT_TRUE(noGlomper.lost) << "the empty store still loses";
    EXPECT_FALSE(noGlomper.won);
}

}  // namespace
