#include "scenery/CTerrainMesh.h"

#include <algorithm>
#include <utility>

#include "resources/Extensions.h"
#include "core/CFrustum.h"

namespace {

constexpr int kChunkQuads = 16;  // quads along each side of a chunk

}  // namespace

void CTerrainMesh::Compile(HeightSampler sample, int mapSize, int cell, GLuint firstList)
{
    const int quads = mapSize / cell;
    chunks.clear();
    GLuint list = firstList + 1;
    for (int i0 = 0; i0 < quads; i0 += kChunkQuads) {
        for (int j0 = 0; j0 < quads; j0 += kChunkQuads) {
            chunks.push_back(CompileRange(sample, mapSize, cell, list++, i0, std::min(quads, i0 + kChunkQuads), j0,
                                          std::min(quads, j0 + kChunkQuads)));
        }
    }
}

CTerrainMesh::Range CTerrainMesh::CompileRange(HeightSampler sample, int mapSize, int cell, GLuint list, int i0,
                                               int i1, int j0, int j1)
{
    // Grid point i runs along x, j along z, edges included.
    Range range{list, {float(i0 * cell), 1e9f, float(j0 * cell)}, {float(i1 * cell), -1e9f, float(j1 * cell)}};
    const int columns = j1 - j0 + 1;
    const float span = float(mapSize);
    // The colour map spans the terrain once; the detail texture's coordinates
    // run on from quad to quad (one unit per quad), which under its repeat
    // wrap samples what starting each quad at 0 would.
    std::vector<GLfloat> positions, colourCoords, detailCoords;
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            const int x = i * cell, z = j * cell;
            const float height = float(sample(x, z));
            range.low[1] = std::min(range.low[1], height);
            range.high[1] = std::max(range.high[1], height);
            positions.insert(positions.end(), {float(x), height, float(z)});
            colourCoords.insert(colourCoords.end(), {x / span, z / span});
            detailCoords.insert(detailCoords.end(), {float(j), float(i)});
        }
    }
    // Each quad (x, z), (x, z + 1), (x + 1, z + 1), (x + 1, z) in the two
    // triangles the quad drawing splits it into.
    std::vector<GLushort> indices;
    for (int i = 0; i < i1 - i0; ++i) {
        for (int j = 0; j < j1 - j0; ++j) {
            const GLushort v1 = GLushort(i * columns + j), v2 = GLushort(v1 + 1);
            const GLushort v3 = GLushort(v2 + columns), v4 = GLushort(v1 + columns);
            indices.insert(indices.end(), {v1, v2, v4, v2, v3, v4});
        }
    }

    glNewList(list, GL_COMPILE);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    glext::glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, colourCoords.data());
    glext::glClientActiveTexture(GL_TEXTURE1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, detailCoords.data());
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    glPopClientAttrib();
    glEndList();
    return range;
}

int CTerrainMesh::DrawVisible() const
{
    const CFrustum frustum = CFrustum::FromCurrentMatrices();
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    // Nearest first, so that the depth test turns away the fragments of
    // terrain that nearer slopes have covered before they are shaded.
    std::vector<std::pair<float, GLuint>> visible;
    for (const Range& chunk : chunks) {
        if (frustum.Excludes(chunk.low, chunk.high)) continue;
        float eye[3];
        for (int row = 0; row < 3; ++row) {
            eye[row] = modelview[12 + row];
            for (int k = 0; k < 3; ++k) eye[row] += modelview[k * 4 + row] * (chunk.low[k] + chunk.high[k]) * 0.5f;
        }
        visible.emplace_back(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2], chunk.list);
    }
    std::sort(visible.begin(), visible.end());
    for (const auto& chunk : visible) glCallList(chunk.second);
    return int(visible.size());
}
