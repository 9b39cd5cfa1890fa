#pragma once
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

constexpr int kHeightmapSide = 1024;

// The steepness rule the tests hold the game and the generator to, written
// here on its own: p, q, r, s are the heights at the corners (x, z),
// (x, z + 8), (x + 8, z + 8) and (x + 8, z) of a cell, which is steep when
// one of the pairs p-r, q-s, p-q, q-r differs by more than threshold.
inline bool SteepCorners(int p, int q, int r, int s, int threshold)
{
    return std::abs(p - r) > threshold || std::abs(q - s) > threshold || std::abs(p - q) > threshold ||
           std::abs(q - r) > threshold;
}

// A 1024 x 1024 heightmap, byte z * 1024 + x, read as the game reads its
// samples: a coordinate outside 0..1023 becomes 0, and what a short file does
// not hold is 0.
class HeightmapOracle {
public:
    explicit HeightmapOracle(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    static HeightmapOracle FromFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return HeightmapOracle({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }

    int At(int x, int z) const
    {
        if (x < 0 || x >= kHeightmapSide) x = 0;
        if (z < 0 || z >= kHeightmapSide) z = 0;
        const size_t index = static_cast<size_t>(z) * kHeightmapSide + x;
        return index < bytes_.size() ? bytes_[index] : 0;
    }
    bool IsSteepCell(int x, int z, int threshold) const
    {
        return SteepCorners(At(x, z), At(x, z + 8), At(x + 8, z + 8), At(x + 8, z), threshold);
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace testsupport
