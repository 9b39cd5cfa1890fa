#include "resources/CMD2Model.h"

#include <GL/gl.h>

#include <utility>

#include "core/CFrustum.h"
#include "core/CalculateNormal.h"

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 arrays are passed to GL as packed floats");
static_assert(sizeof(CMD2Shape::TexCoord) == 2 * sizeof(float), "texture coordinates are passed to GL as packed floats");

CMD2Model::CMD2Model() : shape(CMD2Shape::Empty()) {}

CMD2Model::~CMD2Model() { Unload(); }

int CMD2Model::LoadModel(const char* modelFile, const char* skinFile)
{
    std::shared_ptr<const CMD2Shape> loaded = CMD2Shape::Load(modelFile, skinFile);
    if (!loaded) return 0;
    Unload();
    shape = std::move(loaded);
    drawnPositions.resize(shape->drawnSource.size());
    drawnNormals.resize(shape->drawnSource.size());
    currentFrame = 0;
    nextFrame = 1;
    interpolation = 0.0f;
    return 1;
}

int CMD2Model::Render(int start, int end, float step)
{
    const CMD2Shape& decoded = *shape;
    if (start > currentFrame) currentFrame = start;
    if (start < 0 || end < 0 || start >= decoded.numFrames || end >= decoded.numFrames) return -1;
    // At most one frame per call, however large the step: the current frame
    // runs over start ... end - 1, and end - 1 blends back into start.
    if (interpolation >= 1.0f) {
        interpolation = 0.0f;
        ++currentFrame;
        if (currentFrame >= end) currentFrame = start;
        nextFrame = currentFrame + 1;
        if (nextFrame >= end) nextFrame = start;
    }
    // Only a model of one frame can still point past its last frame here
    // (the first frame's successor is 1); it blends into itself.
    const int toFrame = nextFrame < decoded.numFrames ? nextFrame : currentFrame;
    const Vector3* from = decoded.vertexList.data() + static_cast<size_t>(currentFrame) * decoded.numVertices;
    const Vector3* to = decoded.vertexList.data() + static_cast<size_t>(toFrame) * decoded.numVertices;

    // A model wholly outside the view, or hidden behind the ground, hands GL
    // nothing, but its last face is still interpolated: the current normal
    // and texture coordinate it leaves are its last corner's, as after a
    // draw, for later draws that give none.
    const bool seen = !CFrustum::OutOfViewOrHidden(decoded.boundCentre, decoded.boundRadius);
    const size_t firstFace = seen || decoded.triIndex.empty() ? 0 : decoded.triIndex.size() - 1;
    const auto place = [&](uint32_t vertex) {
        const int index = decoded.drawnSource[vertex];
        drawnPositions[vertex] = from[index] + (to[index] - from[index]) * interpolation;
    };
    if (seen) {
        for (uint32_t vertex = 0; vertex < decoded.drawnSource.size(); ++vertex) place(vertex);
    } else {
        for (size_t k = 3 * firstFace; k < decoded.cornerIndex.size(); ++k) place(decoded.cornerIndex[k]);
    }
    // One normal per face (flat shading), on the face's own last corner.
    for (size_t face = firstFace; face < decoded.triIndex.size(); ++face) {
        const uint32_t* corner = &decoded.cornerIndex[3 * face];
        CalculateNormal(&drawnPositions[corner[0]].x, &drawnPositions[corner[1]].x, &drawnPositions[corner[2]].x,
                        &drawnNormals[corner[2]].x);
    }

    // Faces plainly turned away from the eye, which GL would cull after
    // transforming their corners, are left out before; those nearly edge-on
    // are left to GL.
    const std::vector<uint32_t>* corners = &decoded.cornerIndex;
    Vector3 eye;
    if (seen && CFrustum::BackFacesCulledFrom(eye)) {
        constexpr float kEdgeOn = 1e-3f;  // the cosine under which GL decides
        shownCorners.clear();
        for (size_t face = 0; face < decoded.triIndex.size(); ++face) {
            const uint32_t* corner = &decoded.cornerIndex[3 * face];
            const Vector3& n = drawnNormals[corner[2]];
            const Vector3 toEye = eye - drawnPositions[corner[0]];
            const float facing = n.x * toEye.x + n.y * toEye.y + n.z * toEye.z;
            const float distanceSquared = toEye.x * toEye.x + toEye.y * toEye.y + toEye.z * toEye.z;
            if (facing < 0.0f && facing * facing > kEdgeOn * kEdgeOn * distanceSquared) continue;
            shownCorners.insert(shownCorners.end(), corner, corner + 3);
        }
        corners = &shownCorners;
    }

    glBindTexture(GL_TEXTURE_2D, decoded.skin->texID);
    glEnable(GL_TEXTURE_2D);
    if (!corners->empty() && seen) {
        // Under directional lights and a distant viewer, as the level has
        // them, all of a face's corners are lit alike from its one normal:
        // the face's colour is its last corner's whether shaded flat or
        // smooth, and flat shading lets its other corners be shared.
        GLint shadeModel = GL_SMOOTH;
        glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
        glShadeModel(GL_FLAT);
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, drawnPositions.data());
        glNormalPointer(GL_FLOAT, 0, drawnNormals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, decoded.drawnST.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(corners->size()), GL_UNSIGNED_INT, corners->data());
        glPopClientAttrib();
        glShadeModel(static_cast<GLenum>(shadeModel));
    }
    if (!decoded.cornerIndex.empty()) {
        // Drawing from arrays leaves the current normal and texture coordinate
        // undefined; set them to the last corner's, as a vertex-by-vertex draw
        // would leave them, so later untextured or unlit draws see the same.
        glNormal3fv(&drawnNormals[decoded.cornerIndex.back()].x);
        glTexCoord2fv(&decoded.drawnST[decoded.cornerIndex.back()].s);
    }
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);

    interpolation += step;
    return 0;
}

void CMD2Model::SetAnimation(int state) { animation = state; }

void CMD2Model::Unload()
{
    shape = CMD2Shape::Empty();
    drawnPositions = {};
    drawnNormals = {};
    shownCorners = {};
}
