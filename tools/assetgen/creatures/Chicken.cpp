#include <cmath>

#include "assetgen/creatures/CreatureModel.h"
#include "assetgen/creatures/Skeleton.h"
#include "assetgen/creatures/SkinPaint.h"

// The chicken: a white hen with a red comb and wattle, yellow beak and legs,
// 20 tall to the comb. The game draws her 20 above her position at scale
// 0.3, and a carried one at 0.002 near the view's lower edge with her feet
// 0.13 below it; she is as tall as she must be for her head and comb to show
// there at any heading (taller than a girl: the game's joke).
namespace assetgen {
namespace {

const Rgba kFeather = {246, 244, 236, 255};
const Rgba kComb = {215, 30, 35, 255};
const Rgba kBeak = {246, 186, 40, 255};

// White plumage with scalloped feather edges.
Paint Feathers(float rows, uint32_t seed)
{
    return [=](float u, float v) {
        const float x = u * rows * 2, y = v * rows;
        const float row = std::floor(y);
        const float fx = x + (int(row) % 2) * 0.5f;
        const float dx = fx - std::floor(fx) - 0.5f, dy = y - row;
        const float edge = dx * dx * 1.6f + (1 - dy) * (1 - dy);
        Rgba c = Shade(kFeather, 0.96f + 0.08f * CellNoise(int(fx), int(row), seed));
        if (edge > 0.62f && edge < 0.8f) c = Shade(c, 0.86f);
        return c;
    };
}

Rgba Head(float u, float v)
{
    static const Paint feathers = Feathers(6, 31);
    Rgba c = feathers(u, v);
    for (float eye : {0.30f, 0.70f}) {  // on the sides of the head
        const float d = SpotDistance(u, v, eye, 0.42f, 0.045f, 0.075f);
        if (d < 1) c = d < 0.6f ? Rgba{20, 15, 10, 255} : Rgba{230, 150, 30, 255};
        if (SpotDistance(u, v, eye, 0.40f, 0.012f, 0.02f) < 1) c = {255, 255, 255, 255};
        if (SpotDistance(u, v, eye, 0.52f, 0.09f, 0.12f) < 1 && d >= 1) c = Mix(c, kComb, 0.7f);  // red cheek skin
    }
    return c;
}

}  // namespace

CreatureModel BuildChicken()
{
    CreatureModel hen;
    hen.lift = level::kChickenDraw.lift;
    hen.scale = level::kChickenDraw.scale;
    hen.height = 20;
    hen.modelPath = "models/schicken/chicken.md2";
    hen.skinPath = "models/schicken/chicken.bmp";
    hen.skinBackground = kFeather;
    hen.style.bird = true;
    hen.style.celebrationHop = 1.2f;

    Joints j;
    j.pelvis = {0, 0, 15};
    j.waist = {4, 0, 21};   // the neck's root: the torso bone carries neck and head
    j.neck = {4.3f, 0, 31.5f};
    j.jaw = {8.2f, 0, 34.0f};
    j.armsOnTorso = false;
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? 1.0f : -1.0f;
        j.shoulder[side] = {3, 6.3f * y, 21};
        j.elbow[side] = {-3, 7.0f * y, 19};
        j.wrist[side] = {-8, 7.0f * y, 18};
        j.hip[side] = {0, 3.2f * y, 12};
        j.knee[side] = {1.2f, 3.4f * y, 7};
        j.ankle[side] = {0.4f, 3.4f * y, 1.3f};
    }
    Rig& rig = hen.rig;
    AddSkeleton(rig, j);

    const Paint body = Feathers(7, 32);
    rig.AddEllipsoid(kPelvis, {-1, 0, 17}, {9, 0, 0}, {0, 7, 0}, {0, 0, 7.5f}, 16, 10, 112, 64, body);
    // The tail: a fan of feathers raised at the back.
    rig.AddEllipsoid(kPelvis, {-9.0f, 0, 21.0f}, {2.2f, 0, 1.4f}, {0, 4.5f, 0}, {-2.0f, 0, 4.0f}, 10, 6, 48, 32,
                     Feathers(4, 33));
    rig.AddLimb(kTorso, {3.5f, 0, 20}, {4.6f, 0, 33.0f}, 3.2f, 3.0f, 10, 6, 48, 32, Feathers(5, 34));
    rig.AddEllipsoid(kHead, {5.5f, 0, 35.1f}, {3.6f, 0, 0}, {0, 3.0f, 0}, {0, 0, 3.6f}, 12, 8, 80, 56, Head);
    const Paint comb = Mottled(kComb, 0.12f, 35, 12);
    for (float x : {3.2f, 5.2f, 7.0f})
        rig.AddEllipsoid(kHead, {x, 0, 38.5f + (x == 5.2f ? 0.5f : 0)}, {1.2f, 0, 0}, {0, 0.7f, 0}, {0, 0, 2.0f}, 8, 5,
                         20, 16, comb);
    rig.AddEllipsoid(kHead, {7.9f, 0, 31.5f}, {0.9f, 0, 0}, {0, 0.7f, 0}, {0, 0, 1.6f}, 8, 5, 20, 16, comb);  // wattle
    const Paint beak = Mottled(kBeak, 0.08f, 36, 8);
    rig.AddTube(kHead, {8.2f, 0, 35.1f}, {11.4f, 0, 34.5f}, 1.0f, 1.1f, 0.15f, 0.2f, 8, 24, 16, beak, {0, 0, 1});
    rig.AddTube(kJaw, {8.2f, 0, 34.1f}, {10.8f, 0, 34.0f}, 0.6f, 0.9f, 0.1f, 0.15f, 8, 24, 16, beak, {0, 0, 1});

    // Wings rest folded against the sides, hanging from the shoulders.
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? 1.0f : -1.0f;
        const int wing = side == 0 ? kUpperArmL : kUpperArmR, tip = side == 0 ? kForeArmL : kForeArmR;
        rig.AddEllipsoid(wing, {-1.5f, 7.0f * y, 17.5f}, {6.0f, 0, 0}, {0, 1.1f, 0}, {0.5f, 0, 4.2f}, 12, 6, 64, 32,
                         Feathers(4, 37 + side));
        rig.AddEllipsoid(tip, {-7.5f, 6.8f * y, 18.5f}, {3.5f, 0, 0}, {0, 0.8f, 0}, {-0.8f, 0, 2.2f}, 8, 5, 32, 20,
                         [](float u, float v) { return Shade(kFeather, 0.9f + 0.1f * SmoothNoise(u * 8, v * 8, 39)); });
    }
    const Paint leg = Mottled(kBeak, 0.1f, 40, 10);
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? 1.0f : -1.0f;
        const int thigh = side == 0 ? kThighL : kThighR, shin = side == 0 ? kShinL : kShinR;
        rig.AddLimb(thigh, j.hip[side], j.knee[side], 2.4f, 2.2f, 8, 6, 32, 24, Feathers(3, 41));
        rig.AddLimb(shin, j.knee[side], j.ankle[side], 0.75f, 0.75f, 6, 5, 16, 24, leg);
        // Three toes forward and one back, their undersides on the ground.
        for (float turn : {-0.45f, 0.0f, 0.45f}) {
            const Vec3 toe = {j.ankle[side].x + 2.6f * std::cos(turn), j.ankle[side].y + 2.6f * std::sin(turn) * 1.0f, 0.5f};
            rig.AddLimb(shin, {j.ankle[side].x, j.ankle[side].y, 0.6f}, toe, 0.45f, 0.5f, 6, 4, 16, 12, leg);
        }
        rig.AddLimb(shin, {j.ankle[side].x, 3.4f * y, 0.6f}, {j.ankle[side].x - 1.6f, 3.4f * y, 0.5f}, 0.45f, 0.5f, 6,
                    4, 16, 12, leg);
    }
    return hen;
}

}  // namespace assetgen
