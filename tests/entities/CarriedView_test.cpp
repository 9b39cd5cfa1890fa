// Carried victims are drawn fixed in the view, read back from a real context
// with the game's projection and the generated models.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "testsupport/QuietMessageBoxes.h"
#include "entities/CChicken.h"
#include "entities/CGirl.h"
#include "entities/CPlayer.h"
#include "testsupport/FakeClock.h"
#include "testsupport/GLTestContext.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Eye coordinates at depth 1 to pixels for the 54 degree view.
constexpr float kPixelsPerUnit = 588.7f;

struct Box {
    int left = kWidth, right = -1, bottom = kHeight, top = -1;
    int lit = 0;
    float CentreX() const { return 0.5f * float(left + right); }
    int Width() const { return right - left + 1; }
};

// What the draw call leaves on a black window under the game's projection.
template <typename Draw>
Box DrawnBox(Draw draw)
{
    testing_gl::EnsureContext();
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(54.0, double(kWidth) / kHeight, 0.1, 2000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    glPushMatrix();
    draw();
    glPopMatrix();
    const std::vector<uint8_t> pixels = testing_gl::ReadPixels(0, 0, kWidth, kHeight);
    Box box;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = &pixels[(size_t(y) * kWidth + x) * 4];
            if (p[0] + p[1] + p[2] < 30) continue;
            ++box.lit;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.bottom = std::min(box.bottom, y);
            box.top = std::max(box.top, y);
        }
    }
    return box;
}

float ColumnOf(float eyeX) { return kWidth / 2.0f + eyeX * kPixelsPerUnit; }

// A tree as the level has it: the player first, the victims after it.
struct Field {
    Field()
    {
        testing_gl::EnsureContext();
        player.AttachTo(&root);
        player.position = Vector3(5000.0f, 0.0f, 5000.0f);
    }
    FakeClock clock;
    CObject root;
    CPlayer player;
};

TEST(CarriedView, ChickensSitAtTheLowerLeftOneSlotApart)
{
    testing_gl::EnsureContext();
    for (const float slot : {0.0f, 3.0f}) {
        CChicken chicken;
        ASSERT_GT(chicken.shape->numFrames, 0) << "the chicken's model is missing";
        chicken.state = CChicken::kCarried;
        chicken.carrySlot = slot;
        chicken.endFrame = 39;
        chicken.position = Vector3(500.0f, 150.0f, 500.0f);  // not used in the view
        const Box box = DrawnBox([&] { chicken.Draw(nullptr); });
        ASSERT_GT(box.lit, 0) << "slot " << slot;
        EXPECT_NEAR(ColumnOf(-0.3f - 0.05f * slot), box.CentreX(), 25.0f) << "slot " << slot;
        // Rising from below the view's lower edge: its head and comb show.
        EXPECT_EQ(0, box.bottom) << "slot " << slot;
        EXPECT_GT(box.top, 15) << "slot " << slot;
        EXPECT_LT(box.top, kHeight / 4) << "slot " << slot;
    }
}

TEST(CarriedView, GirlsSitAcrossTheLowerMiddleAndRight)
{
    Field field;
    std::vector<CGirl*> girls;
    for (int i = 0; i < 3; ++i) {
        CGirl* girl = new CGirl;
        girl->AttachTo(&field.root);
        girl->id = 6 + i;
        girl->position = Vector3(500.0f, 0.0f, 500.0f + 100.0f * float(i));
        girl->state = CGirl::kCarried;
        girl->carrySlot = *field.player.Store().CatchGirl(*girl);
        girl->Prepare();  // finds the player; stays carried
        ASSERT_EQ(CGirl::kCarried, girl->state);
        girls.push_back(girl);
    }
    ASSERT_GT(girls[0]->shape->numFrames, 0) << "the girl's model is missing";
    const float expected[] = {0.3f, 0.15f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        const Box box = DrawnBox([&] { girls[i]->Draw(nullptr); });
        ASSERT_GT(box.lit, 0) << "girl " << i;
        EXPECT_NEAR(ColumnOf(expected[i]), box.CentreX(), 25.0f) << "girl " << i;
        // Her upper third, a third of 12 units at the carried scale, shows.
        EXPECT_EQ(0, box.bottom) << "girl " << i;
        EXPECT_GE(float(box.top), 4.0f * 0.005f * kPixelsPerUnit) << "girl " << i;
    }

    // Taken from the list (by a hobgoblin) she is drawn in the world, far
    // from the view's fixed place: nothing of her at the lower middle.
    CGirl* stolen = field.player.Store().StealGirl();
    const Box gone = DrawnBox([&] { stolen->Draw(nullptr); });
    EXPECT_TRUE(gone.lit == 0 || gone.bottom > 0) << "still fixed in the view";
}

TEST(CarriedView, DoubleVisionDrawsASecondFigureBesideTheFirst)
{
    Field field;
    CChicken* chicken = new CChicken;
    chicken->AttachTo(&field.root);
    chicken->state = CChicken::kCarried;
    chicken->endFrame = 39;
    const Box single = DrawnBox([&] { chicken->Draw(nullptr); });
    field.root.doubleVision = true;
    const Box twice = DrawnBox([&] { chicken->Draw(nullptr); });
    EXPECT_TRUE(chicken->doubleVision);
    // The second one stands 30 model units (0.09 of the view) to the right.
    EXPECT_NEAR(single.Width() + 0.09f * kPixelsPerUnit, float(twice.Width()), 12.0f);
    EXPECT_EQ(single.left, twice.left);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

}  // namespace
