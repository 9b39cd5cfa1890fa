// Contact sheets of the generated pictures and views of the ground, read back
// from the files the game reads, for looking at the art.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assetgen/AssetTree.h"
#include "assetgen/formats/ImageReaders.h"
#include "assetgen/formats/ImageWriters.h"
#include "assetgen/pictures/Ground.h"
#include "assetgen/pictures/Paint.h"
#include "assetgen/pictures/StrokeText.h"
#include "core/Angles.h"
#include "core/LevelFacts.h"

namespace assetgen {
namespace {

const Colour kSheetBack = {0.16, 0.17, 0.19};

// Draws light text over what the sheet already holds, touching just a strip from 12 rows above the
// baseline to 3 below it, clipped to the sheet.
void Label(Image& sheet, const std::string& text, int left, int baseline)
{
    const StrokeText label(text, left, baseline, 9);
    const int x0 = std::max(0, left - 2), x1 = std::min(sheet.width, int(left + label.Width() + 3));
    for (int y = std::max(0, baseline - 12); y < std::min(sheet.height, baseline + 4); ++y) {
        for (int x = x0; x < x1; ++x) {
            // Distance to the nearest stroke becomes coverage: full up to 0.4 pixels, half at 0.9
            // and nothing from 1.4 on, which gives soft edges.
            const double cover = Clamp01(1.4 - label.Distance(x + 0.5, y + 0.5));
            sheet.At(x, y) = ToRgba(Over(FromRgba(sheet.At(x, y)), Colour{0.95, 0.95, 0.9}, cover));
        }
    }
}

// Draws src scaled (box-averaged or repeated) into a box, over a checkerboard
// where it is transparent; returns the drawn size.
void Place(Image& sheet, const Image& src, int left, int top, int boxW, int boxH)
{
    // The smaller ratio keeps the proportions: a 256 x 512 picture in a 256 box gets scale 0.5 and
    // is drawn 128 x 256. The source must not be empty, as its size is a divisor.
    const double scale = std::min(double(boxW) / src.width, double(boxH) / src.height);
    const int w = std::max(1, int(src.width * scale)), h = std::max(1, int(src.height * scale));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The run of source columns behind one drawn pixel. At scale 0.5, x = 3 averages
            // columns 6 and 7; at scale 4, x = 5 repeats column 1, where the max keeps the run
            // from being empty.
            const int sx0 = int(x / scale), sx1 = std::max(sx0 + 1, int((x + 1) / scale));
            const int sy0 = int(y / scale), sy1 = std::max(sy0 + 1, int((y + 1) / scale));
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            // Rounding can carry the end of a run past the picture, so it is cut there. The start
            // stays inside, which leaves n at 1 or more for the divisions below.
            for (int sy = sy0; sy < std::min(sy1, src.height); ++sy) {
                for (int sx = sx0; sx < std::min(sx1, src.width); ++sx) {
                    const Rgba& p = src.At(sx, sy);
                    r += p.r;
                    g += p.g;
                    b += p.b;
                    a += p.a;
                    ++n;
                }
            }
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            const Colour back = light ? Colour{0.75, 0.75, 0.78} : Colour{0.55, 0.55, 0.6};
            const Colour c = {r / n / 255, g / n / 255, b / n / 255};
            const int px = left + x, py = top + y;
            if (px < sheet.width && py < sheet.height) sheet.At(px, py) = ToRgba(Over(back, c, a / n / 255));
        }
    }
}

struct Entry {
    // Relative to the folder that WriteSheet is given.
    const char* path;
    const char* label;
};

void WriteSheet(const std::string& treeDir, const std::string& file, const std::vector<Entry>& entries, int cell)
{
    // Rounds up, so a part-filled last row still gets its space: 8 entries make 2 rows, 9 make 3.
    const int columns = 4, rows = int((entries.size() + columns - 1) / columns);
    Image sheet(columns * (cell + 16) + 16, rows * (cell + 34) + 16, ToRgba(kSheetBack));
    for (size_t i = 0; i < entries.size(); ++i) {
        // A cell is 16 rows of label, then the picture box, then 18 rows of gap, which together
        // make the step of cell + 34.
        const int left = 16 + int(i % columns) * (cell + 16), top = 16 + int(i / columns) * (cell + 34);
        Image picture;
        std::string text = entries[i].label;
        // An unreadable picture keeps its place and says so in its label, so the other entries do
        // not shift.
        if (ReadPicture(treeDir + "/" + entries[i].path, picture)) {
            Place(sheet, picture, left, top + 16, cell, cell);
            text += " " + std::to_string(picture.width) + "X" + std::to_string(picture.height);
        } else {
            text += " MISSING";
        }
        Label(sheet, text, left, top + 11);
    }
    WritePNG(file, sheet);
}

// The six sky faces unfolded round the front face, so the seams can be checked:
// the four walls in the order they meet turning right, the top above the
// front and the bottom below it.
void WriteSkyNet(const std::string& treeDir, const std::string& file)
{
    // The order matters below: 0 to 3 are the walls from left to right, 4 is the top and 5 the
    // bottom.
    const char* names[] = {"front", "right", "back", "left", "top", "bottom"};
    Image faces[6];
    for (int i = 0; i < 6; ++i) ReadPicture(treeDir + "/data/skybox/" + names[i] + ".jpg", faces[i]);
    const int cell = 192;
    Image net(cell * 4, cell * 3, ToRgba(kSheetBack));
    // Nearest pixel at s across and t up from the bottom edge, so t = 1 reads row 0. An empty face
    // shows as magenta, which is why the results of the reads above can be ignored.
    auto sample = [](const Image& img, double s, double t) {
        if (img.width == 0) return Rgba{255, 0, 255, 255};
        const int x = std::clamp(int(std::lround(s * (img.width - 1))), 0, img.width - 1);
        const int y = std::clamp(int(std::lround((1 - t) * (img.height - 1))), 0, img.height - 1);
        return img.At(x, y);
    };
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            const double a = (x + 0.5) / cell, b = 1 - (y + 0.5) / cell;  // across and up the cell
            for (int wall = 0; wall < 4; ++wall) net.At(wall * cell + x, cell + y) = sample(faces[wall], a, b);
            // The top and bottom faces are turned a quarter so that they meet the front wall. At
            // the lower edge of the top cell b is near 0 and s near 1, so the picture's right-hand
            // edge lies along the front's upper edge. The bottom face also touches the front with
            // its right-hand edge.
            net.At(x, y) = sample(faces[4], 1 - b, a);
            net.At(x, 2 * cell + y) = sample(faces[5], b, 1 - a);
        }
    }
    WritePNG(file, net);
}

struct Ground {
    // One height byte per ground point, row after row along z. It must hold kGroundSize *
    // kGroundSize bytes before At is called.
    std::vector<uint8_t> map;
    double At(double x, double z) const
    {
        // Stops one short of the last point because the blend also reads ix + 1 and iz + 1.
        // Positions off the map take the height at the edge, since the fractions are clamped too.
        // Between heights 10 and 20, a fraction of 0.25 gives 12.5.
        const int ix = std::clamp(int(x), 0, kGroundSize - 2), iz = std::clamp(int(z), 0, kGroundSize - 2);
        const double fx = std::clamp(x - ix, 0.0, 1.0), fz = std::clamp(z - iz, 0.0, 1.0);
        auto h = [&](int px, int pz) { return double(map[size_t(pz) * kGroundSize + px]); };
        return h(ix, iz) * (1 - fx) * (1 - fz) + h(ix + 1, iz) * fx * (1 - fz) + h(ix, iz + 1) * (1 - fx) * fz +
               h(ix + 1, iz + 1) * fx * fz;
    }
};

// The terrain's height bands, as the game paints its colour map.
Colour BandColour(double h)
{
    const auto& tops = level::kBandThreshold;
    const auto& colours = level::kBandColor;
    // Finds the band whose upper threshold is not below h. The search ends at kBandCount - 2 so
    // that i + 1 stays valid, and the clamp on t gives heights beyond either end the outermost
    // colour.
    int i = 0;
    while (i < level::kBandCount - 2 && !(h <= tops[i + 1])) ++i;
    const double t = Clamp01((h - tops[i]) / (tops[i + 1] - tops[i]));
    return {Lerp(colours[i][0], colours[i + 1][0], t) / 255, Lerp(colours[i][1], colours[i + 1][1], t) / 255,
            Lerp(colours[i][2], colours[i + 1][2], t) / 255};
}

Colour GroundColour(const Ground& g, double x, double z)
{
    const double h = g.At(x, z);
    // Height change per ground unit, taken across four units so that the steps between
    // whole-number heights show less.
    const double gx = (g.At(x + 2, z) - g.At(x - 2, z)) / 4, gz = (g.At(x, z + 2) - g.At(x, z - 2)) / 4;
    const double len = std::sqrt(gx * gx + 1 + gz * gz);
    // The surface normal (-gx, 1, -gz) against a light from (0.5, 1, 0.5), whose length is 1.2247.
    // Flat ground gets 0.816, hence a final shade of about 1.10.
    const double light = (-0.5 * gx + 1 - 0.5 * gz) / (len * 1.2247);
    // The slope is scaled up to the height change over one steepness cell, the measure the
    // threshold is compared with.
    const bool steep = std::max(std::fabs(gx), std::fabs(gz)) * level::kSteepCellSize > level::kColorMapSteepness;
    const auto& rock = level::kRockColor;
    return Shade(steep ? Colour{rock[0] / 255., rock[1] / 255., rock[2] / 255.} : BandColour(h),
                 0.45 + 0.8 * std::max(0.0, light));
}

// Seen from above, x to the right and z downwards, with the plantable tree spots
// tinted and the fixed places marked.
void WriteReliefView(const Ground& g, const std::string& file)
{
    const int size = 512;
    Image view(size * 2 + 16, size, ToRgba(kSheetBack));
    // Clamped because the steepness test reads n units further on, which passes the map's edge for
    // the last pixels.
    auto cell = [&](int x, int z) { return double(g.map[size_t(std::clamp(z, 0, 1023)) * kGroundSize + std::clamp(x, 0, 1023)]); };
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // One pixel stands for two ground units, so 512 pixels span 1024. The grid lines
            // below, 128 units apart, come out 64 pixels apart.
            const int x = px * 2, z = py * 2;
            Colour c = GroundColour(g, x, z);
            if (x % 128 == 0 || z % 128 == 0) c = Mix(c, Colour{1, 1, 1}, 0.2);
            view.At(px, py) = ToRgba(c);
            // Right half: where the level may plant its firs (green) and where not (red).
            const int n = level::kSteepCellSize;
            // The four corners in order round the cell, starting at the point itself; that first
            // height is also the one held against the tree line.
            const double p = cell(x, z), q = cell(x, z + n), r = cell(x + n, z + n), s = cell(x + n, z);
            const bool steep = level::IsSteep(p, q, r, s, double(level::kFirSteepness));
            const bool inArea = x >= level::kFirMinX && x < level::kFirMinX + level::kFirSpanX &&
                                z >= level::kFirMinZ && z < level::kFirMinZ + level::kFirSpanZ;
            Colour plant = steep || p >= level::kFirTreeLine ? Colour{0.75, 0.25, 0.2} : Colour{0.3, 0.7, 0.3};
            // Outside the planting area the tint is darkened rather than dropped, so the ground
            // there can still be judged.
            if (!inArea) plant = Shade(plant, 0.45);
            view.At(size + 16 + px, py) = ToRgba(Mix(c, plant, 0.6));
        }
    }
    // Paints a diamond reaching 3 pixels out from a place given in ground units. Clamping to size
    // - 1 keeps it on the left half when the place is near the border.
    auto mark = [&](double x, double z, Colour colour) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (std::abs(dx) + std::abs(dy) <= 3) view.At(std::clamp(int(x / 2) + dx, 0, size - 1), std::clamp(int(z / 2) + dy, 0, size - 1)) = ToRgba(colour);
    };
    mark(level::kStartX, level::kStartZ, {1, 1, 0});    // start
    mark(level::kAltarX, level::kAltarZ, {1, 0.5, 0});  // altar
    mark(level::kVolcanoX, level::kVolcanoZ, {1, 0, 0});  // fire
    mark(level::kBallX, level::kBallZ, {1, 0, 1});  // ball
    mark(140, 417, {0, 1, 1});     // wall obstacle
    // Draws the pool's two long lines at its least and greatest z; the step of 2 matches one
    // pixel.
    for (int x = kPoolMinX; x <= kPoolMaxX; x += 2) {
        view.At(x / 2, kPoolMinZ / 2) = view.At(x / 2, kPoolMaxZ / 2) = ToRgba({0.3, 0.6, 1});
    }
    WritePNG(file, view);
}

// A first-person look across the ground (no sky box, no objects): columns of
// ground drawn front to back, with the game's white fog.
void WriteGroundView(const Ground& g, double ex, double ez, double yawDegrees, const std::string& file)
{
    const int w = 640, h = 480;
    // The eye is 10 above the height map, and the surface is drawn 10 below it, so the viewer
    // stands 20 above the visible ground. Half the picture height spans 27 degrees, which makes
    // the focal length about 471 pixels.
    const double eye = g.At(ex, ez) + 10, focal = (h / 2) / std::tan(27 * angle::kPi / 180);
    Image view(w, h);
    const double yaw = yawDegrees * angle::kPi / 180;
    // Yaw 0 looks along +z with -x to the right, and a positive yaw turns right: at 90 the view is
    // along -x.
    const double fx = -std::sin(yaw), fz = std::cos(yaw), rx = -fz, rz = fx;  // forward, right
    for (int col = 0; col < w; ++col) {
        const double side = (col - w / 2 + 0.5) / focal;
        // Left unnormalised on purpose of the projection: d then measures depth along the forward
        // direction, so flat ground keeps a straight horizon across the columns.
        const double dx = fx + rx * side, dz = fz + rz * side;
        int lowest = h;  // first screen row not yet covered
        // The sky goes in first over the full column; the ground then covers it from the bottom
        // up, and what it does not reach stays sky.
        for (int y = 0; y < h; ++y) {
            const double up = (h / 2 - y) / focal;
            view.At(col, y) = ToRgba(Mix(Colour{0.86, 0.9, 0.95}, Colour{0.35, 0.55, 0.88}, Clamp01(up * 1.5)));
        }
        // Steps grow with distance, from about 0.5 near the eye to 4.5 at depth 1000, where a step
        // covers less of the screen.
        for (double d = 1; d < 1400 && lowest > 0; d += 0.5 + d * 0.004) {
            const double x = ex + dx * d, z = ez + dz * d;
            if (x < 0 || z < 0 || x > 1023 || z > 1023) break;
            const double top = g.At(x, z) - 10;  // the drawn surface
            // Perspective projection: ground 20 below the eye at depth 100 lands 94 rows under the
            // middle, on row 334.
            const int row = int(h / 2 - (top - eye) / d * focal);
            // Nearer ground already covers this row, so the point is hidden. This works because
            // the march goes front to back.
            if (row >= lowest) continue;
            // The share of ground colour left in the fog: about 0.78 at depth 500 and 0.37 at
            // 1000.
            const double fog = std::exp(-(0.001 * d) * (0.001 * d));
            const Colour c = Mix(Colour{1, 1, 1}, GroundColour(g, x, z), fog);
            for (int y = std::max(0, row); y < lowest; ++y) view.At(col, y) = ToRgba(c);
            // Clamped to 0, which ends the march once the column is filled to the top.
            lowest = std::max(0, row);
        }
    }
    WritePNG(file, view);
}

}  // namespace

void WriteTexturePreview(const std::string& gameDir, const std::string& previewDir)
{
    WriteSheet(gameDir, previewDir + "/pictures_ground_sky.png",
               {{"data/terrain/tile.tga", "tile"},
                {"data/skybox/front.jpg", "front"},
                {"data/skybox/right.jpg", "right"},
                {"data/skybox/back.jpg", "back"},
                {"data/skybox/left.jpg", "left"},
                {"data/skybox/top.jpg", "top"},
                {"data/skybox/bottom.jpg", "bottom"},
                {"data/wonder/smile0.jpg", "smile0"}},
               256);
    WriteSheet(gameDir, previewDir + "/pictures_props.png",
               {{"data/fir.tga", "fir"},
                {"data/_tree.tga", "_tree"},
                {"data/hud/glomper.tga", "glomper"},
                {"data/hud/store.tga", "store"},
                {"data/hud/chicken.tga", "chicken"},
                {"data/hud/girl.tga", "girl"},
                {"data/general/won.bmp", "won"},
                {"data/general/lost.bmp", "lost"},
                {"data/scheangl/schiel.tga", "schiel"},
                {"data/fire/smoke01.tga", "smoke01"},
                {"data/fire/smoke02.tga", "smoke02"},
                {"data/fire/smoke03.tga", "smoke03"},
                {"data/altar/altar01.bmp", "altar01"},
                {"data/pool/fliesen.bmp", "fliesen"},
                {"data/pool/water.bmp", "water"},
                {"data/wall/stone.bmp", "stone"},
                {"data/wall/wall1.bmp", "wall1"},
                {"data/wall/wall1_nm.bmp", "wall1_nm"}},
               256);
    WriteSkyNet(gameDir, previewDir + "/sky_net.png");

    Ground ground;
    std::ifstream raw(gameDir + "/data/terrain/heightmap.raw", std::ios::binary);
    ground.map.assign(std::istreambuf_iterator<char>(raw), std::istreambuf_iterator<char>());
    if (ground.map.size() != size_t(kGroundSize) * kGroundSize) return;
    WriteReliefView(ground, previewDir + "/ground_relief.png");
    WriteGroundView(ground, level::kStartX, level::kStartZ, 0, previewDir + "/ground_view_start.png");
    WriteGroundView(ground, 300, 250, -20, previewDir + "/ground_view_volcano.png");
    WriteGroundView(ground, 600, 450, 135, previewDir + "/ground_view_middle.png");
    WriteGroundView(ground, 800, 800, 60, previewDir + "/ground_view_corner.png");
}

}  // namespace assetgen
