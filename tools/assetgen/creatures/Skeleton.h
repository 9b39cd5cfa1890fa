#pragma once
#include <array>

#include "assetgen/creatures/Rig.h"

namespace assetgen {

// The bones every creature of the game has, in this order. Birds use the arm
// bones for their wings; creatures without a jaw leave its bone empty.
enum SkeletonBone {
    kPelvis,  // the root: the whole body turns about the hips
    kTorso,
    kHead,
    kJaw,
    kUpperArmL,
    kForeArmL,
    kUpperArmR,
    kForeArmR,
    kThighL,
    kShinL,
    kThighR,
    kShinR,
    kBoneCount
};

// Joint positions in the rest pose, in the builder's space: units of the game
// world, x forward, y to the left, z up, the ground at z = 0. Index 0 is the
// left side, 1 the right.
struct Joints {
    Vec3 pelvis;  // between the hip joints
    Vec3 waist;
    Vec3 neck;
    Vec3 jaw;
    std::array<Vec3, 2> shoulder, elbow, wrist;
    std::array<Vec3, 2> hip, knee, ankle;
    bool armsOnTorso = true;  // false: the arms (a bird's wings) hang from the pelvis
};

// Adds the bones of SkeletonBone, in order, turning about these joints.
void AddSkeleton(Rig& rig, const Joints& joints);

}  // namespace assetgen
