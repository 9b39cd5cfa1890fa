// The desktop icon: the Glomper's head rising from a round patch of ground
// under a blue sky, on a transparent background. One drawing, in a 256 x 256
// frame, made twice: rendered into the PNG sizes of the icon theme, and
// written as the same shapes into the scalable SVG.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "assetgen/AssetTree.h"
#include "assetgen/formats/FileOutput.h"
#include "assetgen/formats/ImageWriters.h"
#include "assetgen/pictures/Paint.h"

namespace assetgen {
namespace {

constexpr double kFrame = 256;  // the drawing's side, in its own units

struct Oval {
    double cx, cy, rx, ry;
};

// The shapes, back to front.
constexpr Oval kDisc{128, 128, 124, 124};
constexpr double kHorizon = 168;
constexpr Colour kSkyTop{0.45, 0.68, 0.95}, kSkyLow{0.78, 0.88, 0.98};
constexpr Colour kFieldNear{0.30, 0.55, 0.20}, kFieldFar{0.18, 0.38, 0.12};
// The head: a dark green dome that the ground cuts off at kHeadCut, lit from
// the top left: its shade runs from kLitShade at kLight to kDarkShade at
// kLightReach and beyond.
constexpr Oval kHead{128, 170, 92, 110};
constexpr double kHeadCut = 188;
constexpr Colour kHeadColour{0.20, 0.48, 0.16};
constexpr double kLightX = 100, kLightY = 95, kLightReach = 150;
constexpr double kDarkShade = 0.55, kLitShade = 1.15;
// Yellow eyes with black pupils, looking a little to the right and down.
constexpr double kEyeSpacing = 36;
constexpr Oval kEye{128, 108, 20, 16};
constexpr Oval kPupil{132, 110, 7, 9};
constexpr Colour kEyeColour{0.98, 0.86, 0.18}, kPupilColour{0.05, 0.05, 0.05};
// The open mouth, red inside, with a row of white teeth along its top: teeth
// kToothWidth wide every kToothPitch, above kTeethBottom.
constexpr Oval kMouth{128, 158, 52, 22};
constexpr Colour kMouthColour{0.55, 0.05, 0.06}, kToothColour{0.97, 0.96, 0.90};
constexpr double kToothPitch = 13, kToothWidth = 6, kTeethBottom = 150;

// The theme's fixed sizes, in pixels.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

Oval Shifted(const Oval& o, double dx) { return {o.cx + dx, o.cy, o.rx, o.ry}; }

// Inside the oval, softened over about a pixel of the rendered picture.
double Inside(double x, double y, const Oval& o, double pixel)
{
    const double d = std::hypot((x - o.cx) / o.rx, (y - o.cy) / o.ry);
    const double soft = pixel / std::min(o.rx, o.ry);
    return Smoothstep(1.0 + soft, 1.0 - soft, d);
}

// The left edge of the tooth that x lies under, or below x.
double ToothLeft(double x) { return kMouth.cx + std::floor((x - kMouth.cx) / kToothPitch) * kToothPitch; }

Colour IconPixel(double x, double y, double pixel)
{
    const double disc = Inside(x, y, kDisc, pixel);
    if (disc <= 0) return {0, 0, 0, 0};
    Colour picture = y < kHorizon ? Mix(kSkyTop, kSkyLow, y / kHorizon)
                                  : Mix(kFieldNear, kFieldFar, (y - kHorizon) / (kFrame - kHorizon));
    const double head = Inside(x, y, kHead, pixel) * Smoothstep(kHeadCut + pixel / 2, kHeadCut - pixel / 2, y);
    const double light = Clamp01(1.0 - std::hypot(x - kLightX, y - kLightY) / kLightReach);
    picture = Over(picture, Shade(kHeadColour, Lerp(kDarkShade, kLitShade, light)), head);
    for (double side : {-kEyeSpacing, kEyeSpacing}) {
        picture = Over(picture, kEyeColour, Inside(x, y, Shifted(kEye, side), pixel));
        picture = Over(picture, kPupilColour, Inside(x, y, Shifted(kPupil, side), pixel));
    }
    const double mouth = Inside(x, y, kMouth, pixel);
    picture = Over(picture, kMouthColour, mouth);
    const bool tooth = y < kTeethBottom && x - ToothLeft(x) < kToothWidth;
    if (tooth) picture = Over(picture, kToothColour, mouth);
    picture.a = disc;
    return picture;
}

std::string Hex(const Colour& c)
{
    const Rgba p = ToRgba(c);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", p.r, p.g, p.b);
    return text;
}

std::string Number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string Ellipse(const Oval& o, const std::string& fill)
{
    return "<ellipse cx=\"" + Number(o.cx) + "\" cy=\"" + Number(o.cy) + "\" rx=\"" + Number(o.rx) + "\" ry=\"" +
           Number(o.ry) + "\" fill=\"" + fill + "\"/>\n";
}

std::string Stop(double offset, const Colour& c)
{
    return "<stop offset=\"" + Number(offset) + "\" stop-color=\"" + Hex(c) + "\"/>\n";
}

std::string VerticalGradient(const std::string& id, double y1, double y2, const Colour& from, const Colour& to)
{
    return "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" + Number(y1) +
           "\" x2=\"0\" y2=\"" + Number(y2) + "\">\n" + Stop(0, from) + Stop(1, to) + "</linearGradient>\n";
}

std::string Rect(double x, double y, double w, double h, const std::string& fill)
{
    return "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(w) + "\" height=\"" +
           Number(h) + "\" fill=\"" + fill + "\"/>\n";
}

// The same drawing as shapes: the disc clips everything, the ground clips the
// head, the mouth and the line above its bottom clip the teeth.
std::string IconSvg()
{
    const std::string side = Number(kFrame);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + side + "\" height=\"" + side +
                      "\" viewBox=\"0 0 " + side + " " + side + "\">\n<defs>\n";
    svg += "<clipPath id=\"disc\">" + Ellipse(kDisc, "#000") + "</clipPath>\n";
    svg += "<clipPath id=\"ground\">" + Rect(0, 0, kFrame, kHeadCut, "#000") + "</clipPath>\n";
    svg += "<clipPath id=\"mouth\">" + Ellipse(kMouth, "#000") + "</clipPath>\n";
    svg += VerticalGradient("sky", 0, kHorizon, kSkyTop, kSkyLow);
    svg += VerticalGradient("field", kHorizon, kFrame, kFieldNear, kFieldFar);
    svg += "<radialGradient id=\"light\" gradientUnits=\"userSpaceOnUse\" cx=\"" + Number(kLightX) + "\" cy=\"" +
           Number(kLightY) + "\" r=\"" + Number(kLightReach) + "\">\n" + Stop(0, Shade(kHeadColour, kLitShade)) +
           Stop(1, Shade(kHeadColour, kDarkShade)) + "</radialGradient>\n</defs>\n";
    svg += "<g clip-path=\"url(#disc)\">\n";
    svg += Rect(0, 0, kFrame, kHorizon, "url(#sky)") + Rect(0, kHorizon, kFrame, kFrame - kHorizon, "url(#field)");
    svg += "<g clip-path=\"url(#ground)\">\n" + Ellipse(kHead, "url(#light)") + "</g>\n";
    for (double offset : {-kEyeSpacing, kEyeSpacing}) {
        svg += Ellipse(Shifted(kEye, offset), Hex(kEyeColour)) + Ellipse(Shifted(kPupil, offset), Hex(kPupilColour));
    }
    svg += Ellipse(kMouth, Hex(kMouthColour));
    svg += "<g clip-path=\"url(#mouth)\">\n";
    const double top = kMouth.cy - kMouth.ry;
    for (double left = ToothLeft(kMouth.cx - kMouth.rx); left < kMouth.cx + kMouth.rx; left += kToothPitch) {
        svg += Rect(left, top, kToothWidth, kTeethBottom - top, Hex(kToothColour));
    }
    svg += "</g>\n</g>\n</svg>\n";
    return svg;
}

}  // namespace

void WriteIconAssets(const std::string& dir)
{
    for (int size : kIconSizes) {
        const double scale = kFrame / size;
        // Small icons take more samples a pixel, so that thin shapes still
        // show in their share of it.
        const int samples = std::clamp(768 / size, 3, 12);
        const std::string folder = dir + "/icon/hicolor/" + std::to_string(size) + "x" + std::to_string(size);
        WritePNG(folder + "/apps/glomper.png", Render(size, size, samples, [scale](double x, double y) {
                     return IconPixel(x * scale, y * scale, scale);
                 }));
    }
    const std::string svg = IconSvg();
    WriteBytes(dir + "/icon/hicolor/scalable/apps/glomper.svg", std::vector<uint8_t>(svg.begin(), svg.end()));
}

}  // namespace assetgen
