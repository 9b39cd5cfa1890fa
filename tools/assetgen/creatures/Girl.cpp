/*
 * Builds the girl as a rig of painted shapes. Paints are functions of (u, v) on a shape's surface;
 * BuildGirl fills the joints, makes the skeleton from them and then hangs shapes on its bones,
 * with AddLimbs adding arms and legs last. Both AddSkeleton and AddLimbs read the same joints, so
 * these must be final before the first call. The shapes reach z = 45.7 at the top of the hair, so
 * new parts must be measured against the joints and not against the height of 13.5.
 */
#include <cmath>

#include "assetgen/creatures/CreatureModel.h"
#include "assetgen/creatures/HumanoidParts.h"
#include "assetgen/creatures/SkinPaint.h"

// The girl: 13.5 tall (a little over the eye's 10), blonde pigtails, a pink
// dress with white dots, red shoes. She is drawn 20 above her position at
// scale 1, and a carried one at 0.005 near the view's lower edge with her
// feet 0.1 below it: the smallest height at which her upper third shows there.
namespace assetgen {
namespace {

const Rgba kSkin = {242, 200, 172, 255};
const Rgba kDress = {226, 64, 122, 255};
const Rgba kHair = {236, 196, 74, 255};
const Rgba kShoe = {170, 30, 30, 255};

// One dot sits in the middle of each grid cell, its radius about 0.22 of a cell (the root of
// 0.05). With 8 cells there are 8 across u and 4 down v: u = 0.0625, v = 0.125 gives x = y = 0.5,
// a dot's centre. Keep cells whole, or a dot is cut where u wraps round.
Paint Dotted(Rgba base, Rgba dot, float cells, uint32_t seed)
{
    const Paint cloth = Mottled(base, 0.08f, seed);
    return [=](float u, float v) {
        const float x = u * cells, y = v * cells * 0.5f;
        const float dx = x - std::floor(x) - 0.5f, dy = y - std::floor(y) - 0.5f;
        return dx * dx + dy * dy < 0.05f ? dot : cloth(u, v);
    };
}

// Later features paint over earlier ones, so each eye goes from white to iris to pupil. The cheeks
// are mixed in at 0.45, which lets the mottled skin show through.
Rgba Face(float u, float v)
{
    static const Paint skin = Mottled(kSkin, 0.05f, 11);
    Rgba c = skin(u, v);
    if (v < 0.30f) return Mottled(kHair, 0.15f, 12, 40)(u, v);  // fringe and crown
    for (float eye : {0.43f, 0.57f}) {
        const float d = SpotDistance(u, v, eye, 0.47f, 0.035f, 0.06f);
        if (d < 1) c = d < 0.55f ? Rgba{40, 90, 170, 255} : Rgba{250, 250, 250, 255};
        if (d < 0.25f) c = {10, 10, 20, 255};
        if (std::fabs(v - 0.385f) < 0.012f && std::fabs(u - eye) < 0.04f) c = {120, 80, 40, 255};  // brows
    }
    const float mouth = SpotDistance(u, v, 0.5f, 0.66f, 0.05f, 0.022f);
    if (mouth < 1) c = {200, 40, 60, 255};
    for (float cheek : {0.40f, 0.60f})
        if (SpotDistance(u, v, cheek, 0.58f, 0.04f, 0.05f) < 1) c = Mix(c, {240, 120, 130, 255}, 0.45f);
    if (SpotDistance(u, v, 0.5f, 0.56f, 0.012f, 0.03f) < 1) c = Shade(c, 0.85f);  // nose
    return c;
}

}  // namespace

CreatureModel BuildGirl()
{
    CreatureModel girl;
    girl.lift = level::kGirlDraw.lift;
    girl.height = 13.5f;
    girl.scale = level::kGirlDraw.scale;
    girl.modelPath = "models/hellogirl/girl.md2";
    girl.skinPath = "models/hellogirl/girl.bmp";
    girl.skinBackground = kDress;
    girl.style.stride = 1;
    girl.style.celebrationHop = 1.2f;

    Joints j;
    j.pelvis = {0, 0, 22.5f};
    j.waist = {0, 0, 26};
    j.neck = {0, 0, 36};
    j.jaw = {1, 0, 38};
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? 1.0f : -1.0f;
        j.shoulder[side] = {0, 5.0f * y, 34.5f};
        j.elbow[side] = {-0.3f, 5.8f * y, 27.5f};
        j.wrist[side] = {0.3f, 6.2f * y, 21.5f};
        j.hip[side] = {0, 2.6f * y, 22.5f};
        j.knee[side] = {0.3f, 2.8f * y, 12.5f};
        j.ankle[side] = {0, 2.9f * y, 2.2f};
    }
    Rig& rig = girl.rig;
    AddSkeleton(rig, j);

    rig.AddEllipsoid(kHead, {0.3f, 0, 40.5f}, {3.7f, 0, 0}, {0, 3.4f, 0}, {0, 0, 4.2f}, 14, 10, 112, 72, Face);
    const Paint hair = Mottled(kHair, 0.18f, 13, 40);
    // The hair is larger than the head but set 1.2 further back: its front ends at x = 3.0 and the
    // head's at 4.0, which leaves the face uncovered.
    rig.AddEllipsoid(kHead, {-0.9f, 0, 41.3f}, {3.9f, 0, 0}, {0, 3.75f, 0}, {0, 0, 4.4f}, 12, 8, 64, 40, hair);
    for (float y : {1.0f, -1.0f}) {
        rig.AddLimb(kHead, {-1.2f, 3.7f * y, 41.5f}, {-2.4f, 5.8f * y, 34.5f}, 1.25f, 1.25f, 8, 6, 24, 32, hair);
        rig.AddEllipsoid(kHead, {-0.9f, 3.6f * y, 41.6f}, {0.7f, 0, 0}, {0, 0.7f, 0}, {0, 0, 0.7f}, 6, 4, 12, 12,
                         [](float, float) { return Rgba{60, 160, 220, 255}; });  // hair ties
    }
    rig.AddLimb(kTorso, {0.1f, 0, 34}, {0.3f, 0, 38}, 1.2f, 1.2f, 8, 4, 24, 16, Mottled(kSkin, 0.05f, 14));
    const Paint dress = Dotted(kDress, {250, 240, 245, 255}, 8, 15);
    rig.AddEllipsoid(kTorso, {0, 0, 30.5f}, {2.8f, 0, 0}, {0, 3.9f, 0}, {0, 0, 5.2f}, 12, 8, 64, 48, dress);
    // The skirt hangs on the pelvis and the bodice on the torso. They overlap from z = 25.3 to 27,
    // so bending at the waist opens no gap.
    rig.AddTube(kPelvis, {0, 0, 27}, {0, 0, 13.5f}, 3.0f, 3.7f, 6.5f, 7.2f, 14, 96, 48, dress);

    LimbLook look;
    const Paint skin = Mottled(kSkin, 0.05f, 16);
    look.thigh = skin;
    look.shin = [](float u, float v) {  // white socks up to the calf
        return v > 0.55f ? Mottled({245, 245, 245, 255}, 0.04f, 17)(u, v) : Mottled(kSkin, 0.05f, 18)(u, v);
    };
    look.foot = Mottled(kShoe, 0.1f, 19);
    look.upperArm = [dress](float u, float v) { return v < 0.6f ? dress(u, v) : Mottled(kSkin, 0.05f, 20)(u, v); };
    look.foreArm = skin;
    look.hand = skin;
    look.upperArmRadius = 1.25f;
    AddLimbs(rig, j, look);
    return girl;
}

}  // namespace assetgen
