#include "resources/C3DSModel.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/CFrustum.h"

namespace {

// A corner beyond the record's capacity names no vertex at all.
bool NamesVertices(const int32_t* corners)
{
    for (int k = 0; k < 3; ++k) {
        if (corners[k] < 0 || corners[k] >= kMaxMesh3DS) return false;
    }
    return true;
}

}  // namespace

C3DSModel::C3DSModel(Mesh3DS* mesh_) : mesh(mesh_)
{
    // The box of the drawn corners gives the centre; the farthest corner from
    // it the radius.
    Vector3 low(1e30f, 1e30f, 1e30f);
    Vector3 high(-1e30f, -1e30f, -1e30f);
    bool any = false;
    for (int i = 0; i < mesh->numPolygons; ++i) {
        if (!NamesVertices(mesh->polygons[i])) continue;
        for (int k = 0; k < 3; ++k) {
            const float* v = mesh->vertices[mesh->polygons[i][k]];
            low = Vector3(std::min(low.x, v[0]), std::min(low.y, v[1]), std::min(low.z, v[2]));
            high = Vector3(std::max(high.x, v[0]), std::max(high.y, v[1]), std::max(high.z, v[2]));
            any = true;
        }
    }
    if (!any) return;
    boundCentre = (low + high) * 0.5f;
    for (int i = 0; i < mesh->numPolygons; ++i) {
        if (!NamesVertices(mesh->polygons[i])) continue;
        for (int k = 0; k < 3; ++k) {
            const int32_t index = mesh->polygons[i][k];
            const float* v = mesh->vertices[index];
            const Vector3 d = Vector3(v[0], v[1], v[2]) - boundCentre;
            boundRadius = std::max(boundRadius, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
            corners.push_back(static_cast<uint32_t>(index));
        }
    }
}

void C3DSModel::Draw(CCamera*)
{
    glTranslatef(position.x, position.y, position.z);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);  // the file's z-up axes stood upright
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mesh->textureId);
    if (!corners.empty() && !CFrustum::OutOfViewOrHidden(boundCentre, boundRadius)) {
        // The record's own vertices and coordinates as arrays, its named
        // triangles in one call: the renderer transforms each vertex once,
        // and no per-vertex calls are made.
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, mesh->vertices);
        glTexCoordPointer(2, GL_FLOAT, 0, mesh->mapCoords);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(corners.size()), GL_UNSIGNED_INT, corners.data());
        glPopClientAttrib();
    }
    glDisable(GL_TEXTURE_2D);
}
