/*
 * Builds a creature's mesh from closed shapes, each bound to one bone and given its own rectangle
 * of a square skin. Adding a shape reserves the patch, appends vertices with their bone index,
 * then emits triangles through AddFace, which settles their winding. Pose turns the stored
 * rest-pose vertices without changing the rig, so one rig yields many keyframes that share
 * triangles and texture coordinates. PaintSkin runs the stored paint functions over the reserved
 * patches. Bones must be added parent before child, because Pose walks them once in index order.
 */
#include "assetgen/creatures/Rig.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/Angles.h"

namespace assetgen {
namespace {

constexpr float kPi = float(angle::kPi);
constexpr int kPatchPadding = 2;  // pixels around each patch, painted with its edge colour against mipmap bleeding

// A rotation and translation: p -> m p + t.
struct Affine {
    // Starts as the identity, so RotationAbout sets only the entries that each axis turns.
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;

    Vec3 Apply(const Vec3& p) const
    {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
    Affine Then(const Affine& inner) const  // this after inner
    {
        Affine r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[i][0] * inner.m[0][j] + m[i][1] * inner.m[1][j] + m[i][2] * inner.m[2][j];
        // The inner translation is itself turned and moved: m (M p + T) + t = (m M) p + (m T + t).
        const Vec3 origin = Apply(inner.t);
        r.t = origin;
        return r;
    }
};

Affine RotationAbout(const Vec3& pivot, const Euler& e)
{
    const float cy = std::cos(e.yaw * kPi / 180), sy = std::sin(e.yaw * kPi / 180);
    const float cp = std::cos(e.pitch * kPi / 180), sp = std::sin(e.pitch * kPi / 180);
    const float cr = std::cos(e.roll * kPi / 180), sr = std::sin(e.roll * kPi / 180);
    Affine yaw, pitch, roll;
    yaw.m[0][0] = cy; yaw.m[0][1] = -sy; yaw.m[1][0] = sy; yaw.m[1][1] = cy;
    pitch.m[0][0] = cp; pitch.m[0][2] = sp; pitch.m[2][0] = -sp; pitch.m[2][2] = cp;
    roll.m[1][1] = cr; roll.m[1][2] = -sr; roll.m[2][1] = sr; roll.m[2][2] = cr;
    // The rightmost factor reaches the point first, so roll acts before pitch and pitch before
    // yaw. With pitch 90 alone, (1, 0, 0) goes to (0, 0, -1): the forward end tips down.
    Affine r = yaw.Then(pitch).Then(roll);
    // Keep the pivot in place: p -> R (p - pivot) + pivot.
    const Vec3 moved = r.Apply(pivot);
    // Up to here r.t is zero, so moved is the purely rotated pivot; the difference brings it back
    // to where it was.
    r.t = pivot - moved;
    return r;
}

// Unit vectors across an axis: front as close to hint as the axis allows, and
// left so that front, left, axis are right-handed.
void FrameAcross(const Vec3& axis, Vec3 hint, Vec3& front, Vec3& left)
{
    const Vec3 d = Normalized(axis);
    // A hint within about 18 degrees of the axis leaves too little across it to normalize
    // reliably. It is replaced by z, or by x when the axis itself is close to z; a limb lying
    // along x with the hint x thus gets z as its front.
    if (std::fabs(Dot(d, Normalized(hint))) > 0.95f) hint = std::fabs(d.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    front = Normalized(hint - d * Dot(hint, d));
    left = Cross(d, front);
}

}  // namespace

Rig::Rig(int skinSize) : skinSize_(skinSize) {}

int Rig::AddBone(int parent, Vec3 pivot)
{
    // A negative parent makes a root. Any other parent must already exist, since Pose reads its
    // finished transform while computing the child's.
    if (parent >= static_cast<int>(bones_.size())) throw std::logic_error("bone parent must come first");
    bones_.push_back({parent, pivot});
    return static_cast<int>(bones_.size()) - 1;
}

// Reserves the patch with its padding but stores the inner corner and size. A 60 by 28 patch takes
// 64 by 32 pixels, and its own area starts 2 pixels in from each edge. A shelf keeps the height of
// the patch that opened it, so lower patches placed there later leave the rest of that height
// unused.
int Rig::AllocatePatch(int width, int height, Paint paint)
{
    // First fit on shelves: the first shelf tall enough with room left, else a new shelf.
    const int w = width + 2 * kPatchPadding, h = height + 2 * kPatchPadding;
    Shelf* shelf = nullptr;
    for (Shelf& s : shelves_) {
        if (s.height >= h && s.used + w <= skinSize_) {
            shelf = &s;
            break;
        }
    }
    if (!shelf) {
        // Shelves stack without gaps, so the last one alone tells where the next begins. The check
        // comes before anything is stored, so a throw leaves the rig's shelves and patches as they
        // were.
        const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (w > skinSize_ || top + h > skinSize_)
            throw std::logic_error("skin patches do not fit the skin: patch " + std::to_string(patches_.size()));
        shelves_.push_back({top, h, 0});
        shelf = &shelves_.back();
    }
    patches_.push_back({shelf->used + kPatchPadding, shelf->y + kPatchPadding, width, height, std::move(paint)});
    shelf->used += w;
    return static_cast<int>(patches_.size()) - 1;
}

// Rounds to whole skin pixels and returns the existing index when that pixel was used before. With
// a patch at x = 2 and width 60, u = 0.5 gives 32 and u = 1 gives 62, one past the last inner
// pixel and so in the padding. Padding keeps patches apart, so merging happens only within one
// patch.
int Rig::AddTexCoord(int patch, float u, float v)
{
    const Patch& p = patches_[patch];
    const std::array<int16_t, 2> st = {static_cast<int16_t>(p.x + std::lround(u * p.width)),
                                       static_cast<int16_t>(p.y + std::lround(v * p.height))};
    const auto found = stIndex_.find(st);
    if (found != stIndex_.end()) return found->second;
    st_.push_back(st);
    stIndex_.emplace(st, static_cast<int>(st_.size()) - 1);
    return static_cast<int>(st_.size()) - 1;
}

// Callers may pass corners in either winding: a normal pointing towards shapeCentre swaps two
// corners. This holds only for convex shapes with the centre inside. The texture indices are
// swapped along with the vertices so that each corner keeps its own.
void Rig::AddFace(Vec3 shapeCentre, std::array<int, 3> vertex, std::array<int, 3> st)
{
    const Vec3& a = vertices_[vertex[0]];
    const Vec3& b = vertices_[vertex[1]];
    const Vec3& c = vertices_[vertex[2]];
    const Vec3 normal = Cross(b - a, c - a);
    // The cross product's length is twice the triangle's area, so this drops slivers whose normal
    // would have no usable direction.
    if (Length(normal) < 1e-9f) return;  // collapsed at a pole or an apex
    const Vec3 outward = (a + b + c) * (1.0f / 3) - shapeCentre;
    if (Dot(normal, outward) < 0) {
        std::swap(vertex[1], vertex[2]);
        std::swap(st[1], st[2]);
    }
    triangles_.push_back({vertex, st});
}

// Makes 2 + (stacks - 1) * slices vertices; 8 slices and 6 stacks give 42, and up to 80 triangles.
// It needs at least 2 stacks, as both pole fans attach to a ring.
void Rig::AddEllipsoid(int bone, Vec3 centre, Vec3 front, Vec3 left, Vec3 pole, int slices, int stacks,
                       int patchWidth, int patchHeight, Paint paint)
{
    const int patch = AllocatePatch(patchWidth, patchHeight, std::move(paint));
    const int first = VertexCount();
    // Vertices: the pole, stacks - 1 rings of slices, the other pole.
    auto add = [&](const Vec3& p) {
        vertices_.push_back(p);
        vertexBone_.push_back(bone);
    };
    add(centre + pole);
    for (int i = 1; i < stacks; ++i) {
        const float theta = kPi * i / stacks;
        for (int j = 0; j < slices; ++j) {
            const float phi = -kPi + 2 * kPi * j / slices;  // u = 0 at the back, 0.5 at the front
            add(centre + front * (std::sin(theta) * std::cos(phi)) + left * (std::sin(theta) * std::sin(phi)) +
                pole * std::cos(theta));
        }
    }
    add(centre - pole);
    const int last = VertexCount() - 1;
    // The modulo closes the ring: column slices is vertex 0 again. Its texture coordinate is still
    // u = 1 rather than 0, so the last slice does not run backwards across the whole patch.
    auto ring = [&](int i, int j) { return first + 1 + (i - 1) * slices + (j % slices); };
    for (int j = 0; j < slices; ++j) {
        // A pole is one vertex but takes a texture coordinate per slice, at the slice's middle um,
        // which keeps the fan's triangles upright in the patch.
        const float u0 = float(j) / slices, u1 = float(j + 1) / slices, um = (j + 0.5f) / slices;
        for (int i = 0; i < stacks; ++i) {
            const float v0 = float(i) / stacks, v1 = float(i + 1) / stacks;
            if (i == 0) {
                AddFace(centre, {first, ring(1, j), ring(1, j + 1)},
                        {AddTexCoord(patch, um, 0), AddTexCoord(patch, u0, v1), AddTexCoord(patch, u1, v1)});
            } else if (i == stacks - 1) {
                AddFace(centre, {ring(i, j), last, ring(i, j + 1)},
                        {AddTexCoord(patch, u0, v0), AddTexCoord(patch, um, 1), AddTexCoord(patch, u1, v0)});
            } else {
                const int s00 = AddTexCoord(patch, u0, v0), s10 = AddTexCoord(patch, u1, v0);
                const int s01 = AddTexCoord(patch, u0, v1), s11 = AddTexCoord(patch, u1, v1);
                AddFace(centre, {ring(i, j), ring(i + 1, j), ring(i + 1, j + 1)}, {s00, s01, s11});
                AddFace(centre, {ring(i, j), ring(i + 1, j + 1), ring(i, j + 1)}, {s00, s11, s10});
            }
        }
    }
}

void Rig::AddLimb(int bone, Vec3 a, Vec3 b, float radiusFront, float radiusSide, int slices, int stacks,
                  int patchWidth, int patchHeight, Paint paint)
{
    Vec3 front, left;
    FrameAcross(a - b, {1, 0, 0}, front, left);
    const Vec3 half = (a - b) * 0.5f;
    // Lengthens the half axis by 0.8 of the smaller radius. With a and b 10 apart and radii 2 and
    // 3, reach is 1 + 1.6 / 5 = 1.32, so the ellipsoid ends 1.6 past each point. The lower bound
    // avoids dividing by zero when the points coincide.
    const float reach = 1.0f + std::min(radiusFront, radiusSide) * 0.8f / std::max(Length(half), 1e-3f);
    AddEllipsoid(bone, (a + b) * 0.5f, front * radiusFront, left * radiusSide, half * reach, slices, stacks,
                 patchWidth, patchHeight, std::move(paint));
}

// Joins two rings by side quads and closes each with a fan around its centre. A zero radius at one
// end gives a cone: the triangles that collapse there are dropped by AddFace.
void Rig::AddTube(int bone, Vec3 a, Vec3 b, float frontA, float sideA, float frontB, float sideB, int slices,
                  int patchWidth, int patchHeight, Paint paint, Vec3 frontHint)
{
    const int patch = AllocatePatch(patchWidth, patchHeight, std::move(paint));
    Vec3 front, left;
    FrameAcross(a - b, frontHint, front, left);
    const Vec3 centre = (a + b) * 0.5f;
    auto add = [&](const Vec3& p) {
        vertices_.push_back(p);
        vertexBone_.push_back(bone);
        return VertexCount() - 1;
    };
    // Each ring starts with a point straight behind the axis, where the skin's
    // seam lies, then slices points at the middle of each slice's arc; so a box
    // (four slices) has its corners at 45 degrees and its front face centred on
    // u = 0.5.
    std::vector<int> ring[2];
    // Holds the u of each ring entry, shared by both ends. Four slices give 0, 0.125, 0.375,
    // 0.625, 0.875 and 1, so the back face is split in two at the seam.
    std::vector<float> ringU;
    for (int end = 0; end < 2; ++end) {
        const Vec3 base = end == 0 ? a : b;
        const float rf = end == 0 ? frontA : frontB, rs = end == 0 ? sideA : sideB;
        auto around = [&](float u) {
            const float phi = -kPi + 2 * kPi * u;
            return base + front * (rf * std::cos(phi)) + left * (rs * std::sin(phi));
        };
        // The seam point lies on the chord between its neighbours, on a box's back face.
        ring[end].push_back(add((around(0.5f / slices) + around(1 - 0.5f / slices)) * 0.5f));
        if (end == 0) ringU.push_back(0);
        for (int j = 1; j <= slices; ++j) {
            const float u = (j - 0.5f) / slices;
            ring[end].push_back(add(around(u)));
            if (end == 0) ringU.push_back(u);
        }
        // Repeating the seam vertex lets the face loop run without wrapping, while ringU ends in 1
        // to keep the two sides of the seam apart on the skin.
        ring[end].push_back(ring[end][0]);
    }
    ringU.push_back(1.0f);
    const int capA = add(a), capB = add(b);
    // In a patch 40 pixels high the caps take rows 0 to 6 and 34 to 40, leaving the sides 28.
    const float capShare = 0.15f;  // the caps take the patch's first and last rows
    for (size_t j = 0; j + 1 < ring[0].size(); ++j) {
        const float u0 = ringU[j], u1 = ringU[j + 1], um = (u0 + u1) * 0.5f;
        const int s00 = AddTexCoord(patch, u0, capShare), s10 = AddTexCoord(patch, u1, capShare);
        const int s01 = AddTexCoord(patch, u0, 1 - capShare), s11 = AddTexCoord(patch, u1, 1 - capShare);
        AddFace(centre, {capA, ring[0][j], ring[0][j + 1]}, {AddTexCoord(patch, um, 0), s00, s10});
        AddFace(centre, {ring[0][j], ring[1][j], ring[1][j + 1]}, {s00, s01, s11});
        AddFace(centre, {ring[0][j], ring[1][j + 1], ring[0][j + 1]}, {s00, s11, s10});
        AddFace(centre, {ring[1][j], capB, ring[1][j + 1]}, {s01, AddTexCoord(patch, um, 1), s11});
    }
}

// A tube of four slices has its corners at 45 degrees, where sine and cosine are 1 / sqrt(2).
// Scaling the radii by sqrt(2) puts them at the half sizes: 3 becomes 4.243, and 4.243 * 0.7071 is
// 3 again.
void Rig::AddBox(int bone, Vec3 centre, Vec3 half, int patchWidth, int patchHeight, Paint paint)
{
    const float r = std::sqrt(2.0f);
    AddTube(bone, centre + Vec3{0, 0, half.z}, centre - Vec3{0, 0, half.z}, half.x * r, half.y * r, half.x * r,
            half.y * r, 4, patchWidth, patchHeight, std::move(paint));
}

std::vector<Vec3> Rig::Pose(const std::vector<Euler>& angles, Vec3 shift) const
{
    std::vector<Affine> world(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        // Bones beyond the end of angles stay at rest relative to their parent.
        const Affine local = RotationAbout(bones_[i].pivot, i < angles.size() ? angles[i] : Euler{});
        // Pivots are all given in the rest pose, so the bone's own turn must act first and the
        // parent's finished transform then carries the result along.
        world[i] = bones_[i].parent < 0 ? local : world[bones_[i].parent].Then(local);
    }
    std::vector<Vec3> out(vertices_.size());
    for (size_t v = 0; v < vertices_.size(); ++v) out[v] = world[vertexBone_[v]].Apply(vertices_[v]) + shift;
    return out;
}

Image Rig::PaintSkin(Rgba background) const
{
    Image skin(skinSize_, skinSize_, background);
    for (const Patch& p : patches_) {
        for (int y = p.y - kPatchPadding; y < p.y + p.height + kPatchPadding; ++y) {
            for (int x = p.x - kPatchPadding; x < p.x + p.width + kPatchPadding; ++x) {
                if (x < 0 || y < 0 || x >= skinSize_ || y >= skinSize_) continue;
                // Samples at pixel centres: the first of 60 columns gets u = 0.5 / 60. In the
                // padding the clamp holds u and v at 0 or 1, which extends the edge colour
                // outwards.
                const float u = std::clamp((x + 0.5f - p.x) / p.width, 0.0f, 1.0f);
                const float v = std::clamp((y + 0.5f - p.y) / p.height, 0.0f, 1.0f);
                skin.At(x, y) = p.paint(u, v);
            }
        }
    }
    return skin;
}

}  // namespace assetgen
