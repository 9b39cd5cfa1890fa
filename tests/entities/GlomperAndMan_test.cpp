// The Glomper's rise and fall, its states and its meals, and the men's walk.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "testsupport/FlatGround.h"
#include "LevelScenario.h"
#include "testsupport/Feedback.h"
#include "entities/CChicken.h"
#include "entities/CGirl.h"
#include "entities/CGlomper.h"
#include "entities/CMan.h"
#include "platform/Random.h"
#include "scenery/CTerrain.h"
#include "testsupport/FakeClock.h"

namespace {

// Ground rising by one unit every 8 samples along z, so that a height shows
// where the Glomper came up.
int RampAlongZ(int, int z) { return z / 8; }

// The height above the ground a fresh Glomper has after `frame` frames.
float ExpectedOffset(int frame)
{
    if (frame <= 50) return float(frame);
    const int inCycle = (frame - 50) % 660;  // 0 at the top
    return inCycle <= 330 ? 50.0f - float(inCycle) : -280.0f + float(inCycle - 330);
}

TEST(GlomperRise, RisesToFiftySinksTo280BelowAndRisesAgainEvery660Frames)
{
    FlatGround ground(RampAlongZ);
    FakeClock clock;
    CGlomper glomper;
    glomper.position = Vector3(-90.0f, 0.0f, 0.0f);
    int risings = 0;
    for (int frame = 1; frame <= 2 * 660 + 60; ++frame) {
        const float z = glomper.position.z;
        const bool atBottom = glomper.heightOffset == CGlomper::kLowest;
        glomper.Animate(1.0f / 30.0f);
        ASSERT_FLOAT_EQ(ExpectedOffset(frame), glomper.heightOffset) << "frame " << frame;
        // The ground is taken where it stood before a new place is drawn.
        EXPECT_FLOAT_EQ(GetTerrainHeight(-90.0f, z) + glomper.heightOffset, glomper.position.y);
        if (atBottom) {
            // A new place along the store's side, once per cycle, at the bottom.
            ++risings;
            EXPECT_GE(glomper.position.z, 0.0f);
            EXPECT_LT(glomper.position.z, 190.0f);
            EXPECT_EQ(float(int(glomper.position.z)), glomper.position.z);
        } else {
            EXPECT_EQ(z, glomper.position.z) << "frame " << frame;
        }
        EXPECT_EQ(-90.0f, glomper.position.x);
    }
    EXPECT_EQ(2, risings);
}

// At the bottom it comes up at z = rand mod 190, the next number the
// generator gives; x stays beside the store.
TEST(GlomperRise, ComesUpAtTheNextRandomPlaceAlongTheStore)
{
    FlatGround ground;
    for (uint32_t seed : {1u, 7u, 1000u, 123456u, 99999999u}) {
        CGlomper glomper;
        glomper.position = Vector3(-90.0f, 0.0f, 55.0f);
        glomper.heightOffset = CGlomper::kLowest;
        glomper.rising = false;
        platform::srand(seed);
        glomper.Animate(1.0f / 30.0f);
        platform::srand(seed);
        EXPECT_EQ(float(platform::rand() % 190), glomper.position.z) << "seed " << seed;
        EXPECT_EQ(-90.0f, glomper.position.x);
        EXPECT_TRUE(glomper.rising);
    }
}

TEST(GlomperRise, OneUnitAFrameWhateverTheFrameTime)
{
    FlatGround ground;
    for (float deltaTime : {0.0f, 1.0f / 60.0f, 0.5f, 3.0f}) {
        CGlomper glomper;
        glomper.velocity = Vector3(0.0f, 0.0f, 40.0f);  // speed and heading play no part
        glomper.heading = 90.0f;
        glomper.Animate(deltaTime);
        glomper.Animate(deltaTime);
        EXPECT_FLOAT_EQ(2.0f, glomper.heightOffset) << deltaTime;
        EXPECT_EQ(0.0f, glomper.position.x);
        EXPECT_EQ(0.0f, glomper.position.z);
        EXPECT_FLOAT_EQ(deltaTime, glomper.lastDeltaTime);
    }
}

TEST(GlomperStates, HeightAndDirectionGiveTheState)
{
    testing_gl::EnsureContext();  // the model's skin becomes a texture
    const struct {
        float heightOffset;
        bool rising;
        int32_t state;
    } cases[] = {
        {-280, true, CGlomper::kDown},   {0, true, CGlomper::kDown},      {19, true, CGlomper::kDown},
        {20, true, CGlomper::kComingUp}, {29, true, CGlomper::kComingUp}, {20, false, CGlomper::kDown},
        {29, false, CGlomper::kDown},    {30, true, CGlomper::kUp},       {30, false, CGlomper::kUp},
        {50, false, CGlomper::kUp},      {19, false, CGlomper::kDown},
    };
    for (const auto& c : cases) {
        CGlomper glomper;
        glomper.heightOffset = c.heightOffset;
        glomper.rising = c.rising;
        glomper.UpdateState();
        EXPECT_EQ(c.state, glomper.state) << c.heightOffset << (c.rising ? " rising" : " sinking");
    }
}

TEST(GlomperStates, EachStatesSettingsTakeEffectInTheNextPrepare)
{
    FlatGround ground;
    FakeClock clock;
    const struct {
        int32_t state;
        float animationSpeed;
        int32_t animation;
        bool spinning;
        int32_t startFrame, endFrame;
    } cases[] = {
        {CGlomper::kDown, 7.0f, 0, false, 0, 39},
        {CGlomper::kComingUp, 3.0f, 3, false, 67, 73},
        {CGlomper::kUp, 3.0f, 3, true, 67, 73},
    };
    for (const auto& c : cases) {
        CGlomper glomper;
        glomper.AttachTo(ground.terrain);
        glomper.state = c.state;
        glomper.animationSpeed = 99.0f;
        glomper.SetAnimation(9);
        glomper.spinning = !c.spinning;
        glomper.heightOffset = -100.0f;  // the state the update then finds is down
        glomper.Prepare();
        EXPECT_EQ(c.animationSpeed, glomper.animationSpeed) << c.state;
        EXPECT_EQ(c.animation, glomper.animation) << c.state;
        EXPECT_EQ(c.spinning, glomper.spinning) << c.state;
        EXPECT_EQ(c.startFrame, glomper.startFrame) << c.state;
        EXPECT_EQ(c.endFrame, glomper.endFrame) << c.state;
        EXPECT_EQ(CGlomper::kDown, glomper.state) << c.state;
    }
    // Another state number changes nothing.
    CGlomper glomper;
    glomper.state = 9;
    glomper.animationSpeed = 99.0f;
    glomper.SetAnimation(9);
    glomper.Prepare();
    EXPECT_EQ(99.0f, glomper.animationSpeed);
    EXPECT_EQ(9, glomper.animation);
}

TEST(GlomperStates, OverACycleItIsUpFor41FramesAndCanEatIn39)
{
    FlatGround ground;
    FakeClock clock;
    CGlomper glomper;
    glomper.AttachTo(ground.terrain);
    glomper.position = Vector3(-90.0f, 0.0f, 0.0f);
    // One full cycle from the top of the first rise.
    for (int frame = 0; frame < 50; ++frame) {
        glomper.Prepare();
        glomper.Animate(1.0f / 30.0f);
    }
    int up = 0, spinning = 0, eating = 0, comingUp = 0;
    for (int frame = 0; frame < 660; ++frame) {
        glomper.Prepare();
        up += glomper.state == CGlomper::kUp;
        comingUp += glomper.state == CGlomper::kComingUp;
        spinning += glomper.spinning;
        eating += glomper.heightOffset > CGlomper::kEatingHeight;
        glomper.Animate(1.0f / 30.0f);
    }
    EXPECT_EQ(41, up);        // 30 up to 50 and back down to 30
    EXPECT_EQ(10, comingUp);  // 20 to 29 on the way up
    EXPECT_EQ(41, spinning);  // the settings of a state follow it by one frame
    EXPECT_EQ(39, eating);
}

TEST(GlomperDraw, SpinGrowsByTwoPerDrawWhileUpAndReturnsToZero)
{
    FlatGround ground;
    CGlomper glomper;
    glomper.radius = 115.0f;
    glomper.spinning = true;
    for (int draw = 1; draw <= 5; ++draw) {
        glPushMatrix();
        glomper.Draw(nullptr);
        glPopMatrix();
        EXPECT_FLOAT_EQ(2.0f * float(draw), glomper.spinAngle);
    }
    glomper.spinning = false;
    glPushMatrix();
    glomper.Draw(nullptr);
    glPopMatrix();
    EXPECT_EQ(0.0f, glomper.spinAngle);
}

// The Glomper is drawn 23 above its position, turned upright and scaled by
// its radius x 0.03; while up it is lifted by half its spin and tumbles.
TEST(GlomperDraw, StandsTwentyThreeAboveItsPlaceAtAScaleOfItsRadius)
{
    FlatGround ground;
    const struct {
        float radius;
        bool spinning;
        float spinAngle;
    } cases[] = {{115.0f, false, 0.0f}, {60.0f, false, 0.0f}, {115.0f, true, 40.0f}};
    for (const auto& c : cases) {
        CGlomper glomper;
        glomper.position = Vector3(10.0f, 20.0f, 30.0f);
        glomper.radius = c.radius;
        glomper.lastDeltaTime = 0.0f;  // the same key frame in every draw
        glomper.Draw(nullptr);
        glomper.spinning = c.spinning;
        glomper.spinAngle = c.spinAngle;
        const PolygonBounds drawn = BoundsOf(CapturePolygons([&] { glomper.Draw(nullptr); }, 300.0f));
        const PolygonBounds expected = BoundsOf(CapturePolygons(
            [&] {
                const float s = c.radius * 0.03f;
                glTranslatef(10.0f, 43.0f, 30.0f);
                glRotatef(90.0f, -1.0f, 0.0f, 0.0f);
                glRotatef(90.0f, 0.0f, 0.0f, -1.0f);
                glTranslatef(0.0f, c.spinAngle * 0.5f, 0.0f);
                glRotatef(c.spinAngle, -1.0f, 0.0f, 0.0f);
                glRotatef(c.spinAngle, 0.0f, 0.0f, 1.0f);
                glScalef(s, s, s);
                glomper.Render(glomper.startFrame, glomper.endFrame, 0.0f);
            },
            300.0f));
        ASSERT_LT(drawn.low.y, drawn.high.y) << "the model is drawn";
        const float a[] = {drawn.low.x, drawn.low.y, drawn.low.z, drawn.high.x, drawn.high.y, drawn.high.z};
        const float b[] = {expected.low.x,  expected.low.y,  expected.low.z,
                           expected.high.x, expected.high.y, expected.high.z};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(b[i], a[i], 0.5f) << "radius " << c.radius << " spin " << c.spinAngle;
    }
}

// --- meals on the real level -----------------------------------------------

class GlomperMeal : public LevelScenario {
protected:
    // A chicken in the store, right beside the Glomper (radius 115).
    CChicken* StoredChickenAtTheGlomper()
    {
        CChicken* chicken = All<CChicken>()[0];
        player->Store().StoreChicken(*chicken);
        chicken->inStore = true;
        chicken->state = 3;
        chicken->position = Vector3(10.0f, GetTerrainHeight(10.0f, 0.0f), world->glomper->position.z);
        return chicken;
    }
    // The Glomper that far above the ground, where its last move would have put it.
    void RaiseGlomper(float heightOffset)
    {
        CGlomper* glomper = world->glomper;
        glomper->heightOffset = heightOffset;
        glomper->position.y = GetTerrainHeight(glomper->position.x, glomper->position.z) + heightOffset;
    }
};

TEST_F(GlomperMeal, RisenGlomperEatsAStoredChickenThatComesBackInTheField)
{
    CGlomper* glomper = world->glomper;
    CChicken* chicken = StoredChickenAtTheGlomper();
    RaiseGlomper(31.0f);
    world->Prepare();
    EXPECT_EQ(4, glomper->chickensToEat);
    EXPECT_TRUE(player->Store().StoreChickens().empty());
    EXPECT_EQ(4, chicken->state);

    // The next behaviour step puts it back at 112 + rand mod 800 on either axis,
    // drawn right after the reseed from the clock's seconds.
    world->Prepare();
    platform::srand(static_cast<uint32_t>(clock.seconds));
    const int r1 = platform::rand() % 800;
    const int r2 = platform::rand() % 800;
    EXPECT_EQ(112.0f + float(r2), chicken->position.x);
    EXPECT_EQ(112.0f + float(r1), chicken->position.z);
    EXPECT_EQ(0, chicken->state);
    EXPECT_FALSE(chicken->inStore);
    EXPECT_EQ(4, glomper->chickensToEat);  // eaten once
}

TEST_F(GlomperMeal, NothingIsEatenUntilTheGlomperIsAbove30)
{
    CGlomper* glomper = world->glomper;
    CChicken* chicken = StoredChickenAtTheGlomper();
    for (float height : {-280.0f, 0.0f, 29.0f, 30.0f}) {
        RaiseGlomper(height);
        world->Prepare();
        EXPECT_EQ(5, glomper->chickensToEat) << height;
        ASSERT_EQ(1u, player->Store().StoreChickens().size()) << height;
        EXPECT_EQ(3, chicken->state) << height;
    }
}

TEST_F(GlomperMeal, AStoredGirlIsTakenOnlyOnceTheGlomperIsAbove30)
{
    CGirl* stored = player->Store().StoreGirls()[3];
    CGlomper* glomper = world->glomper;
    const struct {
        float height;
        bool taken;
    } steps[] = {{-280.0f, false}, {29.0f, false}, {30.0f, false}, {31.0f, true}};
    for (const auto& step : steps) {
        // Within reach of the last girl of the line only.
        glomper->position = stored->position + Vector3(123.0f, 0.0f, 0.0f);
        glomper->heightOffset = step.height;
        world->Prepare();
        EXPECT_EQ(step.taken, stored->state == CGirl::kTakenFromStore) << step.height;
        EXPECT_EQ(step.taken ? 3u : 4u, player->Store().StoreGirls().size()) << step.height;
    }
}

TEST_F(GlomperMeal, AppetiteNeverGoesBelowZero)
{
    CGlomper* glomper = world->glomper;
    CChicken* chicken = StoredChickenAtTheGlomper();
    glomper->chickensToEat = 0;
    RaiseGlomper(40.0f);
    world->Prepare();
    EXPECT_EQ(0, glomper->chickensToEat);
    EXPECT_EQ(4, chicken->state);  // still eaten and sent back
}

// --- the men ------------------------------------------------------------------

TEST(ManWalk, WrapsToZeroOnlyPastTheFarEdge)
{
    FlatGround ground;
    FakeClock clock;
    const struct {
        float x, z, afterX, afterZ;
    } cases[] = {
        {1024.5f, 518.0f, 0.0f, 518.0f}, {1024.0f, 518.0f, 1024.0f, 518.0f}, {518.0f, 1024.5f, 518.0f, 0.0f},
        {518.0f, 1024.0f, 518.0f, 1024.0f}, {1030.0f, 1030.0f, 0.0f, 0.0f},  {-5.0f, 518.0f, -5.0f, 518.0f},
    };
    for (const auto& c : cases) {
        CMan man;
        man.AttachTo(ground.terrain);
        man.position = Vector3(c.x, 148.0f, c.z);
        man.Prepare();
        EXPECT_EQ(c.afterX, man.position.x) << c.x << ", " << c.z;
        EXPECT_EQ(c.afterZ, man.position.z) << c.x << ", " << c.z;
    }
}

TEST(ManWalk, WalksTowardPlusXAndComesBackAtTheOtherSide)
{
    FlatGround ground;
    FakeClock clock;
    CMan man;
    man.AttachTo(ground.terrain);
    man.SetAnimation(2);
    man.position = Vector3(1020.0f, 148.0f, 518.0f);
    man.velocity = Vector3(0.0f, 0.0f, 8.0f);
    for (int frame = 0; frame < 30; ++frame) {
        man.Prepare();
        man.Animate(1.0f / 30.0f);
    }
    // 8/30 a frame: past 1024 after 16 frames, wrapped by the 17th Prepare
    // (the part past 1024 is dropped), then 14 more steps from 0.
    EXPECT_NEAR(14.0f * 8.0f / 30.0f, man.position.x, 0.01f);
    EXPECT_EQ(518.0f, man.position.z);
}

TEST(ManDraw, HalfTransparentOnTheSlowWalkWhateverTheState)
{
    FlatGround ground;
    FakeClock clock;
    CMan man;
    man.SetAnimation(0);
    man.Prepare();  // the idle range 0 to 39 is set, and not used
    man.lastDeltaTime = 1.0f;  // a step of 6: one frame per draw
    std::vector<bool> seen(198, false);
    for (int draw = 0; draw < 70; ++draw) {
        glPushMatrix();
        man.Draw(nullptr);
        glPopMatrix();
        ASSERT_GE(man.currentFrame, 50) << draw;
        ASSERT_LE(man.currentFrame, 111) << draw;
        seen[size_t(man.currentFrame)] = true;
        GLfloat color[4];
        glGetFloatv(GL_CURRENT_COLOR, color);
        EXPECT_FLOAT_EQ(0.5f, color[3]);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
    for (int frame = 50; frame <= 111; ++frame) EXPECT_TRUE(seen[size_t(frame)]) << frame;
}

}  // namespace
