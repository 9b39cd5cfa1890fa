/*
 * Reads and writes skin pictures in texture row order, choosing the format by a case-sensitive
 * file ending. Reading loads the whole file into memory and passes it to a BMP or PCX decoder,
 * which returns an empty image when its checks fail. Writing flips the rows for a BMP; for a PCX
 * it keeps them and first reduces the colours by median cut. A path that does not end in .pcx is
 * written as a BMP.
 */
#include "assetgen/creatures/SkinFiles.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "assetgen/formats/ImageWriters.h"

namespace assetgen {
namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size test must come first, because the unsigned subtraction would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

uint32_t Read32(const std::vector<uint8_t>& b, size_t at)
{
    // Little-endian. The top byte is widened to unsigned before its shift so that it cannot run
    // into an int's sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

Image ReadBMPRows(const std::vector<uint8_t>& b)
{
    // Byte 28 is the low byte of the bits per pixel. The size test covers every header byte read
    // below.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || b[28] != 24) return {};
    const int w = int(Read32(b, 18)), h = int(Read32(b, 22));
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    const size_t offset = Read32(b, 10), row = (size_t(w) * 3 + 3) & ~size_t(3);
    if (w <= 0 || h <= 0 || offset + row * h > b.size()) return {};
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &b[offset + row * y + 3 * x];
            // The file stores blue, green, red.
            image.At(x, y) = {p[2], p[1], p[0], 255};
        }
    return image;
}

Image ReadPCXRows(const std::vector<uint8_t>& b)
{
    // The smallest size is the 128-byte header plus the trailing palette: a marker byte of 12 and
    // 256 colours of 3 bytes.
    if (b.size() < 128 + 769 || b[0] != 10 || b[3] != 8 || b[b.size() - 769] != 12) return {};
    // The header gives inclusive bounds, hence the + 1: 0 to 255 is a width of 256.
    const int w = (b[8] | (b[9] << 8)) - (b[4] | (b[5] << 8)) + 1;
    const int h = (b[10] | (b[11] << 8)) - (b[6] | (b[7] << 8)) + 1;
    const uint8_t* palette = &b[b.size() - 768];
    Image image(w, h);
    size_t at = 128, pixel = 0;
    const size_t end = b.size() - 769, count = size_t(w) * h;
    while (pixel < count && at < end) {
        int run = 1;
        uint8_t index = b[at++];
        // A byte with both top bits set holds a repeat count in its low six bits, and the next
        // byte is the colour: 0xC5 then 7 means five pixels of colour 7. Other bytes stand for one
        // pixel.
        if ((index & 0xC0) == 0xC0 && at < end) {
            run = index & 0x3F;
            index = b[at++];
        }
        for (int k = 0; k < run && pixel < count; ++k, ++pixel)
            image.pixels[pixel] = {palette[3 * index], palette[3 * index + 1], palette[3 * index + 2], 255};
    }
    // Data that ends before the picture is full counts as a failure, not as a partly filled image.
    return pixel == count ? image : Image{};
}

// Median cut: boxes of colours split at the median of their widest channel
// until there are 256; each pixel then takes its box's average.
Image ReduceTo256Colours(const Image& image)
{
    // Works on distinct colours packed as 0xRRGGBB, so a large flat area weighs no more than a
    // single pixel.
    std::vector<uint32_t> colours;
    for (const Rgba& p : image.pixels) colours.push_back((p.r << 16) | (p.g << 8) | p.b);
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    if (colours.size() <= 256) return image;
    auto channel = [](uint32_t c, int k) { return int((c >> (16 - 8 * k)) & 0xff); };
    struct Box {
        size_t first, last;  // a range of `colours`
    };
    std::vector<Box> boxes = {{0, colours.size()}};
    while (boxes.size() < 256) {
        // Split the box with the widest channel range (first such box on ties).
        int bestBox = -1, bestChannel = 0, bestRange = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].last - boxes[i].first < 2) continue;
            for (int k = 0; k < 3; ++k) {
                int low = 255, high = 0;
                for (size_t c = boxes[i].first; c < boxes[i].last; ++c) {
                    low = std::min(low, channel(colours[c], k));
                    high = std::max(high, channel(colours[c], k));
                }
                if (high - low > bestRange) {
                    bestRange = high - low;
                    bestBox = int(i);
                    bestChannel = k;
                }
            }
        }
        if (bestBox < 0) break;
        Box box = boxes[bestBox];
        // Sorting touches only this box's range, so the boxes remain adjacent, non-overlapping
        // ranges of colours.
        std::stable_sort(colours.begin() + long(box.first), colours.begin() + long(box.last),
                         [&](uint32_t a, uint32_t b) { return channel(a, bestChannel) < channel(b, bestChannel); });
        // A split box has at least two colours, so neither half is empty: five colours split into
        // 2 and 3. The average below therefore never divides by zero.
        const size_t middle = (box.first + box.last) / 2;
        boxes[bestBox] = {box.first, middle};
        boxes.push_back({middle, box.last});
    }
    std::vector<std::pair<uint32_t, Rgba>> mapping;
    for (const Box& box : boxes) {
        long sum[3] = {0, 0, 0};
        for (size_t c = box.first; c < box.last; ++c)
            for (int k = 0; k < 3; ++k) sum[k] += channel(colours[c], k);
        const long n = long(box.last - box.first);
        const Rgba average = {uint8_t(sum[0] / n), uint8_t(sum[1] / n), uint8_t(sum[2] / n), 255};
        for (size_t c = box.first; c < box.last; ++c) mapping.push_back({colours[c], average});
    }
    // Sorted by original colour for the binary search below. Every pixel's colour is in the
    // mapping, since the list was made from the same image, so the search always finds it.
    std::sort(mapping.begin(), mapping.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Image reduced = image;
    for (Rgba& p : reduced.pixels) {
        const uint32_t key = (p.r << 16) | (p.g << 8) | p.b;
        const auto found = std::lower_bound(mapping.begin(), mapping.end(), key,
                                            [](const auto& entry, uint32_t k) { return entry.first < k; });
        p = found->second;
    }
    return reduced;
}

}  // namespace

Image ReadTextureRows(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (EndsWith(path, ".bmp")) return ReadBMPRows(bytes);
    if (EndsWith(path, ".pcx")) return ReadPCXRows(bytes);
    return {};
}

void WriteTextureRows(const std::string& path, const Image& texture)
{
    if (EndsWith(path, ".pcx")) {
        WritePCX(path, ReduceTo256Colours(texture));
        return;
    }
    Image picture(texture.width, texture.height);
    // BMP rows are stored bottom first, so texture row 0 goes to the bottom row of the picture;
    // with a height of 256 that is row 255.
    for (int y = 0; y < texture.height; ++y)
        for (int x = 0; x < texture.width; ++x) picture.At(x, texture.height - 1 - y) = texture.At(x, y);
    WriteBMP(path, picture);
}

}  // namespace assetgen
