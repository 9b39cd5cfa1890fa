/*
 * Turns a line of text into pen strokes and measures how far a point lies from the nearest one.
 * The path strings of the glyph table are parsed once, on first use, into polylines in glyph
 * units. The constructor looks up each character there, scales its polylines to picture pixels
 * with y flipped, and stores them as segments with bounds for each letter. Distance only reads
 * those segments, so a shading function may call it from several threads at once.
 */
#include "assetgen/pictures/StrokeText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "core/Angles.h"

namespace assetgen {
namespace {

// Glyphs on a grid 6 units tall (baseline 0, y up), mostly 4 wide. A path is
// "M x,y" (pen down at a new point), "L x,y" (line to) and
// "A cx,cy,rx,ry,from,to" (elliptic arc in degrees, joined to the path so far).
struct GlyphDef {
    char code;
    // How far the pen moves on, without the gap. Strokes may reach a little past it: G has width 4
    // but its arc extends to x = 4.4.
    double width;
    const char* path;
};

const GlyphDef kGlyphs[] = {
    {'A', 4, "M0,0 L2,6 L4,0 M0.7,2 L3.3,2"},
    {'B', 4, "M0,3 L0,6 L2.6,6 A2.6,4.5,1.3,1.5,90,-90 L0,3 L0,0 L2.7,0 A2.7,1.5,1.3,1.5,-90,90 L0,3"},
    {'C', 4, "A2.2,3,2.2,3,45,315"},
    {'D', 4, "M0,0 L0,6 L1.4,6 A1.4,3,2.6,3,90,-90 L0,0"},
    {'E', 4, "M4,6 L0,6 L0,0 L4,0 M0,3 L3,3"},
    {'F', 4, "M4,6 L0,6 L0,0 M0,3 L3,3"},
    {'G', 4, "A2.2,3,2.2,3,45,360 L2.4,3"},
    {'H', 4, "M0,0 L0,6 M4,0 L4,6 M0,3 L4,3"},
    {'I', 0, "M0,0 L0,6"},
    {'J', 4, "M4,6 L4,1.8 A2,1.8,2,1.8,0,-180"},
    {'K', 4, "M0,0 L0,6 M4,6 L0,2 M1.4,3.3 L4,0"},
    {'L', 4, "M0,6 L0,0 L4,0"},
    {'M', 5, "M0,0 L0,6 L2.5,2 L5,6 L5,0"},
    {'N', 4, "M0,0 L0,6 L4,0 L4,6"},
    {'O', 4, "A2,3,2,3,0,360"},
    {'P', 4, "M0,0 L0,6 L2.5,6 A2.5,4.4,1.5,1.6,90,-90 L0,2.8"},
    {'Q', 4, "A2,3,2,3,0,360 M2.5,1.5 L4.2,-0.4"},
    {'R', 4, "M0,0 L0,6 L2.5,6 A2.5,4.4,1.5,1.6,90,-90 L0,2.8 M2,2.8 L4,0"},
    {'S', 4, "A2,4.5,1.9,1.5,20,270 A2,1.5,2,1.5,90,-160"},
    {'T', 4, "M0,6 L4,6 M2,6 L2,0"},
    {'U', 4, "M0,6 L0,2 A2,2,2,2,180,360 L4,6"},
    {'V', 4, "M0,6 L2,0 L4,6"},
    {'W', 5, "M0,6 L1.25,0 L2.5,4 L3.75,0 L5,6"},
    {'X', 4, "M0,0 L4,6 M0,6 L4,0"},
    {'Y', 4, "M0,6 L2,3 L4,6 M2,3 L2,0"},
    {'Z', 4, "M0,6 L4,6 L0,0 L4,0"},
    {'0', 4, "A2,3,2,3,0,360 M3.2,5 L0.8,1"},
    {'1', 3, "M0.6,4.8 L1.8,6 L1.8,0 M0.4,0 L3.2,0"},
    {'2', 4, "A2,4.2,1.9,1.8,165,-35 L0,0 L4,0"},
    {'3', 4, "A2,4.6,1.8,1.4,150,-90 A2,1.6,2,1.6,90,-150"},
    {'4', 4, "M3,0 L3,6 L0,1.8 L4,1.8"},
    {'5', 4, "M3.8,6 L0.5,6 L0.3,3.2 A2,1.9,2,1.9,140,-150"},
    {'6', 4, "A2,1.9,1.95,1.9,0,360 M0.05,1.9 L0.05,3.5 A2,3.5,1.95,2.5,180,60"},
    {'7', 4, "M0,6 L4,6 L1.5,0"},
    {'8', 4, "M3.7,4.5 A2,4.5,1.7,1.5,0,360 M4,1.5 A2,1.5,2,1.5,0,360"},
    {'9', 4, "A2,4.1,1.95,1.9,0,360 M3.95,4.1 L3.95,2.5 A2,2.5,1.95,2.5,0,-120"},
    {'.', 0, "M0,0 L0,0.01"},
    {'-', 3, "M0,3 L3,3"},
    {'_', 4, "M0,-0.6 L4,-0.6"},
    {'/', 3, "M0,-0.3 L3,6.3"},
    {'!', 0, "M0,6 L0,2 M0,0 L0,0.01"},
    {' ', 2.5, ""},
};

constexpr double kGap = 1.8;  // space between letters, in glyph units

struct Point {
    double x, y;
};

using Strokes = std::vector<std::vector<Point>>;

// Numbers within a token are split at commas and tokens at spaces, so a path must have no space
// after a comma. A path has to begin with M or A, because L extends a stroke that must already
// exist.
Strokes ParsePath(const char* path)
{
    Strokes strokes;
    std::istringstream in(path);
    std::string token;
    while (in >> token) {
        const char op = token[0];
        std::vector<double> v;
        std::istringstream numbers(token.substr(1));
        for (std::string n; std::getline(numbers, n, ',');) v.push_back(std::stod(n));
        if (op == 'M') {
            strokes.push_back({{v[0], v[1]}});
        } else if (op == 'L') {
            strokes.back().push_back({v[0], v[1]});
        } else if (op == 'A') {
            if (strokes.empty()) strokes.emplace_back();
            // One step per 10 degrees, and at least 4: the full circle of O gets 36 steps and 37
            // points. When from is greater than to the arc runs clockwise, as in the bowl of P,
            // from (2.5, 6) round the right to (2.5, 2.8).
            const int steps = std::max(4, int(std::fabs(v[5] - v[4]) / 10));
            for (int i = 0; i <= steps; ++i) {
                const double a = (v[4] + (v[5] - v[4]) * i / steps) * angle::kPi / 180;
                strokes.back().push_back({v[0] + v[2] * std::cos(a), v[1] + v[3] * std::sin(a)});
            }
        }
    }
    return strokes;
}

struct Glyph {
    double width;
    Strokes strokes;
};

// The map is never changed once built, so the glyph pointers that Find hands out stay valid.
const std::map<char, Glyph>& Font()
{
    static const std::map<char, Glyph> font = [] {
        std::map<char, Glyph> f;
        for (const GlyphDef& def : kGlyphs) f[def.code] = {def.width, ParsePath(def.path)};
        return f;
    }();
    return font;
}

const Glyph* Find(char c)
{
    const auto& font = Font();
    // The cast matters because toupper is undefined for negative char values other than EOF.
    const auto found = font.find(char(std::toupper(static_cast<unsigned char>(c))));
    return found == font.end() ? nullptr : &found->second;
}

}  // namespace

StrokeText::StrokeText(const std::string& text, double left, double baseline, double capHeight, double xScale)
{
    const double unit = capHeight / 6.0;
    double pen = 0;
    bool first = true;
    for (const char c : text) {
        const Glyph* glyph = Find(c);
        // The gap goes before each character but the first, so the width has none at its end. With
        // capHeight 60 and xScale 1, "IL" puts L at 18 pixels and is 58 wide.
        if (!first) pen += kGap;
        first = false;
        if (!glyph) {
            pen += 2.5;
            continue;
        }
        Letter letter{{}, 1e300, 1e300, -1e300, -1e300};
        for (const auto& stroke : glyph->strokes) {
            for (size_t i = 0; i < stroke.size(); ++i) {
                const Point& a = stroke[i];
                const Point& b = stroke[i + 1 < stroke.size() ? i + 1 : i];
                Segment s{left + (pen + a.x) * unit * xScale, baseline - a.y * unit, left + (pen + b.x) * unit * xScale,
                          baseline - b.y * unit};
                // The last point is paired with itself to keep it in the bounds, but adds a
                // segment only when it is the whole stroke.
                if (i + 1 < stroke.size() || stroke.size() == 1) letter.segments.push_back(s);
                letter.minX = std::min({letter.minX, s.x0, s.x1});
                letter.maxX = std::max({letter.maxX, s.x0, s.x1});
                letter.minY = std::min({letter.minY, s.y0, s.y1});
                letter.maxY = std::max({letter.maxY, s.y0, s.y1});
            }
        }
        // A space has no segments and its bounds are still inverted, so it only moves the pen.
        if (!letter.segments.empty()) letters.push_back(letter);
        pen += glyph->width;
    }
    width = pen * unit * xScale;
}

double StrokeText::Distance(double x, double y) const
{
    // Stays at this value when there are no letters, giving a huge distance that reads as far from
    // any stroke.
    double best = 1e300;  // squared
    for (const Letter& letter : letters) {
        const double outX = std::max({letter.minX - x, 0.0, x - letter.maxX});
        const double outY = std::max({letter.minY - y, 0.0, y - letter.maxY});
        // The distance to the bounds is never more than that to a stroke inside them, so a letter
        // whose box is 6 pixels away (36) can't beat a best of 25.
        if (outX * outX + outY * outY >= best) continue;
        for (const Segment& s : letter.segments) {
            const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
            const double len2 = dx * dx + dy * dy;
            // Clamping keeps the nearest point on the segment, which rounds the stroke's ends. A
            // segment of no length uses its start, avoiding a division by zero.
            const double t = len2 > 0 ? std::clamp(((x - s.x0) * dx + (y - s.y0) * dy) / len2, 0.0, 1.0) : 0;
            const double ex = s.x0 + t * dx - x, ey = s.y0 + t * dy - y;
            best = std::min(best, ex * ex + ey * ey);
        }
    }
    return std::sqrt(best);
}

double StrokeText::Measure(const std::string& text, double capHeight, double xScale)
{
    // Position doesn't affect the width, so the origin will do.
    return StrokeText(text, 0, 0, capHeight, xScale).Width();
}

}  // namespace assetgen
