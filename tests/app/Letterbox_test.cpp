// The view's place in a window of any size.
#include <gtest/gtest.h>

#include "app/Letterbox.h"

namespace {

TEST(Letterbox, TheViewKeepsItsProportionsCentredWithBars)
{
    const struct {
        int width, height;
        ViewRect expected;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}},       // the window as made
        {1280, 1024, {0, 32, 1280, 960}},   // full screen on a 5:4 screen: bars above and below
        {1920, 1080, {240, 0, 1440, 1080}}, // 16:9: bars beside
        {1000, 500, {167, 0, 666, 500}},
        {500, 1000, {0, 312, 500, 375}},
        {1600, 1200, {0, 0, 1600, 1200}},
        {801, 600, {0, 0, 800, 600}},       // a pixel too wide: the bar is the odd pixel
        {1, 1, {0, 0, 1, 0}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const ViewRect got = LetterboxView(c.width, c.height, 800, 600);
        EXPECT_TRUE(got == c.expected) << c.width << " x " << c.height << ": " << got.x << ", " << got.y << " "
                                       << got.width << " x " << got.height;
    }
}

}  // namespace
