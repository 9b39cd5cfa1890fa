// The display icons and the end pictures.
#include <algorithm>
#include <cmath>
#include <string>

#include "assetgen/pictures/Noise.h"
#include "assetgen/pictures/Paint.h"
#include "assetgen/pictures/Pictures.h"
#include "assetgen/pictures/StrokeText.h"

namespace assetgen {
namespace {

constexpr int kIconSize = 32;  // about the size the display shows them at

// Inside an ellipse, with a coverage ramp one design pixel wide.
double Ellipse(double x, double y, double cx, double cy, double rx, double ry)
{
    return std::hypot((x - cx) / rx, (y - cy) / ry) < 1 ? 1 : 0;
}

}  // namespace

// The Glomper's head: green, horned, goggle-eyed, mouth open on its teeth,
// ringed in black so that it reads at display size.
Image MakeGlomperIcon()
{
    return Render(kIconSize, kIconSize, 8, [](double px, double py) {
        const double x = px / kIconSize, y = py / kIconSize;
        Colour c = {0, 0, 0, 0};
        // Horns behind the head.
        for (int side = -1; side <= 1; side += 2) {
            const double hx = 0.5 + side * 0.27, t = (0.30 - y) / 0.26;
            if (t > 0 && t < 1 && std::fabs(x - (hx + side * 0.08 * t)) < 0.085 * (1 - t) + 0.015) c = {0.93, 0.88, 0.70, 1};
        }
        if (Ellipse(x, y, 0.5, 0.56, 0.46, 0.42)) c = {0.05, 0.08, 0.03, 1};
        if (Ellipse(x, y, 0.5, 0.56, 0.41, 0.37)) {
            const double light = Clamp01(1.1 - std::hypot(x - 0.38, y - 0.38) * 1.6);
            c = Mix(Colour{0.22, 0.52, 0.14}, Colour{0.55, 0.85, 0.30}, light);
        }
        for (int side = -1; side <= 1; side += 2) {
            const double ex = 0.5 + side * 0.17;
            if (Ellipse(x, y, ex, 0.42, 0.13, 0.13)) c = {0.05, 0.05, 0.05, 1};
            if (Ellipse(x, y, ex, 0.42, 0.10, 0.10)) c = {1, 1, 0.85, 1};
            if (Ellipse(x, y, ex - side * 0.02, 0.44, 0.05, 0.05)) c = {0.05, 0.02, 0.02, 1};
        }
        // Mouth: a wide dark half-oval with a row of teeth along its top.
        if (y > 0.62 && Ellipse(x, y, 0.5, 0.62, 0.30, 0.24)) {
            c = {0.45, 0.04, 0.06, 1};
            const double tooth = std::fabs(std::fmod((x - 0.2) / 0.1, 1.0) - 0.5) * 2;
            if (y < 0.62 + 0.09 * (1 - tooth) && x > 0.22 && x < 0.78) c = {1, 1, 0.95, 1};
        }
        return c;
    });
}

// The store: a red barn with a white-framed door, outlined in black.
Image MakeStoreIcon()
{
    return Render(kIconSize, kIconSize, 8, [](double px, double py) {
        const double x = px / kIconSize, y = py / kIconSize;
        Colour c = {0, 0, 0, 0};
        const double roofHalf = (y - 0.08) / 0.40 * 0.48;  // roof widens from the ridge at y 0.08
        const bool roofOutline = y > 0.04 && y < 0.52 && std::fabs(x - 0.5) < roofHalf + 0.06;
        const bool wallOutline = x > 0.10 && x < 0.90 && y > 0.40 && y < 0.95;
        if (roofOutline || wallOutline) c = {0.05, 0.03, 0.02, 1};
        if (x > 0.15 && x < 0.85 && y > 0.45 && y < 0.90) {
            const double planks = std::fabs(std::fmod(x / 0.1, 1.0) - 0.5) < 0.08 ? 0.85 : 1.0;
            c = Shade(Colour{0.80, 0.20, 0.12}, planks);
        }
        if (y > 0.10 && y < 0.47 && std::fabs(x - 0.5) < roofHalf) c = {0.42, 0.13, 0.08, 1};
        // Door: white frame with a cross brace.
        if (x > 0.35 && x < 0.65 && y > 0.58 && y < 0.90) {
            const double dx = (x - 0.35) / 0.30, dy = (y - 0.58) / 0.32;
            const bool frame = dx < 0.16 || dx > 0.84 || dy < 0.12 || dy > 0.88;
            const bool brace = std::fabs(dx - dy) < 0.13 || std::fabs(dx - (1 - dy)) < 0.13;
            c = frame || brace ? Colour{1, 1, 1, 1} : Colour{0.55, 0.12, 0.07, 1};
        }
        // Hay-loft window under the ridge.
        if (Ellipse(x, y, 0.5, 0.32, 0.07, 0.07)) c = {1, 0.93, 0.55, 1};
        return c;
    });
}

// A carried chicken: a white hen seen from the side, facing left, with a red
// comb and wattle, a yellow beak and a black eye, ringed in black.
Image MakeChickenIcon()
{
    return Render(kIconSize, kIconSize, 8, [](double px, double py) {
        const double x = px / kIconSize, y = py / kIconSize;
        Colour c = {0, 0, 0, 0};
        // The outline first: body, head, comb, beak and tail, a little larger.
        const bool body = Ellipse(x, y, 0.56, 0.62, 0.34, 0.26), head = Ellipse(x, y, 0.33, 0.33, 0.16, 0.16);
        const bool tail = x > 0.66 && x < 0.92 && y > 0.22 && y < 0.62 && (y - 0.22) > (0.92 - x) * 0.6;
        if (Ellipse(x, y, 0.56, 0.62, 0.39, 0.31) || Ellipse(x, y, 0.33, 0.33, 0.21, 0.21) ||
            Ellipse(x, y, 0.32, 0.13, 0.14, 0.10) || (tail && y > 0.18) ||
            (x > 0.06 && x < 0.20 && y > 0.28 && y < 0.42))
            c = {0.05, 0.04, 0.03, 1};
        if (Ellipse(x, y, 0.32, 0.14, 0.10, 0.07)) c = {0.84, 0.12, 0.14, 1};       // comb
        if (x > 0.09 && x < 0.19 && y > 0.31 && y < 0.39) c = {0.96, 0.73, 0.16, 1};  // beak
        if (body || head || tail) {
            const double light = Clamp01(1.0 - std::hypot(x - 0.40, y - 0.40) * 0.9);
            c = Mix(Colour{0.80, 0.79, 0.74}, Colour{1.0, 0.99, 0.95}, light);
        }
        if (Ellipse(x, y, 0.22, 0.46, 0.05, 0.08)) c = {0.84, 0.12, 0.14, 1};  // wattle
        if (Ellipse(x, y, 0.28, 0.30, 0.04, 0.04)) c = {0.05, 0.04, 0.03, 1};  // eye
        // A wing: a darker curve over the body.
        if (Ellipse(x, y, 0.60, 0.62, 0.20, 0.12) && !Ellipse(x, y, 0.60, 0.58, 0.19, 0.10)) c = {0.55, 0.53, 0.48, 1};
        return c;
    });
}

// A carried girl: her face under blonde hair with blue ties, the shoulders
// of her pink dress, ringed in black.
Image MakeGirlIcon()
{
    return Render(kIconSize, kIconSize, 8, [](double px, double py) {
        const double x = px / kIconSize, y = py / kIconSize;
        Colour c = {0, 0, 0, 0};
        const bool dress = y > 0.70 && Ellipse(x, y, 0.5, 1.02, 0.40, 0.34);
        const bool hair = Ellipse(x, y, 0.5, 0.38, 0.30, 0.30) || Ellipse(x, y, 0.22, 0.56, 0.08, 0.16) ||
                          Ellipse(x, y, 0.78, 0.56, 0.08, 0.16);
        if ((y > 0.66 && Ellipse(x, y, 0.5, 1.02, 0.45, 0.39)) || Ellipse(x, y, 0.5, 0.38, 0.35, 0.35) ||
            Ellipse(x, y, 0.22, 0.56, 0.13, 0.21) || Ellipse(x, y, 0.78, 0.56, 0.13, 0.21))
            c = {0.05, 0.03, 0.04, 1};
        if (dress) {
            const bool dot = std::hypot(std::fmod(x * 10 + 10, 1.0) - 0.5, std::fmod(y * 10, 1.0) - 0.5) < 0.2;
            c = dot ? Colour{0.98, 0.94, 0.96, 1} : Colour{0.89, 0.25, 0.48, 1};
        }
        if (hair) c = {0.93, 0.77, 0.29, 1};
        if (Ellipse(x, y, 0.5, 0.45, 0.21, 0.22) && y > 0.30) {
            c = {0.95, 0.78, 0.67, 1};  // face, below the fringe
            if (Ellipse(x, y, 0.42, 0.45, 0.03, 0.04) || Ellipse(x, y, 0.58, 0.45, 0.03, 0.04)) c = {0.1, 0.1, 0.2, 1};
            if (y > 0.54 && y < 0.58 && std::fabs(x - 0.5) < 0.07) c = {0.75, 0.20, 0.25, 1};  // mouth
        }
        if (Ellipse(x, y, 0.22, 0.42, 0.05, 0.04) || Ellipse(x, y, 0.78, 0.42, 0.05, 0.04)) c = {0.24, 0.63, 0.86, 1};
        return c;
    });
}

// "YOU WON" or "YOU LOST" in big outlined letters. The game stretches the
// picture over a view 1.24 times wider than tall, so the letters are drawn
// narrower by that factor to look right on screen.
Image MakeEndScreen(bool won)
{
    constexpr int size = 512;
    constexpr double stretch = 1 / 1.24, cap = 150, pen = 13;
    const std::string second = won ? "WON" : "LOST";
    const StrokeText top("YOU", (size - StrokeText::Measure("YOU", cap, stretch)) / 2, 218, cap, stretch);
    const StrokeText bottom(second, (size - StrokeText::Measure(second, cap, stretch)) / 2, 430, cap, stretch);
    const Colour ink = won ? Colour{1.0, 0.97, 0.85} : Colour{0.95, 0.90, 0.85};
    const Colour outline = won ? Colour{0.45, 0.18, 0.02} : Colour{0.05, 0.0, 0.02};
    // One sample a pixel: the letters' edges are smoothed from their distance.
    return Render(size, size, 1, [&](double x, double y) {
        const double u = x / size - 0.5, v = y / size - 0.5;
        const double r = std::hypot(u * 1.24, v);
        Colour c;
        if (won) {
            // Sunburst: gold rays round the middle over a warm gradient, with confetti.
            const double angle = std::atan2(v, u * 1.24);
            const double ray = 0.5 + 0.5 * std::cos(angle * 16);
            c = Mix(Colour{1.0, 0.80, 0.25}, Colour{0.95, 0.45, 0.10}, Smoothstep(0.0, 0.7, r));
            c = Mix(c, Colour{1.0, 0.92, 0.55}, ray * 0.35 * Smoothstep(0.75, 0.1, r));
            const int cx = int(x / 24), cy = int(y / 24);
            const double jx = cx * 24 + 4 + 16 * HashUnit(cx, cy, 901u), jy = cy * 24 + 4 + 16 * HashUnit(cx, cy, 907u);
            if (HashUnit(cx, cy, 911u) < 0.35 && std::hypot(x - jx, y - jy) < 3.2) {
                const double hue = HashUnit(cx, cy, 919u);
                c = hue < 0.33 ? Colour{0.2, 0.6, 1.0} : (hue < 0.66 ? Colour{0.9, 0.15, 0.45} : Colour{0.3, 0.8, 0.3});
            }
        } else {
            // Storm: bruised purple clouds darkening to the corners.
            const double clouds = Fbm(x / 90, y / 70, 5, 929u);
            c = Mix(Colour{0.35, 0.10, 0.16}, Colour{0.12, 0.04, 0.10}, Smoothstep(0.1, 0.75, r));
            c = Shade(c, 0.8 + 0.45 * clouds);
        }
        const double d = std::min(top.Distance(x, y), bottom.Distance(x, y));
        const double shadow = std::min(top.Distance(x - 8, y - 8), bottom.Distance(x - 8, y - 8));
        c = Over(c, Colour{0, 0, 0}, 0.5 * Smoothstep(pen + 10, pen + 4, shadow));
        c = Over(c, outline, Smoothstep(pen + 7.5, pen + 6.5, d));
        c = Over(c, ink, Smoothstep(pen + 0.5, pen - 0.5, d));
        if (!won) c = Over(c, Colour{1.0, 0.35, 0.25}, 0.45 * Smoothstep(pen - 1, pen - 8, d) * Smoothstep(0, 1, (y - 200) / 300));
        return c;
    });
}

}  // namespace assetgen
