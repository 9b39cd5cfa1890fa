/*
 * Decodes BMP, TGA and JPEG files into an Image with its top row first, putting 255 in channels
 * the file does not carry. ReadPicture chooses the decoder by extension. The BMP and TGA readers
 * load the whole file and check its header and size before touching pixels, while the JPEG reader
 * takes rows from libjpeg one at a time and leaves through a long jump when the library reports an
 * error.
 */
#include "assetgen/formats/ImageReaders.h"

#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace assetgen {
namespace {

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// Low byte first; the caller must already have checked that both bytes lie inside b.
unsigned Get16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) { return Get16(b, at) | (uint32_t(Get16(b, at + 2)) << 16); }

// manager must stay the first member: libjpeg hands back only a pointer to it, and OnJpegError
// casts that pointer to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, so this jumps back to the setjmp in ReadJPEG.
void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

}  // namespace

bool ReadBMP(const std::string& path, Image& image)
{
    std::vector<uint8_t> b;
    if (!ReadFile(path, b) || b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
    const uint32_t offset = Get32(b, 10);
    const int w = int(Get32(b, 18)), h = int(Get32(b, 22));
    if (Get16(b, 28) != 24 || Get32(b, 30) != 0 || w <= 0 || h <= 0 || w > 8192 || h > 8192) return false;
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives
    // 16.
    const size_t rowBytes = (size_t(w) * 3 + 3) & ~size_t(3);
    // Added in 64 bits so that a huge offset cannot wrap round and pass the check.
    if (uint64_t(offset) + uint64_t(rowBytes) * h > b.size()) return false;
    image = Image(w, h);
    for (int row = 0; row < h; ++row) {
        const uint8_t* p = &b[offset + rowBytes * row];
        for (int x = 0; x < w; ++x) image.At(x, h - 1 - row) = {p[3 * x + 2], p[3 * x + 1], p[3 * x], 255};
    }
    return true;
}

bool ReadTGA(const std::string& path, Image& image)
{
    std::vector<uint8_t> b;
    if (!ReadFile(path, b) || b.size() < 18 || b[1] != 0 || (b[2] != 2 && b[2] != 3)) return false;
    const int w = int(Get16(b, 12)), h = int(Get16(b, 14)), bits = b[16];
    const bool alphaOnly = b[2] == 3;
    if ((alphaOnly && bits != 8) || (!alphaOnly && bits != 24 && bits != 32) || w <= 0 || h <= 0) return false;
    // Pixels follow the 18-byte header and the ID field, whose length is byte 0; unlike BMP, the
    // rows have no padding.
    const size_t start = 18 + size_t(b[0]), step = size_t(bits / 8);
    if (start + step * w * h > b.size()) return false;
    const bool topFirst = (b[17] & 0x20) != 0;
    image = Image(w, h);
    for (int row = 0; row < h; ++row) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &b[start + step * (size_t(row) * w + x)];
            Rgba& out = image.At(x, topFirst ? row : h - 1 - row);
            out = alphaOnly ? Rgba{255, 255, 255, p[0]} : Rgba{p[2], p[1], p[0], uint8_t(bits == 32 ? p[3] : 255)};
        }
    }
    return true;
}

bool ReadJPEG(const std::string& path, Image& image)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Set after the header is read, because reading it chooses default output settings; the row
    // buffer relies on 3 bytes per pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = Image(int(info.output_width), int(info.output_height));
    std::vector<uint8_t> row(size_t(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which advances output_scanline.
        const int y = int(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < image.width; ++x) image.At(x, y) = {row[3 * x], row[3 * x + 1], row[3 * x + 2], 255};
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return true;
}

bool ReadPicture(const std::string& path, Image& image)
{
    // Without a dot, npos + 1 is 0 and the whole path is compared as the extension.
    std::string ext = path.substr(path.find_last_of('.') + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == "bmp") return ReadBMP(path, image);
    if (ext == "tga") return ReadTGA(path, image);
    if (ext == "jpg") return ReadJPEG(path, image);
    return false;
}

}  // namespace assetgen
