// Plays a whole game of The Glomper by itself and records it as a demo: a
// planning player that reads the world through the engine (where the
// chickens are, what is carried and stored) and steers only by holding the
// arrow keys, through the engine's own key handlers, at the game's own pace.
//
//   demo_planner won|lost FILE [FIRST_SECOND [MOST_FRAMES]]
//
// "won": catches chickens two at a time, brings them to the altar and waits
// beside it while the Glomper eats them, until he has eaten five. "lost":
// walks about the far field until the Glomper has eaten the store empty.
// Where the Glomper comes up follows the calendar second of his lowest
// point, and the calendar runs on while the game is paused: so at each
// lowest point the player pauses for as long as makes him come up where he
// eats most of what the plan wants eaten (the stored chickens to win, the
// girls to lose). The paused frames are none of the level's, so the demo
// holds only the frames that play.
// The calendar second starts at FIRST_SECOND (kFirstSecond by default):
// another start plays another game.
// Runs in the game's folder with a display; ends with status 0 once the game
// has ended as asked, 1 if it ended otherwise or not within MOST_FRAMES
// frames (kMostFrames by default), or once a win within them is out of reach.
#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/CGlompEngine.h"
#include "app/CommandLine.h"
#include "app/DemoWriter.h"
#include "app/HeldKeys.h"
#include "core/CCamera.h"
#include "core/LevelFacts.h"
#include "entities/CChicken.h"
#include "entities/CGirl.h"
#include "entities/CGlomper.h"
#include "entities/CPlayer.h"
#include "entities/CStore.h"
#include "platform/Random.h"
#include "scenery/CTerrain.h"
#include "testsupport/FakeClock.h"
#include "world/CWorld.h"

namespace {

// Every frame lasts one thirtieth of a second: the frame lock's pace on a
// machine that draws a frame in a thirtieth or more.
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr int kMostFrames = 20000;
constexpr int64_t kFirstSecond = 1800000000;
constexpr float kDegrees = 57.29578f;
constexpr int kFramesPerSecond = 30;
constexpr int kLongestPause = 300;  // seconds

// Holds and lets go of the arrows through the engine, as the key callbacks do.
void Press(CGlompEngine& engine, const HeldKeys& wanted, HeldKeys& held)
{
    const std::pair<bool HeldKeys::*, int> arrows[] = {{&HeldKeys::up, kKeyUp},
                                                       {&HeldKeys::down, kKeyDown},
                                                       {&HeldKeys::left, kKeyLeft},
                                                       {&HeldKeys::right, kKeyRight}};
    for (const auto& [flag, code] : arrows) {
        if (wanted.*flag == held.*flag) continue;
        if (wanted.*flag) {
            engine.SpecialKeyPressed(code);
        } else {
            engine.SpecialKeyReleased(code);
        }
    }
    held = wanted;
}

// Whether a step ahead along the camera's heading touches two trees at once.
bool BetweenTrees(CWorld& world, const CCamera& camera)
{
    constexpr float kAhead = 8.0f, kPlayerRadius = 10.0f, kMargin = 3.0f;
    const float yaw = camera.yaw / kDegrees;
    const float x = camera.position.x - std::sin(yaw) * kAhead;
    const float z = camera.position.z + std::cos(yaw) * kAhead;
    int touched = 0;
    CObject* first = world.terrain->FirstChild();
    for (CObject* object = first; object; object = object->IsLastSibling() ? nullptr : object->Next()) {
        if (object->Kind() != ObjectKind::Tree && object->Kind() != ObjectKind::Model) continue;
        touched += std::hypot(object->position.x - x, object->position.z - z) <= object->radius + kPlayerRadius + kMargin;
    }
    return touched >= 2;
}

std::vector<CChicken*> Chickens(CWorld& world)
{
    std::vector<CChicken*> found;
    CObject* first = world.terrain->FirstChild();
    for (CObject* object = first; object; object = object->IsLastSibling() ? nullptr : object->Next()) {
        if (object->Kind() == ObjectKind::Chicken) found.push_back(static_cast<CChicken*>(object));
    }
    return found;
}

// The signed turn in degrees from the camera's heading to the direction of (x, z).
float TurnTowards(const CCamera& camera, float x, float z)
{
    // The camera walks along (-sin yaw, cos yaw).
    const float wanted = std::atan2(-(x - camera.position.x), z - camera.position.z) * kDegrees;
    float turn = wanted - camera.yaw;
    while (turn > 180.0f) turn -= 360.0f;
    while (turn < -180.0f) turn += 360.0f;
    return turn;
}

// The frames until the Glomper next begins to eat, at the game's own pace:
// he rises and sinks one unit a frame.
long FramesToEating(const CGlomper& glomper)
{
    const float up = CGlomper::kEatingHeight + 1.0f - glomper.heightOffset;
    const float down = glomper.heightOffset - CGlomper::kLowest;
    return long(glomper.rising && up >= 0.0f ? up : down + CGlomper::kEatingHeight + 1.0f - CGlomper::kLowest);
}

class Planner {
public:
    Planner(CGlompEngine& engine, bool toWin) : engine(engine), toWin(toWin) {}

    // The keys for the next frame.
    HeldKeys Next()
    {
        CWorld& world = *engine.GetWorld();
        const Vector3 eye = engine.GetCamera()->position;
        ++frame;
        if (escape > 0) return Escaping();
        Goal goal;
        if (!Choose(world, goal)) return HeldKeys{};
        const float turn = TurnTowards(*engine.GetCamera(), goal.x, goal.z);
        HeldKeys keys;
        keys.right = turn > 1.25f;
        keys.left = turn < -1.25f;
        const float distance = std::hypot(goal.x - eye.x, goal.z - eye.z);
        keys.up = std::fabs(turn) < 30.0f && (goal.chicken >= 0 || distance > goal.near);
        NoteProgress(goal, eye, keys.up);
        if (keys.up && BetweenTrees(world, *engine.GetCamera())) {
            // Two trees that both touch a step ahead push the player back and
            // forth for good: round them instead.
            escapeRight = !escapeRight;
            escape = kEscapeTurn + kEscapeWalk;
            return Escaping();
        }
        // Walking without moving at all: ground too steep every way ahead,
        // as in a pit. A jump lifts the eye over it.
        stillFrames = keys.up && eye.x == lastEye.x && eye.z == lastEye.z ? stillFrames + 1 : 0;
        lastEye = eye;
        if (stillFrames > kStillFrames) {
            engine.KeyPressed(' ');
            stillFrames = 0;
        }
        return keys;
    }

private:
    // Where to walk: a chicken to catch (her id) or a place to reach.
    struct Goal {
        float x = 0.0f, z = 0.0f;
        int chicken = -1;
        float near = 2.0f;  // a place is reached this close
    };

    static constexpr int kEscapeTurn = 36;  // frames: 90 degrees
    static constexpr int kEscapeWalk = 45;
    static constexpr int kStuckFrames = 40;    // walking this long...
    static constexpr float kStuckGain = 5.0f;  // ...and getting less nearer is stuck
    static constexpr int kStillFrames = 15;
    static constexpr int kChaseFrames = 360;  // a chicken chased this long in all is left alone...
    static constexpr int kLeaveFrames = 600;  // ...for this long
    static constexpr float kLongestLead = 0.5f;  // seconds
    // Frames to spare beyond the straight walk to the altar: turning, trees.
    static constexpr long kDeliveryMargin = 240;

    // Round what stopped the player: a quarter turn to one side, then a stretch of walking.
    HeldKeys Escaping()
    {
        --escape;
        HeldKeys keys;
        const bool turning = escape >= kEscapeWalk;
        keys.right = turning && escapeRight;
        keys.left = turning && !escapeRight;
        keys.up = !turning;
        return keys;
    }

    // Stuck (a tree, a slope, the store's edge): walking without getting
    // nearer; a chase that lasts too long gives that chicken up for a while.
    void NoteProgress(const Goal& goal, const Vector3& eye, bool walking)
    {
        if (goal.chicken >= 0 && ++chaseFrames[goal.chicken] > kChaseFrames) {
            leftAlone[goal.chicken] = frame + kLeaveFrames;
            chaseFrames[goal.chicken] = 0;
        }
        const float distance = std::hypot(goal.x - eye.x, goal.z - eye.z);
        if (!walking || goal.chicken != walkGoal || distance < nearest - kStuckGain) {
            walkGoal = goal.chicken;
            walkStart = frame;
            nearest = distance;
        } else if (frame - walkStart > kStuckFrames) {
            escapeRight = !escapeRight;
            escape = kEscapeTurn + kEscapeWalk;
            nearest = 1e9f;
        }
    }

    bool Choose(CWorld& world, Goal& goal)
    {
        const Vector3 eye = engine.GetCamera()->position;
        if (!toWin) {
            // Far from the store, round a square of the field, out of the chickens' way.
            const float corners[4][2] = {{800, 800}, {800, 500}, {500, 500}, {500, 800}};
            if (std::hypot(eye.x - corners[corner][0], eye.z - corners[corner][1]) < 20.0f) corner = (corner + 1) % 4;
            goal.x = corners[corner][0];
            goal.z = corners[corner][1];
            return true;
        }
        const CStore& store = world.player->Store();
        const int carried = store.CarriedChickens();
        const int stored = int(store.StoreChickens().size());
        // The store holds two chickens at most, and only those the Glomper
        // finds there when he rises are eaten: the chickens in hand go there
        // when they fill it, or when the Glomper will rise before another
        // could be caught and still brought in time.
        const int room = int(CStore::kMostStoredChickens) - stored;
        const float walk = std::hypot(eye.x - level::kAltarX, eye.z - level::kAltarZ) / kWalkSpeed;
        const bool timeToGo = FramesToEating(*world.glomper) < long(walk * kFramesPerSecond) + kDeliveryMargin;
        // Once on the way, the player goes on until they are in.
        delivering = carried > 0 && room > 0 && (delivering || carried >= room || timeToGo);
        if (delivering || atAltarFrames > 0) {
            goal.x = level::kAltarX + 8.0f;
            goal.z = level::kAltarZ;
            if (store.AtAltar() || std::hypot(eye.x - goal.x, eye.z - goal.z) < 12.0f) {
                // Stay at the altar a while: the store lines its new members up at the next touch.
                atAltarFrames = atAltarFrames > 0 ? atAltarFrames - 1 : 20;
            }
            return true;
        }
        if (stored >= int(CStore::kMostStoredChickens) && carried >= CStore::kMostCarriedChickens) {
            // Wait beside the altar for the Glomper, two more in hand.
            goal.x = level::kAltarX + 30.0f;
            goal.z = level::kAltarZ + 40.0f;
            goal.near = 10.0f;
            return true;
        }
        return NearestChicken(world, eye, goal);
    }

    // The free chicken that is nearest, aimed at where she runs to.
    bool NearestChicken(CWorld& world, const Vector3& eye, Goal& goal)
    {
        const CChicken* best = nullptr;
        float bestDistance = 1e9f;
        for (const CChicken* chicken : Chickens(world)) {
            if (chicken->state == CChicken::kCarried || chicken->state == CChicken::kStored) continue;
            if (leftAlone.count(chicken->id) && leftAlone[chicken->id] > frame) continue;
            const float d = std::hypot(chicken->position.x - eye.x, chicken->position.z - eye.z);
            if (d < bestDistance) {
                best = chicken;
                bestDistance = d;
            }
        }
        if (!best) return false;
        // She runs at half the walking speed: she is met after about the
        // distance over the speed gained on her.
        const float lead = std::min(kLongestLead, bestDistance / (kWalkSpeed - best->velocity.z));
        const float h = best->heading / kDegrees;
        goal.x = best->position.x + std::cos(h) * best->velocity.z * lead;
        goal.z = best->position.z + std::sin(h) * best->velocity.z * lead;
        goal.chicken = best->id;
        return true;
    }

    CGlompEngine& engine;
    const bool toWin;
    long frame = 0;
    int escape = 0;
    bool escapeRight = false;
    int stillFrames = 0;
    Vector3 lastEye;
    int walkGoal = -1;  // the chicken walked to, -1 for a place
    long walkStart = 0;
    float nearest = 1e9f;  // to the goal, since walkStart
    std::map<int, int> chaseFrames;  // chicken id: the frames she has been chased, all told
    std::map<int, long> leftAlone;  // chicken id: the frame she may be chased again
    bool delivering = false;
    int atAltarFrames = 0;
    int corner = 0;
};

// The most chickens the Glomper can still eat in the given frames: the
// store's two at each rising that begins within them.
int EatenAtMost(const CGlomper& glomper, long frames)
{
    // Eating now: this rising is counted.
    if (glomper.heightOffset > CGlomper::kEatingHeight) frames += CGlomper::kCycleFrames;
    const long next = FramesToEating(glomper);
    const long risings = next > frames ? 0 : 1 + (frames - next) / CGlomper::kCycleFrames;
    return int(risings * long(CStore::kMostStoredChickens));
}

// Where the Glomper comes up when his lowest point falls in a frame of this
// calendar second: his draw of the place is the first after the reseed.
// Foreseen without drawing: a draw of the planner's would change the game's
// sequence.
int RisePlace(int64_t second)
{
    return platform::FirstDrawAfterSeed(static_cast<uint32_t>(second)) % CGlomper::kRiseSpan;
}

// A rising this close along z to a victim of the store's line surely eats it
// (above the ground he reaches only so far over the store's edge); one
// within kMayEat might.
constexpr float kSurelyEats = 15.0f;
constexpr float kMayEat = 22.0f;

// How well a rising at z suits the plan: the victims it surely eats of those
// the plan wants eaten, less any it might eat of those the plan keeps.
int RiseScore(int z, const std::vector<float>& eat, const std::vector<float>& keep)
{
    int score = 0;
    for (float place : eat) score += std::fabs(place - float(z)) <= kSurelyEats;
    for (float place : keep) score -= 2 * (std::fabs(place - float(z)) <= kMayEat);
    return score;
}

// The places along z of the store's line: the girls where they stand, the
// chickens where the line puts them (a chicken delivered is lined up at the
// next touch of the altar).
void StorePlaces(const CStore& store, std::vector<float>& girls, std::vector<float>& chickens)
{
    for (const CGirl* girl : store.StoreGirls()) girls.push_back(girl->position.z);
    for (size_t i = 0; i < CStore::kMostStoredChickens; ++i) {
        chickens.push_back(level::kStoreChickensZ + level::kStoreLineStep * float(i));
    }
}

// The seconds to pause, at the Glomper's lowest point, so that he comes up
// where he eats what the plan wants: the store's chickens to win, its girls to
// lose. The calendar runs on while the game is paused, and the second of the
// frame after the pause picks his place. 0 when no pause does better.
int SecondsToPause(const CStore& store, bool toWin, const std::function<int64_t(int)>& secondAfter)
{
    std::vector<float> girls, chickens;
    StorePlaces(store, girls, chickens);
    const std::vector<float>& eat = toWin ? chickens : girls;
    const std::vector<float>& keep = toWin ? girls : chickens;
    int best = 0, bestScore = RiseScore(RisePlace(secondAfter(0)), eat, keep);
    for (int seconds = 1; seconds <= kLongestPause; ++seconds) {
        const int score = RiseScore(RisePlace(secondAfter(seconds)), eat, keep);
        if (score > bestScore) {
            best = seconds;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5 || (std::strcmp(argv[1], "won") != 0 && std::strcmp(argv[1], "lost") != 0)) {
        std::fprintf(stderr, "usage: demo_planner won|lost FILE [FIRST_SECOND [MOST_FRAMES]]\n");
        return 2;
    }
    const int64_t firstSecond = argc > 3 ? std::atoll(argv[3]) : kFirstSecond;
    const long mostFrames = argc > 4 ? std::atol(argv[4]) : kMostFrames;
    const bool toWin = std::strcmp(argv[1], "won") == 0;
    std::string error;
    auto writer = DemoWriter::Create(argv[2], GameVersion(), false, error);
    if (!writer) {
        std::fprintf(stderr, "demo_planner: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    glutInit(&argc, argv);
    // The calendar second runs with the frames, from a fixed start, so that
    // the same plan gives the same game.
    FakeClock clock;
    long frame = 0;
    CGlompEngine engine("The Glomper", 800, 600);
    engine.UseSettings(Settings{});
    engine.Inputs().RecordTo(std::move(writer), argv[2]);
    Planner planner(engine, toWin);
    HeldKeys held;
    bool won = false, lost = false;
    bool hopeless = false;
    // Frames shown, paused or not: the calendar runs with them.
    long shown = 0;
    const auto secondOf = [&](long frames) { return firstSecond + int64_t(double(frames) * kFrameSeconds); };
    for (; frame < mostFrames && !won && !lost && !hopeless; ++frame) {
        clock.seconds = secondOf(shown++);
        Press(engine, planner.Next(), held);
        engine.GameCycle(kFrameSeconds);
        const CWorld& world = *engine.GetWorld();
        if (world.glomper->heightOffset == CGlomper::kLowest && !world.glomper->relaxed) {
            const int pause = SecondsToPause(world.player->Store(), toWin,
                                             [&](int seconds) { return secondOf(shown + seconds * kFramesPerSecond); });
            if (pause > 0) {
                // Paused, the level stands still while the calendar goes on.
                Press(engine, HeldKeys{}, held);
                engine.KeyPressed('p');
                for (int i = 0; i < pause * kFramesPerSecond; ++i) {
                    clock.seconds = secondOf(shown++);
                    engine.GameCycle(kFrameSeconds);
                }
                engine.KeyPressed('p');
                std::fprintf(stderr, "frame %ld: paused %d s\n", frame, pause);
            }
        }
        won = world.glomper->chickensToEat == 0;
        const CStore& store = world.player->Store();
        lost = store.StoreGirls().empty() && store.StoreChickens().empty();
        hopeless = toWin && !won && world.glomper->chickensToEat > EatenAtMost(*world.glomper, mostFrames - frame - 1);
        if (frame % 300 == 0) {
            const CCamera& eye = *engine.GetCamera();
            std::fprintf(stderr, "frame %ld: appetite %d, store %zu girls %zu chickens, carried %d, at %.0f %.0f\n",
                         frame, world.glomper->chickensToEat, store.StoreGirls().size(),
                         store.StoreChickens().size(), store.CarriedChickens(), eye.position.x,
                         eye.position.z);
        }
    }
    Press(engine, HeldKeys{}, held);
    const int status = engine.FinishDemo();
    std::fprintf(stderr, "%s after %ld frames\n", won ? "won" : lost ? "lost" : hopeless ? "hopeless" : "undecided", frame);
    return status == 0 && (toWin ? won : lost) ? 0 : 1;
}
