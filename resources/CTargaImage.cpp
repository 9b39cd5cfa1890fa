#include "resources/CTargaImage.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <string>
#include <utility>

#include "platform/LoadFailure.h"

namespace {

constexpr int kCannotOpen = 1000;
constexpr int kBadType = 1001;
constexpr int kBadDepth = 1002;
constexpr int kNoPixels = 1003;

constexpr long kHeaderBytes = 18;
// Larger sides are not pictures but broken headers.
constexpr int kMaxSide = 16384;

}  // namespace

void CTargaImage::FreePixels() { pixels.reset(); }

int CTargaImage::Read(const char* fileName)
{
    FreePixels();
    errorCode = 0;
    // Read-only: nothing is ever written back, and an installed or
    // write-protected picture must still load.
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        errorCode = kCannotOpen;
        platform::ReportLoadFailure(fileName, platform::ErrnoProblem(errno));
        return 0;
    }
    namespace load_problem = platform::load_problem;
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::rewind(file);

    // ID length, colour-map type, image type; then from offset 12 the sides,
    // the depth and the descriptor (ignored: rows stay in file order).
    unsigned char start[3] = {};
    unsigned char sizes[6] = {};
    const bool headerRead = std::fread(start, 1, 3, file) == 3 && std::fseek(file, 12, SEEK_SET) == 0 &&
                            std::fread(sizes, 1, 6, file) == 6;
    const int idLength = start[0];
    if (!headerRead || start[1] != 0 || (start[2] != 2 && start[2] != 3)) {
        errorCode = kBadType;
        std::fclose(file);
        platform::ReportLoadFailure(fileName, headerRead ? load_problem::kUnknownPicture : load_problem::kTruncated);
        return 0;
    }
    width = sizes[0] + 256 * sizes[1];
    height = sizes[2] + 256 * sizes[3];
    bitsPerPixel = sizes[4];
    if (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32) {
        errorCode = kBadDepth;
        std::fclose(file);
        platform::ReportLoadFailure(fileName, std::string(load_problem::kUnknownPicture) + " (" +
                                                  std::to_string(bitsPerPixel) + " bits per pixel)");
        return 0;
    }

    // The pixels follow the ID field, uncompressed; the file must hold them all.
    const int bytesPerPixel = bitsPerPixel / 8;
    const int64_t pixelBytes = static_cast<int64_t>(width) * height * bytesPerPixel;
    const int64_t available = static_cast<int64_t>(length) - kHeaderBytes - idLength;
    const char* problem = nullptr;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        problem = load_problem::kUnknownPicture;
    } else if (pixelBytes > available || std::fseek(file, kHeaderBytes + idLength, SEEK_SET) != 0) {
        problem = load_problem::kTruncated;
    } else {
        // Without throwing: a picture too large for the memory left fails
        // its read like any other broken file, and the game runs on.
        pixels.reset(new (std::nothrow) unsigned char[pixelBytes]);
        if (pixels == nullptr) {
            problem = load_problem::kOutOfMemory;
        } else if (std::fread(pixels.get(), 1, pixelBytes, file) != static_cast<size_t>(pixelBytes)) {
            FreePixels();
            problem = load_problem::kUnreadable;
        }
    }
    std::fclose(file);
    if (pixels == nullptr) {
        errorCode = kNoPixels;
        platform::ReportLoadFailure(fileName, problem);
        return 0;
    }
    // B G R (A) to R G B (A).
    if (bytesPerPixel >= 3) {
        for (int64_t i = 0; i < pixelBytes; i += bytesPerPixel) std::swap(pixels[i], pixels[i + 2]);
    }
    return 1;
}
