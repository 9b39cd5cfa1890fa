#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "testsupport/FlatGround.h"
#include "entities/CChicken.h"
#include "entities/CEntity.h"
#include "entities/CGirl.h"
#include "entities/CGlomper.h"
#include "entities/CHobgoblin.h"
#include "entities/CMan.h"
#include "entities/CPlayer.h"
#include "platform/Random.h"
#include "testsupport/FakeClock.h"

namespace {

// Ground rising by one unit every 8 samples along x, so that a height shows
// where an entity was put.
int RampHeight(int x, int) { return x / 8; }

// An expected place on the ground. Height is left out because it follows from the terrain under x
// and z.
struct Near {
    float x;
    float z;
};

// --- motion -------------------------------------------------------------------

TEST(EntityMotion, MovesAlongTheHeadingAndStandsOnTheGround)
{
    FlatGround ground(RampHeight);
    struct Case {
        float heading;
        float speed;
        float deltaTime;
        Near expected;
    } cases[] = {
        {0.0f, 15.0f, 2.0f, {530.0f, 500.0f}},
        {90.0f, 15.0f, 2.0f, {500.0f, 530.0f}},
        {180.0f, 10.0f, 1.0f, {490.0f, 500.0f}},
        {-90.0f, 10.0f, 1.0f, {500.0f, 490.0f}},
        {45.0f, 10.0f, 1.0f, {507.0710678f, 507.0710678f}},
        {0.0f, 0.0f, 1.0f, {500.0f, 500.0f}},  // no speed: the ground only
    };
    // Heading 0 goes along +x and 90 along +z: speed 15 for 2 s at heading 90 covers 30 units and
    // takes z from 500 to 530.
    for (const Case& c : cases) {
        CEntity entity;
        // Starting below the ground shows that the height is replaced, even in the case without
        // speed.
        entity.position = Vector3(500.0f, -3.0f, 500.0f);
        entity.heading = c.heading;
        entity.velocity = Vector3(99.0f, 99.0f, c.speed);  // x and y take no part
        entity.Animate(c.deltaTime);
        EXPECT_NEAR(c.expected.x, entity.position.x, 1e-3) << "heading " << c.heading;
        EXPECT_NEAR(c.expected.z, entity.position.z, 1e-3) << "heading " << c.heading;
        // The height belongs to the place after the move; on the ramp the height at the starting x
        // could differ.
        EXPECT_FLOAT_EQ(GetTerrainHeight(entity.position.x, entity.position.z), entity.position.y);
        EXPECT_FLOAT_EQ(c.deltaTime, entity.lastDeltaTime);
    }
}

TEST(EntityMotion, HeadingWrapsAtPlusOrMinus360AfterTheMove)
{
    FlatGround ground;
    struct Case {
        float heading;
        float after;
    } cases[] = {{360.0f, 0.0f}, {-360.0f, 0.0f}, {370.0f, 0.0f}, {-400.0f, 0.0f},
                 {359.9f, 359.9f}, {-359.9f, -359.9f}, {0.0f, 0.0f}};
    // The heading is set to 0 at the limit, not reduced by a full turn: 370 becomes 0, not 10,
    // while 359.9 is kept.
    for (const Case& c : cases) {
        CEntity entity;
        entity.position = Vector3(500.0f, 0.0f, 500.0f);
        entity.heading = c.heading;
        entity.velocity.z = 10.0f;
        entity.Animate(1.0f);
        EXPECT_FLOAT_EQ(c.after, entity.heading) << "from " << c.heading;
        // The frame's direction was taken before the wrap.
        const float a = c.heading * 0.017453292f;
        // The 370 case still moves along 10 degrees in this frame, to x of about 509.85, although
        // the heading it ends with is 0.
        EXPECT_NEAR(500.0f + 10.0f * std::cos(a), entity.position.x, 1e-3) << "from " << c.heading;
        EXPECT_NEAR(500.0f + 10.0f * std::sin(a), entity.position.z, 1e-3) << "from " << c.heading;
    }
}

TEST(EntityMotion, StoreRectanglePushesOutOverTheNearerEdgeAndTurns)
{
    FlatGround ground;
    struct Case {
        Vector3 start;
        bool inStore;
        Near expected;
        bool turned;
    } cases[] = {
        {{219.0f, 0.0f, 199.0f}, false, {220.0f, 199.0f}, true},  // tie goes to x
        {{0.0f, 0.0f, 0.0f}, false, {0.0f, 200.0f}, true},        // z edge is nearer
        {{215.0f, 0.0f, 10.0f}, false, {220.0f, 10.0f}, true},    // x edge is nearer
        {{219.0f, 0.0f, 200.0f}, false, {219.0f, 200.0f}, false}, // z not below 200
        {{220.0f, 0.0f, 100.0f}, false, {220.0f, 100.0f}, false}, // x not below 220
        {{30.0f, 0.0f, 60.0f}, true, {30.0f, 60.0f}, false},      // the store's own
    };
    // The first draws of these seeds are 20 and 81 modulo 90: the turn shows
    // its whole range, not only its lower half.
    for (const uint32_t seed : {77u, 13u}) {
        // The rectangle holds x below 220 and z below 200. From (0, 0) the z edge is 200 away and
        // the x edge 220, so z is pushed; from (215, 10) x is 5 away and wins. At (219, 199) both
        // are 1 away and x is taken.
        for (const Case& c : cases) {
            CEntity entity;
            entity.position = c.start;
            entity.inStore = c.inStore;
            entity.heading = 10.0f;
            // Without speed, a change of place can come only from the push.
            entity.velocity.z = 0.0f;
            platform::srand(seed);
            entity.Animate(1.0f);
            EXPECT_FLOAT_EQ(c.expected.x, entity.position.x) << c.start.x << ", " << c.start.z;
            EXPECT_FLOAT_EQ(c.expected.z, entity.position.z) << c.start.x << ", " << c.start.z;
            // Repeats the draw Animate made. Seed 77 turns heading 10 to 30 and seed 13 turns it
            // to 91; cases that were not pushed out keep 10.
            platform::srand(seed);
            const float turn = c.turned ? float(platform::rand() % 90) : 0.0f;
            EXPECT_FLOAT_EQ(10.0f + turn, entity.heading) << c.start.x << ", " << c.start.z << " seed " << seed;
        }
    }
}

// --- frame ranges and the reseed ------------------------------------------------

TEST(EntityPrepare, AnimationStateGivesTheFrameRange)
{
    struct Case {
        int animation;
        int start;
        int end;
    } cases[] = {
        {0, 0, 39}, {2, 40, 46}, {3, 67, 73}, {4, 0, 5},
        {1, 11, 22}, {5, 11, 22}, {-1, 11, 22},  // no range of their own: kept
    };
    FakeClock clock;
    for (const Case& c : cases) {
        CEntity entity;
        // 11 and 22 match no range in the table, so states without a range of their own show that
        // Prepare leaves the old frames alone.
        entity.startFrame = 11;
        entity.endFrame = 22;
        entity.SetAnimation(c.animation);
        // SetAnimation chooses the state; the frame range is checked after Prepare has run.
        entity.Prepare();
        EXPECT_EQ(c.start, entity.startFrame) << "state " << c.animation;
        EXPECT_EQ(c.end, entity.endFrame) << "state " << c.animation;
    }
}

TEST(EntityPrepare, ReseedsFromTheWholeSecondsOfTheClock)
{
    FakeClock clock;
    clock.seconds = 1234567;
    CEntity first;
    CEntity second;
    // Different seeds before the two Prepare calls prove that the earlier state of the generator
    // does not matter: entities prepared within the same second get the same draws.
    platform::srand(5);
    first.Prepare();
    const int a = platform::rand();
    const int b = platform::rand();
    platform::srand(99);
    second.Prepare();
    EXPECT_EQ(a, platform::rand());
    EXPECT_EQ(b, platform::rand());

    platform::srand(1234567);
    EXPECT_EQ(a, platform::rand());
    // One second later the seed is 1234568 and the sequence is a different one.
    clock.seconds += 1;
    first.Prepare();
    const int nextSecond = platform::rand();
    platform::srand(1234568);
    EXPECT_EQ(platform::rand(), nextSecond);
    EXPECT_NE(a, nextSecond);
}

TEST(EntityPrepare, CollisionWalkStartsAtTheRoot)
{
    FakeClock clock;
    struct Recorder : CEntity {
        // Records the touches in place of the usual reaction, so their number and order can be
        // checked.
        void OnCollision(CObject* other) override { touched.push_back(other); }
        std::vector<CObject*> touched;
    };
    CObject root;
    CObject before;  // an earlier sibling, found only from the root
    Recorder entity;
    CObject far;
    before.AttachTo(&root);
    entity.AttachTo(&root);
    far.AttachTo(&root);
    // The root is moved far away with no radius, so the walk can start there without the root
    // itself counting as touched.
    root.radius = 0.0f;
    root.position = Vector3(5000.0f, 0.0f, 0.0f);
    // Two radii of 5 touch within a distance of 10: the sibling at 8 does, the one at 50 does not.
    entity.radius = before.radius = far.radius = 5.0f;
    before.position = Vector3(8.0f, 0.0f, 0.0f);
    far.position = Vector3(50.0f, 0.0f, 0.0f);
    entity.Prepare();
    // Exactly one touch also shows that the entity does not collide with itself.
    ASSERT_EQ(1u, entity.touched.size());
    EXPECT_EQ(&before, entity.touched[0]);
}

// --- border -----------------------------------------------------------------------

TEST(EntityBorder, RespawnsOnOrBeyondAnEdgeInsideTheSquare)
{
    FlatGround ground(RampHeight);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float x;
        float z;
        // The point (2000, -5) lies beyond two edges but counts once, because the first respawn
        // puts both coordinates between 200 and 899.
        int respawns;  // each edge crossed respawns once more
    } cases[] = {
        {500.0f, 500.0f, 0}, {0.5f, 0.5f, 0}, {1023.5f, 1023.5f, 0},
        {0.0f, 500.0f, 1}, {-3.0f, 500.0f, 1}, {1024.0f, 500.0f, 1}, {500.0f, 1024.0f, 1},
        {500.0f, 0.0f, 1}, {2000.0f, -5.0f, 1},  // the first respawn lands inside
        {nan, 500.0f, 1}, {500.0f, inf, 1},      // not a number: never comes back alone
    };
    for (const Case& c : cases) {
        CEntity entity;
        entity.position = Vector3(c.x, 42.0f, c.z);
        entity.heading = 33.0f;
        platform::srand(4242);
        entity.KeepInsideBorder();

        platform::srand(4242);
        Vector3 expected(c.x, 42.0f, c.z);
        float heading = 33.0f;
        for (int i = 0; i < c.respawns; ++i) {
            // The order of draws matters: the first gives z, the second x, and the third, inside
            // RandomInt, the heading.
            const int r1 = platform::rand() % 700;
            const int r2 = platform::rand() % 700;
            expected = Vector3(200.0f + r2, 0.0f, 200.0f + r1);
            expected.y = GetTerrainHeight(expected.x, expected.z);
            heading = float(RandomInt(360));
        }
        // What follows shows how many draws were made.
        const int next = platform::rand();
        // A respawn takes three draws. Skipping that many from the same seed must lead to the same
        // next number, so an extra or missing draw fails here even if the place is right.
        platform::srand(4242);
        for (int i = 0; i < 3 * c.respawns; ++i) platform::rand();
        EXPECT_EQ(next, platform::rand()) << c.x << ", " << c.z;
        if (c.respawns == 0) {
            EXPECT_FLOAT_EQ(c.x, entity.position.x);
            // The height 42 is off the ground on purpose: an entity inside the border is not set
            // down on the terrain by this check.
            EXPECT_FLOAT_EQ(42.0f, entity.position.y);
            continue;
        }
        EXPECT_FLOAT_EQ(expected.x, entity.position.x) << c.x << ", " << c.z;
        EXPECT_FLOAT_EQ(expected.y, entity.position.y) << c.x << ", " << c.z;
        EXPECT_FLOAT_EQ(expected.z, entity.position.z) << c.x << ", " << c.z;
        EXPECT_FLOAT_EQ(heading, entity.heading) << c.x << ", " << c.z;
        EXPECT_GE(entity.position.x, 200.0f);
        EXPECT_LT(entity.position.x, 900.0f);
    }
}

// Every creature that walks the field checks the border at the end of its own
// Prepare, right after the reseed; the Glomper beside the store and the men
// keep their places off the field.
TEST(EntityBorder, EachWalkingKindIsRespawnedByItsOwnPrepare)
{
    FakeClock clock;
    const struct Case {
        const char* kind;
        // Factories, so that an entity is built only when its case runs, on that case's own
        // ground.
        std::function<CEntity*()> make;
        float x, z;
        bool respawns;
    } cases[] = {
        {"chicken", [] { return new CChicken; }, -5.0f, 500.0f, true},
        {"girl", [] { return new CGirl; }, 500.0f, 1030.0f, true},
        {"hobgoblin", [] { return new CHobgoblin; }, 1024.0f, 500.0f, true},
        {"player", [] { return new CPlayer; }, 500.0f, 0.0f, true},
        {"Glomper", [] { return new CGlomper; }, -90.0f, 100.0f, false},
        {"man", [] { return new CMan; }, -5.0f, 518.0f, false},
    };
    for (const Case& c : cases) {
        FlatGround ground(RampHeight);
        CEntity* entity = c.make();
        entity->AttachTo(ground.terrain);
        entity->position = Vector3(c.x, 42.0f, c.z);
        entity->Prepare();

        // Prepare seeded with the same whole seconds, and the respawn's draws are the first ones
        // after it, so two draws here give the expected z and x.
        platform::srand(static_cast<uint32_t>(clock.seconds));
        const int r1 = platform::rand() % 700;
        const int r2 = platform::rand() % 700;
        // The two kinds that stay must keep even their height of 42, while a respawned one stands
        // on the ramp at its new place.
        const Vector3 expected = c.respawns ? Vector3(200.0f + r2, GetTerrainHeight(200.0f + r2, 200.0f + r1), 200.0f + r1)
                                            : Vector3(c.x, 42.0f, c.z);
        EXPECT_FLOAT_EQ(expected.x, entity->position.x) << c.kind;
        EXPECT_FLOAT_EQ(expected.y, entity->position.y) << c.kind;
        EXPECT_FLOAT_EQ(expected.z, entity->position.z) << c.kind;
    }
}

TEST(EntityBorder, NotANumberHeadingEndsInsideTheFieldAfterOneFrame)
{
    FlatGround ground;
    FakeClock clock;
    CEntity entity;
    entity.position = Vector3(500.0f, 0.0f, 500.0f);
    entity.heading = std::numeric_limits<float>::quiet_NaN();
    entity.velocity.z = 15.0f;
    // The cosine and sine of a heading that is not a number spoil x and z as well, and wrapping
    // cannot mend the heading.
    entity.Animate(0.03f);
    // Comparisons with such a value are false, so the border has to treat it as outside. The
    // respawn then replaces the place and the heading together.
    entity.KeepInsideBorder();
    EXPECT_TRUE(std::isfinite(entity.position.x));
    EXPECT_TRUE(std::isfinite(entity.position.z));
    EXPECT_TRUE(std::isfinite(entity.heading));
    EXPECT_GE(entity.position.z, 200.0f);
    EXPECT_LT(entity.position.z, 900.0f);
}

}  // namespace

namespace {

// --- victims right above or below the player ----------------------------------------

TEST(VictimAngle, StraightAboveThePlayerTheAngleStaysDefined)
{
    FlatGround ground;
    FakeClock clock;
    CPlayer* player = new CPlayer;
    // Attached first, because a victim looks for the player as the first child of its parent.
    player->AttachTo(ground.terrain);
    player->position = Vector3(500.0f, 150.0f, 500.0f);
    CChicken* chicken = new CChicken;
    chicken->AttachTo(ground.terrain);
    // Same x and z, out of touching reach above: no direction on the ground.
    chicken->position = Vector3(500.0f, 200.0f, 500.0f);
    // The chicken hangs 50 units above the player. On the ground the distance between them is 0,
    // and dividing by that length would give an angle that is not a number.
    chicken->radius = 10.0f;
    chicken->velocity.z = 15.0f;
    chicken->Prepare();
    EXPECT_TRUE(std::isfinite(chicken->angleToPlayer));
    EXPECT_EQ(CChicken::kFleeing, chicken->state);
    chicken->Prepare();  // the fleeing heading comes from the angle
    chicken->Animate(0.03f);
    EXPECT_TRUE(std::isfinite(chicken->heading));
    EXPECT_TRUE(std::isfinite(chicken->position.x));
    EXPECT_TRUE(std::isfinite(chicken->position.z));
}

TEST(VictimAngle, WithoutAPlayerBesideItAVictimJustWanders)
{
    FlatGround ground;
    FakeClock clock;
    struct Case {
        const char* name;
        bool attached;
    } cases[] = {{"detached", false}, {"first child itself", true}};
    // A victim that is itself the first child must not take itself for the player, and a detached
    // one has no parent to ask.
    for (const Case& c : cases) {
        CChicken chicken;
        if (c.attached) chicken.AttachTo(ground.terrain);
        chicken.position = Vector3(500.0f, 0.0f, 500.0f);
        chicken.Prepare();
        // The second call shows that the wandering state lasts and does not change a frame later.
        chicken.Prepare();
        EXPECT_EQ(nullptr, chicken.player) << c.name;
        EXPECT_EQ(CChicken::kWandering, chicken.state) << c.name;
        EXPECT_EQ(0.0f, chicken.angleToPlayer) << c.name;
    }
}

TEST(VictimAngle, MeasuresHowFarTheDirectionFromThePlayerTurnsFromMinusZ)
{
    FlatGround ground;
    FakeClock clock;
    CPlayer* player = new CPlayer;
    player->AttachTo(ground.terrain);
    player->position = Vector3(500.0f, 150.0f, 500.0f);
    struct Case {
        float dx;
        float dz;
        float angle;
    } cases[] = {{0.0f, -300.0f, 0.0f}, {0.0f, 300.0f, 180.0f}, {300.0f, 0.0f, 90.0f},
                 {-300.0f, 0.0f, 90.0f}, {300.0f, 300.0f, 135.0f}};
    // The angle has no sign and lies between 0 and 180, so 300 to either side along x gives 90.
    // For (300, 300) the cosine against minus z is -0.707, which is 135 degrees.
    for (const Case& c : cases) {
        CHobgoblin* hobgoblin = new CHobgoblin;
        hobgoblin->AttachTo(ground.terrain);
        hobgoblin->position = Vector3(500.0f + c.dx, 150.0f, 500.0f + c.dz);
        hobgoblin->Prepare();
        EXPECT_NEAR(c.angle, hobgoblin->angleToPlayer, 1e-3) << c.dx << ", " << c.dz;
        delete hobgoblin;
    }
}

}  // namespace
