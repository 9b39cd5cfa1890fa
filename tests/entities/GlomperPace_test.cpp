// The Glomper's two paces: its own, and the relaxed one that rises half as often.
#include <gtest/gtest.h>

#include <vector>

#include "testsupport/FlatGround.h"
#include "entities/CGlomper.h"
#include "testsupport/FakeClock.h"

namespace {

struct Rise {
    int topFrame;      // the frame it reached its highest point
    int eatingFrames;  // frames above the eating height on this rise
};

// The rises of a fresh Glomper over `frames` frames.
std::vector<Rise> Rises(bool relaxed, int frames)
{
    CGlomper glomper;
    glomper.position = Vector3(-90.0f, 0.0f, 0.0f);
    glomper.relaxed = relaxed;
    std::vector<Rise> rises;
    int eating = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        glomper.Animate(1.0f / 30.0f);
        if (glomper.heightOffset > CGlomper::kEatingHeight) ++eating;
        if (glomper.heightOffset == CGlomper::kHighest) rises.push_back({frame, 0});
        if (glomper.heightOffset == CGlomper::kEatingHeight && !glomper.rising && !rises.empty()) {
            rises.back().eatingFrames = eating;
            eating = 0;
        }
    }
    return rises;
}

TEST(GlomperPace, TheRelaxedPaceRisesHalfAsOftenEachRiseAsBefore)
{
    FlatGround ground;
    FakeClock clock;
    const struct {
        bool relaxed;
        int period;  // frames from one top to the next
    } paces[] = {{false, 660}, {true, 1320}};
    for (const auto& pace : paces) {
        SCOPED_TRACE(pace.relaxed ? "relaxed" : "own");
        // Past the fourth top, until it sinks below the eating height again.
        const std::vector<Rise> rises = Rises(pace.relaxed, 50 + 3 * pace.period + 30);
        ASSERT_EQ(4u, rises.size());
        EXPECT_EQ(50, rises[0].topFrame);  // the first rise comes as ever
        for (size_t i = 1; i < rises.size(); ++i) EXPECT_EQ(pace.period, rises[i].topFrame - rises[i - 1].topFrame);
        for (size_t i = 1; i < rises.size(); ++i) EXPECT_EQ(39, rises[i].eatingFrames) << "rise " << i;
    }
}

TEST(GlomperPace, ItRestsAtTheLowestPointAndComesUpAtANewPlace)
{
    FlatGround ground;
    FakeClock clock;
    CGlomper glomper;
    glomper.position = Vector3(-90.0f, 0.0f, 0.0f);
    glomper.relaxed = true;
    // From 0 up to 50 and down to -280: 380 frames.
    for (int frame = 0; frame < 380; ++frame) glomper.Animate(1.0f / 30.0f);
    ASSERT_EQ(CGlomper::kLowest, glomper.heightOffset);
    const float z = glomper.position.z;
    for (int frame = 0; frame < CGlomper::kCycleFrames; ++frame) {
        glomper.Animate(1.0f / 30.0f);
        ASSERT_EQ(CGlomper::kLowest, glomper.heightOffset) << "rest frame " << frame;
        ASSERT_EQ(z, glomper.position.z);
        glomper.Prepare();
        ASSERT_EQ(CGlomper::kDown, glomper.state);
    }
    glomper.Animate(1.0f / 30.0f);
    EXPECT_EQ(CGlomper::kLowest + 1.0f, glomper.heightOffset);
    EXPECT_TRUE(glomper.rising);
}

TEST(GlomperPace, TurningTheRelaxedPaceOffDuringARestRisesAtOnce)
{
    FlatGround ground;
    FakeClock clock;
    CGlomper glomper;
    glomper.relaxed = true;
    for (int frame = 0; frame < 380 + 100; ++frame) glomper.Animate(1.0f / 30.0f);
    ASSERT_EQ(CGlomper::kLowest, glomper.heightOffset);
    glomper.relaxed = false;
    glomper.Animate(1.0f / 30.0f);
    EXPECT_EQ(CGlomper::kLowest + 1.0f, glomper.heightOffset);
    // The next dive, relaxed again, rests a whole cycle once more.
    glomper.relaxed = true;
    for (int frame = 0; frame < 329 + 330; ++frame) glomper.Animate(1.0f / 30.0f);
    ASSERT_EQ(CGlomper::kLowest, glomper.heightOffset);
    for (int frame = 0; frame < CGlomper::kCycleFrames; ++frame) glomper.Animate(1.0f / 30.0f);
    EXPECT_EQ(CGlomper::kLowest, glomper.heightOffset);
}

}  // namespace
