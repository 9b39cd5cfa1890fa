#include "scenery/CTerrainMesh.h"

#include <algorithm>
#include <utility>

#include "resources/Extensions.h"
#include "core/CFrustum.h"

namespace {

constexpr int kChunkQuads = 16;  // quads along each side of a chunk

// Chunks in view from which the nearest is handed to the renderer on its own.
// Submitting the chunks costs the main thread about 0.02 ms each, and a
// software renderer's threads fill only what they have been handed, so with
// this many the wait before they start outweighs the cost of a second pass
// over the picture's tiles (about 0.3 ms of two threads); with fewer it does not.
constexpr size_t kChunksForEarlyFlush = 16;

bool coarseFarField = true;

// Appends the coarse quad of grid points (i, j) to (i + 2, j + 2) of a chunk
// as triangles of vertex indices (index(i, j) gives one); the flags say which
// of its sides lie on the chunk's border, the rows of i and the columns of j.
// Its corners a (i, j), b (i, j + 2), c (i + 2, j + 2), d (i + 2, j) split
// along b-d as the full quads split; a side on the chunk's border keeps the
// grid point halfway along it, which the full neighbour beside it has, so
// that no crack opens between the two. Each half is a fan from such a point
// where it has one: from a corner, the fan's first triangle would stand
// upright on that side.
template <class Index>
void AppendCoarseQuad(std::vector<GLushort>& indices, Index index, int i, int j, bool firstRow, bool lastRow,
                      bool firstColumn, bool lastColumn)
{
    struct Point {
        GLushort vertex;
        bool halfway;
    };
    const Point a{index(i, j), false}, b{index(i, j + 2), false}, c{index(i + 2, j + 2), false},
        d{index(i + 2, j), false};
    const Point ab{index(i, j + 1), true}, bc{index(i + 1, j + 2), true}, cd{index(i + 2, j + 1), true},
        da{index(i + 1, j), true};
    std::vector<Point> first{a}, second{b};
    if (firstRow) first.push_back(ab);
    first.push_back(b);
    first.push_back(d);
    if (firstColumn) first.push_back(da);
    if (lastColumn) second.push_back(bc);
    second.push_back(c);
    if (lastRow) second.push_back(cd);
    second.push_back(d);
    for (std::vector<Point>* ring : {&first, &second}) {
        const auto start = std::find_if(ring->begin(), ring->end(), [](const Point& p) { return p.halfway; });
        if (start != ring->end()) std::rotate(ring->begin(), start, ring->end());
        for (size_t k = 1; k + 1 < ring->size(); ++k) {
            indices.insert(indices.end(), {(*ring)[0].vertex, (*ring)[k].vertex, (*ring)[k + 1].vertex});
        }
    }
}

}  // namespace

void CTerrainMesh::Compile(HeightSampler sample, int mapSize, int cell, GLuint firstList)
{
    const int quads = mapSize / cell;
    chunks.clear();
    GLuint list = firstList + 1;
    for (int i0 = 0; i0 < quads; i0 += kChunkQuads) {
        for (int j0 = 0; j0 < quads; j0 += kChunkQuads) {
            chunks.push_back(MakeRange(sample, mapSize, cell, list, list + 1, i0, std::min(quads, i0 + kChunkQuads),
                                       j0, std::min(quads, j0 + kChunkQuads)));
            list += 2;
        }
    }
}

CTerrainMesh::Range CTerrainMesh::MakeRange(HeightSampler sample, int mapSize, int cell, GLuint list,
                                            GLuint coarseList, int i0, int i1, int j0, int j1)
{
    // Grid point i runs along x, j along z, edges included.
    Range range{list, coarseList, {float(i0 * cell), 1e9f, float(j0 * cell)},
                {float(i1 * cell), -1e9f, float(j1 * cell)}};
    const int columns = j1 - j0 + 1;
    const float span = float(mapSize);
    // The colour map spans the terrain once; the detail texture's coordinates
    // run on from quad to quad (one unit per quad), which under its repeat
    // wrap samples what starting each quad at 0 would.
    std::vector<GLfloat>& positions = range.positions;
    std::vector<GLfloat>& colourCoords = range.colourCoords;
    std::vector<GLfloat>& detailCoords = range.detailCoords;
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
    std::vector<GLushort>& indices = range.indices;
    for (int i = 0; i < i1 - i0; ++i) {
        for (int j = 0; j < j1 - j0; ++j) {
            const GLushort v1 = GLushort(i * columns + j), v2 = GLushort(v1 + 1);
            const GLushort v3 = GLushort(v2 + columns), v4 = GLushort(v1 + columns);
            indices.insert(indices.end(), {v1, v2, v4, v2, v3, v4});
        }
    }

    // The coarse quads, where the chunk's sides have an even count of quads;
    // an odd one (a map of another size) keeps its full list for the far field.
    std::vector<GLushort>& coarse = range.coarse;
    const int rows = i1 - i0, cols = j1 - j0;
    if (rows % 2 == 0 && cols % 2 == 0) {
        const auto index = [columns](int i, int j) { return GLushort(i * columns + j); };
        for (int i = 0; i < rows; i += 2) {
            for (int j = 0; j < cols; j += 2) {
                AppendCoarseQuad(coarse, index, i, j, i == 0, i + 2 == rows, j == 0, j + 2 == cols);
            }
        }
    } else {
        coarse = indices;
    }

    return range;
}

GLuint CTerrainMesh::CompiledList(Range& chunk, bool coarse)
{
    bool& compiled = coarse ? chunk.coarseCompiled : chunk.listCompiled;
    const GLuint list = coarse ? chunk.coarseList : chunk.list;
    if (!compiled) {
        // Client state is set at once, not compiled: it is put back after.
        const std::vector<GLushort>& triangles = coarse ? chunk.coarse : chunk.indices;
        glNewList(list, GL_COMPILE);
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, chunk.positions.data());
        glext::glClientActiveTexture(GL_TEXTURE0);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, chunk.colourCoords.data());
        glext::glClientActiveTexture(GL_TEXTURE1);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, chunk.detailCoords.data());
        glDrawElements(GL_TRIANGLES, GLsizei(triangles.size()), GL_UNSIGNED_SHORT, triangles.data());
        glPopClientAttrib();
        glEndList();
        compiled = true;
    }
    if (chunk.listCompiled && chunk.coarseCompiled) {
        chunk.positions = {};
        chunk.colourCoords = {};
        chunk.detailCoords = {};
        chunk.indices = {};
        chunk.coarse = {};
    }
    return list;
}

bool CTerrainMesh::SetCoarseFarField(bool on)
{
    const bool before = coarseFarField;
    coarseFarField = on;
    return before;
}

int CTerrainMesh::DrawVisible()
{
    const CFrustum frustum = CFrustum::FromCurrentMatrices();
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    // The eye in the mesh's coordinates: the modelview is a rotation and a
    // translation, so its inverse turns the origin back by the transposed rotation.
    float viewer[3];
    for (int k = 0; k < 3; ++k) {
        viewer[k] = 0.0f;
        for (int row = 0; row < 3; ++row) viewer[k] -= modelview[k * 4 + row] * modelview[12 + row];
    }
    constexpr float kCoarseSquared = kCoarseDistance * kCoarseDistance;
    // Nearest first, so that the depth test turns away the fragments of
    // terrain that nearer slopes have covered before they are shaded.
    struct Seen {
        float distanceSquared;
        size_t chunk;
        bool coarse;
        bool operator<(const Seen& other) const
        {
            return distanceSquared < other.distanceSquared ||
                   (distanceSquared == other.distanceSquared && chunk < other.chunk);
        }
    };
    std::vector<Seen> visible;
    for (size_t index = 0; index < chunks.size(); ++index) {
        const Range& chunk = chunks[index];
        if (frustum.Excludes(chunk.low, chunk.high)) continue;
        float eye[3];
        for (int row = 0; row < 3; ++row) {
            eye[row] = modelview[12 + row];
            for (int k = 0; k < 3; ++k) eye[row] += modelview[k * 4 + row] * (chunk.low[k] + chunk.high[k]) * 0.5f;
        }
        // How near the chunk's box comes to the eye.
        float nearest = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float gap = std::max({chunk.low[k] - viewer[k], viewer[k] - chunk.high[k], 0.0f});
            nearest += gap * gap;
        }
        const bool coarse = coarseFarField && nearest > kCoarseSquared;
        visible.push_back({eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2], index, coarse});
    }
    std::sort(visible.begin(), visible.end());
    for (size_t i = 0; i < visible.size(); ++i) {
        glCallList(CompiledList(chunks[visible[i].chunk], visible[i].coarse));
        // The nearest chunk covers the lower part of the picture: its pixels
        // are filled while the far ones are submitted.
        if (i == 0 && visible.size() >= kChunksForEarlyFlush) glFlush();
    }
    return int(visible.size());
}
