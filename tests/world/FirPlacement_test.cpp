// Where the firs stand: off steep cells and below the tree line, tested on a
// field whose west half lies exactly at the line and whose east half one
// below it.
#include <gtest/gtest.h>

#include "core/LevelFacts.h"
#include "platform/Random.h"
#include "scenery/CFir.h"
#include "scenery/CTerrain.h"
#include "testsupport/FlatGround.h"
#include "world/SceneryPlacement.h"

namespace {

constexpr int kWestEnd = 512;

TEST(FirPlacement, NoFirStandsAtTheTreeLineAndOneBelowItIsWelcome)
{
    FlatGround ground([](int x, int) { return x < kWestEnd ? level::kFirTreeLine : level::kFirTreeLine - 1; });
    platform::srand(1);
    PlaceFirs(ground.terrain, 0, CPictureOutline(), 0, CPictureOutline());
    int firs = 0;
    CObject* node = ground.terrain->FirstChild();
    while (node) {
        if (node->Kind() == ObjectKind::Tree) {
            ++firs;
            EXPECT_GE(node->position.x, float(kWestEnd)) << "a fir at the tree line";
            EXPECT_EQ(float(level::kFirTreeLine - 1), node->position.y);
        }
        if (node->IsLastSibling()) break;
        node = node->Next();
    }
    EXPECT_EQ(60, firs) << "the east half has room for all of them";
}

}  // namespace
