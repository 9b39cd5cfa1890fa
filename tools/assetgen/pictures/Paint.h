#pragma once
#include <functional>

#include "assetgen/formats/Image.h"

// Small painting helpers shared by the picture makers: colours as doubles
// from 0 to 1, blending, and supersampled rendering of a shading function.
namespace assetgen {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

double Clamp01(double v);
double Lerp(double a, double b, double t);
// 0 at or below edge0, 1 at or above edge1 (or the reverse when edge0 > edge1), smooth between.
double Smoothstep(double edge0, double edge1, double x);

Colour Mix(const Colour& a, const Colour& b, double t);  // all four channels
Colour Shade(const Colour& c, double k);                 // rgb times k, alpha kept
Colour Over(const Colour& base, const Colour& top, double coverage);  // top painted over base, rgb only
Rgba ToRgba(const Colour& c);
Colour FromRgba(const Rgba& p);

// Renders a w x h picture: each pixel is the average of n x n samples of
// shade(x, y), where x and y are in pixels from the top left corner. Colours
// are averaged weighted by alpha, so edges keep their colour rather than
// darkening towards a transparent background. Rows are shared out among
// threads, so shade must only read shared data; every pixel depends on shade
// alone, so the picture is the same however the rows are shared.
Image Render(int w, int h, int n, const std::function<Colour(double x, double y)>& shade);

// Runs rows(first, last) over [0, count) in slices on the machine's cores.
void ForRows(int count, const std::function<void(int first, int last)>& rows);

}  // namespace assetgen
