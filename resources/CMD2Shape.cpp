#include "resources/CMD2Shape.h"

#include <GL/gl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <map>
#include <string>
#include <utility>
#include <vector>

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
// The game's models have a few thousand triangles, made coarse in a few
// milliseconds; a file of many more is drawn in full at every distance
// rather than hold up the load for seconds.
constexpr size_t kMostCoarsened = 1 << 16;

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
        CMD2Shape::Triangle triangle;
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

// The shapes that some holder still keeps, by model and skin file.
std::map<std::pair<std::string, std::string>, std::weak_ptr<const CMD2Shape>> liveShapes;

// The model file read and decoded, everything but what its skin decides:
// touches no GL, so that a worker can run it. Null, with what is wrong in
// problem, when the file cannot be read or holds no model.
std::unique_ptr<CMD2Shape> Decode(const char* modelFile, std::string& problem)
{
    std::FILE* file = std::fopen(modelFile, "rb");
    if (file == nullptr) {
        problem = platform::ErrnoProblem(errno);
        return nullptr;
    }
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::rewind(file);
    if (length < static_cast<long>(sizeof(MD2Header)) || length > kMaxFileBytes) {
        std::fclose(file);
        problem = length > kMaxFileBytes ? kNotAModel : platform::load_problem::kTruncated;
        return nullptr;
    }
    std::vector<unsigned char> buffer(length);
    const bool read = std::fread(buffer.data(), 1, length, file) == static_cast<size_t>(length);
    std::fclose(file);
    MD2Header header;
    std::memcpy(&header, buffer.data(), sizeof header);
    const char* wrong = read ? FileProblem(header, length, buffer.data()) : platform::load_problem::kUnreadable;
    if (wrong != nullptr) {
        problem = wrong;
        return nullptr;
    }
    auto shape = std::make_unique<CMD2Shape>();

    // Every frame decoded once: position = byte * scale + translate, axes as
    // in the file.
    shape->numFrames = header.numFrames;
    shape->numVertices = header.numVertices;
    shape->frameSize = header.frameSize;
    const int numVertices = header.numVertices;
    std::vector<Vector3>& vertexList = shape->vertexList;
    vertexList.resize(static_cast<size_t>(header.numFrames) * numVertices);
    for (int f = 0; f < header.numFrames; ++f) {
        const unsigned char* frame = buffer.data() + header.offsetFrames + static_cast<int64_t>(header.frameSize) * f;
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
    shape->boundCentre = (low + high) * 0.5f;
    for (const Vector3& v : vertexList) {
        const Vector3 d = v - shape->boundCentre;
        shape->boundRadius = std::max(shape->boundRadius, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    }

    // Texture coordinates in skin pixels until the skin is known.
    shape->numST = header.numST;
    shape->st.resize(header.numST);
    for (int i = 0; i < header.numST; ++i) {
        int16_t coordinates[2];
        std::memcpy(coordinates, buffer.data() + header.offsetST + kSTBytes * i, sizeof coordinates);
        shape->st[i] = {static_cast<float>(coordinates[0]), static_cast<float>(coordinates[1])};
    }

    shape->numTriangles = header.numTriangles;
    shape->triIndex.resize(header.numTriangles);
    if (header.numTriangles > 0) {
        std::memcpy(shape->triIndex.data(), buffer.data() + header.offsetTriangles, kTriangleBytes * header.numTriangles);
    }
    // The coarse mesh's triangles, which the skin does not change.
    shape->coarseTriIndex = shape->triIndex.size() <= kMostCoarsened
                                ? CoarseTriangles(shape->triIndex, vertexList, header.numFrames, numVertices,
                                                  shape->triIndex.size() / kCoarseShare)
                                : shape->triIndex;
    return shape;
}

// Models decoded ahead on workers, by file, until their Load takes them.
std::map<std::string, std::future<std::unique_ptr<CMD2Shape>>> decodedAhead;

}  // namespace

std::shared_ptr<const CMD2Shape> CMD2Shape::Load(const char* modelFile, const char* skinFile)
{
    const std::pair<std::string, std::string> files(modelFile, skinFile);
    if (std::shared_ptr<const CMD2Shape> live = liveShapes[files].lock()) return live;

    // A decoding ahead that failed says nothing: the file is read again here,
    // which names what is wrong as a load without one does.
    std::unique_ptr<CMD2Shape> decoded;
    const auto ahead = decodedAhead.find(modelFile);
    if (ahead != decodedAhead.end()) {
        decoded = ahead->second.get();
        decodedAhead.erase(ahead);
    }
    std::string problem;
    if (!decoded) decoded = Decode(modelFile, problem);
    if (!decoded) {
        platform::ReportLoadFailure(modelFile, problem);
        return nullptr;
    }
    std::shared_ptr<CMD2Shape> shape = std::move(decoded);

    // The skin, with all mipmap levels, into a texture name of its own.
    CTexture& skin = *shape->skin;
    skin.LoadTexture(skinFile);
    glGenTextures(1, &skin.texID);
    glBindTexture(GL_TEXTURE_2D, skin.texID);
    skin.Upload();

    // Texture coordinates divided by the skin image's own size (t is not
    // flipped). Without a skin they stay in pixels.
    const float skinWidth = skin.width > 0 ? static_cast<float>(skin.width) : 1.0f;
    const float skinHeight = skin.height > 0 ? static_cast<float>(skin.height) : 1.0f;
    for (TexCoord& coordinate : shape->st) coordinate = {coordinate.s / skinWidth, coordinate.t / skinHeight};

    shape->fullMesh.Build(shape->triIndex, shape->st);
    shape->coarseMesh.Build(shape->coarseTriIndex, shape->st);
    liveShapes[files] = shape;
    return shape;
}

void CMD2Shape::DecodeAhead(const char* modelFile)
{
    std::string file(modelFile);
    if (decodedAhead.count(file) != 0) return;
    decodedAhead.emplace(file, std::async(std::launch::async, [file] {
                             std::string ignored;
                             return Decode(file.c_str(), ignored);
                         }));
}

std::shared_ptr<const CMD2Shape> CMD2Shape::Empty()
{
    // No texture name, so nothing for GL to delete, whenever it goes.
    static const std::shared_ptr<const CMD2Shape> empty = std::make_shared<CMD2Shape>();
    return empty;
}
