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
// The calendar second the creatures' random turns follow starts at
// FIRST_SECOND (kFirstSecond by default): another start plays another game.
// Runs in the game's folder with a display; ends with status 0 once the game
// has ended as asked, 1 if it ended otherwise or not within MOST_FRAMES
// frames (kMostFrames by default).
#include <GL/glut.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/CGlompEngine.h"
#include "app/CommandLine.h"
#include "app/DemoWriter.h"
#include "app/HeldKeys.h"
#include "core/CCamera.h"
#include "core/LevelFacts.h"
#include "entities/CChicken.h"
#include "entities/CGlomper.h"
#include "entities/CPlayer.h"
#include "entities/CStore.h"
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

class Planner {
public:
    Planner(CGlompEngine& engine, bool toWin) : engine(engine), toWin(toWin) {}

    // The keys for the next frame.
    HeldKeys Next()
    {
        CWorld& world = *engine.GetWorld();
        CCamera& camera = *engine.GetCamera();
        const Vector3 eye = camera.position;
        if (escape > 0) {
            // Round what stopped the player: a quarter turn to one side, then a stretch of walking.
            --escape;
            HeldKeys keys;
            const bool turning = escape >= kEscapeWalk;
            keys.right = turning && escapeRight;
            keys.left = turning && !escapeRight;
            keys.up = !turning;
            return keys;
        }
        float x = 0.0f, z = 0.0f;
        if (!Target(world, x, z)) return HeldKeys{};
        const float turn = TurnTowards(camera, x, z);
        HeldKeys keys;
        keys.right = turn > 1.25f;
        keys.left = turn < -1.25f;
        const float distance = std::hypot(x - eye.x, z - eye.z);
        keys.up = std::fabs(turn) < 30.0f && distance > 2.0f;
        // Stuck (a tree, a slope, the store's edge): no way made towards
        // a place that stays put for two seconds.
        const bool samePlace = std::hypot(x - goalX, z - goalZ) < 30.0f;
        if (!samePlace || distance < bestDistance - 5.0f || !keys.up) {
            goalX = x;
            goalZ = z;
            bestDistance = distance;
            sinceProgress = 0;
        } else if (++sinceProgress > 60) {
            escapeRight = !escapeRight;
            escape = kEscapeTurn + kEscapeWalk;
            sinceProgress = 0;
            bestDistance = 1e9f;
        }
        return keys;
    }

private:
    static constexpr int kEscapeTurn = 36;  // frames: 90 degrees
    static constexpr int kEscapeWalk = 60;

    // Where to walk: a chicken to catch, the altar, or the place to wait.
    bool Target(CWorld& world, float& x, float& z)
    {
        const CStore& store = world.player->Store();
        const Vector3 eye = engine.GetCamera()->position;
        if (!toWin) {
            // Far from the store, round a square of the field, out of the chickens' way.
            const float corners[4][2] = {{800, 800}, {800, 500}, {500, 500}, {500, 800}};
            if (std::hypot(eye.x - corners[corner][0], eye.z - corners[corner][1]) < 20.0f) corner = (corner + 1) % 4;
            x = corners[corner][0];
            z = corners[corner][1];
            return true;
        }
        const int carried = store.CarriedChickens();
        const int stored = int(store.StoreChickens().size());
        // The store holds two chickens at most; kept full, it is never
        // empty while the Glomper eats the girls, and whenever he eats one of
        // the two a chicken in hand takes her place.
        const bool deliver = carried > 0 && stored < 2;
        if (deliver || atAltarFrames > 0) {
            x = level::kAltarX + 8.0f;
            z = level::kAltarZ;
            if (store.AtAltar() || std::hypot(eye.x - x, eye.z - z) < 12.0f) {
                // Stay at the altar a while: the store lines its new members up at the next touch.
                atAltarFrames = atAltarFrames > 0 ? atAltarFrames - 1 : 20;
            }
            return true;
        }
        if (stored >= 2 && carried >= CStore::kMostCarriedChickens) {
            // Wait beside the altar for the Glomper, two more in hand.
            x = level::kAltarX + 30.0f;
            z = level::kAltarZ + 40.0f;
            return true;
        }
        // The chicken that is nearest, aimed at where she runs to.
        const CChicken* best = nullptr;
        float bestDistance = 1e9f;
        for (const CChicken* chicken : Chickens(world)) {
            if (chicken->state == CChicken::kCarried || chicken->state == CChicken::kStored) continue;
            const float d = std::hypot(chicken->position.x - eye.x, chicken->position.z - eye.z);
            if (d < bestDistance) {
                best = chicken;
                bestDistance = d;
            }
        }
        if (!best) return false;
        const float lead = bestDistance / 40.0f * 0.5f;
        const float h = best->heading / kDegrees;
        x = best->position.x + std::cos(h) * best->velocity.z * lead;
        z = best->position.z + std::sin(h) * best->velocity.z * lead;
        return true;
    }

    CGlompEngine& engine;
    const bool toWin;
    float goalX = 0.0f, goalZ = 0.0f;
    float bestDistance = 1e9f;
    int sinceProgress = 0;
    int escape = 0;
    bool escapeRight = false;
    int atAltarFrames = 0;
    int corner = 0;
};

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
    for (; frame < mostFrames && !won && !lost; ++frame) {
        clock.seconds = firstSecond + int64_t(double(frame) * kFrameSeconds);
        Press(engine, planner.Next(), held);
        engine.GameCycle(kFrameSeconds);
        const CWorld& world = *engine.GetWorld();
        won = world.glomper->chickensToEat == 0;
        const CStore& store = world.player->Store();
        lost = store.StoreGirls().empty() && store.StoreChickens().empty();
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
    std::fprintf(stderr, "%s after %ld frames\n", won ? "won" : lost ? "lost" : "undecided", frame);
    return status == 0 && (toWin ? won : lost) ? 0 : 1;
}
