// The window's place: its own one where the whole window fits on the screen
// there, else centred.
#include <gtest/gtest.h>

#include "app/WindowPosition.h"

namespace {

TEST(WindowPositionTest, OwnPlaceWhereTheWindowFitsElseCentred)
{
    const struct {
        int screenWidth, screenHeight, width, height;
        WindowPlace expected;
    } cases[] = {
        {1280, 1024, 800, 600, {100, 270}},  // fits with room to spare
        {900, 870, 800, 600, {100, 270}},    // fits to the last pixel on both sides
        {1024, 768, 800, 600, {112, 84}},    // the bottom 102 rows would be off
        {1920, 869, 800, 600, {560, 134}},   // one row short
        {899, 1024, 800, 600, {49, 212}},    // one column short
        {640, 480, 800, 600, {0, 0}},        // a screen smaller than the window
        {0, 0, 800, 600, {100, 270}},        // the screen's size is not known
        {-1, 768, 800, 600, {100, 270}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenWidth << "x" << c.screenHeight);
        const WindowPlace place = WindowPosition(c.screenWidth, c.screenHeight, c.width, c.height);
        EXPECT_EQ(place.x, c.expected.x);
        EXPECT_EQ(place.y, c.expected.y);
    }
}

}  // namespace
