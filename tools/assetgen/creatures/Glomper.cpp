#include <cmath>

#include "assetgen/creatures/CreatureModel.h"
#include "assetgen/creatures/HumanoidParts.h"
#include "assetgen/creatures/SkinPaint.h"

// The Glomper: a pot-bellied, horned, scaly monster with a huge jaw, 50
// tall (four girls). The game draws him above his position at the scale of
// his radius and lifts him by his rise above the ground; standing at a rise
// of 0 his feet touch the ground.
namespace assetgen {
namespace {

const Rgba kHide = {104, 118, 58, 255};
const Rgba kBelly = {206, 170, 96, 255};
const Rgba kHorn = {236, 226, 196, 255};

Paint Scales(Rgba base, float cells, uint32_t seed)
{
    return [=](float u, float v) {
        const float x = u * cells * 2, y = v * cells;
        const float row = std::floor(y);
        const float fx = x + (int(row) % 2) * 0.5f;
        const float dx = fx - std::floor(fx) - 0.5f, dy = y - row - 0.5f;
        const float r = dx * dx + dy * dy;
        Rgba c = Shade(base, 0.9f + 0.2f * CellNoise(int(fx), int(row), seed));
        if (r > 0.18f) c = Shade(c, 0.7f);
        return c;
    };
}

Paint BellyBands(uint32_t seed)
{
    const Paint hide = Scales(kHide, 12, seed);
    return [=](float u, float v) {
        // The pale belly on the front, in bands.
        if (SpotDistance(u, v, 0.5f, 0.55f, 0.2f, 0.55f) < 1) {
            const Rgba c = Shade(kBelly, 0.92f + 0.1f * SmoothNoise(u * 20, v * 20, seed));
            // A dark line starts each tenth of v: v = 0.51 leaves 0.1 and is dark, v = 0.55 leaves
            // 0.5 and stays pale.
            return std::fmod(v * 10, 1.0f) < 0.12f ? Shade(c, 0.75f) : c;
        }
        return hide(u, v);
    };
}

Rgba Head(float u, float v)
{
    static const Paint hide = Scales(kHide, 10, 81);
    Rgba c = hide(u, v);
    // The mouth: a dark slit along the lower front with a row of fangs.
    if (std::fabs(u - 0.5f) < 0.2f && v > 0.72f && v < 0.86f) {
        // tooth is 0 in the middle of a fang and 1 between two. At u = 0.45, u * 30 is 13.5, so
        // the fang hangs from 0.72 to 0.84, just short of the slit's end at 0.86; at u = 0.5 it
        // has no length and the dark mouth shows.
        const float tooth = std::fabs(std::fmod(u * 30, 1.0f) - 0.5f) * 2;
        c = v < 0.72f + 0.12f * (1 - tooth) ? Rgba{250, 246, 220, 255} : Rgba{90, 10, 16, 255};
    }
    for (float nostril : {0.47f, 0.53f})
        if (SpotDistance(u, v, nostril, 0.62f, 0.012f, 0.02f) < 1) c = {30, 20, 10, 255};
    // Angry brow ridges over the eyes.
    for (float eye : {0.44f, 0.56f})
        if (SpotDistance(u, v, eye, 0.40f, 0.06f, 0.05f) < 1) c = Shade(c, 0.6f);
    return c;
}

Rgba Jaw(float u, float v)
{
    static const Paint hide = Scales(kHide, 8, 82);
    if (std::fabs(u - 0.5f) < 0.22f && v < 0.45f) {
        const float tooth = std::fabs(std::fmod(u * 26, 1.0f) - 0.5f) * 2;
        // These teeth start at the jaw's top edge and keep 0.3 of their length between points
        // (0.135 against 0.45), so they join at the roots.
        return v < 0.45f * (1 - 0.7f * tooth) ? Rgba{250, 246, 220, 255} : Rgba{120, 20, 24, 255};
    }
    return hide(u, v);
}

Rgba Eye(float u, float v)
{
    const float d = SpotDistance(u, v, 0.5f, 0.5f, 0.12f, 0.25f);
    if (d < 0.5f) return {10, 0, 0, 255};
    if (d < 1) return {230, 30, 10, 255};
    return {250, 210, 40, 255};
}

}  // namespace

CreatureModel BuildGlomper()
{
    CreatureModel g;
    g.lift = level::kGlomperDrawLift;
    g.height = 50;
    g.scale = float(level::kGlomperRadius * level::kGlomperScalePerRadius);
    g.modelPath = "models/ogro/glomper.md2";
    g.skinPath = "models/ogro/ogrobase.pcx";
    g.skinBackground = kHide;
    g.style.stride = 0.7f;
    g.style.armSwing = 1.2f;
    g.style.hunch = 8;
    g.style.celebrationHop = 1.0f;

    Joints j;
    j.pelvis = {0, 0, 62};
    j.waist = {0, 0, 72};
    j.neck = {2, 0, 118};
    j.jaw = {4, 0, 124};
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? 1.0f : -1.0f;
        j.shoulder[side] = {0, 30 * y, 112};
        j.elbow[side] = {2, 40 * y, 84};
        j.wrist[side] = {10, 43 * y, 56};
        j.hip[side] = {0, 15 * y, 62};
        j.knee[side] = {5, 17 * y, 34};
        j.ankle[side] = {0, 18 * y, 9};
    }
    Rig& rig = g.rig;
    AddSkeleton(rig, j);

    const Paint hide = Scales(kHide, 10, 83);
    rig.AddEllipsoid(kPelvis, {6, 0, 76}, {28, 0, 0}, {0, 29, 0}, {0, 0, 24}, 16, 10, 96, 56, BellyBands(84));
    rig.AddEllipsoid(kTorso, {0, 0, 102}, {22, 0, 0}, {0, 33, 0}, {0, 0, 20}, 16, 10, 96, 56, BellyBands(85));
    rig.AddEllipsoid(kHead, {8, 0, 133}, {19, 0, 0}, {0, 18, 0}, {0, 0, 16}, 16, 10, 104, 64, Head);
    rig.AddEllipsoid(kJaw, {15, 0, 120}, {15, 0, 0}, {0, 16, 0}, {0, 0, 6}, 12, 6, 64, 32, Jaw);
    for (float y : {1.0f, -1.0f}) {
        rig.AddEllipsoid(kHead, {22, 7.5f * y, 137.5f}, {3.5f, 0, 0}, {0, 3.5f, 0}, {0, 0, 3.5f}, 8, 6, 24, 24, Eye);
        rig.AddTube(kHead, {0, 13 * y, 142}, {-8, 27 * y, 158}, 4.5f, 4.5f, 0.5f, 0.5f, 10, 48, 32,
                    Mottled(kHorn, 0.1f, 86, 10), {0, 0, 1});  // horns
    }
    // Spines down the back and a heavy tail.
    for (int k = 0; k < 4; ++k) {
        const float z = 124 - 14 * k, x = -18 - 2.5f * k;
        rig.AddTube(k < 2 ? kTorso : kPelvis, {x + 4, 0, z}, {x - 8, 0, z + 6}, 4, 2, 0.4f, 0.3f, 6, 24, 16,
                    Mottled(kHorn, 0.12f, 87, 10), {0, 0, 1});
    }
    rig.AddTube(kPelvis, {-18, 0, 66}, {-58, 0, 22}, 11, 10, 2, 2, 12, 64, 32, hide, {0, 0, 1});

    LimbLook look;
    look.thighRadius = 12;
    look.shinRadius = 10;
    look.upperArmRadius = 9;
    look.foreArmRadius = 8;
    look.handRadius = 9;
    look.footHalf = {15, 9, 4.5f};
    look.footForward = 6;
    look.thigh = hide;
    look.shin = hide;
    look.foot = Scales(Shade(kHide, 0.85f), 6, 88);
    look.upperArm = hide;
    look.foreArm = hide;
    look.hand = Scales(Shade(kHide, 0.9f), 6, 89);
    AddLimbs(rig, j, look);
    // Claws on the hands and toes.
    const Paint claw = Mottled(kHorn, 0.08f, 90, 10);
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? 1.0f : -1.0f;
        for (float dy : {-4.0f, 0.0f, 4.0f}) {
            const Vec3 hand = j.wrist[side] + Vec3{4, 0, -10};
            rig.AddTube(side == 0 ? kForeArmL : kForeArmR, hand + Vec3{2, dy, 0}, hand + Vec3{9, dy * 1.2f, -6}, 1.6f,
                        1.6f, 0.2f, 0.2f, 6, 12, 8, claw, {0, 0, 1});
            const Vec3 toe = {j.ankle[side].x + 20, 18 * y + dy * 1.6f, 3};
            rig.AddTube(side == 0 ? kShinL : kShinR, toe, toe + Vec3{6, 0, -2}, 2.0f, 2.0f, 0.3f, 0.3f, 6, 12, 8, claw,
                        {0, 0, 1});
        }
    }
    return g;
}

}  // namespace assetgen
