/*
 * Stores an Md2Model as an MD2 file and loads one back. WriteMD2 works out the section offsets
 * first, writes them in the header and then appends the sections in exactly that order, so the
 * offsets and the later writes must be changed together. ReadMD2 follows the header's offsets
 * instead of assuming that order and checks them against the file size before copying. Vertices
 * are squeezed to one byte per axis within each frame's own bounds, so a round trip is close but
 * not exact.
 */
#include "assetgen/formats/Md2Format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "assetgen/formats/FileOutput.h"

namespace assetgen {
namespace {

// Packed so that a little-endian machine stores the bytes as the letters IDP2.
constexpr int32_t kMagic = 'I' | ('D' << 8) | ('P' << 16) | ('2' << 24);
constexpr int32_t kVersion = 8;
constexpr int kHeaderBytes = 68;
constexpr int kSkinNameBytes = 64;
constexpr int kFrameNameBytes = 16;

// Copies bytes as they lie in memory, so the numbers come out little-endian, as MD2 needs, only on
// a little-endian machine.
void Put(std::vector<uint8_t>& out, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}
void Put32(std::vector<uint8_t>& out, int32_t v) { Put(out, &v, 4); }
void PutFloat(std::vector<uint8_t>& out, float v) { Put(out, &v, 4); }
// Writes exactly width bytes: the text is cut to width - 1 characters and padded with zeros, so at
// least one zero ends it.
void PutText(std::vector<uint8_t>& out, const std::string& text, size_t width)
{
    std::string field = text.substr(0, width - 1);
    field.resize(width, '\0');
    Put(out, field.data(), width);
}

int32_t Get32(const std::vector<uint8_t>& in, size_t at)
{
    int32_t v;
    std::memcpy(&v, in.data() + at, 4);
    return v;
}

}  // namespace

bool WriteMD2(const std::string& path, const Md2Model& model)
{
    // The header has room for one vertex count, so the first frame's is used and the other frames
    // must match it, or the records would no longer be frameSize bytes long.
    const int32_t numVertices = model.frames.empty() ? 0 : int32_t(model.frames[0].vertices.size());
    // Six floats of scale and offset take 24 bytes, the name 16, and each vertex 4: a frame of 4
    // vertices takes 56.
    const int32_t frameSize = 24 + kFrameNameBytes + 4 * numVertices;
    const int32_t offsetSkins = kHeaderBytes;
    const int32_t offsetST = offsetSkins + kSkinNameBytes;
    // With 4 texture coordinates, 2 triangles and 1 frame of 4 vertices, the coordinates start at
    // 132, triangles at 148, frames at 172 and commands at 228, and the file ends at 232.
    const int32_t offsetTriangles = offsetST + 4 * int32_t(model.st.size());
    const int32_t offsetFrames = offsetTriangles + 12 * int32_t(model.triangles.size());
    const int32_t offsetGLCommands = offsetFrames + frameSize * int32_t(model.frames.size());
    const int32_t numGLCommands = 1;  // an empty command list: just its terminating zero
    const int32_t offsetEnd = offsetGLCommands + 4 * numGLCommands;

    std::vector<uint8_t> out;
    out.reserve(size_t(offsetEnd));
    // The order of these 17 values is the header layout, 17 * 4 = 68 bytes; ReadMD2 picks them out
    // by byte position. The literal 1 is the number of skins.
    for (int32_t v : {kMagic, kVersion, int32_t(model.skinWidth), int32_t(model.skinHeight), frameSize, 1, numVertices,
                      int32_t(model.st.size()), int32_t(model.triangles.size()), numGLCommands,
                      int32_t(model.frames.size()), offsetSkins, offsetST, offsetTriangles, offsetFrames,
                      offsetGLCommands, offsetEnd})
        Put32(out, v);
    PutText(out, model.skinName, kSkinNameBytes);
    for (const auto& st : model.st) Put(out, st.data(), 4);
    for (const Md2Triangle& t : model.triangles) {
        Put(out, t.vertex.data(), 6);
        Put(out, t.st.data(), 6);
    }
    for (const Md2Frame& frame : model.frames) {
        // Starting from the first vertex rather than from zero keeps the origin out of the bounds
        // when the frame does not reach it.
        Vec3 low = frame.vertices.empty() ? Vec3{} : frame.vertices[0], high = low;
        for (const Vec3& v : frame.vertices) {
            low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
            high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
        }
        // Byte 0 is the frame's lowest value and 255 its highest, so a frame's
        // extreme points (the feet on the ground) come back exactly.
        const Vec3 scale = {std::max((high.x - low.x) / 255, 1e-6f), std::max((high.y - low.y) / 255, 1e-6f),
                            std::max((high.z - low.z) / 255, 1e-6f)};
        for (float v : {scale.x, scale.y, scale.z, low.x, low.y, low.z}) PutFloat(out, v);
        PutText(out, frame.name, kFrameNameBytes);
        for (const Vec3& v : frame.vertices) {
            auto quantise = [](float value, float offset, float step) {
                // With low 0 and high 51 the step is 0.2, so 10 is stored as 50 and decodes to 50
                // * 0.2 = 10. Clamping guards against rounding past either end.
                return uint8_t(std::clamp(std::lround((value - offset) / step), 0L, 255L));
            };
            // The fourth byte would index a table of vertex normals; the game
            // lights each face by its own normal and never reads it.
            const uint8_t packed[4] = {quantise(v.x, low.x, scale.x), quantise(v.y, low.y, scale.y),
                                       quantise(v.z, low.z, scale.z), 0};
            Put(out, packed, 4);
        }
    }
    Put32(out, 0);
    return WriteBytes(path, out);
}

bool ReadMD2(const std::string& path, Md2Model& model)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const std::vector<uint8_t> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (in.size() < size_t(kHeaderBytes) || Get32(in, 0) != kMagic || Get32(in, 4) != kVersion) return false;
    // Widened to 64 bits so that the products and sums in the checks below cannot overflow.
    const int64_t frameSize = Get32(in, 16), numVertices = Get32(in, 24), numST = Get32(in, 28);
    const int64_t numTriangles = Get32(in, 32), numFrames = Get32(in, 40);
    const int64_t offsetST = Get32(in, 48), offsetTriangles = Get32(in, 52), offsetFrames = Get32(in, 56);
    auto fits = [&](int64_t offset, int64_t count, int64_t size) {
        return offset >= 0 && count >= 0 && offset + count * size <= int64_t(in.size());
    };
    // 40 is the 24 bytes of scale and offset plus the 16-byte name. A larger frameSize is
    // accepted, because frames are stepped through by frameSize and the surplus is skipped.
    if (frameSize < 40 + 4 * numVertices || !fits(offsetST, numST, 4) || !fits(offsetTriangles, numTriangles, 12) ||
        !fits(offsetFrames, numFrames, frameSize))
        return false;
    // Up to here a failure leaves the caller's model untouched; a bad index found later returns
    // false with it partly filled.
    model = Md2Model{};
    model.skinWidth = Get32(in, 8);
    model.skinHeight = Get32(in, 12);
    // A skin name that does not fit in the file is left empty rather than failing the read.
    // strnlen stops at 64 bytes when no zero ends the name.
    if (fits(Get32(in, 44), 1, kSkinNameBytes))
        model.skinName.assign(reinterpret_cast<const char*>(in.data() + Get32(in, 44)),
                              strnlen(reinterpret_cast<const char*>(in.data() + Get32(in, 44)), kSkinNameBytes));
    model.st.resize(size_t(numST));
    for (int64_t i = 0; i < numST; ++i) std::memcpy(model.st[i].data(), in.data() + offsetST + 4 * i, 4);
    model.triangles.resize(size_t(numTriangles));
    for (int64_t i = 0; i < numTriangles; ++i) {
        std::memcpy(model.triangles[i].vertex.data(), in.data() + offsetTriangles + 12 * i, 6);
        std::memcpy(model.triangles[i].st.data(), in.data() + offsetTriangles + 12 * i + 6, 6);
        // Rejects indices past the declared counts, so that users of the model can index its lists
        // with them directly.
        for (int c = 0; c < 3; ++c)
            if (model.triangles[i].vertex[c] >= numVertices || model.triangles[i].st[c] >= numST) return false;
    }
    for (int64_t f = 0; f < numFrames; ++f) {
        const uint8_t* record = in.data() + offsetFrames + frameSize * f;
        float scale[3], translate[3];
        std::memcpy(scale, record, 12);
        std::memcpy(translate, record + 12, 12);
        Md2Frame frame;
        frame.name.assign(reinterpret_cast<const char*>(record + 24),
                          strnlen(reinterpret_cast<const char*>(record + 24), kFrameNameBytes));
        for (int64_t v = 0; v < numVertices; ++v) {
            const uint8_t* p = record + 40 + 4 * v;
            // Undoes the quantising of WriteMD2: byte * scale + translate, where byte 0 gives the
            // frame's lowest value.
            frame.vertices.push_back({p[0] * scale[0] + translate[0], p[1] * scale[1] + translate[1],
                                      p[2] * scale[2] + translate[2]});
        }
        model.frames.push_back(std::move(frame));
    }
    return true;
}

}  // namespace assetgen
