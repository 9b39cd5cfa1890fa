#pragma once
#include <cstddef>
#include <string>

#include "assetgen/formats/Image.h"

namespace assetgen {

// Reads a 24-bit BMP or an 8-bit PCX picture as the game's texture sees it:
// row t of the result is texture row t, that is the file's rows in file order
// (bottom first for a BMP, top first for a PCX). An empty image when the file
// is missing or not of that form.
Image ReadTextureRows(const std::string& path);

// Writes a picture painted in texture space so that the game reads it back in
// that order: a BMP upside down, a PCX as it is (after reducing it to 256
// colours of its own, so that the palette fits the picture).
void WriteTextureRows(const std::string& path, const Image& texture);

}  // namespace assetgen
