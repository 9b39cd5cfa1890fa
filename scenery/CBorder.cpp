#include "scenery/CBorder.h"

namespace {

constexpr float kFieldSize = 1024.0f;
// Each plane is spanned by two corners and the second one raised this far.
constexpr float kRaise = 10.0f;

}  // namespace

CBorder::CBorder()
{
    position = Vector3();
    BuildPlanes();
    hasPlane = false;
}

void CBorder::BuildPlanes()
{
    corners[0] = {0.0f, 0.0f, 0.0f};
    corners[1] = {0.0f, 0.0f, kFieldSize};
    corners[2] = {kFieldSize, 0.0f, kFieldSize};
    corners[3] = {kFieldSize, 0.0f, 0.0f};
    // Corner pairs ordered so that every normal points out of the field.
    const int pairs[4][2] = {{0, 1}, {2, 3}, {1, 2}, {3, 0}};
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = corners[pairs[i][0]];
        const Vector3& b = corners[pairs[i][1]];
        planes[i] = CPlane(a, b, b + Vector3(0.0f, kRaise, 0.0f));
    }
}
