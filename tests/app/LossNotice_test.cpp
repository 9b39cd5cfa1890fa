// The loss line and its flash, from the store's loss counts frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LossNotice.h"

namespace {

CStore::Losses Lost(int stolen, int chickens, int girls)
{
    CStore::Losses losses;
    losses.girlsStolen = stolen;
    losses.chickensEaten = chickens;
    losses.girlsEaten = girls;
    return losses;
}

TEST(LossNotice, EachLossShowsItsLineAndFlashesItsPart)
{
    const struct {
        const char* name;
        std::vector<CStore::Losses> frames;  // the counts in successive frames
        std::string line;
        LossNotice::Part part;
    } cases[] = {
        {"nothing lost", {Lost(0, 0, 0), Lost(0, 0, 0)}, "", LossNotice::Part::kNone},
        {"a theft", {Lost(0, 0, 0), Lost(1, 0, 0)}, "A hobgoblin took a girl", LossNotice::Part::kCarryStrip},
        {"a chicken eaten", {Lost(0, 1, 0)}, "The Glomper ate a chicken", LossNotice::Part::kAppetite},
        {"two girls in one frame", {Lost(0, 0, 2)}, "The Glomper ate two girls", LossNotice::Part::kStore},
        {"two girls one after the other", {Lost(0, 0, 1), Lost(0, 0, 1), Lost(0, 0, 2)}, "The Glomper ate two girls",
         LossNotice::Part::kStore},
        {"a meal after a theft", {Lost(1, 0, 0), Lost(1, 0, 1)}, "The Glomper ate a girl", LossNotice::Part::kStore},
        {"a theft after a meal starts its own count", {Lost(0, 0, 3), Lost(1, 0, 3)}, "A hobgoblin took a girl",
         LossNotice::Part::kCarryStrip},
        {"the girls eaten named before a theft and a chicken in the same frame", {Lost(1, 1, 1)},
         "The Glomper ate a girl", LossNotice::Part::kStore},
    };
    for (const auto& c : cases) {
        LossNotice notice;
        for (const auto& frame : c.frames) notice.Update(frame);
        EXPECT_EQ(c.line, notice.Line()) << c.name;
        EXPECT_EQ(!c.line.empty(), notice.Shown()) << c.name;
        EXPECT_EQ(c.part, notice.Flashing()) << c.name;
    }
}

TEST(LossNotice, TheLineShowsTwoSecondsOfFramesAndFlashesOnAndOff)
{
    LossNotice notice;
    // Frame 0 is the frame of the theft; on for five frames, off for five.
    for (int frame = 0; frame < LossNotice::kShownFrames; ++frame) {
        notice.Update(Lost(1, 0, 0));
        EXPECT_EQ("A hobgoblin took a girl", notice.Line()) << frame;
        const bool on = frame / LossNotice::kFlashFrames % 2 == 0;
        EXPECT_EQ(on ? LossNotice::Part::kCarryStrip : LossNotice::Part::kNone, notice.Flashing()) << frame;
    }
    notice.Update(Lost(1, 0, 0));
    EXPECT_FALSE(notice.Shown());
    EXPECT_EQ("", notice.Line());
    EXPECT_EQ(LossNotice::Part::kNone, notice.Flashing());
    // Once it has gone, the next theft is counted afresh.
    notice.Update(Lost(2, 0, 0));
    EXPECT_EQ("A hobgoblin took a girl", notice.Line());
}

}  // namespace
