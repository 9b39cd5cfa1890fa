#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "core/CGround.h"
#include "core/Vector3.h"

// Whether the ground hides a sphere from the eye: only where every line from
// the eye to the sphere leaves the eye above the ground and later passes under
// it before reaching the sphere.
namespace {

// Ground of boxes standing on a flat floor at height 0, its bounds exact; off
// x -1000 .. 1000 there is no ground.
class BoxGround : public CGround {
public:
    struct Box {
        float x0, z0, x1, z1, height;
    };
    explicit BoxGround(std::vector<Box> boxes_) : boxes(std::move(boxes_)) {}

    void DrawnHeights(float x0, float z0, float x1, float z1, float& low, float& high) const override
    {
        if (x0 < -1000.0f || x1 > 1000.0f) {
            low = -std::numeric_limits<float>::infinity();
            high = std::numeric_limits<float>::infinity();
            return;
        }
        // The floor shows unless one box covers the whole rectangle.
        low = 0.0f;
        high = 0.0f;
        for (const Box& b : boxes) {
            const bool touches = x0 <= b.x1 && x1 >= b.x0 && z0 <= b.z1 && z1 >= b.z0;
            const bool covers = x0 >= b.x0 && x1 <= b.x1 && z0 >= b.z0 && z1 <= b.z1;
            if (touches) high = std::max(high, b.height);
            if (covers) low = std::max(low, b.height);
        }
    }

private:
    std::vector<Box> boxes;
};

struct HideCase {
    const char* what;
    std::vector<BoxGround::Box> ground;
    Vector3 eye;
    Vector3 centre;
    float radius;
    bool hidden;
};

TEST(Ground, HidesOnlyWhatEveryLineFromTheEyePassesUnder)
{
    // The eye 10 above the floor at the origin, looking along x at a sphere
    // of radius 3 at x 100 whose top stands 8 high; a wall across the way at
    // x 40 .. 60, where the line to the sphere's top runs about 9.1 high.
    const Vector3 eye(0, 10, 0);
    const Vector3 sphere(100, 5, 0);
    const HideCase cases[] = {
        {"behind a wall higher than every line", {{40, -500, 60, 500, 12}}, eye, sphere, 3, true},
        {"its top showing over a lower wall", {{40, -500, 60, 500, 9.2f}}, eye, sphere, 3, false},
        {"a larger sphere reaching over the wall", {{40, -500, 60, 500, 12}}, eye, sphere, 9, false},
        {"over open floor", {}, eye, sphere, 3, false},
        {"beside a pillar that hides only its middle", {{40, -0.5f, 60, 0.5f, 50}}, eye, sphere, 3, false},
        {"behind a broad pillar", {{40, -8, 60, 8, 50}}, eye, sphere, 3, true},
        {"the wall beyond it", {{110, -500, 130, 500, 50}}, eye, sphere, 3, false},
        {"the eye under the ground", {{-500, -500, 500, 500, 12}}, eye, sphere, 3, false},
        {"the wall against the eye", {{-1, -500, 2, 500, 50}}, eye, sphere, 3, false},
        {"the ground rising a few units from the eye", {{3.5f, -500, 5, 500, 50}, {40, -500, 60, 500, 12}}, eye,
         sphere, 3, false},
        {"the eye inside the sphere", {{-100, -500, 100, 500, 30}}, eye, Vector3(10, 10, 0), 20, false},
        {"the wall around the sphere's foot alone", {{95, -500, 105, 500, 12}}, eye, sphere, 3, false},
        {"too near the eye to judge", {{2, -500, 4, 500, 50}}, eye, Vector3(6, 5, 0), 1, false},
        {"looking down over the wall at the sphere", {{40, -500, 60, 500, 12}}, Vector3(0, 40, 0), sphere, 3, false},
        {"behind a wall off towards z", {{-500, 40, 500, 60, 12}}, eye, Vector3(0, 5, 100), 3, true},
        {"off the ground's edge", {{40, -500, 60, 500, 12}}, Vector3(-1100, 10, 0), Vector3(-1000, 5, 0), 3, false},
    };
    for (const HideCase& c : cases) {
        const BoxGround ground(c.ground);
        EXPECT_EQ(c.hidden, ground.Hides(c.eye, c.centre, c.radius)) << c.what;
    }
}

}  // namespace
