/*
 * Builds the hobgoblin upright from warty skin, rags and a sack; his stoop is not in the shapes
 * but comes from style.hunch when the poses are made. BuildHobgoblin fills the joints, makes the
 * skeleton, hangs head, clothes and sack on it and leaves the limbs to AddLimbs. Clothing details
 * such as the hem and patches are painted on plain shapes rather than modelled.
 */
#include <cmath>

#include "assetgen/creatures/CreatureModel.h"
#include "assetgen/creatures/HumanoidParts.h"
#include "assetgen/creatures/SkinPaint.h"

// The hobgoblin: a hunched green thief with long arms, pointed ears and
// nose, a grin and a loot sack on his back; 9 tall as he stoops. The game
// draws him 13 above his position at scale 0.5.
namespace assetgen {
namespace {

const Rgba kSkin = {104, 156, 62, 255};
const Rgba kRags = {118, 84, 52, 255};
const Rgba kSack = {206, 182, 132, 255};

// Smooth noise varies the tone, and a 40 by 40 grid picks out dark warts. Lowering the 0.93 gives
// more of them. The second noise takes seed + 1 so that the warts have a pattern of their own.
Paint Warty(Rgba base, uint32_t seed)
{
    return [=](float u, float v) {
        Rgba c = Shade(base, 0.9f + 0.2f * SmoothNoise(u * 20, v * 20, seed));
        if (CellNoise(int(u * 40), int(v * 40), seed + 1) > 0.93f) c = Shade(c, 0.75f);
        return c;
    };
}

Rgba Face(float u, float v)
{
    static const Paint skin = Warty(kSkin, 71);
    Rgba c = skin(u, v);
    for (float eye : {0.42f, 0.58f}) {
        // The eye is painted from the outside in: yellow out to 1, red within 0.45, a black pupil
        // within 0.2. The order matters, since the last match wins.
        const float d = SpotDistance(u, v, eye, 0.45f, 0.045f, 0.06f);
        if (d < 1) c = d < 0.45f ? Rgba{180, 20, 10, 255} : Rgba{250, 220, 40, 255};
        if (d < 0.2f) c = {0, 0, 0, 255};
        // Heavy brows slanting down to the middle.
        const float brow = 0.37f + 0.25f * std::fabs(u - 0.5f);
        if (std::fabs(v - brow) < 0.02f && std::fabs(u - eye) < 0.06f) c = Shade(kSkin, 0.45f);
    }
    return c;
}

Rgba Jaw(float u, float v)
{
    static const Paint skin = Warty(kSkin, 72);
    // A wide grin of pointed teeth along the upper front of the jaw.
    if (std::fabs(u - 0.5f) < 0.2f && v < 0.42f) {
        // tooth runs from 0 at a tooth's point to 1 between two. At u = 0.4875, u * 40 is 19.5, so
        // the tooth reaches down to v = 0.42; at u = 0.5 it reaches 0.168, where neighbours join.
        const float tooth = std::fabs(std::fmod(u * 40, 1.0f) - 0.5f) * 2;
        return v < 0.42f * (1 - 0.6f * tooth) ? Rgba{250, 245, 210, 255} : Rgba{60, 10, 10, 255};
    }
    return skin(u, v);
}

}  // namespace

CreatureModel BuildHobgoblin()
{
    CreatureModel hob;
    hob.lift = level::kHobgoblinDraw.lift;
    hob.height = 9;
    hob.scale = level::kHobgoblinDraw.scale;
    hob.modelPath = "models/hobgoblin/hobgoblin.md2";
    hob.skinPath = "models/hobgoblin/hobgoblin.pcx";
    hob.skinBackground = kSkin;
    // Every pose leans the torso 28 degrees forward and tips the head back by 0.85 of that, 23.8,
    // so he still looks ahead.
    hob.style.hunch = 28;
    hob.style.stride = 1.15f;
    hob.style.armSwing = 1.3f;

    Joints j;
    j.pelvis = {0, 0, 18};
    j.waist = {0, 0, 21};
    j.neck = {0.5f, 0, 33};
    j.jaw = {1.5f, 0, 35.2f};
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? 1.0f : -1.0f;
        j.shoulder[side] = {0, 5.6f * y, 31};
        j.elbow[side] = {0.5f, 6.8f * y, 22.5f};
        j.wrist[side] = {1.5f, 7.2f * y, 14};
        j.hip[side] = {0, 3.0f * y, 18};
        j.knee[side] = {1.0f, 3.4f * y, 10};
        j.ankle[side] = {0, 3.6f * y, 2.0f};
    }
    Rig& rig = hob.rig;
    AddSkeleton(rig, j);

    const Paint skin = Warty(kSkin, 73);
    rig.AddEllipsoid(kHead, {1.0f, 0, 37.6f}, {4.2f, 0, 0}, {0, 3.9f, 0}, {0, 0, 4.0f}, 14, 10, 112, 72, Face);
    rig.AddEllipsoid(kJaw, {3.0f, 0, 34.6f}, {2.6f, 0, 0}, {0, 3.0f, 0}, {0, 0, 1.5f}, 12, 6, 64, 32, Jaw);
    // The nose starts at x = 4.4, inside the head, whose front is at 5.2, so no gap shows at its
    // root.
    rig.AddTube(kHead, {4.4f, 0, 37.4f}, {8.6f, 0, 35.2f}, 1.1f, 1.0f, 0.2f, 0.2f, 8, 32, 24, skin, {0, 0, 1});  // nose
    for (float y : {1.0f, -1.0f})
        rig.AddTube(kHead, {0.2f, 3.4f * y, 38.6f}, {-2.5f, 9.0f * y, 42.0f}, 1.8f, 0.5f, 0.15f, 0.1f, 8, 32, 24,
                    skin, {0, 0, 1});  // ears
    rig.AddLimb(kTorso, {0.2f, 0, 31}, {0.8f, 0, 35}, 1.5f, 1.5f, 8, 4, 24, 16, skin);
    const Paint rags = [](float u, float v) {
        Rgba c = Shade(kRags, 0.85f + 0.3f * SmoothNoise(u * 12, v * 30, 74));
        if (SpotDistance(u, v, 0.3f, 0.6f, 0.06f, 0.1f) < 1) c = Shade({140, 120, 70, 255}, 0.9f);  // a patch
        return c;
    };
    rig.AddEllipsoid(kTorso, {0, 0, 26.5f}, {3.3f, 0, 0}, {0, 4.5f, 0}, {0, 0, 6.5f}, 14, 9, 96, 64, rags);
    rig.AddTube(kPelvis, {0, 0, 22}, {0, 0, 14.5f}, 3.3f, 4.2f, 4.6f, 5.2f, 12, 80, 40,
                [rags](float u, float v) {  // ragged hem
                    // The tube's end is straight; the rags are nine painted teeth. At u = 0 the
                    // cloth runs down to v = 0.94, at u = 1/18 to 0.82, and below that it is dark.
                    // A whole number of teeth makes the edge meet itself where u wraps.
                    const float hem = 0.82f + 0.12f * std::fabs(std::fmod(u * 9, 1.0f) - 0.5f) * 2;
                    return v > hem ? Rgba{70, 50, 30, 255} : rags(u, v);
                });
    const Paint sack = [](float u, float v) {
        Rgba c = Shade(kSack, 0.85f + 0.25f * SmoothNoise(u * 16, v * 16, 75));
        if (v < 0.12f) c = {90, 60, 30, 255};  // the tied neck
        if (SpotDistance(u, v, 0.0f, 0.55f, 0.08f, 0.12f) < 1) c = {170, 60, 50, 255};  // a patch on the back
        return c;
    };
    // The sack reaches forward to x = -2.0 and the torso back to -3.3, so it sinks into his back.
    // It hangs on the torso and leans with the hunch.
    rig.AddEllipsoid(kTorso, {-5.2f, 0, 28}, {3.2f, 0, 0}, {0, 4.2f, 0}, {-0.8f, 0, 5.0f}, 12, 8, 80, 48, sack);
    rig.AddLimb(kTorso, {-4.8f, 0, 32.5f}, {-4.4f, 0, 35}, 1.0f, 1.0f, 6, 4, 16, 16,
                [](float, float) { return Rgba{90, 60, 30, 255}; });

    LimbLook look;
    look.thighRadius = 1.5f;
    look.shinRadius = 1.2f;
    look.upperArmRadius = 1.15f;
    look.foreArmRadius = 1.0f;
    look.handRadius = 1.5f;
    look.footHalf = {2.8f, 1.4f, 0.9f};
    look.footForward = 1.6f;
    look.thigh = skin;
    look.shin = skin;
    look.foot = Warty(Shade(kSkin, 0.85f), 76);
    look.upperArm = skin;
    look.foreArm = skin;
    look.hand = Warty(Shade(kSkin, 0.9f), 77);
    AddLimbs(rig, j, look);
    return hob;
}

}  // namespace assetgen
