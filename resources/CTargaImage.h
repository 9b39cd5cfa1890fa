#pragma once
#include <cstdint>
#include <memory>

// An uncompressed TGA image (true colour or grey, 8, 24 or 32 bits) read with
// strict header checks. Failures leave no pixels and a code in errorCode:
//   1000 the file cannot be opened for reading,
//   1001 colour-map type not 0, or image type neither 2 nor 3,
//   1002 bits per pixel other than 8, 24 or 32,
//   1003 the pixels cannot be allocated or read in full (also a side of 0 or
//        above 16384).
class CTargaImage {
public:
    CTargaImage() = default;
    CTargaImage(const CTargaImage&) = delete;
    CTargaImage& operator=(const CTargaImage&) = delete;

    // Reads the file, replacing any pixels held before. Returns 1 on success,
    // 0 on failure (errorCode says why). The ID field is skipped; rows stay in
    // file order (no flip by the origin bit); B G R (A) becomes R G B (A).
    int Read(const char* fileName);

    // Frees the pixels; the image then holds none.
    void FreePixels();

    int32_t errorCode = 0;
    int32_t bitsPerPixel = 0;  // 8, 24 or 32 after a good read
    int32_t width = 0;         // pixels
    int32_t height = 0;        // pixels
    // width x height x bitsPerPixel / 8 bytes; null until a good read.
    std::unique_ptr<unsigned char[]> pixels;
};
