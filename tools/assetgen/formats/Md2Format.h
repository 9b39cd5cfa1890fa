#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/formats/Vec3.h"

// MD2 models (keyframe vertex animation) as the game reads them: texture
// coordinates in skin pixels, triangles clockwise seen from outside (the game
// draws their corners in the order 0, 2, 1), every frame quantised to bytes
// with its own scale and offset.
namespace assetgen {

struct Md2Triangle {
    std::array<uint16_t, 3> vertex;
    std::array<uint16_t, 3> st;
};

struct Md2Frame {
    std::string name;           // up to 15 characters
    std::vector<Vec3> vertices;  // same count in every frame
};

struct Md2Model {
    int skinWidth = 256;
    int skinHeight = 256;
    std::string skinName;  // up to 63 characters
    std::vector<std::array<int16_t, 2>> st;
    std::vector<Md2Triangle> triangles;
    std::vector<Md2Frame> frames;
};

bool WriteMD2(const std::string& path, const Md2Model& model);

// Reads a file written by WriteMD2 back, with decoded frames; false when the
// file is missing or does not hold what its header declares.
bool ReadMD2(const std::string& path, Md2Model& model);

}  // namespace assetgen
