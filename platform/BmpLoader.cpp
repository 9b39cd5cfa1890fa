#include "platform/BmpLoader.h"

#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/LoadFailure.h"
#include "platform/MessageBox.h"

namespace platform {
namespace {

constexpr int64_t kMaxSide = 16384;
// Run-length coded files can hold many pixels per byte, but not without
// bound: fewer than one byte per 256 pixels is not a picture.
constexpr int64_t kMaxPixelsPerCompressedByte = 256;

void Fail(const std::string& text) { ShowMessageBox(text, "Error"); }

uint32_t ReadLE(const unsigned char* p, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// The system loader allocates whatever the header claims; refuse sizes that
// are absurd or that the file cannot hold before handing it over. Returns
// what is wrong with the header, or nullptr when it is plausible.
const char* HeaderProblem(SDL_RWops* file)
{
    const Sint64 fileSize = SDL_RWsize(file);
    unsigned char header[30];
    if (fileSize < static_cast<Sint64>(sizeof header) || SDL_RWread(file, header, 1, sizeof header) != sizeof header) {
        return load_problem::kTruncated;
    }
    SDL_RWseek(file, 0, RW_SEEK_SET);
    if (header[0] != 'B' || header[1] != 'M') return load_problem::kUnknownPicture;
    const int64_t pixelOffset = ReadLE(header + 10, 4);
    const uint32_t infoSize = ReadLE(header + 14, 4);
    int64_t width = 0;
    int64_t height = 0;
    int64_t bits = 0;
    bool compressed = false;
    if (infoSize == 12) {  // the old OS/2 header: 16-bit sides, never compressed
        width = ReadLE(header + 18, 2);
        height = ReadLE(header + 20, 2);
        bits = ReadLE(header + 24, 2);
    } else {
        width = static_cast<int32_t>(ReadLE(header + 18, 4));
        height = static_cast<int32_t>(ReadLE(header + 22, 4));
        bits = ReadLE(header + 28, 2);
        if (fileSize >= 34) {
            unsigned char compression[4];
            SDL_RWseek(file, 30, RW_SEEK_SET);
            if (SDL_RWread(file, compression, 1, 4) != 4) return load_problem::kTruncated;
            SDL_RWseek(file, 0, RW_SEEK_SET);
            const uint32_t method = ReadLE(compression, 4);
            compressed = method == 1 || method == 2;  // RLE8, RLE4
        }
    }
    if (height < 0) height = -height;  // top row first
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return load_problem::kUnknownPicture;
    const int64_t available = fileSize - pixelOffset;
    const bool fits = available > 0 && (compressed ? width * height <= available * kMaxPixelsPerCompressedByte
                                                   : (width * bits + 31) / 32 * 4 * height <= available);
    return fits ? nullptr : load_problem::kTruncated;
}

}  // namespace

RGBImage LoadDIBImage(const char* fileName)
{
    RGBImage image;
    SDL_RWops* file = SDL_RWFromFile(fileName, "rb");
    if (file == nullptr) {
        ReportLoadFailure(fileName, ErrnoProblem(errno));
        Fail(std::string("Failed to open DIB file ") + fileName + ".");
        return image;
    }
    if (const char* problem = HeaderProblem(file)) {
        SDL_RWclose(file);
        ReportLoadFailure(fileName, problem);
        Fail("Unknown DIB file format.");
        return image;
    }
    SDL_Surface* loaded = SDL_LoadBMP_RW(file, 1);
    if (loaded == nullptr) {
        ReportLoadFailure(fileName, std::string(load_problem::kUnknownPicture) + " (" + SDL_GetError() + ")");
        Fail("Unknown DIB file format.");
        return image;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) {
        ReportLoadFailure(fileName, std::string(load_problem::kUnknownPicture) + " (" + SDL_GetError() + ")");
        Fail("Image file conversion error.");
        return image;
    }
    const size_t rowBytes = static_cast<size_t>(rgb->w) * 3;
    image.data = static_cast<unsigned char*>(std::malloc(rowBytes * rgb->h));
    if (image.data == nullptr) {
        SDL_FreeSurface(rgb);
        ReportLoadFailure(fileName, load_problem::kOutOfMemory);
        Fail("Out of memory.");
        return image;
    }
    // The surface holds the top row first; the caller wants the file's order.
    const auto* pixels = static_cast<const unsigned char*>(rgb->pixels);
    for (int row = 0; row < rgb->h; ++row) {
        std::memcpy(image.data + row * rowBytes, pixels + static_cast<size_t>(rgb->h - 1 - row) * rgb->pitch, rowBytes);
    }
    image.width = rgb->w;
    image.height = rgb->h;
    SDL_FreeSurface(rgb);
    return image;
}

}  // namespace platform
