#include <cmath>

#include "assetgen/creatures/CreatureModel.h"
#include "assetgen/creatures/HumanoidParts.h"
#include "assetgen/creatures/SkinPaint.h"

// The man: a bearded farmer in a blue shirt, brown trousers and a felt hat,
// 13.5 tall to the hat's crown, as tall as a girl. The game draws him half transparent, 5.5 above
// his position at scale 0.15, always walking.
namespace assetgen {
namespace {

const Rgba kSkin = {228, 184, 148, 255};
const Rgba kShirt = {62, 96, 178, 255};
const Rgba kTrousers = {112, 80, 50, 255};
const Rgba kBoot = {40, 30, 26, 255};
const Rgba kHat = {96, 70, 44, 255};
const Rgba kBeard = {110, 66, 34, 255};

// Darkens the squares whose column and row are both even or both odd. With 10 cells there are 10
// columns and 6 rows: at v = 0.05, u = 0.05 falls in column 0, row 0 and is dark, u = 0.15 in
// column 1 and is plain. An even number of columns is needed, or two alike would meet where u
// wraps round.
Paint Checked(Rgba base, float cells, uint32_t seed)
{
    const Paint cloth = Mottled(base, 0.06f, seed);
    return [=](float u, float v) {
        const bool a = int(std::floor(u * cells)) % 2 == 0, b = int(std::floor(v * cells * 0.6f)) % 2 == 0;
        const Rgba c = cloth(u, v);
        return a == b ? Shade(c, 0.82f) : c;
    };
}

// No mouth is painted, as the beard on the jaw bone reaches x = 4.4, past the front of the face at
// 4.1.
Rgba Face(float u, float v)
{
    static const Paint skin = Mottled(kSkin, 0.06f, 51);
    Rgba c = skin(u, v);
    if (v < 0.28f) return Mottled(kBeard, 0.2f, 52, 40)(u, v);  // hair under the hat
    for (float eye : {0.43f, 0.57f}) {
        const float d = SpotDistance(u, v, eye, 0.47f, 0.03f, 0.045f);
        if (d < 1) c = d < 0.55f ? Rgba{60, 110, 60, 255} : Rgba{245, 245, 240, 255};
        if (d < 0.25f) c = {10, 10, 10, 255};
        if (std::fabs(v - 0.40f) < 0.018f && std::fabs(u - eye) < 0.045f) c = kBeard;  // brows
    }
    if (SpotDistance(u, v, 0.5f, 0.56f, 0.02f, 0.05f) < 1) c = Shade(c, 0.85f);  // nose
    return c;
}

}  // namespace

CreatureModel BuildMan()
{
    CreatureModel man;
    man.lift = level::kManDraw.lift;
    man.height = 13.5f;
    man.scale = level::kManDraw.scale;
    man.modelPath = "models/man/tris.md2";
    man.skinPath = "models/man/base2.bmp";
    man.skinBackground = kShirt;
    // Makes frames 50-111 one continuous walk. Without it they would hold the end of the attack
    // and the pain, jump, cheer and gesture poses that other creatures have there.
    man.style.slowWalk = true;

    Joints j;
    j.pelvis = {0, 0, 24.5f};
    j.waist = {0, 0, 28};
    j.neck = {0, 0, 39};
    j.jaw = {1.2f, 0, 41.8f};
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? 1.0f : -1.0f;
        j.shoulder[side] = {0, 5.8f * y, 37.2f};
        j.elbow[side] = {-0.4f, 6.7f * y, 29.5f};
        j.wrist[side] = {0.4f, 7.1f * y, 22.5f};
        j.hip[side] = {0, 2.9f * y, 24.5f};
        j.knee[side] = {0.3f, 3.1f * y, 13.5f};
        j.ankle[side] = {0, 3.2f * y, 2.4f};
    }
    Rig& rig = man.rig;
    AddSkeleton(rig, j);

    rig.AddEllipsoid(kHead, {0.3f, 0, 43.2f}, {3.8f, 0, 0}, {0, 3.5f, 0}, {0, 0, 4.4f}, 14, 10, 112, 72, Face);
    const Paint beard = Mottled(kBeard, 0.22f, 53, 40);
    rig.AddEllipsoid(kJaw, {2.0f, 0, 40.6f}, {2.4f, 0, 0}, {0, 3.1f, 0}, {0, 0, 2.4f}, 10, 6, 48, 32, beard);
    const Paint hat = Mottled(kHat, 0.1f, 54, 16);
    // The brim is a flat, wide tube. The crown starts at 46.6, a little below the brim's top, so
    // the two join, and at 50.0 it clears the head's top at 47.6.
    rig.AddTube(kHead, {-0.2f, 0, 46.0f}, {-0.2f, 0, 46.7f}, 6.2f, 6.0f, 6.2f, 6.0f, 16, 96, 16, hat);
    rig.AddTube(kHead, {-0.2f, 0, 46.6f}, {-0.2f, 0, 50.0f}, 3.9f, 3.7f, 3.4f, 3.2f, 14, 80, 28,
                [hat](float u, float v) { return v > 0.7f && v < 0.85f ? Rgba{40, 28, 20, 255} : hat(u, v); });
    rig.AddLimb(kTorso, {0, 0, 37}, {0.3f, 0, 40.5f}, 1.5f, 1.5f, 8, 4, 24, 16, Mottled(kSkin, 0.05f, 55));
    const Paint shirt = Checked(kShirt, 10, 56);
    // A button fills the first 0.35 of each eighth of v: v = 0.26 leaves 0.08 and is a button, v =
    // 0.2 leaves 0.6 and is shirt.
    rig.AddEllipsoid(kTorso, {0, 0, 33}, {3.3f, 0, 0}, {0, 4.7f, 0}, {0, 0, 6.8f}, 14, 9, 96, 64,
                     [shirt](float u, float v) {
                         // Buttons down the front.
                         if (std::fabs(u - 0.5f) < 0.012f && std::fmod(v * 8, 1.0f) < 0.35f && v > 0.15f)
                             return Rgba{230, 220, 200, 255};
                         return shirt(u, v);
                     });
    const Paint trousers = Mottled(kTrousers, 0.1f, 57, 30);
    rig.AddEllipsoid(kPelvis, {0, 0, 26}, {3.1f, 0, 0}, {0, 4.4f, 0}, {0, 0, 3.4f}, 12, 6, 64, 32,
                     [trousers](float u, float v) { return v < 0.3f ? Rgba{50, 36, 24, 255} : trousers(u, v); });

    LimbLook look;
    look.thighRadius = 1.9f;
    look.shinRadius = 1.6f;
    look.upperArmRadius = 1.4f;
    look.foreArmRadius = 1.2f;
    look.handRadius = 1.25f;
    look.footHalf = {2.5f, 1.3f, 1.1f};
    look.footForward = 1.3f;
    look.thigh = trousers;
    look.shin = trousers;
    look.foot = Mottled(kBoot, 0.15f, 58);
    look.upperArm = shirt;
    // The last fifth of the forearm is bare skin, so the sleeve ends short of the wrist.
    look.foreArm = [shirt](float u, float v) { return v > 0.8f ? Mottled(kSkin, 0.05f, 59)(u, v) : shirt(u, v); };
    look.hand = Mottled(kSkin, 0.05f, 60);
    AddLimbs(rig, j, look);
    return man;
}

}  // namespace assetgen
