#pragma once
#include <cstdint>

// Capacity of a mesh record: vertices, and separately triangles.
constexpr int kMaxMesh3DS = 8000;

// One mesh of a 3DS file in a fixed-size record. The owner allocates it,
// fills it with zeros, loads it with Load3DS and sets textureId; several
// C3DSModel objects may share it.
struct Mesh3DS {
    char name[20];  // not terminated when the name has 20 characters
    int32_t numVertices;
    int32_t numPolygons;
    float vertices[kMaxMesh3DS][3];  // x, y, z in the file's z-up axes
    int32_t polygons[kMaxMesh3DS][3];  // corner indices a, b, c
    float mapCoords[kMaxMesh3DS][2];  // u, v per vertex
    int32_t textureId;  // OpenGL texture name, set by the owner
};

// Walks the file's chunks flat and fills the record from its object name,
// vertex, face and mapping-coordinate lists (the last of each kind wins; each
// starts again at index 0; counts beyond the capacity are cut). A malformed
// chunk length ends the walk. Returns false only when the file cannot be
// opened (the record is then unchanged).
bool Load3DS(Mesh3DS* mesh, const char* fileName);
