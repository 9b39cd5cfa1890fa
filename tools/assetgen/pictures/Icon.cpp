// The desktop icon: the Glomper's head rising from a round patch of ground
// under a blue sky, on a transparent background.
#include <cmath>

#include "assetgen/AssetTree.h"
#include "assetgen/formats/ImageWriters.h"
#include "assetgen/pictures/Paint.h"

namespace assetgen {
namespace {

constexpr int kIconSide = 256;

// Inside an ellipse around (cx, cy) with half axes rx, ry, softened over about a pixel.
double Ellipse(double x, double y, double cx, double cy, double rx, double ry)
{
    const double d = std::hypot((x - cx) / rx, (y - cy) / ry);
    return Smoothstep(1.0 + 1.0 / rx, 1.0 - 1.0 / rx, d);
}

Colour IconPixel(double x, double y)
{
    const double c = kIconSide / 2.0;
    const double disc = Ellipse(x, y, c, c, 124, 124);
    if (disc <= 0) return {0, 0, 0, 0};

    // Sky above the horizon, a green field below it.
    const double horizon = 168;
    Colour picture = y < horizon ? Mix({0.45, 0.68, 0.95}, {0.78, 0.88, 0.98}, y / horizon)
                                 : Mix({0.30, 0.55, 0.20}, {0.18, 0.38, 0.12}, (y - horizon) / (256 - horizon));
    // The head: a dark green dome cut off by the ground, lit from the top left.
    const double head = Ellipse(x, y, c, 170, 92, 110) * (y < 186 ? 1.0 : Smoothstep(190, 186, y));
    const double light = Clamp01(1.0 - std::hypot(x - 100, y - 95) / 150);
    picture = Over(picture, Shade({0.20, 0.48, 0.16}, 0.55 + 0.6 * light), head);
    // Yellow eyes with black pupils.
    for (double ex : {c - 36, c + 36}) {
        picture = Over(picture, {0.98, 0.86, 0.18}, Ellipse(x, y, ex, 108, 20, 16));
        picture = Over(picture, {0.05, 0.05, 0.05}, Ellipse(x, y, ex + 4, 110, 7, 9));
    }
    // The open mouth, red inside, with a row of white teeth along its top.
    const double mouth = Ellipse(x, y, c, 158, 52, 22);
    picture = Over(picture, {0.55, 0.05, 0.06}, mouth);
    const double teeth = mouth * (y < 150 ? 1.0 : 0.0) *
                         Smoothstep(0.55, 0.35, std::fabs(std::fmod(x - c + 1000.5, 13.0) / 13.0 - 0.5) * 2);
    picture = Over(picture, {0.97, 0.96, 0.90}, teeth);
    picture.a = disc;
    return picture;
}

}  // namespace

void WriteIconAssets(const std::string& dir)
{
    WritePNG(dir + "/icon/glomper.png", Render(kIconSide, kIconSide, 3, IconPixel));
}

}  // namespace assetgen
