// How far off the victims notice the player, which way and how fast they run,
// and how they bounce off what they meet, on a made ground.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "testsupport/FlatGround.h"
#include "entities/CChicken.h"
#include "entities/CGirl.h"
#include "entities/CHobgoblin.h"
#include "entities/CPlayer.h"
#include "platform/Random.h"
#include "scenery/CFir.h"
#include "scenery/CSphere.h"
#include "testsupport/FakeClock.h"

namespace {

constexpr float kRadiansToDegrees = 57.2957763671875f;
constexpr float kDegreesToRadians = 0.017453292f;

enum class Kind { kChicken, kGirl, kHobgoblin };

const char* Name(Kind kind)
{
    switch (kind) {
    case Kind::kChicken: return "chicken";
    case Kind::kGirl: return "girl";
    case Kind::kHobgoblin: return "hobgoblin";
    }
    return "?";
}

// The caller owns the new victim, which is attached to nothing yet. A value outside the three
// kinds falls through to a null pointer, which Place would dereference, so a new kind needs its
// own case here.
std::unique_ptr<CVictim> Make(Kind kind)
{
    switch (kind) {
    case Kind::kChicken: return std::make_unique<CChicken>();
    case Kind::kGirl: return std::make_unique<CGirl>();
    case Kind::kHobgoblin: return std::make_unique<CHobgoblin>();
    }
    return nullptr;
}

// The player at (500, 150, 500) as the ground's first child, and one victim
// beside it at an offset, as the level attaches them.
class BesideThePlayer : public ::testing::Test {
protected:
    // Each call replaces the victim of the call before and destroys it, so a pointer returned
    // earlier must not be used after the next Place. The offset is taken from where the player
    // stands now: (60, 80, 0) puts the victim at (560, 230, 500).
    CVictim* Place(Kind kind, const Vector3& offset)
    {
        victim = Make(kind);
        victim->AttachTo(ground.terrain);
        victim->position = player->position + offset;
        victim->radius = 10.0f;
        return victim.get();
    }
    // The first draw after the reseed that every Prepare starts with.
    int FirstDrawOfTheSecond() const
    {
        // This resets the shared generator, so whatever draws next continues from here. The clock
        // must still show the second that Prepare ran in, or the draw will be another one.
        platform::srand(uint32_t(clock.seconds));
        return platform::rand();
    }

    // The order of these members matters: the player's initializer needs the ground already built,
    // and the victim, declared last, is destroyed first, while the terrain it was attached to
    // still exists.
    FlatGround ground;
    FakeClock clock;
    CPlayer* player = AttachedPlayer(ground.terrain);
    std::unique_ptr<CVictim> victim;

private:
    static CPlayer* AttachedPlayer(CObject* root)
    {
        CPlayer* player = new CPlayer;  // owned by the ground's tree
        player->AttachTo(root);
        player->position = Vector3(500.0f, 150.0f, 500.0f);
        return player;
    }
};

// The limit is strict and height counts in full. (60, 80, 0) is exactly 100 away and leaves the
// victim wandering, while (60, -79.9, 0) is about 99.92 away and makes it flee. On the diagonal,
// (70, 0, 70) gives about 98.99 and (70, 0, 72) about 100.42.
TEST_F(BesideThePlayer, ChickensAndGirlsFleeOnceThePlayerIsWithin100InThreeDimensions)
{
    struct Case {
        Vector3 offset;
        bool flees;
    } cases[] = {
        {{99.9f, 0.0f, 0.0f}, true},   {{100.0f, 0.0f, 0.0f}, false}, {{0.0f, 0.0f, -99.9f}, true},
        {{0.0f, 0.0f, 100.0f}, false}, {{70.0f, 0.0f, 70.0f}, true},  {{70.0f, 0.0f, 72.0f}, false},
        {{0.0f, 99.9f, 0.0f}, true},   {{60.0f, 80.0f, 0.0f}, false}, {{60.0f, -79.9f, 0.0f}, true},
        {{0.0f, -100.0f, 0.0f}, false},
    };
    for (Kind kind : {Kind::kChicken, Kind::kGirl}) {
        for (const Case& c : cases) {
            CVictim* v = Place(kind, c.offset);
            v->Prepare();
            const Vector3& o = c.offset;
            EXPECT_EQ(c.flees ? CVictim::kFleeing : CVictim::kWandering, v->state)
                << Name(kind) << " at " << o.x << ", " << o.y << ", " << o.z;
            // The tolerance is for rounding: adding an offset such as 99.9 to 500 in floats and
            // taking the difference again loses its last digits.
            EXPECT_NEAR(std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z), v->distanceToPlayer, 1e-3) << Name(kind);
        }
    }
}

// The heading depends on dz and on the size of dx, not on its sign, so 40 and -40 beside the same
// dz expect the same angle. The random turn can take back up to 45 degrees, so a new case with a
// nonzero dz needs |dz| greater than |dx| for the sign check at the end to hold on every draw.
TEST_F(BesideThePlayer, AFleeingVictimHeadsAwayFromThePlayerAlongZ)
{
    struct Case {
        float dx;
        float dz;
    } cases[] = {{0.0f, 60.0f}, {0.0f, -60.0f}, {40.0f, 50.0f}, {-40.0f, 50.0f}, {30.0f, -50.0f}, {60.0f, 0.0f}, {-60.0f, 0.0f}};
    // Each second gives the random turn another value.
    for (int64_t second : {1000000, 1000001, 1000002, 1000003}) {
        clock.seconds = second;
        for (Kind kind : {Kind::kChicken, Kind::kGirl}) {
            for (const Case& c : cases) {
                CVictim* v = Place(kind, Vector3(c.dx, 0.0f, c.dz));
                // Prepare takes speed and heading from the state it finds on entry, so the state
                // is set beforehand and one call is enough.
                v->state = CVictim::kFleeing;
                v->Prepare();
                const std::string where = std::string(Name(kind)) + " at " + std::to_string(c.dx) + ", " +
                                          std::to_string(c.dz) + " second " + std::to_string(second);
                // For (0, 60) the arc cosine of -1 is 180, so the heading is 90 plus the turn. For
                // (0, -60) it is 0, so the heading is -90 plus the turn.
                const float angle = std::acos(-c.dz / std::hypot(c.dx, c.dz)) * kRadiansToDegrees;
                // Runs from -45 to 44. Asking after Prepare is fine because the helper seeds
                // afresh and so repeats the draw Prepare began with.
                const float turn = float(FirstDrawOfTheSecond() % 90 - 45);
                EXPECT_NEAR(angle - 90.0f + turn, v->heading, 1e-3) << where;
                EXPECT_EQ(20.0f, v->velocity.z) << where;

                // With dz at 0 the angle is 90 and the heading is the turn alone, which may point
                // to either side along z, so there is no direction to check.
                if (c.dz != 0.0f) {
                    EXPECT_GT(std::sin(v->heading * kDegreesToRadians) * c.dz, 0.0f) << where << ": away along z";
                }
            }
        }
    }
}

TEST_F(BesideThePlayer, EachStateSetsItsSpeed)
{
    // Far from the player, so that the state holds for the frame.
    const Vector3 far(300.0f, 0.0f, 0.0f);
    // Three different values that match none of the speeds set below, so an untouched velocity can
    // be told from a written one. They also show that a state which sets its speed clears x and y.
    const Vector3 start(5.0f, 6.0f, 7.0f);
    struct Case {
        Kind kind;
        int state;
        Vector3 velocity;
    } cases[] = {
        {Kind::kChicken, CVictim::kWandering, start},  // the chicken keeps the speed it was given
        {Kind::kChicken, CVictim::kFleeing, {0.0f, 0.0f, 20.0f}},
        {Kind::kChicken, CVictim::kCarried, start},
        {Kind::kGirl, CVictim::kWandering, {0.0f, 0.0f, 15.0f}},
        {Kind::kGirl, CVictim::kFleeing, {0.0f, 0.0f, 20.0f}},
        {Kind::kGirl, CVictim::kCarried, start},
    };
    for (const Case& c : cases) {
        CVictim* v = Place(c.kind, far);
        v->state = c.state;
        v->velocity = start;
        v->Prepare();
        EXPECT_EQ(c.velocity, v->velocity) << Name(c.kind) << " in state " << c.state;
    }
}

// Only x and z count here, unlike for chickens and girls: (60, -500, 0) is 60 away over the ground
// and so near, though over 500 away in space. Exactly 100 is already beyond.
TEST_F(BesideThePlayer, AHobgoblinSlowsTo25Within100OverTheGroundAndRunsAt100Beyond)
{
    struct Case {
        Vector3 offset;
        bool nearBy;
    } cases[] = {
        {{99.9f, 0.0f, 0.0f}, true},      {{100.0f, 0.0f, 0.0f}, false}, {{0.0f, 0.0f, -99.9f}, true},
        {{70.0f, 0.0f, 70.0f}, true},     {{70.0f, 0.0f, 72.0f}, false}, {{0.0f, 300.0f, 99.9f}, true},
        {{60.0f, -500.0f, 0.0f}, true},   {{-100.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        CVictim* hobgoblin = Place(Kind::kHobgoblin, c.offset);
        const std::string where = std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y) + ", " +
                                  std::to_string(c.offset.z);
        hobgoblin->Prepare();
        EXPECT_EQ(c.nearBy ? CHobgoblin::kNear : CHobgoblin::kRunning, hobgoblin->state) << where;
        EXPECT_NEAR(std::hypot(c.offset.x, c.offset.z), hobgoblin->distanceToPlayer, 1e-3) << where;
        // The speed of the state found takes hold in the next frame.
        hobgoblin->position = player->position + c.offset;
        // The offset was restored just before, so that any movement in the first call cannot carry
        // a case such as 99.9 across the limit.
        hobgoblin->Prepare();
        EXPECT_EQ(Vector3(0.0f, 0.0f, c.nearBy ? 25.0f : 100.0f), hobgoblin->velocity) << where;

        // Gone far again, it runs at full speed from the frame after.
        hobgoblin->position = player->position + Vector3(300.0f, 0.0f, 300.0f);
        // The first call only finds the new state from a distance of about 424; the second one
        // applies its speed.
        hobgoblin->Prepare();
        hobgoblin->Prepare();
        EXPECT_EQ(CHobgoblin::kRunning, hobgoblin->state) << where;
        EXPECT_EQ(100.0f, hobgoblin->velocity.z) << where;
    }
}

// --- bumps ------------------------------------------------------------------

TEST(VictimBumps, TreesAndSpheresPushBackAlongZAndHobgoblinsOnlyEachOther)
{
    FlatGround ground;
    CChicken chicken;
    CGirl girl;
    CHobgoblin hobgoblin;
    CFir fir;
    CSphere sphere;
    // The movers are made afresh for each case, so even a chicken meeting a chicken meets another
    // object and never itself.
    struct Case {
        const char* name;
        Kind mover;
        CObject* other;
        bool caught;
        float back;  // along -z
        bool turns;
    } cases[] = {
        {"chicken meets a fir", Kind::kChicken, &fir, false, 3.0f, true},
        {"chicken meets a sphere", Kind::kChicken, &sphere, false, 3.0f, true},
        {"girl meets a fir", Kind::kGirl, &fir, false, 3.0f, true},
        {"girl meets a sphere", Kind::kGirl, &sphere, false, 3.0f, true},
        {"chicken meets a girl", Kind::kChicken, &girl, false, 0.0f, true},
        {"chicken meets a chicken", Kind::kChicken, &chicken, false, 0.0f, true},
        {"chicken meets a hobgoblin", Kind::kChicken, &hobgoblin, false, 0.0f, true},
        {"girl meets a chicken", Kind::kGirl, &chicken, false, 0.0f, true},
        {"girl meets a girl", Kind::kGirl, &girl, false, 0.0f, true},
        {"girl meets a hobgoblin", Kind::kGirl, &hobgoblin, false, 0.0f, true},
        {"carried chicken meets a fir", Kind::kChicken, &fir, true, 0.0f, false},
        {"carried girl meets a sphere", Kind::kGirl, &sphere, true, 0.0f, false},
        {"carried girl meets a hobgoblin", Kind::kGirl, &hobgoblin, true, 0.0f, false},
        {"hobgoblin meets a hobgoblin", Kind::kHobgoblin, &hobgoblin, false, 4.0f, true},
        {"hobgoblin meets a girl", Kind::kHobgoblin, &girl, false, 0.0f, false},
        {"hobgoblin meets a chicken", Kind::kHobgoblin, &chicken, false, 0.0f, false},
        {"hobgoblin meets a fir", Kind::kHobgoblin, &fir, false, 0.0f, false},
        {"hobgoblin meets a sphere", Kind::kHobgoblin, &sphere, false, 0.0f, false},
    };
    constexpr uint32_t kSeed = 7;
    platform::srand(kSeed);
    // The same seed is set again before each collision, so this is the turn every bump that turns
    // must add.
    const float turn = float(platform::rand() % 90);
    // A turn of 0 would leave the heading at 20 either way, and the cases that turn could not be
    // told from those that don't.
    ASSERT_NE(0.0f, turn);
    for (const Case& c : cases) {
        std::unique_ptr<CVictim> mover = Make(c.mover);
        mover->position = Vector3(500.0f, 150.0f, 500.0f);
        // Starting from 20 rather than 0 shows that the turn is added to the old heading and does
        // not replace it.
        mover->heading = 20.0f;
        // Only the flag is set, not the carried state. It alone separates the chicken that a fir
        // pushes back to z 497 from the one that stays at 500.
        mover->isCaught = c.caught;
        platform::srand(kSeed);
        mover->OnCollision(c.other);
        EXPECT_EQ(500.0f, mover->position.x) << c.name;
        // The push ignores the heading: even at 20 degrees x stays put and z drops by the whole
        // amount, to 497 for a fir or 496 between hobgoblins.
        EXPECT_EQ(500.0f - c.back, mover->position.z) << c.name;
        EXPECT_EQ(20.0f + (c.turns ? turn : 0.0f), mover->heading) << c.name;
    }
}

}  // namespace
