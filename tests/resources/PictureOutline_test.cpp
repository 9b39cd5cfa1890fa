#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "resources/CPictureOutline.h"

// The outline must hold every point where linear filtering of the picture,
// repeating as the texture does, reads more than the threshold's alpha: a
// point left out would lose what shows there. Checked against the filtering
// itself on a fine grid.
namespace {

struct Picture {
    int width, height, bytes;
    std::vector<unsigned char> pixels;
    Picture(int w, int h, int b) : width(w), height(h), bytes(b), pixels(size_t(w) * h * b, 0) {}
    void SetAlpha(int column, int row, unsigned char a) { pixels[(size_t(row) * width + column) * bytes + bytes - 1] = a; }
    int Alpha(int column, int row) const
    {
        column = (column % width + width) % width;
        row = (row % height + height) % height;
        return pixels[(size_t(row) * width + column) * bytes + bytes - 1];
    }
    // What GL_LINEAR with GL_REPEAT reads at (s, t), before rounding.
    double Filtered(double s, double t) const
    {
        const double u = s * width - 0.5, v = t * height - 0.5;
        const int c = int(std::floor(u)), r = int(std::floor(v));
        const double fu = u - c, fv = v - r;
        return Alpha(c, r) * (1 - fu) * (1 - fv) + Alpha(c + 1, r) * fu * (1 - fv) + Alpha(c, r + 1) * (1 - fu) * fv +
               Alpha(c + 1, r + 1) * fu * fv;
    }
};

bool Inside(const std::vector<CPictureOutline::Corner>& corners, double s, double t)
{
    // Anticlockwise in (s, t): every point inside lies left of each side.
    for (size_t i = 0; i < corners.size(); ++i) {
        const CPictureOutline::Corner& a = corners[i];
        const CPictureOutline::Corner& b = corners[(i + 1) % corners.size()];
        if ((b.s - a.s) * (t - a.t) - (b.t - a.t) * (s - a.s) < -1e-9) return false;
    }
    return true;
}

double Area(const std::vector<CPictureOutline::Corner>& corners)
{
    double twice = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const CPictureOutline::Corner& a = corners[i];
        const CPictureOutline::Corner& b = corners[(i + 1) % corners.size()];
        twice += a.s * b.t - b.s * a.t;
    }
    return twice / 2;
}

// Points of a grid finer than the texels, every one where the picture shows
// (filtered alpha above alphaAbove) counted as left out unless the outline
// holds it.
int LeftOut(const Picture& p, const std::vector<CPictureOutline::Corner>& corners, int alphaAbove = 0)
{
    int missing = 0;
    constexpr int kSteps = 512;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            const double s = double(i) / kSteps, t = double(j) / kSteps;
            if (p.Filtered(s, t) > alphaAbove && !Inside(corners, s, t)) ++missing;
        }
    return missing;
}

TEST(PictureOutline, HoldsEveryPointWherePicturesShowAndLittleMore)
{
    struct Case {
        const char* name;
        int width, height, bytes;
        std::vector<std::pair<int, int>> shown;  // column, row
        double largestArea;
    };
    // A texel on the rim shows beyond the opposite rim too, where the texture
    // repeats: the outline reaches across to it.
    const Case cases[] = {
        {"one texel in the middle", 32, 32, 4, {{16, 16}}, 0.02},
        {"one texel off the middle, alpha only", 32, 16, 1, {{5, 11}}, 0.03},
        {"a blob with a hole, wide picture", 64, 32, 4, {{20, 10}, {40, 12}, {30, 25}, {22, 20}}, 0.45},
        {"next to the rim", 16, 16, 4, {{1, 1}, {14, 14}}, 1.0},
        {"on the left rim", 16, 16, 4, {{0, 8}}, 0.17},
        {"on the top rim, alpha only", 16, 16, 1, {{8, 15}}, 0.17},
        {"in a corner", 16, 16, 4, {{15, 0}}, 1.0},
    };
    for (const Case& c : cases) {
        Picture p(c.width, c.height, c.bytes);
        for (const auto& texel : c.shown) p.SetAlpha(texel.first, texel.second, 200);
        const CPictureOutline outline(p.pixels.data(), c.width, c.height, c.bytes);
        ASSERT_GE(outline.Corners().size(), 3u) << c.name;
        EXPECT_EQ(0, LeftOut(p, outline.Corners())) << c.name;
        EXPECT_GT(Area(outline.Corners()), 0) << c.name << ": anticlockwise in (s, t)";
        EXPECT_LE(Area(outline.Corners()), c.largestArea) << c.name;
        for (const CPictureOutline::Corner& corner : outline.Corners()) {
            EXPECT_TRUE(corner.s >= 0 && corner.s <= 1 && corner.t >= 0 && corner.t <= 1) << c.name;
        }
    }
}

// With a threshold (an alpha test's), texels at or below it show nowhere.
TEST(PictureOutline, HoldsOnlyWhatPassesAThreshold)
{
    Picture p(32, 32, 4);
    for (int column = 2; column < 30; ++column)
        for (int row = 2; row < 30; ++row) p.SetAlpha(column, row, 229);
    p.SetAlpha(10, 20, 230);
    p.SetAlpha(12, 22, 255);
    const CPictureOutline outline(p.pixels.data(), 32, 32, 4, 229);
    ASSERT_GE(outline.Corners().size(), 3u);
    EXPECT_EQ(0, LeftOut(p, outline.Corners(), 229));
    EXPECT_LT(Area(outline.Corners()), 0.02) << "round the two texels above 229 alone";
    EXPECT_TRUE(CPictureOutline(p.pixels.data(), 32, 32, 4, 255).Corners().empty()) << "nothing above 255";
}

TEST(PictureOutline, SquareWherePictureHasNoAlpha)
{
    Picture colour(16, 16, 3);
    EXPECT_NEAR(1.0, Area(CPictureOutline(colour.pixels.data(), 16, 16, 3).Corners()), 1e-6) << "colour only";
    EXPECT_NEAR(1.0, Area(CPictureOutline().Corners()), 1e-6) << "no picture";
    EXPECT_NEAR(1.0, Area(CPictureOutline(nullptr, 16, 16, 4).Corners()), 1e-6) << "no pixels";
}

TEST(PictureOutline, ClearPictureHasNone)
{
    Picture p(16, 16, 4);
    EXPECT_TRUE(CPictureOutline(p.pixels.data(), 16, 16, 4).Corners().empty());
}

}  // namespace
