// Writes small valid MD2, 3DS and ARB program files as the fuzzers' seeds:
// make_seeds <folder> (the pictures come from ImageMagick in scripts/fuzz).
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low count bytes of value, lowest first: 0x4130 with count 2 becomes 0x30, 0x41.
void Append(Bytes& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendFloat(Bytes& bytes, float value)
{
    // Copying the bits through memcpy keeps the float's exact pattern without breaking the
    // aliasing rules.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Append(bytes, bits, 4);
}

void Write(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Two frames of a square made of two triangles.
Bytes MD2()
{
    const int vertices = 4, st = 4, triangles = 2, frames = 2;
    // A frame is 24 bytes of scale and translation, 16 of name and 4 per vertex: 56 here. The
    // texture coordinates then start at 68, the triangles at 84, the frames at 108, and the file
    // ends at 220.
    const int frameSize = 40 + 4 * vertices;
    const int offsetST = 68, offsetTriangles = offsetST + 4 * st, offsetFrames = offsetTriangles + 12 * triangles;
    const int end = offsetFrames + frames * frameSize;
    Bytes b;
    // Seventeen 4-byte fields fill exactly the 68 bytes that offsetST counts on, so adding a field
    // means moving the offsets too.
    for (int field : {0x32504449, 8, 64, 64, frameSize, 0, vertices, st, triangles, 0, frames, 68, offsetST,
                      offsetTriangles, offsetFrames, end, end}) {
        Append(b, field, 4);
    }
    for (int s : {0, 0, 63, 0, 63, 63, 0, 63}) Append(b, s, 2);
    // Per triangle, three vertex indices come first, then three texture coordinate indices.
    for (int i : {0, 1, 2, 0, 1, 2, 0, 2, 3, 0, 2, 3}) Append(b, i, 2);
    for (int f = 0; f < frames; ++f) {
        for (float v : {1.0f, 1.0f, 1.0f, -8.0f, 0.0f, -8.0f}) AppendFloat(b, v);
        b.insert(b.end(), 16, 'f');
        // Adding f raises all the vertex bytes by one in the second frame, so the two frames
        // differ.
        for (int c : {0, 0, 0, 0, 16, 0, 0, 0, 16, 16, 0, 0, 0, 16, 0, 0}) b.push_back(static_cast<uint8_t>(c + f));
    }
    return b;
}

void Chunk(Bytes& out, uint16_t id, const Bytes& data)
{
    Append(out, id, 2);
    // The stored length counts the six bytes of id and length as well, so 6 bytes of data give 12.
    Append(out, static_cast<uint32_t>(data.size() + 6), 4);
    out.insert(out.end(), data.begin(), data.end());
}

// One object with a triangle, its mapping coordinates and a face sub-chunk.
Bytes Model3DS()
{
    Bytes vertexList, faceList, mapping, mesh, object, editor, main, unknown(20, 1);
    Append(vertexList, 3, 2);
    for (float v : {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}) AppendFloat(vertexList, v);
    Append(faceList, 1, 2);
    for (int i : {0, 1, 2, 7}) Append(faceList, i, 2);
    // The sub-chunk must follow the face records and be in faceList before that list is copied
    // into mesh below.
    Chunk(faceList, 0x4130, {'m', 0, 1, 0, 0, 0});
    Append(mapping, 3, 2);
    for (float v : {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f}) AppendFloat(mapping, v);
    Chunk(mesh, 0x4110, vertexList);
    Chunk(mesh, 0x4120, faceList);
    Chunk(mesh, 0x4140, mapping);
    object = {'f', 'i', 'r', 0};
    Chunk(object, 0x4100, mesh);
    // This chunk precedes the object, so a reader that does not know it has to skip it by its
    // length.
    Chunk(editor, 0x3D3E, unknown);
    Chunk(editor, 0x4000, object);
    Chunk(main, 0x3D3D, editor);
    Bytes file;
    Chunk(file, 0x4D4D, main);
    return file;
}

const char* kProgram =
    "!!ARBfp1.0\r\n"
    "# modulates the texture by the colour\r\n"
    "TEMP texel;\r\n"
    "TEX texel, fragment.texcoord[0], texture[0], 2D;\n"
    "MUL result.color, texel, fragment.color;\n"
    "END\n";

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    // The md2, 3ds and arb folders must exist beforehand, because ofstream creates no folders.
    Write(folder + "/md2/square.md2", MD2());
    Write(folder + "/3ds/triangle.3ds", Model3DS());
    Write(folder + "/arb/program.pso", Bytes(kProgram, kProgram + std::strlen(kProgram)));
    return 0;
}
