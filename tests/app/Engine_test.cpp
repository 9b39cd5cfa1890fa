#include <gtest/gtest.h>

#include <GL/glut.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "core/CCamera.h"
#include "app/CGlompEngine.h"
#include "app/HeldKeys.h"
#include "entities/CPlayer.h"
#include "world/CWorld.h"
#include "scenery/CTerrain.h"
#include "testsupport/GLTestContext.h"

namespace {

// The CPU time of the whole process, all its threads, in milliseconds.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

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

// An object at the end of the main tree that notes what each pass finds, and
// in its Draw covers the whole view in magenta without the depth test, so that
// only what is drawn after the world shows over it.
class PassRecorder : public CObject {
public:
    struct Seen {
        std::string pass;
        bool identityView;
        float forwardSpeed;
        Vector3 eye;
    };

    explicit PassRecorder(const CCamera& camera) : camera_(camera) { position = Vector3(-10000, 0, -10000); }

    void Prepare() override { Note("prepare"); }
    void Animate(float) override { Note("animate"); }
    void Draw(CCamera*) override
    {
        Note("draw");
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
        glPushMatrix();
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glDisable(GL_BLEND);
        glColor3f(1, 0, 1);
        glBegin(GL_QUADS);
        glVertex3f(-10, -10, -5);
        glVertex3f(10, -10, -5);
        glVertex3f(10, 10, -5);
        glVertex3f(-10, 10, -5);
        glEnd();
        glPopMatrix();
        glPopAttrib();
    }

    std::vector<Seen> seen;

private:
    void Note(const char* pass)
    {
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        bool identity = true;
        for (int i = 0; i < 16; ++i) identity = identity && m[i] == (i % 5 == 0 ? 1.0f : 0.0f);
        seen.push_back({pass, identity, camera_.velocity.z, camera_.position});
    }
    const CCamera& camera_;
};

TEST_F(Engine, TheCycleRunsItsStepsInOrder)
{
    // A fresh level: no effect of the earlier frames holds or throws the eye.
    // Its first frame is handed no time; the second is the one looked at.
    engine->Restart();
    engine->GameCycle(0.1f);
    CCamera* camera = engine->GetCamera();
    camera->yaw = 0.0f;
    camera->pitch = 0.0f;
    camera->velocity = {};
    camera->position = {700.0f, camera->position.y, 300.0f};
    const Vector3 start = camera->position;
    PassRecorder* recorder = new PassRecorder(*camera);
    recorder->AttachTo(engine->GetWorld()->terrain.get());
    HeldKeys& keys = GetHeldKeys();
    keys = HeldKeys{};
    keys.up = true;
    engine->GameCycle(0.1f);
    keys = HeldKeys{};

    ASSERT_EQ(3u, recorder->seen.size());
    const PassRecorder::Seen& prepare = recorder->seen[0];
    const PassRecorder::Seen& animate = recorder->seen[1];
    EXPECT_EQ("prepare", prepare.pass);
    EXPECT_EQ("animate", animate.pass);
    EXPECT_EQ("draw", recorder->seen[2].pass);
    // The frame starts from a cleared view; the keys and the camera's move
    // come after the collisions, before the objects move.
    EXPECT_TRUE(prepare.identityView);
    EXPECT_EQ(0.0f, prepare.forwardSpeed);
    EXPECT_EQ(start.z, prepare.eye.z);
    EXPECT_FALSE(animate.identityView) << "the camera's view is loaded";
    EXPECT_NEAR(start.z + 4.0f, animate.eye.z, 0.01f);

    // The head-up display goes over the world: the minimap shows at the lower
    // right. The swap copies the frame out and leaves the drawing buffer as
    // it was, which a read of the window itself would not: other test
    // windows may lie over it.
    const std::vector<uint8_t> map = testing_gl::ReadPixels(730, 129, 1, 1);
    EXPECT_TRUE(map[0] < 200 && map[1] > 25) << "magenta, not the map: " << int(map[0]) << " " << int(map[1]) << " "
                                             << int(map[2]);
    delete recorder;
}

// Prints the frame time for the record; the bound only catches a pathological
// frame (work repeated every frame that belongs in the level build). It holds
// the CPU the process spent, the render threads' included, not the wall time:
// on a machine busy with other work the wall time grows without our frame
// doing any more.
TEST_F(Engine, FrameTimeWithoutTheLockStaysWithinBudget)
{
    constexpr int kFrames = 60;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuMs();
    for (int i = 0; i < kFrames; ++i) {
        engine->GameCycle(1.0f / 60.0f);
    }
    glFinish();
    const double cpuMs = ProcessCpuMs() - cpuStart;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("frame time without the lock: %.2f ms, CPU %.2f ms (%d frames)\n", ms / kFrames, cpuMs / kFrames,
                kFrames);
    EXPECT_LT(cpuMs / kFrames, 200.0);
}

}  // namespace
