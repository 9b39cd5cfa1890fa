// The player's walking, jumping, timed effects and reactions to what it
// touches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testsupport/FlatGround.h"
#include "LevelScenario.h"
#include "core/CCamera.h"
#include "entities/CMan.h"
#include "entities/CObstScheangl.h"
#include "entities/CObstWall.h"
#include "entities/CPlayer.h"
#include "entities/CGirl.h"
#include "platform/Random.h"
#include "resources/C3DSModel.h"
#include "scenery/CFir.h"
#include "scenery/CSphere.h"
#include "testsupport/StoreContents.h"

namespace {

using Sounds = std::vector<std::string>;

// --- walking on a made ground -----------------------------------------------------

// Flat at 100 up to x = 500, then rising by slope per unit along +x.
FlatGround RampFrom500(int slope)
{
    // The slope is captured by value, since the ground outlives this function's argument. Heights
    // stop at 255: slope 3 gives 103 at x = 501 and reaches the cap at x = 552.
    return FlatGround([slope](int x, int) { return x <= 500 ? 100 : std::min(255, 100 + slope * (x - 500)); });
}

// The camera after one step of a player at `at` on the current ground.
CCamera StepOnce(const Vector3& at, float speed, float yaw, int spheres = 0)
{
    CCamera camera;
    camera.position = at;
    camera.velocity.z = speed;
    camera.yaw = yaw;
    CPlayer player;
    player.SetCamera(&camera);
    CSphere sphere;
    for (int i = 0; i < spheres; ++i) player.OnCollision(&sphere);  // each raises the limit by 0.2
    player.FollowGround();
    return camera;
}

// Half a unit into slope 2 the ground is at 101, a rise of 1 that doubles to 2.0 and stays under
// 2.4; slope 3 gives 101.5, so 3.0, and blocks. A blocked step must also zero the forward speed,
// while a free one leaves it as it was.
TEST(PlayerWalking, ClimbLimitStopsTheCameraBeforeTooSteepARise)
{
    struct Case {
        int slope;      // rise per unit: twice the rise over the probe's half unit
        int spheres;    // each raises the limit by 0.2
        float speed;    // the probes look the way the camera goes
        float yaw;
        bool blocked;
    } cases[] = {
        {2, 0, 40.0f, -90.0f, false},
        {3, 0, 40.0f, -90.0f, true},
        {3, 3, 40.0f, -90.0f, false},  // 3.0 is not above 2.4 + 0.6
        {3, 2, 40.0f, -90.0f, true},
        {3, 0, -40.0f, 90.0f, true},   // backing into the rise
        {3, 0, 40.0f, 90.0f, false},   // walking away from it
    };
    for (const Case& c : cases) {
        // StepOnce takes no ground and walks on the current one, so this must be built before the
        // call and live until it returns.
        FlatGround ground = RampFrom500(c.slope);
        const CCamera camera = StepOnce(Vector3(500.0f, 0.0f, 400.0f), c.speed, c.yaw, c.spheres);
        EXPECT_EQ(c.blocked, camera.blocked) << "slope " << c.slope << " spheres " << c.spheres;
        EXPECT_EQ(c.blocked ? 0.0f : c.speed, camera.velocity.z) << "slope " << c.slope;
        EXPECT_FLOAT_EQ(100.0f, camera.position.y);
    }
}

// Walking along +x beside a rise that runs along z: the probe straight ahead
// sees flat ground, the one 20 degrees to the rise's side sees 0.5 x sin 20
// = 0.171 units into it.
TEST(PlayerWalking, SideProbesTwentyDegreesOffStopTheCameraBesideARise)
{
    // Yaw -90 with a positive speed and yaw 90 with a negative one both go along +x; yaw 180 goes
    // along -z, away from a rise on the +z side.
    struct Case {
        const char* name;
        int slope;       // rise per unit of z
        bool towardsPlusZ;  // the rise lies on the +z side of z = 500, else on the -z side
        float speed;
        float yaw;
        bool blocked;
    } cases[] = {
        {"rise on the left", 8, true, 40.0f, -90.0f, true},  // 2 x 0.171 x 8 = 2.74 > 2.4
        {"rise on the right", 8, false, 40.0f, -90.0f, true},
        {"just below the limit", 7, true, 40.0f, -90.0f, false},  // 2.39
        {"backing along -x", 8, true, -40.0f, 90.0f, true},
        {"walking away from it", 8, true, 40.0f, 180.0f, false},
    };
    for (const Case& c : cases) {
        const bool plus = c.towardsPlusZ;
        const int slope = c.slope;
        // z = 500 itself is still flat, so the probe straight ahead measures no rise. With slope 8
        // the side probe reads about 101.37 and with slope 7 about 101.20; doubled, these rises
        // fall on either side of the limit.
        FlatGround ground([plus, slope](int, int z) {
            const int into = plus ? z - 500 : 500 - z;
            return into <= 0 ? 100 : std::min(255, 100 + slope * into);
        });
        const CCamera camera = StepOnce(Vector3(300.0f, 0.0f, 500.0f), c.speed, c.yaw);
        EXPECT_EQ(c.blocked, camera.blocked) << c.name;
        EXPECT_FLOAT_EQ(100.0f, camera.position.y) << c.name;
    }
}

TEST(PlayerWalking, CameraOnOrOffTheMapEdgeFloatsAt150)
{
    FlatGround ground([](int, int) { return 120; });
    struct Case {
        float x;
        float z;
        float height;
    } cases[] = {{0.0f, 500.0f, 150.0f}, {1024.0f, 500.0f, 150.0f}, {500.0f, 0.0f, 150.0f},
                 {500.0f, 1024.0f, 150.0f}, {0.5f, 500.0f, 120.0f}, {500.0f, 1023.5f, 120.0f}};
    for (const Case& c : cases) {
        CCamera camera;
        camera.position = Vector3(c.x, 0.0f, c.z);
        CPlayer player;
        player.SetCamera(&camera);
        player.FollowGround();
        EXPECT_FLOAT_EQ(c.height, camera.position.y) << c.x << ", " << c.z;
    }
}

TEST(PlayerWalking, JumpRisesByTenFallsByTwoAndEndsOneStepUp)
{
    FlatGround ground([](int, int) { return 100; });
    CCamera camera;
    camera.position = Vector3(500.0f, 0.0f, 500.0f);
    CPlayer player;
    player.SetCamera(&camera);

    std::vector<float> expected;
    for (int k = 1; k <= 8; ++k) expected.push_back(0.01f + 10.0f * float(k));  // 10.01 .. 80.01
    for (float h = 78.01f; h > -2.5f; h -= 2.0f) expected.push_back(h);       // 78.01 .. -1.99
    expected.push_back(8.01f);

    camera.jumping = true;
    std::vector<float> heights;
    for (int frame = 0; frame < 100 && camera.jumping; ++frame) {
        player.FollowGround();
        EXPECT_TRUE(player.IsJumping());
        heights.push_back(camera.position.y - 100.0f);
    }
    ASSERT_EQ(expected.size(), heights.size());
    for (size_t i = 0; i < heights.size(); ++i) EXPECT_NEAR(expected[i], heights[i], 1e-3) << "frame " << i;
    EXPECT_FALSE(camera.jumping);

    player.FollowGround();
    EXPECT_FALSE(player.IsJumping());
    EXPECT_FLOAT_EQ(100.0f, camera.position.y);
    // The next jump starts from where the last one stopped.
    camera.jumping = true;
    player.FollowGround();
    EXPECT_NEAR(18.01f, camera.position.y - 100.0f, 1e-3);
}

// --- the timed effects -------------------------------------------------------------

TEST(PlayerEffects, EachLastsItsNumberOfPrepareCalls)
{
    FlatGround ground;
    FakeClock clock;
    CGirl girls[3];
    struct Case {
        const char* name;
        std::function<void(CPlayer&)> start;
        std::function<bool(const CPlayer&)> active;
        int calls;
    } cases[] = {
        {"double vision", [&](CPlayer& p) { p.doubleVision = ground.terrain->doubleVision = true; },
         [](const CPlayer& p) { return p.doubleVision; }, 101},
        {"wonder", [&](CPlayer& p) { CatchThreeGirls(p.Store(), girls); },
         [](const CPlayer& p) { return p.Store().WonderActive(); }, 481},
        {"teleport", [](CPlayer& p) { p.StartTeleport(); }, [](const CPlayer& p) { return p.TeleportActive(); },
         101},
        {"quake", [](CPlayer& p) { p.StartQuake(); }, [](const CPlayer& p) { return p.QuakeActive(); }, 151},
    };
    for (const Case& c : cases) {
        CCamera camera;
        camera.position = Vector3(500.0f, 150.0f, 500.0f);
        CPlayer player;
        player.SetCamera(&camera);
        player.SetTerrain(ground.terrain);
        player.AttachTo(ground.terrain);
        c.start(player);
        int calls = 0;
        while (c.active(player) && calls < 1000) {
            player.Prepare();
            ++calls;
        }
        EXPECT_EQ(c.calls, calls) << c.name;
        EXPECT_FALSE(ground.terrain->doubleVision) << c.name;
    }
}

// One quake frame from a known state of the generator: r = rand mod 3 gives
// the direction (+1 for 1, -1 for 2, none for 0), then the lift, then the x
// and the z shifts, each (rand x direction) remainder 4.
TEST(PlayerEffects, QuakeShakesAlongTheDirectionItDraws)
{
    FlatGround ground;
    CCamera camera;
    CPlayer player;
    player.SetCamera(&camera);
    int directions[3] = {};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        for (const float height : {100.0f, 300.0f}) {
            camera.position = Vector3(500.0f, height, 400.0f);
            player.StartQuake();
            platform::srand(seed);
            player.Prepare();

            platform::srand(seed);
            const int r = platform::rand() % 3;
            const int direction = r == 1 ? 1 : r == 2 ? -1 : 0;
            ++directions[r];
            float y = height + float(platform::rand() % 20);
            if (y < 145.0f) y = 180.0f;
            const float x = 500.0f + float((platform::rand() * direction) % 4);
            const float z = 400.0f + float((platform::rand() * direction) % 4);
            EXPECT_EQ(x, camera.position.x) << "seed " << seed;
            EXPECT_EQ(y, camera.position.y) << "seed " << seed;
            EXPECT_EQ(z, camera.position.z) << "seed " << seed;
        }
    }
    // The seeds reach every direction.
    for (const int count : directions) EXPECT_GT(count, 0);
}

// --- on the real level ---------------------------------------------------------------

class PlayerOnTheLevel : public LevelScenario {};

TEST_F(PlayerOnTheLevel, AManThrowsThePlayerForAHundredAndOneFrames)
{
    PutCameraAt(300.0f, 300.0f);
    CMan* man = All<CMan>()[0];
    PutAtPlayer(man);
    man->velocity.z = 0.0f;
    Frame();
    EXPECT_TRUE(player->TeleportActive());
    man->position = Vector3(900.0f, 0.0f, 900.0f);
    int frames = 0;
    while (player->TeleportActive() && frames < 500) {
        Frame();
        ++frames;
        if (player->TeleportActive()) {
            EXPECT_EQ(-90.0f, camera.pitch) << frames;
        }
    }
    EXPECT_EQ(101, frames);
    EXPECT_EQ(0.0f, camera.pitch);
    // Thrown into 200 .. 999; the camera keeps to the walkable field.
    const Vector3 held = player->HeldPosition();
    EXPECT_GE(held.x, 200.0f);
    EXPECT_LT(held.x, 1000.0f);
    EXPECT_EQ(std::min(held.x, 960.0f), camera.position.x);
    EXPECT_EQ(std::min(held.z, 960.0f), camera.position.z);
}

TEST_F(PlayerOnTheLevel, TheBallGivesDoubleVisionAndIsThrownAway)
{
    PutCameraAt(560.0f, 260.0f);
    CObstScheangl* ball = All<CObstScheangl>()[0];
    PutAtPlayer(ball);
    Frame();
    EXPECT_TRUE(player->doubleVision);
    EXPECT_TRUE(world->terrain->doubleVision);
    // Out of the store rectangle it landed in, on the ground.
    EXPECT_EQ(0.0f, ball->position.x);
    EXPECT_EQ(200.0f, ball->position.z);
    // The frame of the touch is not counted, so 101 more follow. The loop watches the terrain's
    // flag, and the check after it shows that the player's has gone down by then too.
    int frames = 0;
    while (world->terrain->doubleVision && frames < 500) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(101, frames);
    EXPECT_FALSE(player->doubleVision);
}

TEST_F(PlayerOnTheLevel, TheWallStopsAWalkingPlayerAndLetsAJumpingOnePass)
{
    // The wall stands at z 425; either side, the push is away from it.
    struct Case {
        float z;
        float pushedTo;
    } cases[] = {{430.0f, 435.0f}, {400.0f, 395.0f}};
    for (const Case& c : cases) {
        PutCameraAt(140.0f, c.z);
        camera.velocity.z = 40.0f;
        world->Prepare();
        EXPECT_TRUE(camera.blocked) << c.z;
        EXPECT_EQ(0.0f, camera.velocity.z) << c.z;
        EXPECT_EQ(c.pushedTo, camera.position.z) << c.z;
    }

    PutCameraAt(140.0f, 430.0f);
    camera.jumping = true;
    player->FollowGround();  // the jump begins
    ASSERT_TRUE(player->IsJumping());
    camera.velocity.z = 40.0f;
    camera.blocked = false;
    world->Prepare();
    EXPECT_FALSE(camera.blocked);
    EXPECT_EQ(40.0f, camera.velocity.z);
    EXPECT_EQ(430.0f, camera.position.z);
}

TEST_F(PlayerOnTheLevel, WonderHoldsTheCameraWhereItStarted)
{
    PutCameraAt(300.0f, 300.0f);
    CGirl girls[3];
    CatchThreeGirls(player->Store(), girls);
    Frame();
    EXPECT_EQ((Sounds{"media/wonder.wav"}), sounds.Take());
    const Vector3 held = player->HeldPosition();
    EXPECT_EQ(300.0f, held.x);
    for (int i = 0; i < 100; ++i) {
        camera.velocity.z = 40.0f;  // the up key held
        Frame();
    }
    EXPECT_EQ(held.x, camera.position.x);
    EXPECT_EQ(held.z, camera.position.z);
    EXPECT_TRUE(player->Store().WonderActive());
}

TEST_F(PlayerOnTheLevel, TeleportThrowsThePlayerAndLooksDownUntilItEnds)
{
    PutCameraAt(300.0f, 300.0f);
    player->StartTeleport();
    Frame();
    EXPECT_EQ((Sounds{"media/shit.wav"}), sounds.Take());
    const Vector3 held = player->HeldPosition();
    EXPECT_GE(held.x, 200.0f);
    EXPECT_LT(held.x, 1000.0f);
    EXPECT_FLOAT_EQ(GetTerrainHeight(held.x, held.z) + 10.0f, held.y);
    EXPECT_EQ(-90.0f, camera.pitch);
    for (int i = 1; i < 101; ++i) {
        EXPECT_TRUE(player->TeleportActive()) << i;
        Frame();
    }
    EXPECT_FALSE(player->TeleportActive());
    EXPECT_EQ(0.0f, camera.pitch);
    EXPECT_EQ(held.x, camera.position.x);
}

TEST_F(PlayerOnTheLevel, QuakeShakesTheViewAboveTheLowGround)
{
    PutCameraAt(300.0f, 300.0f);
    player->StartQuake();
    Frame();
    EXPECT_EQ((Sounds{"media/earthquake.wav"}), sounds.Take());
    for (int i = 0; i < 20; ++i) {
        const Vector3 before = camera.position;
        world->Prepare();
        EXPECT_LE(std::abs(camera.position.x - before.x), 3.0f);
        EXPECT_LE(std::abs(camera.position.z - before.z), 3.0f);
        EXPECT_GE(camera.position.y, 145.0f);
    }
}

TEST_F(PlayerOnTheLevel, ASphereRaisesTheClimbLimitAndIsCollected)
{
    CSphere* sphere = All<CSphere>()[0];
    PutCameraAt(400.0f, 400.0f);
    Frame();
    sounds.Take();
    PutAtPlayer(sphere);
    Frame();
    EXPECT_FLOAT_EQ(2.6f, player->ClimbLimit());
    EXPECT_EQ(Vector3(), sphere->position);
    EXPECT_EQ((Sounds{"media/BEEPARCA.wav"}), sounds.Take());
}

TEST_F(PlayerOnTheLevel, FirsAndModelsBlockThePlayerAndPushItBackTheWayItCame)
{
    struct Case {
        const char* name;
        CObject* blocker;
        float blockerZ;  // the player stands at z 400
        float pushedTo;
    } cases[] = {
        {"fir ahead along +z", All<CFir>()[0], 402.0f, 395.0f},
        {"fir behind", All<CFir>()[0], 398.0f, 405.0f},
        {"model ahead along +z", All<C3DSModel>()[0], 402.0f, 395.0f},
        {"model behind", All<C3DSModel>()[0], 398.0f, 405.0f},
    };
    for (const Case& c : cases) {
        PutCameraAt(400.0f, 400.0f);
        // The blocker stands 2 units from the player on one side or the other, and the push of 5
        // goes to the opposite side: 402 gives 395, 398 gives 405.
        c.blocker->position = Vector3(400.0f, GetTerrainHeight(400.0f, 400.0f), c.blockerZ);
        camera.velocity.z = 40.0f;
        world->Prepare();
        EXPECT_TRUE(camera.blocked) << c.name;
        EXPECT_EQ(0.0f, camera.velocity.z) << c.name;
        EXPECT_EQ(c.pushedTo, camera.position.z) << c.name;
        // Moved far off the 1024 wide map, this blocker cannot take part in the next case.
        c.blocker->position = Vector3(2000.0f, 0.0f, 2000.0f);
    }
}

TEST_F(PlayerOnTheLevel, TheAltarWithNothingCarriedIsSilentButDelivers)
{
    PutCameraAt(214.0f, 100.0f);
    Frame();
    EXPECT_EQ(Sounds{}, sounds.Take());
    EXPECT_TRUE(player->Store().AtAltar());
    // It holds until the player touches something else.
    PutCameraAt(400.0f, 400.0f);
    Frame();
    EXPECT_TRUE(player->Store().AtAltar());
    PutAtPlayer(All<CSphere>()[0]);
    Frame();
    EXPECT_FALSE(player->Store().AtAltar());
}

}  // namespace
