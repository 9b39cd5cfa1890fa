#include "resources/CMD2Model.h"

#include <GL/gl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/CFrustum.h"
#include "platform/LoadFailure.h"
#include "resources/CoarseTriangles.h"

namespace {

// The header as the file stores it (little-endian int32 fields).
struct MD2Header {
    int32_t magic;  // not checked
    int32_t version;  // not checked
    int32_t skinWidth;  // not used: the skin image's own size counts
    int32_t skinHeight;
    int32_t frameSize;
    int32_t numSkins;
    int32_t numVertices;
    int32_t numST;
    int32_t numTriangles;
    int32_t numGLCommands;
    int32_t numFrames;
    int32_t offsetSkins;
    int32_t offsetST;
    int32_t offsetTriangles;
    int32_t offsetFrames;
    int32_t offsetGLCommands;
    int32_t offsetEnd;
};
static_assert(sizeof(MD2Header) == 68, "the MD2 header is 68 bytes");

// A frame record starts with scale, translate and a 16-character name; one
// 4-byte vertex (x, y, z, normal index) per model vertex follows.
constexpr int64_t kFrameHeaderBytes = 40;
constexpr int64_t kFrameVertexBytes = 4;
constexpr int64_t kSTBytes = 4;  // s, t as int16
constexpr int64_t kTriangleBytes = 12;  // six uint16
// Models of the game are well below a megabyte; a larger file is no model.
constexpr long kMaxFileBytes = 64L * 1024 * 1024;
// The coarse mesh's share of the model's triangles.
constexpr size_t kCoarseShare = 4;  // one in
bool coarseFar = true;

constexpr const char* kNotAModel = platform::load_problem::kUnknownModel;

// Every list must lie inside the bytes read, and every triangle must name
// existing vertices and texture coordinates. Returns what is wrong, or
// nullptr when the file holds a model.
const char* FileProblem(const MD2Header& h, int64_t length, const unsigned char* file)
{
    if (h.numVertices < 0 || h.numST < 0 || h.numTriangles < 0 || h.numFrames < 0 || h.offsetST < 0 ||
        h.offsetTriangles < 0 || h.offsetFrames < 0) {
        return kNotAModel;
    }
    const auto inside = [length](int64_t offset, int64_t bytes) {
        return offset >= 0 && bytes >= 0 && offset + bytes <= length;
    };
    const int64_t frameBytes = kFrameHeaderBytes + kFrameVertexBytes * h.numVertices;
    if (h.numFrames > 0 && h.frameSize < frameBytes) return kNotAModel;
    if (h.numFrames > 0 && !inside(h.offsetFrames, static_cast<int64_t>(h.frameSize) * (h.numFrames - 1) + frameBytes)) {
        return platform::load_problem::kTruncated;
    }
    if (!inside(h.offsetST, kSTBytes * h.numST) || !inside(h.offsetTriangles, kTriangleBytes * h.numTriangles)) {
        return platform::load_problem::kTruncated;
    }
    for (int32_t i = 0; i < h.numTriangles; ++i) {
        CMD2Model::Triangle triangle;
        std::memcpy(&triangle, file + h.offsetTriangles + kTriangleBytes * i, sizeof triangle);
        for (int corner = 0; corner < 3; ++corner) {
            if (triangle.meshIndex[corner] >= h.numVertices || triangle.stIndex[corner] >= h.numST) {
                return kNotAModel;
            }
        }
    }
    return nullptr;
}

float ReadFloat(const unsigned char* p)
{
    float value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

}  // namespace

CMD2Model::CMD2Model() : modelTex(std::make_unique<CTexture>()) {}

CMD2Model::~CMD2Model() { Unload(); }

int CMD2Model::LoadModel(const char* modelFile, const char* skinFile)
{
    std::FILE* file = std::fopen(modelFile, "rb");
    if (file == nullptr) {
        platform::ReportLoadFailure(modelFile, platform::ErrnoProblem(errno));
        return 0;
    }
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::rewind(file);
    if (length < static_cast<long>(sizeof(MD2Header)) || length > kMaxFileBytes) {
        std::fclose(file);
        platform::ReportLoadFailure(modelFile, length > kMaxFileBytes ? kNotAModel : platform::load_problem::kTruncated);
        return 0;
    }
    std::vector<unsigned char> buffer(length);
    const bool read = std::fread(buffer.data(), 1, length, file) == static_cast<size_t>(length);
    std::fclose(file);
    MD2Header header;
    std::memcpy(&header, buffer.data(), sizeof header);
    const char* problem = read ? FileProblem(header, length, buffer.data()) : platform::load_problem::kUnreadable;
    if (problem != nullptr) {
        platform::ReportLoadFailure(modelFile, problem);
        return 0;
    }
    Unload();

    // Every frame decoded once: position = byte * scale + translate, axes as
    // in the file.
    numFrames = header.numFrames;
    numVertices = header.numVertices;
    frameSize = header.frameSize;
    vertexList.resize(static_cast<size_t>(numFrames) * numVertices);
    for (int f = 0; f < numFrames; ++f) {
        const unsigned char* frame = buffer.data() + header.offsetFrames + static_cast<int64_t>(frameSize) * f;
        const Vector3 scale(ReadFloat(frame), ReadFloat(frame + 4), ReadFloat(frame + 8));
        const Vector3 translate(ReadFloat(frame + 12), ReadFloat(frame + 16), ReadFloat(frame + 20));
        const unsigned char* vertex = frame + kFrameHeaderBytes;
        for (int i = 0; i < numVertices; ++i, vertex += kFrameVertexBytes) {
            vertexList[static_cast<size_t>(f) * numVertices + i] =
                Vector3(vertex[0] * scale.x + translate.x, vertex[1] * scale.y + translate.y,
                        vertex[2] * scale.z + translate.z);
        }
    }

    // One sphere around the vertices of every frame: whichever two frames a
    // creature blends, what it draws stays inside it.
    Vector3 low = vertexList.empty() ? Vector3() : vertexList.front();
    Vector3 high = low;
    for (const Vector3& v : vertexList) {
        low = Vector3(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
        high = Vector3(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
    }
    boundCentre = (low + high) * 0.5f;
    boundRadius = 0.0f;
    for (const Vector3& v : vertexList) {
        const Vector3 d = v - boundCentre;
        boundRadius = std::max(boundRadius, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    }

    // The skin, with all mipmap levels, into a texture name of its own.
    if (!modelTex) modelTex = std::make_unique<CTexture>();
    modelTex->LoadTexture(skinFile);
    glGenTextures(1, &modelTex->texID);
    glBindTexture(GL_TEXTURE_2D, modelTex->texID);
    modelTex->Upload();

    // Texture coordinates in skin pixels, divided by the skin image's own
    // size (t is not flipped). Without a skin they stay in pixels.
    numST = header.numST;
    st.resize(numST);
    const float skinWidth = modelTex->width > 0 ? static_cast<float>(modelTex->width) : 1.0f;
    const float skinHeight = modelTex->height > 0 ? static_cast<float>(modelTex->height) : 1.0f;
    for (int i = 0; i < numST; ++i) {
        int16_t coordinates[2];
        std::memcpy(coordinates, buffer.data() + header.offsetST + kSTBytes * i, sizeof coordinates);
        st[i] = {coordinates[0] / skinWidth, coordinates[1] / skinHeight};
    }

    numTriangles = header.numTriangles;
    triIndex.resize(numTriangles);
    if (numTriangles > 0) {
        std::memcpy(triIndex.data(), buffer.data() + header.offsetTriangles, kTriangleBytes * numTriangles);
    }
    fullMesh.Build(triIndex, st);
    coarseMesh.Build(CoarseTriangles(triIndex, vertexList, numFrames, numVertices, triIndex.size() / kCoarseShare), st);

    currentFrame = 0;
    nextFrame = 1;
    interpolation = 0.0f;
    return 1;
}

int CMD2Model::Render(int start, int end, float step)
{
    if (start > currentFrame) currentFrame = start;
    if (start < 0 || end < 0 || start >= numFrames || end >= numFrames) return -1;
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
    const int toFrame = nextFrame < numFrames ? nextFrame : currentFrame;
    const Vector3* from = vertexList.data() + static_cast<size_t>(currentFrame) * numVertices;
    const Vector3* to = vertexList.data() + static_cast<size_t>(toFrame) * numVertices;

    // A model wholly outside the view, or hidden behind the ground, hands GL
    // nothing, but its last face is still placed: the current normal and
    // texture coordinate it leaves are its last corner's, as after a draw,
    // for later draws that give none. A model drawn coarse leaves the same.
    const bool seen = !CFrustum::OutOfViewOrHidden(boundCentre, boundRadius);
    const bool coarse =
        seen && coarseFar && CFrustum::ScreenRadius(boundCentre, boundRadius) < kCoarseRadius;
    const CMD2Mesh& drawn = coarse ? coarseMesh : fullMesh;
    CMD2Mesh::Pose& pose = coarse ? coarsePose : fullPose;
    if (seen) drawn.Place(from, to, interpolation, pose);
    if (!seen || coarse) {
        const size_t lastFace = fullMesh.FaceCount() > 0 ? fullMesh.FaceCount() - 1 : 0;
        fullMesh.Place(from, to, interpolation, fullPose, lastFace);
    }

    glBindTexture(GL_TEXTURE_2D, modelTex ? modelTex->texID : 0);
    glEnable(GL_TEXTURE_2D);
    if (seen) {
        Vector3 eye;
        drawn.Draw(pose, CFrustum::BackFacesCulledFrom(eye) ? &eye : nullptr, shownCorners);
    }
    fullMesh.LeaveLastCorner(fullPose);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);

    interpolation += step;
    return 0;
}

void CMD2Model::SetAnimation(int state) { animation = state; }

bool CMD2Model::SetCoarseFar(bool on)
{
    const bool previous = coarseFar;
    coarseFar = on;
    return previous;
}

void CMD2Model::Unload()
{
    triIndex = {};
    st = {};
    vertexList = {};
    boundCentre = {};
    boundRadius = 0.0f;
    fullMesh.Clear();
    coarseMesh.Clear();
    fullPose = {};
    coarsePose = {};
    shownCorners = {};
    modelTex.reset();
    numFrames = numVertices = numTriangles = numST = frameSize = 0;
}
