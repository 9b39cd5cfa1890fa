#pragma once
#include <string>
#include <vector>

#include "assetgen/creatures/Rig.h"

// The 198 keyframes of a creature, in the usual MD2 layout. The game plays
// 0-38 as an idle loop (38 turns back into 0), 40-45 as a run, 67-72 as a
// celebration and, for the man, 50-111 as a slow walk; every cycle is
// periodic over its frames so that the game's wrap from the last frame to the
// first is one more even step.
namespace assetgen {

constexpr int kFrameCount = 198;

struct MotionStyle {
    float stride = 1;       // scale of the leg swings
    float armSwing = 1;     // scale of the arm swings
    float hunch = 0;        // lasting forward bend of the back, degrees; the head looks up to match
    float celebrationHop = 1;  // height of the celebration's hop in world units (the ground tolerance is 2)
    bool bird = false;      // wings on the arm bones: they fold, spread and flap; attacks are pecks
    bool slowWalk = false;  // the man's walk frames hold two strides of a slow walk
};

struct KeyPose {
    std::string name;          // the frame's name, as MD2 frames carry one
    std::vector<Euler> angles;  // one per SkeletonBone
    float hop = 0;             // height of the lowest point above the ground, world units
};

KeyPose PoseForFrame(int frame, const MotionStyle& style);

}  // namespace assetgen
