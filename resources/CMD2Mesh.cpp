#include "resources/CMD2Mesh.h"

#include <GL/gl.h>

#include <unordered_map>

#include "core/CalculateNormal.h"

namespace {

// Corners go to GL in the order 0, 2, 1 of the file's triangle.
constexpr int kCornerOrder[3] = {0, 2, 1};
static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 arrays are passed to GL as packed floats");
static_assert(sizeof(MD2TexCoord) == 2 * sizeof(float), "texture coordinates are passed to GL as packed floats");

}  // namespace

void CMD2Mesh::Build(const std::vector<MD2Triangle>& triangles, const std::vector<MD2TexCoord>& st)
{
    Clear();
    // A shared corner takes the latest drawn vertex of its model vertex and
    // texture coordinate; the last corner always gets a new one.
    std::unordered_map<uint32_t, uint32_t> latest;
    const auto newVertex = [this, &st](uint16_t source, uint16_t stIndex) {
        drawnSource.push_back(source);
        drawnST.push_back(st[stIndex]);
        return static_cast<uint32_t>(drawnSource.size() - 1);
    };
    for (const MD2Triangle& triangle : triangles) {
        for (int k = 0; k < 3; ++k) {
            const uint16_t source = triangle.meshIndex[kCornerOrder[k]];
            const uint16_t stIndex = triangle.stIndex[kCornerOrder[k]];
            const uint32_t key = uint32_t(source) << 16 | stIndex;
            const auto found = latest.find(key);
            const bool own = k == 2 || found == latest.end();
            const uint32_t vertex = own ? newVertex(source, stIndex) : found->second;
            latest[key] = vertex;
            cornerIndex.push_back(vertex);
        }
    }
}

void CMD2Mesh::Place(const Vector3* from, const Vector3* to, float interpolation, Pose& pose, size_t firstFace) const
{
    pose.positions.resize(drawnSource.size());
    pose.normals.resize(drawnSource.size());
    const auto place = [&](uint32_t vertex) {
        const int index = drawnSource[vertex];
        pose.positions[vertex] = from[index] + (to[index] - from[index]) * interpolation;
    };
    if (firstFace == 0) {
        for (uint32_t vertex = 0; vertex < drawnSource.size(); ++vertex) place(vertex);
    } else {
        for (size_t k = 3 * firstFace; k < cornerIndex.size(); ++k) place(cornerIndex[k]);
    }
    // One normal per face (flat shading), on the face's own last corner.
    for (size_t face = firstFace; face < FaceCount(); ++face) {
        const uint32_t* corner = &cornerIndex[3 * face];
        CalculateNormal(&pose.positions[corner[0]].x, &pose.positions[corner[1]].x, &pose.positions[corner[2]].x,
                        &pose.normals[corner[2]].x);
    }
}

void CMD2Mesh::Draw(const Pose& pose, const Vector3* cullFrom, std::vector<uint32_t>& shown) const
{
    const std::vector<uint32_t>* corners = &cornerIndex;
    if (cullFrom) {
        constexpr float kEdgeOn = 1e-3f;  // the cosine under which GL decides
        const Vector3& eye = *cullFrom;
        shown.clear();
        for (size_t face = 0; face < FaceCount(); ++face) {
            const uint32_t* corner = &cornerIndex[3 * face];
            const Vector3& n = pose.normals[corner[2]];
            const Vector3 toEye = eye - pose.positions[corner[0]];
            const float facing = n.x * toEye.x + n.y * toEye.y + n.z * toEye.z;
            const float distanceSquared = toEye.x * toEye.x + toEye.y * toEye.y + toEye.z * toEye.z;
            if (facing < 0.0f && facing * facing > kEdgeOn * kEdgeOn * distanceSquared) continue;
            shown.insert(shown.end(), corner, corner + 3);
        }
        corners = &shown;
    }
    if (corners->empty()) return;
    // Under directional lights and a distant viewer, as the level has them,
    // all of a face's corners are lit alike from its one normal: the face's
    // colour is its last corner's whether shaded flat or smooth, and flat
    // shading lets its other corners be shared.
    GLint shadeModel = GL_SMOOTH;
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    glShadeModel(GL_FLAT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, pose.positions.data());
    glNormalPointer(GL_FLOAT, 0, pose.normals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, drawnST.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(corners->size()), GL_UNSIGNED_INT, corners->data());
    glPopClientAttrib();
    glShadeModel(static_cast<GLenum>(shadeModel));
}

void CMD2Mesh::LeaveLastCorner(const Pose& pose) const
{
    if (cornerIndex.empty()) return;
    // Drawing from arrays leaves the current normal and texture coordinate
    // undefined; later untextured or unlit draws must see the same as after
    // a draw vertex by vertex.
    glNormal3fv(&pose.normals[cornerIndex.back()].x);
    glTexCoord2fv(&drawnST[cornerIndex.back()].s);
}

void CMD2Mesh::Clear()
{
    cornerIndex = {};
    drawnSource = {};
    drawnST = {};
}
