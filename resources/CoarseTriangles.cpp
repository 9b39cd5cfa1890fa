#include "resources/CoarseTriangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <queue>
#include <tuple>
#include <unordered_map>

namespace {

// Frames spread over the animation that judge the collapses: how far each
// moves the surface and the turn of the faces. Every frame would choose
// hardly otherwise and cost many times the load.
constexpr int kJudgingFrames = 8;
// A triangle names its corners in 16 bits.
constexpr int kAddressable = 1 << 16;

// The sum of the squared distances of a point to planes, each weighted by
// the area of the face it holds: x^T Q x over (x, y, z, 1), Q symmetric, its
// upper triangle row by row.
struct Quadric {
    double q[10] = {};

    void AddPlane(double a, double b, double c, double d, double weight)
    {
        const double plane[4] = {a, b, c, d};
        int k = 0;
        for (int row = 0; row < 4; ++row) {
            for (int column = row; column < 4; ++column) q[k++] += weight * plane[row] * plane[column];
        }
    }
    Quadric& operator+=(const Quadric& other)
    {
        for (int k = 0; k < 10; ++k) q[k] += other.q[k];
        return *this;
    }
    double At(const Vector3& p) const
    {
        const double x[4] = {p.x, p.y, p.z, 1.0};
        double sum = 0.0;
        int k = 0;
        for (int row = 0; row < 4; ++row) {
            for (int column = row; column < 4; ++column) sum += (row == column ? 1.0 : 2.0) * q[k++] * x[row] * x[column];
        }
        return sum;
    }
};

using Triangle = MD2Triangle;

uint32_t EdgeKey(uint16_t a, uint16_t b) { return a < b ? uint32_t(a) << 16 | b : uint32_t(b) << 16 | a; }

Vector3 FaceCross(const Vector3& a, const Vector3& b, const Vector3& c)
{
    const Vector3 u = b - a;
    const Vector3 v = c - a;
    return Vector3(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
}

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

bool Holds(const Triangle& face, uint16_t vertex)
{
    return face.meshIndex[0] == vertex || face.meshIndex[1] == vertex || face.meshIndex[2] == vertex;
}

class Collapser {
public:
    Collapser(const std::vector<Triangle>& triangles, const std::vector<Vector3>& frames_, int numFrames,
              int numVertices)
        : faces(triangles), alive(triangles.size(), true), live(triangles.size()), frames(frames_),
          stride(numVertices), vertices(std::min(numVertices, kAddressable)), facesOf(vertices), fixed(vertices, false),
          removed(vertices, false), version(vertices, 0)
    {
        const int every = std::max(1, numFrames / kJudgingFrames);
        for (int f = 0; f < numFrames; f += every) judging.push_back(f);
        // Each vertex starts with the planes of its faces in every judging frame.
        quadrics.resize(judging.size() * vertices);
        for (size_t j = 0; j < judging.size(); ++j) {
            for (const Triangle& face : faces) {
                const Vector3& a = At(judging[j], face.meshIndex[0]);
                const Vector3 cross = FaceCross(a, At(judging[j], face.meshIndex[1]), At(judging[j], face.meshIndex[2]));
                const double length = std::sqrt(double(Dot(cross, cross)));
                if (!(length > 0.0)) continue;
                const double nx = cross.x / length, ny = cross.y / length, nz = cross.z / length;
                const double d = -(nx * a.x + ny * a.y + nz * a.z);
                for (uint16_t corner : face.meshIndex) {
                    quadrics[j * vertices + corner].AddPlane(nx, ny, nz, d, length / 2.0);
                }
            }
        }
        // A vertex on a seam of the skin or on an open rim stays.
        std::vector<int> chart(vertices, -1);
        std::unordered_map<uint32_t, int> edgeFaces;
        for (uint32_t i = 0; i < faces.size(); ++i) {
            const Triangle& face = faces[i];
            for (int k = 0; k < 3; ++k) {
                const uint16_t vertex = face.meshIndex[k];
                facesOf[vertex].push_back(i);
                if (chart[vertex] >= 0 && chart[vertex] != face.stIndex[k]) fixed[vertex] = true;
                chart[vertex] = face.stIndex[k];
                ++edgeFaces[EdgeKey(vertex, face.meshIndex[(k + 1) % 3])];
            }
        }
        for (const auto& [key, count] : edgeFaces) {
            if (count != 2) fixed[key >> 16] = fixed[key & 0xffff] = true;
        }
    }

    std::vector<Triangle> Reduce(size_t target)
    {
        // The collapse that moves the surface least over the judging frames,
        // of those that keep the mesh sound, goes first. A collapse hands
        // the planes of the vertex that goes to the one it goes into, which
        // makes every offer of that vertex's edges stale: it offers them
        // afresh.
        for (int vertex = 0; vertex < vertices; ++vertex) Offer(static_cast<uint16_t>(vertex), false);
        while (live > target && !queue.empty()) {
            const Offered offered = queue.top();
            queue.pop();
            const auto [cost, from, into, fromVersion, intoVersion] = offered;
            (void)cost;
            if (version[from] != fromVersion || version[into] != intoVersion || !Collapse(from, into)) continue;
            for (size_t j = 0; j < judging.size(); ++j) quadrics[j * vertices + into] += quadrics[j * vertices + from];
            ++version[into];
            Offer(into);
        }
        std::vector<Triangle> kept;
        for (size_t i = 0; i < faces.size(); ++i) {
            if (alive[i]) kept.push_back(faces[i]);
        }
        return kept;
    }

private:
    // A collapse's cost, the vertex that goes, the one it goes into, and
    // the versions of their planes it was costed with.
    using Offered = std::tuple<double, uint16_t, uint16_t, int, int>;

    const Vector3& At(int frame, uint16_t vertex) const { return frames[size_t(frame) * stride + vertex]; }

    // The planes of both ends, summed over the judging frames at the place
    // of the vertex kept.
    double Cost(uint16_t from, uint16_t into) const
    {
        double cost = 0.0;
        for (size_t j = 0; j < judging.size(); ++j) {
            Quadric both = quadrics[j * vertices + from];
            both += quadrics[j * vertices + into];
            cost += both.At(At(judging[j], into));
        }
        return cost;
    }

    // The vertex's edges where it may go; inwards, also each neighbour's
    // edge into it where the neighbour may go, whose cost changes with the
    // vertex's planes. At the start each edge is offered from both ends.
    void Offer(uint16_t vertex, bool inwards = true)
    {
        if (removed[vertex]) return;
        for (uint16_t other : Neighbours(vertex)) {
            if (!fixed[vertex]) queue.emplace(Cost(vertex, other), vertex, other, version[vertex], version[other]);
            if (inwards && !fixed[other]) queue.emplace(Cost(other, vertex), other, vertex, version[other], version[vertex]);
        }
    }

    std::vector<uint16_t> Neighbours(uint16_t vertex) const
    {
        std::vector<uint16_t> around;
        for (uint32_t i : facesOf[vertex]) {
            if (!alive[i]) continue;
            for (uint16_t corner : faces[i].meshIndex) {
                if (corner != vertex) around.push_back(corner);
            }
        }
        std::sort(around.begin(), around.end());
        around.erase(std::unique(around.begin(), around.end()), around.end());
        return around;
    }

    // Moves from onto into where they still share an edge and the mesh
    // stays sound; returns whether it did.
    bool Collapse(uint16_t from, uint16_t into)
    {
        if (removed[from] || removed[into]) return false;
        // The edge's faces go; their third corners must be the only
        // neighbours the two ends share, or the surface would pinch.
        std::vector<uint32_t> edgeFaces, movedFaces;
        std::vector<uint16_t> thirds;
        int intoChart = -1;
        for (uint32_t i : facesOf[from]) {
            if (!alive[i]) continue;
            const Triangle& face = faces[i];
            if (!Holds(face, into)) {
                movedFaces.push_back(i);
                continue;
            }
            edgeFaces.push_back(i);
            for (int k = 0; k < 3; ++k) {
                if (face.meshIndex[k] == into) intoChart = face.stIndex[k];
                if (face.meshIndex[k] != into && face.meshIndex[k] != from) thirds.push_back(face.meshIndex[k]);
            }
        }
        const std::vector<uint16_t> around = Neighbours(from);
        // A vertex of three neighbours closes a tetrahedron's corner: its one
        // remaining face would lie on a face already there.
        if (edgeFaces.size() != 2 || around.size() <= 3) return false;
        const std::vector<uint16_t> aroundInto = Neighbours(into);
        std::vector<uint16_t> shared;
        std::set_intersection(around.begin(), around.end(), aroundInto.begin(), aroundInto.end(),
                              std::back_inserter(shared));
        std::sort(thirds.begin(), thirds.end());
        if (shared != thirds) return false;
        // No face that moves may turn over or vanish in any judging frame.
        for (uint32_t i : movedFaces) {
            Triangle moved = faces[i];
            for (uint16_t& corner : moved.meshIndex) {
                if (corner == from) corner = into;
            }
            for (int f : judging) {
                const Triangle& face = faces[i];
                const Vector3 before = FaceCross(At(f, face.meshIndex[0]), At(f, face.meshIndex[1]), At(f, face.meshIndex[2]));
                const Vector3 after = FaceCross(At(f, moved.meshIndex[0]), At(f, moved.meshIndex[1]), At(f, moved.meshIndex[2]));
                if (!(Dot(before, after) > 0.0f)) return false;
            }
        }

        for (uint32_t i : edgeFaces) alive[i] = false;
        live -= edgeFaces.size();
        for (uint32_t i : movedFaces) {
            Triangle& face = faces[i];
            for (int k = 0; k < 3; ++k) {
                if (face.meshIndex[k] != from) continue;
                face.meshIndex[k] = into;
                face.stIndex[k] = static_cast<uint16_t>(intoChart);
            }
            facesOf[into].push_back(i);
        }
        removed[from] = true;
        return true;
    }

    std::vector<Triangle> faces;
    std::vector<bool> alive;
    size_t live;
    const std::vector<Vector3>& frames;
    int stride;    // vertices per frame
    int vertices;  // those the triangles can name
    std::vector<int> judging;
    std::vector<std::vector<uint32_t>> facesOf;  // may still list faces that have gone
    std::vector<bool> fixed;
    std::vector<bool> removed;
    std::vector<int> version;  // of each vertex's planes
    std::vector<Quadric> quadrics;  // judging frames x vertices
    std::priority_queue<Offered, std::vector<Offered>, std::greater<Offered>> queue;
};

}  // namespace

std::vector<MD2Triangle> CoarseTriangles(const std::vector<MD2Triangle>& triangles,
                                                 const std::vector<Vector3>& frames, int numFrames,
                                                 int numVertices, size_t targetTriangles)
{
    if (numFrames <= 0 || numVertices <= 0 || frames.size() < size_t(numFrames) * numVertices) return triangles;
    return Collapser(triangles, frames, numFrames, numVertices).Reduce(targetTriangles);
}
