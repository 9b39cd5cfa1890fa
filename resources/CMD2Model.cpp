#include "resources/CMD2Model.h"

#include <GL/gl.h>

#include <utility>

#include "core/CFrustum.h"

namespace {

bool coarseFar = true;

}  // namespace

CMD2Model::CMD2Model() : shape(CMD2Shape::Empty()) {}

CMD2Model::~CMD2Model() { Unload(); }

int CMD2Model::LoadModel(const char* modelFile, const char* skinFile)
{
    std::shared_ptr<const CMD2Shape> loaded = CMD2Shape::Load(modelFile, skinFile);
    if (!loaded) return 0;
    Unload();
    shape = std::move(loaded);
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
    // nothing, but its last face is still placed: the current normal and
    // texture coordinate it leaves are its last corner's, as after a draw,
    // for later draws that give none. A model drawn coarse leaves the same.
    const bool seen = !CFrustum::OutOfViewOrHidden(decoded.boundCentre, decoded.boundRadius);
    const bool coarse =
        seen && coarseFar && CFrustum::ScreenRadius(decoded.boundCentre, decoded.boundRadius) < kCoarseRadius;
    const CMD2Mesh& full = decoded.fullMesh;
    const CMD2Mesh& drawn = coarse ? decoded.coarseMesh : full;
    CMD2Mesh::Pose& pose = coarse ? coarsePose : fullPose;
    if (seen) drawn.Place(from, to, interpolation, pose);
    if (!seen || coarse) full.Place(from, to, interpolation, fullPose, full.FaceCount() > 0 ? full.FaceCount() - 1 : 0);

    glBindTexture(GL_TEXTURE_2D, decoded.skin->texID);
    glEnable(GL_TEXTURE_2D);
    if (seen) {
        Vector3 eye;
        drawn.Draw(pose, CFrustum::BackFacesCulledFrom(eye) ? &eye : nullptr, shownCorners);
    }
    full.LeaveLastCorner(fullPose);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);

    interpolation += step;
    return 0;
}

void CMD2Model::SetAnimation(int state) { animation = state; }

void CMD2Model::Unload()
{
    shape = CMD2Shape::Empty();
    fullPose = {};
    coarsePose = {};
    shownCorners = {};
}

bool CMD2Model::SetCoarseFar(bool on)
{
    const bool previous = coarseFar;
    coarseFar = on;
    return previous;
}
