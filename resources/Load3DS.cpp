#include "resources/Load3DS.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/LoadFailure.h"

namespace {

// The chunks the reader knows; every other chunk is skipped by its length.
constexpr uint16_t kMainChunk = 0x4D4D;
constexpr uint16_t kEditorChunk = 0x3D3D;
constexpr uint16_t kObjectBlock = 0x4000;
constexpr uint16_t kTriangularMesh = 0x4100;
constexpr uint16_t kVertexList = 0x4110;
constexpr uint16_t kFaceList = 0x4120;
constexpr uint16_t kMappingCoordinates = 0x4140;

constexpr long kChunkHeaderBytes = 6;
constexpr int kNameBytes = 20;

bool ReadU16(std::FILE* file, uint16_t& value)
{
    unsigned char bytes[2];
    if (std::fread(bytes, 1, 2, file) != 2) return false;
    value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

bool ReadU32(std::FILE* file, uint32_t& value)
{
    unsigned char bytes[4];
    if (std::fread(bytes, 1, 4, file) != 4) return false;
    value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

bool ReadFloat(std::FILE* file, float& value) { return std::fread(&value, sizeof value, 1, file) == 1; }

// Reads a list of entries of N floats into rows: as many as the file declares
// and the record holds, up to the first entry the file cuts short. Returns how
// many entries were read whole.
template <size_t N>
int ReadFloatList(std::FILE* file, uint16_t count, float (*rows)[N])
{
    const int fitting = std::min<int>(count, kMaxMesh3DS);
    for (int read = 0; read < fitting; ++read) {
        for (float& value : rows[read]) {
            if (!ReadFloat(file, value)) return read;
        }
    }
    return fitting;
}

// Bytes of one list entry: x, y, z floats; a, b, c, flags uint16; u, v floats.
constexpr long kVertexBytes = 12;
constexpr long kFaceBytes = 8;
constexpr long kMapCoordBytes = 8;

// A list chunk's data: a uint16 count, then the entries. Returns the position
// right after all the entries the file declares, where the walk goes on
// (the face list's sub-chunks start there); only the first kMaxMesh3DS of
// them fit the record.
long ListEnd(long dataStart, uint16_t count, long entryBytes) { return dataStart + 2 + count * entryBytes; }

}  // namespace

bool Load3DS(Mesh3DS* mesh, const char* fileName)
{
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        platform::ReportLoadFailure(fileName, platform::ErrnoProblem(errno));
        return false;
    }
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::rewind(file);

    // Flat walk: container chunks are entered by reading their first child's
    // header next; the lists are read at the start of their chunk's data. A
    // chunk whose length cannot be right (shorter than its own header, or
    // reaching past the file) ends the walk, and the mesh keeps what was read
    // before it.
    long position = 0;
    const char* problem = nullptr;
    while (position + kChunkHeaderBytes <= length) {
        uint16_t id = 0;
        uint32_t chunkLength = 0;
        if (!ReadU16(file, id) || !ReadU32(file, chunkLength)) break;
        if (chunkLength < kChunkHeaderBytes) {
            problem = platform::load_problem::kUnknownModel;
            break;
        }
        if (position + static_cast<int64_t>(chunkLength) > length) break;
        const long dataStart = position + kChunkHeaderBytes;
        const long chunkEnd = position + static_cast<long>(chunkLength);
        long next = dataStart;  // where the next chunk header is read
        switch (id) {
        case kMainChunk:
        case kEditorChunk:
        case kTriangularMesh:
            break;
        case kObjectBlock: {
            // The name ends at its zero byte. A longer name is cut at 20
            // characters (then without a zero) and the rest of it passed
            // over, so the walk goes on at the object's sub-chunks.
            int stored = 0;
            int c = 0;
            while (std::ftell(file) < chunkEnd && (c = std::fgetc(file)) != EOF && c != 0) {
                if (stored < kNameBytes) mesh->name[stored++] = static_cast<char>(c);
            }
            if (stored < kNameBytes) mesh->name[stored] = '\0';
            next = std::ftell(file);
            break;
        }
        case kVertexList: {
            uint16_t count = 0;
            ReadU16(file, count);
            mesh->numVertices = ReadFloatList(file, count, mesh->vertices);
            next = ListEnd(dataStart, count, kVertexBytes);
            break;
        }
        case kFaceList: {
            uint16_t count = 0;
            ReadU16(file, count);
            int read = 0;
            uint16_t corners[4];  // a, b, c and the flags, which are dropped
            while (read < std::min<int>(count, kMaxMesh3DS) && ReadU16(file, corners[0]) &&
                   ReadU16(file, corners[1]) && ReadU16(file, corners[2]) && ReadU16(file, corners[3])) {
                mesh->polygons[read][0] = corners[0];
                mesh->polygons[read][1] = corners[1];
                mesh->polygons[read][2] = corners[2];
                ++read;
            }
            mesh->numPolygons = read;
            next = ListEnd(dataStart, count, kFaceBytes);
            break;
        }
        case kMappingCoordinates: {
            uint16_t count = 0;
            ReadU16(file, count);
            ReadFloatList(file, count, mesh->mapCoords);  // the record keeps no count of its own
            next = ListEnd(dataStart, count, kMapCoordBytes);
            break;
        }
        default:
            next = chunkEnd;
            break;
        }
        if (std::fseek(file, next, SEEK_SET) != 0) break;
        position = next;
    }
    std::fclose(file);
    // A whole file ends where its last chunk does.
    if (problem == nullptr && (length == 0 || position != length)) problem = platform::load_problem::kTruncated;
    if (problem != nullptr) platform::ReportLoadFailure(fileName, problem);
    return true;
}
