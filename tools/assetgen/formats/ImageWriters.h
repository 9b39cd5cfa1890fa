#pragma once
#include <string>

#include "assetgen/formats/Image.h"

// Writers for the picture formats the game reads, each exactly in the form the
// game's readers accept. They create missing parent folders and return false
// when the file cannot be written.
namespace assetgen {

// 24-bit uncompressed BMP, bottom row first, rows padded to 4 bytes.
bool WriteBMP(const std::string& path, const Image& image);

// Uncompressed true-colour TGA (type 2), no ID field, no colour map, bottom
// row first; bitsPerPixel 24 or 32. With 8, an alpha-only picture (type 3) of
// the alpha channel.
bool WriteTGA(const std::string& path, const Image& image, int bitsPerPixel);

// Version 5 RLE PCX with 8-bit indices and a 256-colour palette at the end;
// the picture is quantised to the palette (nearest colour).
bool WritePCX(const std::string& path, const Image& image);

// Baseline JPEG, 3 components.
bool WriteJPEG(const std::string& path, const Image& image, int quality = 90);

// PNG with alpha, for previews.
bool WritePNG(const std::string& path, const Image& image);

}  // namespace assetgen
