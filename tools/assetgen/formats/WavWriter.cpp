/*
 * Builds a whole WAV file in memory, a 44-byte header and then the samples, and passes it to
 * WriteBytes in one go. The Put helpers append numbers low byte first, as RIFF needs, whatever the
 * machine's own byte order.
 */
#include "assetgen/formats/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assetgen/formats/FileOutput.h"

namespace assetgen {
namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate, int channels)
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> file;
    file.reserve(44 + dataBytes);
    PutTag(file, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes, plus the
    // data.
    PutU32(file, 36 + dataBytes);
    PutTag(file, "WAVE");
    PutTag(file, "fmt ");
    PutU32(file, 16);
    PutU16(file, 1);  // PCM
    PutU16(file, channels);
    PutU32(file, rate);
    PutU32(file, rate * channels * 2);
    PutU16(file, channels * 2);
    PutU16(file, 16);
    PutTag(file, "data");
    PutU32(file, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the product within int16_t; 0.5 gives 16383.5, which rounds to
        // 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(file, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }

    return WriteBytes(path, file);
}

}  // namespace assetgen
