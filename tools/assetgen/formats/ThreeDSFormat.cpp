/*
 * Builds a 3DS file with one mesh out of nested chunks and reads such files back. Write3DS fills
 * the innermost data first and wraps it outwards, since a chunk's length covers all it contains.
 * Read3DS needs no recursion: it enters a container by moving past its header and passes other
 * chunks by their length, so one loop meets nested chunks in file order. Numbers are copied in the
 * machine's own byte order, which must be little-endian to match the format.
 */
#include "assetgen/formats/ThreeDSFormat.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "assetgen/formats/FileOutput.h"

namespace assetgen {
namespace {

constexpr uint16_t kMain = 0x4D4D;
constexpr uint16_t kVersion = 0x0002;
constexpr uint16_t kEditor = 0x3D3D;
constexpr uint16_t kMeshVersion = 0x3D3E;
constexpr uint16_t kObject = 0x4000;
constexpr uint16_t kTriangleMesh = 0x4100;
constexpr uint16_t kVertexList = 0x4110;
constexpr uint16_t kFaceList = 0x4120;
constexpr uint16_t kMapCoords = 0x4140;

using Bytes = std::vector<uint8_t>;

void Put(Bytes& out, const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}
// The size written is that of T, so callers name the type explicitly to fix the field's width.
template <typename T>
void PutValue(Bytes& out, T v) { Put(out, &v, sizeof v); }

// A chunk: id, length including the 6-byte header, then its data.
Bytes Chunk(uint16_t id, const Bytes& data)
{
    Bytes out;
    PutValue<uint16_t>(out, id);
    // A version chunk with 4 bytes of data gets length 10.
    PutValue<uint32_t>(out, uint32_t(6 + data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

bool Write3DS(const std::string& path, const Mesh3DSData& mesh)
{
    Bytes vertices, faces, coords, name, version, meshVersion;
    // Counts are 16-bit, so the mesh may have at most 65535 vertices, faces or map coordinates.
    PutValue<uint16_t>(vertices, uint16_t(mesh.vertices.size()));
    for (const auto& v : mesh.vertices) Put(vertices, v.data(), 12);
    PutValue<uint16_t>(faces, uint16_t(mesh.faces.size()));
    for (const auto& f : mesh.faces) {
        Put(faces, f.data(), 6);
        PutValue<uint16_t>(faces, 7);  // edge visibility flags: all three edges shown
    }
    PutValue<uint16_t>(coords, uint16_t(mesh.mapCoords.size()));
    for (const auto& c : mesh.mapCoords) Put(coords, c.data(), 8);
    // Cut to 19 characters; the + 1 below includes the terminating zero that Read3DS looks for.
    const std::string objectName = mesh.name.substr(0, 19);
    Put(name, objectName.c_str(), objectName.size() + 1);
    PutValue<uint32_t>(version, 3);
    PutValue<uint32_t>(meshVersion, 3);

    const Bytes triangleMesh =
        Chunk(kTriangleMesh, Join({Chunk(kVertexList, vertices), Chunk(kMapCoords, coords), Chunk(kFaceList, faces)}));
    // An object's name comes straight after the chunk header and before its child chunks, so it is
    // joined in as plain bytes.
    const Bytes object = Chunk(kObject, Join({name, triangleMesh}));
    const Bytes file =
        Chunk(kMain, Join({Chunk(kVersion, version), Chunk(kEditor, Join({Chunk(kMeshVersion, meshVersion), object}))}));
    return WriteBytes(path, file);
}

bool Read3DS(const std::string& path, Mesh3DSData& mesh)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    mesh = Mesh3DSData{};
    size_t at = 0;
    // Reads a list's 16-bit count and returns it only if that many entries fit before end;
    // otherwise the list is read as empty. Three vertices of 12 bytes need 2 + 36 = 38 bytes.
    auto count = [&](size_t pos, size_t each, size_t end) -> size_t {
        if (pos + 2 > end) return 0;
        uint16_t n;
        std::memcpy(&n, data.data() + pos, 2);
        return pos + 2 + n * each <= end ? n : 0;
    };
    while (at + 6 <= data.size()) {
        uint16_t id;
        uint32_t length;
        std::memcpy(&id, data.data() + at, 2);
        std::memcpy(&length, data.data() + at + 2, 4);
        // A length below 6 cannot cover its own header, and 0 would keep the loop on the same
        // spot.
        if (length < 6 || at + length > data.size()) return false;
        const size_t body = at + 6, end = at + length;
        if (id == kMain || id == kEditor || id == kTriangleMesh) {
            at = body;  // a container: its chunks follow
            continue;
        }
        if (id == kObject) {
            size_t p = body;
            while (p < end && data[p] != 0) mesh.name += char(data[p++]);
            // Steps over the zero that ends the name, so the loop goes on with the object's child
            // chunks.
            at = p + 1;
            continue;
        }
        if (id == kVertexList) {
            const size_t n = count(body, 12, end);
            mesh.vertices.resize(n);
            for (size_t i = 0; i < n; ++i) std::memcpy(mesh.vertices[i].data(), data.data() + body + 2 + 12 * i, 12);
        } else if (id == kFaceList) {
            const size_t n = count(body, 8, end);
            mesh.faces.resize(n);
            // Each face takes 8 bytes in the file, but only the three 16-bit corner indices are
            // kept; the flags are skipped.
            for (size_t i = 0; i < n; ++i) std::memcpy(mesh.faces[i].data(), data.data() + body + 2 + 8 * i, 6);
        } else if (id == kMapCoords) {
            const size_t n = count(body, 8, end);
            mesh.mapCoords.resize(n);
            for (size_t i = 0; i < n; ++i) std::memcpy(mesh.mapCoords[i].data(), data.data() + body + 2 + 8 * i, 8);
        }
        // Chunks of other kinds end up here too and are skipped whole.
        at = end;
    }
    // One to five stray bytes at the end are too few for a chunk header, so they stop the loop
    // short and the read fails.
    return at == data.size();
}

}  // namespace assetgen
