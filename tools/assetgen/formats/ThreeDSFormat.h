#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// 3D Studio mesh files with one object: its vertices, triangles (counter-
// clockwise seen from outside) and one mapping coordinate per vertex.
namespace assetgen {

struct Mesh3DSData {
    std::string name;  // up to 19 characters
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<uint16_t, 3>> faces;
    std::vector<std::array<float, 2>> mapCoords;  // u, v per vertex; v = 0 is the texture's first row
};

bool Write3DS(const std::string& path, const Mesh3DSData& mesh);

// Reads a file written by Write3DS back (the object's lists, by walking its
// chunks); false when the file is missing or malformed.
bool Read3DS(const std::string& path, Mesh3DSData& mesh);

}  // namespace assetgen
