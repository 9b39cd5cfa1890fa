#pragma once
#include <cstddef>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "assetgen/formats/Image.h"
#include "assetgen/formats/Vec3.h"

namespace assetgen {

// The colour of a shape's skin patch at (u, v): u runs once around the shape,
// 0.5 on its front side; v runs from the shape's first end (0) to the other (1).
using Paint = std::function<Rgba(float u, float v)>;

// A bone's turn about its pivot, in degrees: yaw about z, then pitch about y,
// then roll about x (applied to the point in that reverse order: roll first).
// Axes: x forward, y to the creature's left, z up. A positive pitch tips a
// part's forward end down, so it leans an upright part forward and swings a
// hanging one backward.
struct Euler {
    float yaw = 0, pitch = 0, roll = 0;
};

// A triangle of the rig: vertex indices and texture-coordinate indices of its
// corners, counter-clockwise seen from outside.
struct RigTriangle {
    std::array<int, 3> vertex;
    std::array<int, 3> st;
};

// A creature under construction: convex shapes bound rigidly to bones, each
// with its own patch of the skin. Posing the bones gives a keyframe.
class Rig {
public:
    explicit Rig(int skinSize = 256);

    // A bone turning about pivot (given in the rest pose); parents come first.
    int AddBone(int parent, Vec3 pivot);

    // A closed ellipsoid with semi-axes front (u = 0.5), left and pole (the
    // pole end is v = 0).
    void AddEllipsoid(int bone, Vec3 centre, Vec3 front, Vec3 left, Vec3 pole, int slices, int stacks,
                      int patchWidth, int patchHeight, Paint paint);
    // A rounded limb from a (v = 0) to b, as an ellipsoid reaching a little past
    // both points so that neighbouring limbs overlap at their joints.
    void AddLimb(int bone, Vec3 a, Vec3 b, float radiusFront, float radiusSide, int slices, int stacks,
                 int patchWidth, int patchHeight, Paint paint);
    // A closed tube from a (v = 0) to b with elliptic ends (front and side
    // radii at each end); frontHint picks the direction of u = 0.5.
    void AddTube(int bone, Vec3 a, Vec3 b, float frontA, float sideA, float frontB, float sideB, int slices,
                 int patchWidth, int patchHeight, Paint paint, Vec3 frontHint = {1, 0, 0});
    // An axis-aligned box, top face first (v = 0).
    void AddBox(int bone, Vec3 centre, Vec3 half, int patchWidth, int patchHeight, Paint paint);

    int BoneCount() const { return static_cast<int>(bones_.size()); }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<RigTriangle>& Triangles() const { return triangles_; }
    // Texture coordinates in skin pixels.
    const std::vector<std::array<int16_t, 2>>& TexCoords() const { return st_; }

    // Vertex positions with every bone turned by angles (one per bone) and the
    // whole creature moved by shift.
    std::vector<Vec3> Pose(const std::vector<Euler>& angles, Vec3 shift) const;

    // The skin in texture space: row t of the image is texture row t.
    Image PaintSkin(Rgba background) const;

private:
    struct Bone {
        int parent;
        Vec3 pivot;
    };
    struct Patch {
        int x, y, width, height;
        Paint paint;
    };

    int AllocatePatch(int width, int height, Paint paint);
    int AddTexCoord(int patch, float u, float v);
    void AddFace(Vec3 shapeCentre, std::array<int, 3> vertex, std::array<int, 3> st);

    struct Shelf {
        int y, height, used;
    };

    int skinSize_;
    std::vector<Shelf> shelves_;
    std::vector<Bone> bones_;
    std::vector<Vec3> vertices_;
    std::vector<int> vertexBone_;
    std::vector<RigTriangle> triangles_;
    std::vector<std::array<int16_t, 2>> st_;
    std::map<std::array<int16_t, 2>, int> stIndex_;
    std::vector<Patch> patches_;
};

}  // namespace assetgen
