/*
 * Encodes an Image as BMP, TGA, PCX, JPEG or PNG. Each writer builds the complete file in memory
 * and only then passes it to WriteBytes, which deals with folders and failure reports, so an
 * encoding error leaves no half-written file. BMP and TGA are laid out by hand from the bottom row
 * up, and PCX from the top row down after its colours are reduced to a palette. JPEG and PNG are
 * left to libjpeg and libpng, which are fed from the top row down.
 */
#include "assetgen/formats/ImageWriters.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "assetgen/formats/FileOutput.h"

namespace assetgen {
namespace {

void Put16(std::vector<uint8_t>& out, unsigned v)
{
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}

// Low half first, so the four bytes come out little-endian whatever the machine's own order.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// A palette of at most 256 colours: the distinct colours if they fit,
// otherwise a 6x7x6 colour cube with a grey ramp in the last entries.
std::vector<Rgba> MakePalette(const Image& image)
{
    // Keys are 0xRRGGBB, so alpha does not make colours distinct, and the map's order sorts the
    // palette by red, then green, then blue.
    std::map<uint32_t, int> distinct;
    for (const Rgba& p : image.pixels) {
        distinct.emplace((p.r << 16) | (p.g << 8) | p.b, 0);
        // The 257th colour already settles that the cube is needed, so the rest of the picture is
        // not scanned.
        if (distinct.size() > 256) break;
    }
    std::vector<Rgba> palette;
    if (distinct.size() <= 256) {
        for (const auto& entry : distinct) {
            palette.push_back({uint8_t(entry.first >> 16), uint8_t(entry.first >> 8), uint8_t(entry.first), 255});
        }
    } else {
        // 6 * 7 * 6 = 252 colours, with the extra level given to green; the division by 6 spreads
        // it over 0, 42, 85, 127, 170, 212 and 255.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    palette.push_back({uint8_t(r * 51), uint8_t(g * 255 / 6), uint8_t(b * 51), 255});
        // Entries 252 to 255 become the greys 0, 85, 170 and 255.
        while (palette.size() < 256) {
            const uint8_t v = uint8_t((palette.size() - 252) * 255 / 3);
            palette.push_back({v, v, v, 255});
        }
    }
    // Pads a short palette with black, since NearestIndex scans 256 entries and the PCX file
    // stores that many.
    palette.resize(256);
    return palette;
}

// Finds the closest palette entry by scanning all 256 and remembers the answer per colour. A cache
// holds good for one palette only, so WritePCX starts a fresh one for each picture.
uint8_t NearestIndex(const std::vector<Rgba>& palette, const Rgba& c, std::map<uint32_t, uint8_t>& cache)
{
    const uint32_t key = (c.r << 16) | (c.g << 8) | c.b;
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        const long dr = c.r - palette[i].r, dg = c.g - palette[i].g, db = c.b - palette[i].b;
        // Weighted squared distance: a difference of 10 costs 400 in green, 300 in red and 200 in
        // blue. On a tie the lower index wins, so the black padding at the end never displaces an
        // equal earlier entry.
        const long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    cache.emplace(key, uint8_t(best));
    return uint8_t(best);
}

}  // namespace

bool WriteBMP(const std::string& path, const Image& image)
{
    // A width of 5 gives 15 bytes rounded up to 16. At height 2 that makes 32 pixel bytes and a
    // file of 54 + 32 = 86.
    const int rowBytes = (image.width * 3 + 3) & ~3;
    const uint32_t pixelBytes = uint32_t(rowBytes) * image.height;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + pixelBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, uint32_t(image.width));
    // A positive height declares the rows bottom-up, which the loop below must match.
    Put32(out, uint32_t(image.height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // no compression
    Put32(out, pixelBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba& p = image.At(x, y);
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
        }
        for (int pad = image.width * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return WriteBytes(path, out);
}

// bitsPerPixel is used as given, so callers must pass 8, 24 or 32, and both sides of the picture
// must fit in 16 bits.
bool WriteTGA(const std::string& path, const Image& image, int bitsPerPixel)
{
    std::vector<uint8_t> out = {0, 0, uint8_t(bitsPerPixel == 8 ? 3 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(out, unsigned(image.width));
    Put16(out, unsigned(image.height));
    out.push_back(uint8_t(bitsPerPixel));
    out.push_back(bitsPerPixel == 32 ? 8 : 0);  // alpha bits; origin bottom left
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba& p = image.At(x, y);
            if (bitsPerPixel == 8) {
                out.push_back(p.a);
                continue;
            }
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
            if (bitsPerPixel == 32) out.push_back(p.a);
        }
    }
    return WriteBytes(path, out);
}

bool WritePCX(const std::string& path, const Image& image)
{
    const std::vector<Rgba> palette = MakePalette(image);
    std::map<uint32_t, uint8_t> cache;
    std::vector<uint8_t> out(128, 0);
    out[0] = 10;  // manufacturer
    out[1] = 5;   // version
    out[2] = 1;   // run-length coded
    out[3] = 8;   // bits per pixel
    // PCX stores the last column and row rather than the size, so the picture must be at least 1
    // by 1; a width of 320 is stored as 319.
    const unsigned xmax = unsigned(image.width - 1), ymax = unsigned(image.height - 1);
    out[8] = xmax & 0xff;
    out[9] = xmax >> 8;
    out[10] = ymax & 0xff;
    out[11] = ymax >> 8;
    out[12] = 72;  // resolution
    out[14] = 72;
    out[65] = 1;  // one plane
    out[66] = image.width & 0xff;  // bytes per line
    out[67] = image.width >> 8;
    out[68] = 1;  // colour palette
    for (int y = 0; y < image.height; ++y) {
        int x = 0;
        // Runs are cut at the end of the row, so each row can be decoded by itself.
        while (x < image.width) {
            const uint8_t index = NearestIndex(palette, image.At(x, y), cache);
            // The count shares its byte with the two marker bits, which leaves six bits and a
            // longest run of 63.
            int run = 1;
            while (x + run < image.width && run < 63 && NearestIndex(palette, image.At(x + run, y), cache) == index) ++run;
            // A byte of 0xC0 or more reads as a run count, so an index that high needs a count
            // even when it stands alone. Five pixels of index 7 become C5 07, one pixel of index 7
            // is just 07, and one of index 0xC8 becomes C1 C8.
            if (run > 1 || index >= 0xC0) out.push_back(uint8_t(0xC0 | run));
            out.push_back(index);
            x += run;
        }
    }
    // This marker and the 768 palette bytes must be the last 769 bytes of the file, because
    // readers look for the palette from the end.
    out.push_back(12);
    for (const Rgba& c : palette) {
        out.push_back(c.r);
        out.push_back(c.g);
        out.push_back(c.b);
    }
    return WriteBytes(path, out);
}

bool WriteJPEG(const std::string& path, const Image& image, int quality)
{
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // libjpeg allocates the output buffer itself and stores its address and size in these two
    // variables; the buffer is ours to free.
    jpeg_mem_dest(&cinfo, &encoded, &encodedSize);
    cinfo.image_width = JDIMENSION(image.width);
    cinfo.image_height = JDIMENSION(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that must be set before this call, and the
    // quality after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(image.width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        // next_scanline is advanced by the write call, so it serves as the loop counter and must
        // be read first.
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < image.width; ++x) {
            const Rgba& p = image.At(x, y);
            row[size_t(x) * 3 + 0] = p.r;
            row[size_t(x) * 3 + 1] = p.g;
            row[size_t(x) * 3 + 2] = p.b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The size is final only after jpeg_finish_compress, and the copy must be made before the
    // buffer is freed.
    const std::vector<uint8_t> bytes(encoded, encoded + encodedSize);
    jpeg_destroy_compress(&cinfo);
    std::free(encoded);
    return WriteBytes(path, bytes);
}

bool WritePNG(const std::string& path, const Image& image)
{
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here when a later call fails. WriteBytes has not run at that point, so the
    // failure is reported here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ReportWriteFailure(path);
        return false;
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, png_size_t length) {
            auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(writer));
            out->insert(out->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        // Passes the pixels without conversion, which works because Rgba is four bytes in the
        // order r, g, b, a; changing that struct would break this.
        png_write_row(png, reinterpret_cast<png_const_bytep>(&image.pixels[size_t(y) * image.width]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return WriteBytes(path, bytes);
}

}  // namespace assetgen
