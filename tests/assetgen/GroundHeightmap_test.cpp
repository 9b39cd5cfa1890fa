// The generated heightmap keeps the promises the level's fixed positions rely on.
// Heights are read as the game reads them: one sample per grid point, 0 outside
// the map; bilinear between samples; the drawn mesh has a corner every 8 units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assetgen/pictures/Ground.h"
#include "platform/Random.h"
#include "testsupport/GameFolder.h"
#include "testsupport/HeightmapOracle.h"

namespace {

constexpr int kGroundSize = 1024;
// The pool's basin: its corner at (69, 75), 64 across x and 80 across z.
constexpr int kPoolMinX = 69, kPoolMaxX = 133, kPoolMinZ = 75, kPoolMaxZ = 155;

class GroundHeightmap : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        oracle = new testsupport::HeightmapOracle(
            testsupport::HeightmapOracle::FromFile(testsupport::GameFolder() + "/data/terrain/heightmap.raw"));
        map = oracle->Bytes();
    }
    static void TearDownTestSuite() { delete oracle; }

    void SetUp() override { ASSERT_EQ(map.size(), size_t(kGroundSize) * kGroundSize); }

    static int Sample(int x, int z) { return oracle->At(x, z); }

    static double Bilinear(double x, double z)
    {
        int x0 = int(x), z0 = int(z), x1 = x0 + 1, z1 = z0 + 1;
        if (x0 < 0 || x1 > 1023) x0 = 0, x1 = 1;
        if (z0 < 0 || z1 > 1023) z0 = 0, z1 = 1;
        const double fx = x - x0, fz = z - z0;
        return Sample(x0, z0) * (1 - fx) * (1 - fz) + Sample(x1, z0) * fx * (1 - fz) + Sample(x0, z1) * (1 - fx) * fz +
               Sample(x1, z1) * fx * fz;
    }

    static bool IsSteepCell(int x, int z, int threshold) { return oracle->IsSteepCell(x, z, threshold); }

    // A spot where the level may plant a fir: not steep at threshold 20 and below 181.
    static bool Plantable(int x, int z) { return !IsSteepCell(x, z, 20) && int(Bilinear(x, z)) < 181; }

    // The drawn surface at (x, z): the mesh quad's two triangles, split along
    // either diagonal (the driver chooses); the higher of the two.
    static double DrawnHeight(double x, double z)
    {
        const int gx = int(x) / 8 * 8, gz = int(z) / 8 * 8;
        const double dx = (x - gx) / 8, dz = (z - gz) / 8;
        const double h1 = Sample(gx, gz), h2 = Sample(gx, gz + 8), h3 = Sample(gx + 8, gz + 8), h4 = Sample(gx + 8, gz);
        const double alongFirst = dz >= dx ? h1 + (h3 - h2) * dx + (h2 - h1) * dz : h1 + (h4 - h1) * dx + (h3 - h4) * dz;
        const double alongSecond = dx + dz <= 1 ? h1 + (h4 - h1) * dx + (h2 - h1) * dz
                                                : h3 + (h2 - h3) * (1 - dx) + (h4 - h3) * (1 - dz);
        return std::max(alongFirst, alongSecond);
    }

    static testsupport::HeightmapOracle* oracle;
    static std::vector<uint8_t> map;
};

testsupport::HeightmapOracle* GroundHeightmap::oracle = nullptr;
std::vector<uint8_t> GroundHeightmap::map;

TEST_F(GroundHeightmap, IsWhatTheGeneratorMakesEveryTime) { EXPECT_TRUE(map == assetgen::MakeHeightmap()); }

TEST_F(GroundHeightmap, HomePlateauIsFlatAndItsEdgeColumnsAgree)
{
    // The Glomper at x = -90 extrapolates its height from columns 0 and 1.
    for (int z = 0; z <= 200; ++z) ASSERT_EQ(Sample(0, z), Sample(1, z)) << "z " << z;
    for (int z = 0; z <= 240; ++z) {
        for (int x = 0; x <= 240; ++x) {
            if (x >= kPoolMinX && x <= kPoolMaxX && z >= kPoolMinZ && z <= kPoolMaxZ)
                continue;
            ASSERT_NEAR(Sample(x, z), 148, 2) << "at " << x << ", " << z;
        }
    }
    // Store line, start point, altar, corner wall.
    for (const auto& p : {std::pair{30.0, 30.0}, {30.0, 240.0}, {170.0, 60.0}, {220.0, 100.0}, {1.0, 1.0}})
        EXPECT_NEAR(Bilinear(p.first, p.second), 148, 2);
}

TEST_F(GroundHeightmap, PoolBasinLiesBelowItsFloorAndItsRimAtGroundLevel)
{
    const double floor = 148.5 - 20;
    for (int z = kPoolMinZ; z <= kPoolMaxZ; ++z)
        for (int x = kPoolMinX; x <= kPoolMaxX; ++x) ASSERT_LT(Sample(x, z), floor);
    // The drawn ground must not poke through the tiles inside the walls. Only
    // right in the corners, which fall between mesh corners, a sliver may.
    for (double z = 76; z <= 154; z += 0.5) {
        for (double x = 70; x <= 132; x += 0.5) {
            const bool corner = std::min(x - 69, 133 - x) < 3 && std::min(z - 75, 155 - z) < 3;
            if (corner) continue;
            ASSERT_LT(DrawnHeight(x, z), floor) << "at " << x << ", " << z;
        }
    }
    // The rim (6.4 units wide in x, 8 in z) lies on the ground: the drawn ground
    // round the basin, under the rim and just beyond it, reaches up to it.
    for (double x = 60; x <= 142; x += 1) {
        EXPECT_NEAR(DrawnHeight(x, 66), 148.5, 1.5) << x;
        EXPECT_NEAR(DrawnHeight(x, 164), 148.5, 1.5) << x;
    }
    for (double z = 66; z <= 164; z += 1) {
        EXPECT_NEAR(DrawnHeight(62, z), 148.5, 1.5) << z;
        EXPECT_NEAR(DrawnHeight(140, z), 148.5, 1.5) << z;
    }
}

TEST_F(GroundHeightmap, VolcanoSummitCarriesTheFire)
{
    const double centre = Bilinear(316, 430);
    double rim = 0;
    for (int z = 410; z <= 450; ++z)
        for (int x = 296; x <= 336; ++x) rim = std::max(rim, double(Sample(x, z)));
    EXPECT_NEAR(centre, 230, 6);
    EXPECT_NEAR(rim, 230, 5);
    EXPECT_LT(rim, 236) << "the fire burns at 236, above the summit";
    EXPECT_GT(rim - centre, 1) << "a shallow crater";
    EXPECT_LT(rim - centre, 12);
    // It stands out: the ground 150 units away is far lower.
    EXPECT_LT(Bilinear(316 + 150, 430), 185);
    EXPECT_LT(Bilinear(316, 430 + 150), 185);
}

TEST_F(GroundHeightmap, TreesFindRoomAllOverTheField)
{
    // x 150..949, z 200..999, in 4 x 4 blocks of 200 x 200.
    int plantable = 0, total = 0;
    int perBlock[4][4] = {};
    for (int z = 200; z < 1000; ++z) {
        for (int x = 150; x < 950; ++x) {
            ++total;
            if (!Plantable(x, z)) continue;
            ++plantable;
            ++perBlock[(z - 200) / 200][(x - 150) / 200];
        }
    }
    EXPECT_GE(plantable * 4, total);
    for (int bz = 0; bz < 4; ++bz)
        for (int bx = 0; bx < 4; ++bx)
            EXPECT_GE(perBlock[bz][bx], 200 * 200 / 10) << "block " << bx << ", " << bz << " has little room";
}

TEST_F(GroundHeightmap, SixtyFirsArePlantedAtRandomWithoutEndlessSearching)
{
    // The level's loop: draw x then z until sixty spots pass, from a few generator states.
    for (uint32_t seed : {1u, 7u, 1234u, 99999u}) {
        platform::srand(seed);
        int planted = 0, attempts = 0;
        int quadrant[2][2] = {};
        while (planted < 60 && attempts < 5000) {
            ++attempts;
            const int x = platform::rand() % 800 + 150;
            const int z = platform::rand() % 800 + 200;
            if (!Plantable(x, z)) continue;
            ++planted;
            ++quadrant[(z - 200) / 400][(x - 150) / 400];
            platform::rand();  // size
            platform::rand();  // which picture
        }
        EXPECT_EQ(planted, 60) << "seed " << seed;
        EXPECT_LT(attempts, 400) << "seed " << seed;
        for (const auto& row : quadrant)
            for (int count : row) EXPECT_GE(count, 5) << "seed " << seed;
    }
}

TEST_F(GroundHeightmap, RollingCountryInsideAndMountainsAround)
{
    // Inside the walkable square, away from the home plateau: mostly meadows and crests.
    int country = 0, inside = 0;
    for (int z = 300; z < 900; z += 2) {
        for (int x = 300; x < 900; x += 2) {
            ++inside;
            const int h = Sample(x, z);
            if (h >= 100 && h <= 185) ++country;
        }
    }
    EXPECT_GE(country * 10, inside * 8);
    // Beyond the walkable square the ground rises into a rim of mountains, except
    // along the home plateau's own edges.
    auto medianOf = [](std::vector<int> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    std::vector<int> right, far, left, near;
    for (int i = 350; i < 1000; ++i) {
        right.push_back(Sample(1000, i));
        far.push_back(Sample(i, 1000));
        left.push_back(Sample(15, i));
        near.push_back(Sample(i, 15));
    }
    EXPECT_GE(medianOf(right), 205);
    EXPECT_GE(medianOf(far), 205);
    EXPECT_GE(medianOf(left), 205);
    EXPECT_GE(medianOf(near), 205);
}

}  // namespace
