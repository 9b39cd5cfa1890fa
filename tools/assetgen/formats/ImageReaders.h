#pragma once
#include <string>

#include "assetgen/formats/Image.h"

// Readers for the files the generator writes, used to look at them again
// (previews, checks): each returns false when the file cannot be read or is not
// of the kind the generator writes.
namespace assetgen {

bool ReadBMP(const std::string& path, Image& image);   // 24-bit uncompressed
bool ReadTGA(const std::string& path, Image& image);   // type 2 (24 or 32 bit) or 3 (8-bit alpha)
bool ReadJPEG(const std::string& path, Image& image);  // 3 components

// By the file's extension (.bmp, .tga, .jpg; any case).
bool ReadPicture(const std::string& path, Image& image);

}  // namespace assetgen
