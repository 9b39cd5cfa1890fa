#include <gtest/gtest.h>

#include <GL/glut.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/CCamera.h"
#include "app/CGlompEngine.h"
#include "app/HeldKeys.h"

namespace {

// One engine for the whole program, as in the game: it opens the window and
// builds the level from the asset tree in the working directory.
class Engine : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        int argc = 1;
        char name[] = "glomper-engine-test";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        const auto start = std::chrono::steady_clock::now();
        engine = new CGlompEngine("The Glomper", 800, 600);
        engine->GameCycle(0.0f);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("start to first frame: %.1f ms\n", ms);
    }
    static void TearDownTestSuite()
    {
        delete engine;
        engine = nullptr;
    }
    static CGlompEngine* engine;
};

CGlompEngine* Engine::engine = nullptr;

TEST_F(Engine, TheCycleLeavesTheMatrixStackAndTheDisplayStateAsTheNextFrameExpects)
{
    GLint depthBefore = 0, depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    glEnable(GL_BLEND);
    engine->GameCycle(1.0f / 30.0f);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthBefore, depthAfter);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));  // the display switches blending off every frame
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(Engine, HeldKeysMoveTheCameraWithinTheSameCycle)
{
    CCamera* camera = engine->GetCamera();
    camera->yaw = 0.0f;
    camera->position = {500.0f, camera->position.y, 500.0f};
    HeldKeys& keys = GetHeldKeys();
    keys = HeldKeys{};
    keys.up = true;
    keys.right = true;
    engine->GameCycle(0.1f);
    keys = HeldKeys{};
    // The turn comes first (2.5 degrees), then a step of 4 units along the new heading.
    EXPECT_FLOAT_EQ(2.5f, camera->yaw);
    EXPECT_NEAR(500.0f - 4.0f * std::sin(2.5f * 0.017453292f), camera->position.x, 0.01f);
    EXPECT_NEAR(500.0f + 4.0f * std::cos(2.5f * 0.017453292f), camera->position.z, 0.01f);
}

// Prints the frame time for the record; the bound only catches a pathological
// frame (work repeated every frame that belongs in the level build).
TEST_F(Engine, FrameTimeWithoutTheLockStaysWithinBudget)
{
    constexpr int kFrames = 60;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        engine->GameCycle(1.0f / 60.0f);
    }
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("frame time without the lock: %.2f ms (%d frames)\n", ms / kFrames, kFrames);
    EXPECT_LT(ms / kFrames, 200.0);
}

}  // namespace
