#include "assetgen/creatures/Motion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "assetgen/creatures/Skeleton.h"
#include "core/Angles.h"
#include "core/LevelFacts.h"

namespace assetgen {
namespace {

constexpr float kPi = float(angle::kPi);

// The frame layout: name, first frame, number of frames. The stretches the
// game plays come from the level facts; the stand holds one frame more than
// the game's idle loop, the first again.
struct Action {
    const char* name;
    int first;
    int count;
};
constexpr int Length(level::FrameSpan span) { return span.end - span.first; }
constexpr Action kActions[] = {
    {"stand", level::kIdleFrames.first, Length(level::kIdleFrames) + 1},
    {"run", level::kRunFrames.first, Length(level::kRunFrames)},
    {"attack", 46, 8},    {"pain1", 54, 4},     {"pain2", 58, 4},   {"pain3", 62, 4},   {"jump", 66, 1},
    {"cheer", level::kCheerFrames.first, Length(level::kCheerFrames)},
    {"flip", 73, 11},     {"salute", 84, 11},   {"taunt", 95, 17},  {"wave", 112, 11},  {"point", 123, 12},
    {"crstnd", 135, 19},  {"crwalk", 154, 6},   {"crattak", 160, 9}, {"crpain", 169, 4}, {"crdeath", 173, 5},
    {"death1", 178, 6},   {"death2", 184, 8},   {"death3", 192, 6},
};
constexpr int kIdleFrames = Length(level::kIdleFrames);  // frame 39 repeats frame 0
constexpr int kWalkFirst = level::kManWalkFrames.first;  // the man's walk
constexpr int kWalkFrames = Length(level::kManWalkFrames);

// What a pose says, in words of the body: angles in degrees, positive values
// bending forward, lifting, opening. Index 0 is the left side.
struct Body {
    Euler pelvis, torso, head;
    float jaw = 0;
    float armForward[2] = {0, 0}, armOut[2] = {0, 0}, elbow[2] = {0, 0};
    float wingSpread[2] = {0, 0}, wingFlap[2] = {0, 0};  // birds: 0 folded .. 1 spread; flap lifts
    float legForward[2] = {0, 0}, legOut[2] = {0, 0}, knee[2] = {0, 0};
    float hop = 0;
};

float Wave(float phase) { return std::sin(2 * kPi * phase); }
// Starts and ends gently and is held at 0 and 1 outside the range, so callers may pass values past
// 1 to finish early.
float Ease(float t) { t = std::clamp(t, 0.0f, 1.0f); return t * t * (3 - 2 * t); }

// A leg's swing over one stride: forward and back, the knee bending as the
// foot comes through.
void Stride(Body& b, float phase, float swing, float kneeBend)
{
    for (int side = 0; side < 2; ++side) {
        // Half a cycle between the sides puts one leg forward while the other is back.
        const float p = phase + side * 0.5f;
        b.legForward[side] = swing * Wave(p);
        // The knee bends during half of the cycle and keeps 0.15 of the bend otherwise: with 70 it
        // runs from 10.5 to 80.5 degrees. Both values are assigned, not added, so a Crouch made
        // before Stride would be lost.
        b.knee[side] = kneeBend * std::max(0.0f, std::sin(2 * kPi * (p - 0.1f))) + kneeBend * 0.15f;
    }
}

// Adds to the pose instead of replacing it, so it comes after whatever sets the legs. At depth 1
// the thigh goes 55 forward and the knee folds 100.
void Crouch(Body& b, float depth)
{
    for (int side = 0; side < 2; ++side) {
        b.legForward[side] += 55 * depth;
        b.knee[side] += 100 * depth;
    }
    b.torso.pitch += 20 * depth;
}

// The body's pose in frame f of the action, phase = f / count (0 .. 1).
Body HumanBody(const std::string& action, int f, int count, const MotionStyle& s)
{
    Body b;
    const float p = float(f) / count;
    const float idle = float(f) / kIdleFrames;
    // The resting arms. Branches that move them out or bend them mostly count from the same 8 and
    // 12, so a gesture grows out of this stance.
    auto relax = [&](Body& body) {
        for (int side = 0; side < 2; ++side) {
            body.armOut[side] = 8;
            body.elbow[side] = 12;
        }
    };
    relax(b);
    if (action == "stand") {
        b.torso.pitch = 2 * Wave(idle);
        b.head.yaw = 18 * Wave(idle);
        b.head.pitch = 4 * Wave(2 * idle);
        b.pelvis.roll = 2 * Wave(idle);
        for (int side = 0; side < 2; ++side) {
            b.armForward[side] = 4 * s.armSwing * Wave(idle + 0.25f * side);
            b.legOut[side] = 3;
        }
        b.jaw = 6 + 6 * Wave(2 * idle);
    } else if (action == "run") {
        Stride(b, p, 38 * s.stride, 70);
        b.torso.pitch = 14;
        b.head.pitch = -8;
        b.pelvis.yaw = 6 * Wave(p);
        for (int side = 0; side < 2; ++side) {
            // The minus sign swings each arm against the leg of its own side.
            b.armForward[side] = -40 * s.armSwing * Wave(p + side * 0.5f);
            b.elbow[side] = 75;
        }
        b.jaw = 10;
    } else if (action == "walk") {
        Stride(b, p, 22 * s.stride, 35);
        b.torso.pitch = 3;
        b.pelvis.yaw = 4 * Wave(p);
        b.head.yaw = 6 * Wave(p * 0.5f);
        for (int side = 0; side < 2; ++side) b.armForward[side] = -20 * s.armSwing * Wave(p + side * 0.5f);
    } else if (action == "attack" || action == "crattak") {
        const float swing = std::sin(kPi * p);
        // The right arm starts 40 degrees behind the body with the elbow at 90 and at mid-action,
        // frame 4 of 8, is 100 forward and straight.
        b.armForward[1] = -40 + 140 * swing;
        b.elbow[1] = 90 * (1 - swing);
        b.armForward[0] = 20;
        b.elbow[0] = 60;
        b.torso.yaw = -25 * swing;
        b.torso.pitch = 10 * swing;
        b.jaw = 25 * swing;
        if (action == "crattak") Crouch(b, 0.8f);
    } else if (action.rfind("pain", 0) == 0 || action == "crpain") {
        // Rises from 0 to 1 at mid-action and falls again: over four frames 0, 0.71, 1, 0.71.
        const float hit = std::sin(kPi * p);
        b.torso.pitch = -20 * hit;
        b.head.pitch = -25 * hit;
        b.torso.roll = (action == "pain2" ? 15 : action == "pain3" ? -15 : 0) * hit;
        for (int side = 0; side < 2; ++side) {
            b.armOut[side] = 8 + 50 * hit;
            b.armForward[side] = 30 * hit;
        }
        b.jaw = 30 * hit;
        if (action == "crpain") Crouch(b, 0.8f);
    } else if (action == "jump") {
        Crouch(b, 0.4f);
        for (int side = 0; side < 2; ++side) b.armForward[side] = -30;
    } else if (action == "cheer") {
        for (int side = 0; side < 2; ++side) {
            b.armOut[side] = 150 + 15 * Wave(p + side * 0.5f);
            b.elbow[side] = 20 + 15 * Wave(p);
        }
        // The cycle starts in the air: at p = 0 dip is 0 and the hop is full, at p = 0.5 dip is 1
        // and the body is on the ground with its knees bent.
        const float dip = 0.5f - 0.5f * std::cos(2 * kPi * p);  // 0 at the top of the hop
        Crouch(b, 0.25f * dip);
        b.hop = s.celebrationHop * (1 - dip);
        b.head.pitch = -15;
        b.jaw = 35;
    } else if (action == "flip" || action == "taunt" || action == "salute" || action == "wave" ||
               action == "point") {
        // The gesture grows over the first third and fades over the last. For point, with 12
        // frames, frame 2 gives 0.5 and lifts the arm 42.5 degrees; frames 4 to 8 hold it at 85.
        const float in = Ease(p * 3) * Ease((1 - p) * 3);  // up, held, down
        if (action == "salute") {
            b.armForward[1] = 70 * in;
            b.armOut[1] = 8 + 40 * in;
            b.elbow[1] = 12 + 120 * in;
        } else if (action == "wave") {
            b.armOut[1] = 8 + 140 * in;
            b.elbow[1] = 30 + 30 * in * Wave(p * 3);
        } else if (action == "point") {
            b.armForward[1] = 85 * in;
            b.elbow[1] = 12 * (1 - in);
            b.head.yaw = -10 * in;
        } else if (action == "flip") {
            b.armForward[1] = 50 * in;
            b.elbow[1] = 12 + 70 * in * (0.5f + 0.5f * Wave(p * 2));
        } else {  // taunt: hands on the hips, leaning, laughing
            for (int side = 0; side < 2; ++side) {
                b.armOut[side] = 8 + 40 * in;
                b.elbow[side] = 12 + 80 * in;
                b.armForward[side] = -20 * in;
            }
            b.torso.pitch = -12 * in * (0.6f + 0.4f * Wave(p * 4));
            b.jaw = 30 * in;
        }
    } else if (action == "crstnd" || action == "crwalk") {
        // Stride must run before the Crouch below, which adds its bend to the stride's.
        if (action == "crwalk") Stride(b, p, 20 * s.stride, 20);
        else b.head.yaw = 15 * Wave(p);
        Crouch(b, 1);
    } else {  // the deaths: falling over, backward, forward or sideways
        // Frames stop short of p = 1, so the factor 1.25 ends the fall at p = 0.8. The last of
        // crdeath's five frames is exactly there and lies flat; without the factor it would stop
        // at about 0.9 of the fall.
        const float fall = Ease(p * 1.25f);
        if (action == "death1") b.pelvis.pitch = -88 * fall;
        else if (action == "death2") b.pelvis.pitch = 88 * fall;
        else b.pelvis.roll = 88 * fall;
        // Starts in the full crouch of the other crouching actions and straightens out as the body
        // falls.
        if (action == "crdeath") Crouch(b, 1 - fall);
        for (int side = 0; side < 2; ++side) {
            b.armOut[side] = 8 + 60 * fall;
            b.knee[side] += 20 * fall;
        }
        b.head.pitch = -20 * fall;
        b.jaw = 40 * fall;
    }
    return b;
}

// The same actions told by a bird: wings for arms, pecks for blows.
Body BirdBody(const std::string& action, int f, int count, const MotionStyle& s)
{
    // Nothing is preset here: zeros mean folded wings and straight legs, and a branch sets what
    // differs.
    Body b;
    const float p = float(f) / count;
    const float idle = float(f) / kIdleFrames;
    if (action == "stand") {
        // Looks about with her head held high (carried, she is drawn from
        // these frames, and her head must stay in view).
        b.head.yaw = 30 * Wave(idle);
        b.head.pitch = -6 * Wave(3 * idle);
        b.torso.pitch = 4 * Wave(2 * idle);
        b.pelvis.pitch = -3 * Wave(idle);
        for (int side = 0; side < 2; ++side) b.wingFlap[side] = 4 + 3 * Wave(idle + 0.5f * side);
    } else if (action == "run" || action == "walk" || action == "crwalk") {
        Stride(b, p, 35 * s.stride, 50);
        b.torso.pitch = 12 + 8 * Wave(2 * p);  // the head bobs twice a stride
        b.pelvis.pitch = 8;
        for (int side = 0; side < 2; ++side) {
            b.wingSpread[side] = 0.25f;
            b.wingFlap[side] = 15 + 12 * Wave(2 * p);
        }
        if (action == "crwalk") Crouch(b, 0.5f);
    } else if (action == "attack" || action == "crattak") {
        const float peck = std::sin(kPi * p);
        b.torso.pitch = 60 * peck;
        b.head.pitch = 30 * peck;
        b.jaw = 30 * peck;
        for (int side = 0; side < 2; ++side) {
            b.wingSpread[side] = 0.4f * peck;
            b.wingFlap[side] = 20 * peck;
        }
    } else if (action == "cheer" || action == "jump" || action == "wave" || action == "flip") {
        // Wings spread and beating, neck stretched, a hop.
        for (int side = 0; side < 2; ++side) {
            b.wingSpread[side] = 1;
            b.wingFlap[side] = 10 + 45 * Wave(p);
        }
        b.torso.pitch = -15;
        b.head.pitch = -10;
        b.jaw = 25;
        // The hop follows the same wave as the wings, so the bird is highest when they are, a
        // quarter of the way through.
        b.hop = action == "cheer" ? s.celebrationHop * (0.5f + 0.5f * Wave(p)) : 0;
    } else if (action.rfind("pain", 0) == 0 || action == "crpain") {
        const float hit = std::sin(kPi * p);
        b.torso.pitch = -25 * hit;
        for (int side = 0; side < 2; ++side) {
            b.wingSpread[side] = hit;
            b.wingFlap[side] = 30 * hit;
        }
        b.jaw = 30 * hit;
    } else if (action == "crstnd" || action == "salute" || action == "taunt" || action == "point") {
        // Settled on the ground, looking around.
        Crouch(b, action == "crstnd" ? 0.8f : 0.0f);
        b.head.yaw = 30 * Wave(p);
        b.torso.pitch = -5 + 10 * Wave(2 * p);
        b.jaw = action == "taunt" ? 20 * std::fabs(Wave(2 * p)) : 0;
    } else {  // deaths: toppling onto a side, wings splayed
        const float fall = Ease(p * 1.25f);
        b.pelvis.roll = (action == "death2" ? -85 : 85) * fall;
        for (int side = 0; side < 2; ++side) {
            b.wingSpread[side] = fall;
            b.legForward[side] = 40 * fall;
        }
        b.torso.pitch = 30 * fall;
        b.jaw = 30 * fall;
    }
    return b;
}

// The one place where the body's words become signs. Lifting an arm or thigh forward and bending
// an elbow are negative pitches, bending a knee a positive one, and outward movements are rolls
// whose sign depends on the side. Bones that get no value keep the default angle.
std::vector<Euler> Angles(const Body& b, const MotionStyle& s)
{
    std::vector<Euler> a(kBoneCount);
    a[kPelvis] = b.pelvis;
    a[kTorso] = b.torso;
    a[kTorso].pitch += s.hunch;
    a[kHead] = b.head;
    // Takes back most of the hunch at the head so the creature keeps looking ahead: a hunch of 28
    // lowers this pitch by 23.8.
    a[kHead].pitch -= s.hunch * 0.85f;
    a[kJaw].pitch = b.jaw;
    for (int side = 0; side < 2; ++side) {
        const float outward = side == 0 ? 1.0f : -1.0f;  // +y is the left
        Euler& upper = a[side == 0 ? kUpperArmL : kUpperArmR];
        Euler& lower = a[side == 0 ? kForeArmL : kForeArmR];
        if (s.bird) {
            // A wing rests folded against the body's side; spreading and
            // flapping swing it out and up about the shoulder.
            upper.roll = outward * (80 * b.wingSpread[side] + b.wingFlap[side]);
            lower.roll = outward * 10 * b.wingSpread[side];
        } else {
            upper.pitch = -b.armForward[side];
            upper.roll = outward * b.armOut[side];
            lower.pitch = -b.elbow[side];
        }
        Euler& thigh = a[side == 0 ? kThighL : kThighR];
        thigh.pitch = -b.legForward[side];
        thigh.roll = outward * b.legOut[side];
        a[side == 0 ? kShinL : kShinR].pitch = b.knee[side];
    }
    return a;
}

}  // namespace

// A frame outside the table keeps the starting values and gives the first standing pose under the
// name stand00.
KeyPose PoseForFrame(int frame, const MotionStyle& style)
{
    std::string action = "stand";
    int f = 0, count = 1, number = 0;
    for (const Action& a : kActions) {
        if (frame >= a.first && frame < a.first + a.count) {
            action = a.name;
            f = frame - a.first;
            count = a.count;
            number = f + 1;
        }
    }
    // Comes after the table search because it replaces the action found there.
    if (style.slowWalk && frame >= kWalkFirst && frame < kWalkFirst + kWalkFrames) {
        // Two strides over the walk's frames.
        action = "walk";
        number = frame - kWalkFirst + 1;
        // The pose repeats after 31 frames while the name counts on to 62: frame 85 is number 36,
        // named walk36, and has the pose of f = 4.
        f = (frame - kWalkFirst) % (kWalkFrames / 2);
        count = kWalkFrames / 2;
    }
    if (action == "stand") count = kIdleFrames;  // frame 39 is frame 0 again
    const Body body = style.bird ? BirdBody(action, f, count, style) : HumanBody(action, f, count, style);
    KeyPose pose;
    char name[16];
    std::snprintf(name, sizeof name, "%s%02d", action.c_str(), number);
    pose.name = name;
    pose.angles = Angles(body, style);
    pose.hop = body.hop;
    return pose;
}

}  // namespace assetgen
