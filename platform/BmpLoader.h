#pragma once

// Reads a BMP file (any depth, compression or row order the system's loader
// knows) as packed 24-bit R G B rows, bottom row first, without row padding.
// On failure it names the file and the problem on stderr, shows what went
// wrong in a box captioned "Error" and returns an image without data.
namespace platform {

struct RGBImage {
    int width = 0;   // pixels
    int height = 0;  // pixels
    unsigned char* data = nullptr;  // width x height x 3 bytes from malloc; the caller frees it
};

RGBImage LoadDIBImage(const char* fileName);

}  // namespace platform
