// The state fingerprint of a demo's end: every part of the level's state it
// covers changes it, by the last bit of a float, and putting the part back
// gives the fingerprint back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/StateHash.h"
#include "core/CCamera.h"
#include "entities/CChicken.h"
#include "entities/CGirl.h"
#include "entities/CGlomper.h"
#include "entities/CPlayer.h"
#include "entities/CStore.h"
#include "platform/Random.h"
#include "scenery/CTerrain.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/MessageRecorder.h"
#include "world/CWorld.h"

namespace {

class StateHash_ : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testing_gl::EnsureContext();
        boxes = new testsupport::MessageRecorder;
        camera = new CCamera;
        platform::srand(1);
        testing::internal::CaptureStdout();
        world = new CWorld(camera);
        testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite()
    {
        delete world;
        delete camera;
        delete boxes;
    }

    template <typename T>
    static T* First(ObjectKind kind)
    {
        CObject* first = world->terrain->FirstChild();
        for (CObject* object = first; object; object = object->IsLastSibling() ? nullptr : object->Next()) {
            if (object->Kind() == kind) return static_cast<T*>(object);
        }
        return nullptr;
    }

    static testsupport::MessageRecorder* boxes;
    static CCamera* camera;
    static CWorld* world;
};

testsupport::MessageRecorder* StateHash_::boxes = nullptr;
CCamera* StateHash_::camera = nullptr;
CWorld* StateHash_::world = nullptr;

// The next float above value: the smallest change a position can make.
float NextUp(float value) { return std::nextafter(value, INFINITY); }

struct Change {
    const char* what;
    std::function<void(CWorld&, CCamera&)> apply;
};

TEST_F(StateHash_, EveryPartOfTheStateChangesItAndPuttingItBackRestoresIt)
{
    CChicken* chicken = First<CChicken>(ObjectKind::Chicken);
    CGirl* girl = First<CGirl>(ObjectKind::Girl);
    CObject* tree = First<CObject>(ObjectKind::Tree);
    ASSERT_TRUE(chicken && girl && tree);
    const std::vector<Change> changes = {
        {"a chicken's x", [&](CWorld&, CCamera&) { chicken->position.x = NextUp(chicken->position.x); }},
        {"a chicken's y", [&](CWorld&, CCamera&) { chicken->position.y = NextUp(chicken->position.y); }},
        {"a girl's z", [&](CWorld&, CCamera&) { girl->position.z = NextUp(girl->position.z); }},
        {"a tree's place", [&](CWorld&, CCamera&) { tree->position.x = NextUp(tree->position.x); }},
        {"a chicken's heading", [&](CWorld&, CCamera&) { chicken->heading = NextUp(chicken->heading); }},
        {"a girl's state", [&](CWorld&, CCamera&) { girl->state += 1; }},
        {"the Glomper's rise", [&](CWorld& w, CCamera&) { w.glomper->position.y = NextUp(w.glomper->position.y); }},
        {"the appetite", [&](CWorld& w, CCamera&) { w.glomper->chickensToEat -= 1; }},
        {"the eye's place", [&](CWorld&, CCamera& c) { c.position.z = NextUp(c.position.z); }},
        {"the eye's yaw", [&](CWorld&, CCamera& c) { c.yaw = NextUp(c.yaw); }},
        {"the eye's pitch", [&](CWorld&, CCamera& c) { c.pitch = NextUp(c.pitch); }},
        {"a chicken caught", [&](CWorld& w, CCamera&) { w.player->Store().CatchChicken(*chicken); }},
    };
    const uint64_t before = StateHash(*world, *camera);
    EXPECT_EQ(StateHash(*world, *camera), before) << "the same state gives the same fingerprint";
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const Vector3 chickenAt = chicken->position, girlAt = girl->position, treeAt = tree->position;
        const Vector3 glomperAt = world->glomper->position, eyeAt = camera->position;
        const float heading = chicken->heading, yaw = camera->yaw, pitch = camera->pitch;
        const int32_t girlState = girl->state, appetite = world->glomper->chickensToEat;
        const CStore store = world->player->Store();
        change.apply(*world, *camera);
        EXPECT_NE(StateHash(*world, *camera), before);
        chicken->position = chickenAt;
        girl->position = girlAt;
        tree->position = treeAt;
        world->glomper->position = glomperAt;
        camera->position = eyeAt;
        chicken->heading = heading;
        camera->yaw = yaw;
        camera->pitch = pitch;
        girl->state = girlState;
        world->glomper->chickensToEat = appetite;
        world->player->Store() = store;
        EXPECT_EQ(StateHash(*world, *camera), before);
    }
}

}  // namespace
