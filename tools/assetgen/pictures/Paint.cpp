/*
 * Colour arithmetic and a supersampling renderer for pictures given as a function of position.
 * Render splits the image into bands of rows through ForRows, and RenderRows averages n x n
 * samples of the function per pixel before ToRgba rounds them to bytes. The function runs on
 * several threads at once, so it must not change shared state.
 */
#include "assetgen/pictures/Paint.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace assetgen {

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// The edges may be given in falling order but must differ: Smoothstep(0.95, 0.7, r) is 0 from r =
// 0.95 outwards and 1 from 0.7 inwards.
double Smoothstep(double edge0, double edge1, double x)
{
    const double t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

Colour Mix(const Colour& a, const Colour& b, double t)
{
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Colour Shade(const Colour& c, double k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Keeps the base's alpha and ignores the top's; only coverage decides how much of the top shows.
Colour Over(const Colour& base, const Colour& top, double coverage)
{
    const double t = Clamp01(coverage);
    return {Lerp(base.r, top.r, t), Lerp(base.g, top.g, t), Lerp(base.b, top.b, t), base.a};
}

Rgba ToRgba(const Colour& c)
{
    auto byte = [](double v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Colour FromRgba(const Rgba& p) { return {p.r / 255.0, p.g / 255.0, p.b / 255.0, p.a / 255.0}; }

namespace {

void RenderRows(Image& image, int first, int last, int n, const std::function<Colour(double x, double y)>& shade)
{
    const int w = image.width;
    for (int y = first; y < last; ++y) {
        for (int x = 0; x < w; ++x) {
            double r = 0, g = 0, b = 0, a = 0, plainR = 0, plainG = 0, plainB = 0;
            for (int j = 0; j < n; ++j) {
                for (int i = 0; i < n; ++i) {
                    const Colour c = shade(x + (i + 0.5) / n, y + (j + 0.5) / n);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                    plainR += c.r;
                    plainG += c.g;
                    plainB += c.b;
                }
            }
            const double samples = double(n) * n;
            // Colours are weighted by alpha so that transparent samples don't darken an edge: one
            // opaque red and three clear black samples give pure red at alpha 0.25. With no alpha
            // at all the plain average avoids dividing by zero.
            Colour out = a > 1e-9 ? Colour{r / a, g / a, b / a, a / samples}
                                  : Colour{plainR / samples, plainG / samples, plainB / samples, 0};
            image.At(x, y) = ToRgba(out);
        }
    }
}

}  // namespace

void ForRows(int count, const std::function<void(int first, int last)>& rows)
{
    // hardware_concurrency may return 0, which the clamp turns into 1.
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 16);
    // Rounded up so that no rows are left over: 100 rows on 16 threads make slices of 7, the last
    // one shorter.
    const int slice = (count + threads - 1) / threads;
    std::vector<std::thread> workers;
    for (int first = slice; first < count; first += slice) workers.emplace_back(rows, first, std::min(count, first + slice));
    // The calling thread does the first slice itself, then waits for the others, which may still
    // be using what the callback refers to.
    rows(0, std::min(count, slice));
    for (std::thread& worker : workers) worker.join();
}

Image Render(int w, int h, int n, const std::function<Colour(double x, double y)>& shade)
{
    Image image(w, h);
    ForRows(h, [&](int first, int last) { RenderRows(image, first, last, n, shade); });
    return image;
}

}  // namespace assetgen
