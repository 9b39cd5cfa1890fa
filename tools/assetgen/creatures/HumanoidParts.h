#pragma once
#include "assetgen/creatures/Rig.h"
#include "assetgen/creatures/Skeleton.h"

namespace assetgen {

// How a two-legged creature's limbs look: radii in world units, the foot as a
// box reaching forward of the ankle with its sole on the ground, and the
// paint of each part.
struct LimbLook {
    float thighRadius = 1.6f, shinRadius = 1.3f;
    float upperArmRadius = 1.1f, foreArmRadius = 0.95f, handRadius = 1.1f;
    Vec3 footHalf = {2.2f, 1.1f, 1.0f};
    float footForward = 1.2f;
    Paint thigh, shin, foot, upperArm, foreArm, hand;
};

// Legs with feet and arms with hands on the skeleton's limb bones.
void AddLimbs(Rig& rig, const Joints& joints, const LimbLook& look);

}  // namespace assetgen
