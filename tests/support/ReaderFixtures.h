#pragma once
// Shared helpers of the reader tests: byte layouts of the formats and known
// pictures written by an independent encoder (ImageMagick's convert), beside
// the suite's temporary folders, byte files and message-box recorder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/ByteFiles.h"
#include "testsupport/MessageRecorder.h"
#include "testsupport/TempDir.h"

namespace reader_test {

using testsupport::Bytes;
using testsupport::MessageRecorder;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

inline void PutLE(Bytes& bytes, size_t offset, uint32_t value, int count)
{
    if (bytes.size() < offset + count) bytes.resize(offset + count);
    for (int i = 0; i < count; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void AppendLE(Bytes& bytes, uint32_t value, int count) { PutLE(bytes, bytes.size(), value, count); }

inline void AppendFloat(Bytes& bytes, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AppendLE(bytes, bits, 4);
}

// A version 5 PCX of 8-bit indices: header, the given coded stream from
// offset 128, the marker and a palette in which entry i is (i, 255 - i, i / 2).
inline Bytes MakePCX(int width, int height, const Bytes& coded, uint8_t marker = 12)
{
    Bytes file(128, 0);
    file[0] = 10;
    file[1] = 5;
    file[2] = 1;
    file[3] = 8;
    PutLE(file, 8, width - 1, 2);
    PutLE(file, 10, height - 1, 2);
    file[65] = 1;
    PutLE(file, 66, width, 2);
    file.insert(file.end(), coded.begin(), coded.end());
    file.push_back(marker);
    for (int i = 0; i < 256; ++i) file.insert(file.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)});
    return file;
}

// Each index as a run of one (0xC1, value): valid for every value.
inline Bytes CodeIndices(const Bytes& indices)
{
    Bytes coded;
    for (uint8_t index : indices) coded.insert(coded.end(), {0xC1, index});
    return coded;
}

// An uncompressed TGA: header, an ID field of idLength bytes 'I', pixels.
inline Bytes MakeTGA(int width, int height, int bits, const Bytes& pixels, uint8_t idLength = 0, uint8_t type = 2,
                     uint8_t colourMapType = 0)
{
    Bytes file(18, 0);
    file[0] = idLength;
    file[1] = colourMapType;
    file[2] = type;
    PutLE(file, 12, width, 2);
    PutLE(file, 14, height, 2);
    file[16] = static_cast<uint8_t>(bits);
    file.insert(file.end(), idLength, 'I');
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

// A picture with distinct pixels, stored top row first, R G B A.
struct Picture {
    int width;
    int height;
    Bytes rgba;
    const uint8_t* At(int x, int yFromTop) const { return &rgba[(static_cast<size_t>(yFromTop) * width + x) * 4]; }
};

inline Picture KnownPicture(int width, int height)
{
    Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.rgba.push_back(static_cast<uint8_t>(20 + 40 * x));
            picture.rgba.push_back(static_cast<uint8_t>(10 + 70 * y));
            picture.rgba.push_back(static_cast<uint8_t>(250 - 25 * x - 15 * y));
            picture.rgba.push_back(static_cast<uint8_t>(255 - 30 * y - 5 * x));
        }
    }
    return picture;
}

// Flat quadrants, so that a lossy encoder keeps the colours closely.
inline Picture QuadrantPicture(int side)
{
    static const uint8_t colours[4][3] = {{200, 30, 40}, {30, 180, 60}, {40, 50, 220}, {230, 220, 30}};
    Picture picture{side, side, {}};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const uint8_t* c = colours[(y < side / 2 ? 0 : 2) + (x < side / 2 ? 0 : 1)];
            picture.rgba.insert(picture.rgba.end(), {c[0], c[1], c[2], 255});
        }
    }
    return picture;
}

// Writes the picture as a PAM (the encoder's input, with alpha) and has
// convert turn it into output (e.g. "BMP3:out.bmp") with the options.
inline void Convert(const TempDir& dir, const Picture& picture, const std::string& options, const std::string& output)
{
    Bytes pam;
    const std::string header = "P7\nWIDTH " + std::to_string(picture.width) + "\nHEIGHT " +
                               std::to_string(picture.height) + "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    pam.assign(header.begin(), header.end());
    pam.insert(pam.end(), picture.rgba.begin(), picture.rgba.end());
    const std::string input = WriteBytes(dir.File("input.pam"), pam);
    const std::string command = "convert " + input + " " + options + " " + output + " 2>&1";
    ASSERT_EQ(0, std::system(command.c_str())) << command;
}

}  // namespace reader_test
