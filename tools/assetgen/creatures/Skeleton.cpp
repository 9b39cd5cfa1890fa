/*
 * Adds the bones in the order of SkeletonBone, whose values double as the parent indices passed to
 * AddBone, so the rig must still have no bones and the calls must not be reordered.
 */
#include "assetgen/creatures/Skeleton.h"

namespace assetgen {

void AddSkeleton(Rig& rig, const Joints& j)
{
    rig.AddBone(-1, j.pelvis);            // kPelvis
    rig.AddBone(kPelvis, j.waist);        // kTorso
    rig.AddBone(kTorso, j.neck);          // kHead
    rig.AddBone(kHead, j.jaw);            // kJaw
    for (int side = 0; side < 2; ++side) {
        // Side 0 yields bones 4 and 5, side 1 yields 6 and 7.
        const int upper = rig.AddBone(j.armsOnTorso ? kTorso : kPelvis, j.shoulder[side]);  // kUpperArm
        rig.AddBone(upper, j.elbow[side]);                         // kForeArm
    }
    for (int side = 0; side < 2; ++side) {
        const int thigh = rig.AddBone(kPelvis, j.hip[side]);  // kThigh
        rig.AddBone(thigh, j.knee[side]);                      // kShin
    }
}

}  // namespace assetgen
