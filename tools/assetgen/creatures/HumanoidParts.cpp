/*
 * Builds the arms and legs shared by the two-legged creatures from their joints and a LimbLook,
 * whose six paints have no default and must be set by the caller.
 */
#include "assetgen/creatures/HumanoidParts.h"

namespace assetgen {

void AddLimbs(Rig& rig, const Joints& j, const LimbLook& look)
{
    for (int side = 0; side < 2; ++side) {
        const int thigh = side == 0 ? kThighL : kThighR, shin = side == 0 ? kShinL : kShinR;
        const int upper = side == 0 ? kUpperArmL : kUpperArmR, fore = side == 0 ? kForeArmL : kForeArmR;
        rig.AddLimb(thigh, j.hip[side], j.knee[side], look.thighRadius, look.thighRadius, 8, 6, 24, 28, look.thigh);
        rig.AddLimb(shin, j.knee[side], j.ankle[side], look.shinRadius, look.shinRadius, 8, 6, 24, 28, look.shin);
        // The box's centre is half its height up, so the sole lies at z = 0 whatever the ankle's
        // height.
        const Vec3 foot = {j.ankle[side].x + look.footForward, j.ankle[side].y, look.footHalf.z};
        rig.AddBox(shin, foot, look.footHalf, 20, 12, look.foot);
        rig.AddLimb(upper, j.shoulder[side], j.elbow[side], look.upperArmRadius, look.upperArmRadius, 8, 6, 24, 24,
                    look.upperArm);
        rig.AddLimb(fore, j.elbow[side], j.wrist[side], look.foreArmRadius, look.foreArmRadius, 8, 6, 24, 24,
                    look.foreArm);
        const Vec3 along = Normalized(j.wrist[side] - j.elbow[side]);
        const float r = look.handRadius;
        // The hand spans from 0.3 r before the wrist to 2.1 r past it, which covers the joint. The
        // negated axis points back up the arm.
        rig.AddEllipsoid(fore, j.wrist[side] + along * (r * 0.9f), {r * 0.8f, 0, 0}, {0, r * 0.6f, 0}, along * (-r * 1.2f),
                         8, 5, 16, 12, look.hand);
    }
}

}  // namespace assetgen
