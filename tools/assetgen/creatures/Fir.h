#pragma once
#include <cstddef>
#include <string>

#include "assetgen/formats/Image.h"
#include "assetgen/formats/ThreeDSFormat.h"

namespace assetgen {

// The fir that the game shows as a mesh: z up, its foot 10 below the origin
// (the game stands the origin at the query height, 10 above the drawn
// ground), 60 tall; tiers of drooping branches around a tapering trunk.
Mesh3DSData BuildFirMesh();

// The fir's texture in texture space (row t is texture row t): needles over
// most of it, bark in the rows from kBarkFirstV on.
Image PaintFirTexture();
constexpr float kBarkFirstV = 0.88f;

// data/fir.3DS and data/green.bmp.
void WriteFirAssets(const std::string& dir);

}  // namespace assetgen
