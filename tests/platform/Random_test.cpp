#include <gtest/gtest.h>

#include "platform/Random.h"

// The level layout depends on this exact sequence.
TEST(Random, FirstValuesFromTheStartState)
{
    platform::srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) {
        EXPECT_EQ(value, platform::rand());
    }
}

TEST(Random, SeedingRestartsTheSequence)
{
    platform::srand(0);
    // 2531011 / 65536 = 38.6, cut to 38.
    EXPECT_EQ(38, platform::rand());  // bits 16..30 of 2531011
    platform::srand(1);
    // Moves the state on, so that only the second seeding can bring back 41.
    platform::rand();
    platform::srand(1);
    EXPECT_EQ(41, platform::rand());
}

TEST(Random, RandomIntIsTheDrawModuloN)
{
    platform::srand(1);
    EXPECT_EQ(41 % 800, RandomInt(800));
    EXPECT_EQ(18467 % 360, RandomInt(360));
    EXPECT_EQ(0, RandomInt(1));
}

// Foreseeing the first draw after a seed neither draws nor reseeds.
TEST(Random, FirstDrawAfterSeedForeseesWithoutDrawing)
{
    const uint32_t seeds[] = {0, 1, 1800000078, 0xffffffffu};
    for (uint32_t seed : seeds) {
        platform::srand(1);
        platform::rand();
        const int foreseen = platform::FirstDrawAfterSeed(seed);
        EXPECT_EQ(18467, platform::rand()) << "seed " << seed;
        platform::srand(seed);
        EXPECT_EQ(platform::rand(), foreseen) << "seed " << seed;
    }
}
