#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "testsupport/QuietMessageBoxes.h"
#include "testsupport/ScopedGameFolder.h"
#include "scenery/CTerrain.h"
#include "testsupport/GLTestContext.h"

// A terrain built from a heightmap the test describes (a height per sample),
// the root of a tree the creatures under test are attached to. Needs a GL
// context; the heightmap is the program-wide one while the object lives.
class FlatGround {
public:
    explicit FlatGround(const std::function<int(int x, int z)>& height = [](int, int) { return 150; })
    {
        testing_gl::EnsureContext();
        std::vector<uint8_t> bytes(kSide * kSide);
        for (int z = 0; z < kSide; ++z) {
            for (int x = 0; x < kSide; ++x) {
                bytes[size_t(z) * kSide + x] = static_cast<uint8_t>(height(x, z));
            }
        }
        ScopedGameFolder folder;
        folder.WriteFile("data/terrain/heightmap.raw", bytes);
        terrain = new CTerrain(256, 0.4f);
    }
    ~FlatGround() { delete terrain; }
    FlatGround(const FlatGround&) = delete;
    FlatGround& operator=(const FlatGround&) = delete;

    static constexpr int kSide = 1024;
    CTerrain* terrain = nullptr;
};
