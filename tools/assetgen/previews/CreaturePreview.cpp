/*
 * Reads generated models and skins back from the game folder, draws chosen frames into square
 * cells and writes the cells as one PNG per sheet. WriteCreaturePreview holds the table of sheets;
 * WriteSheet loads a model, measures one box round the listed frames and hands it to DrawFrame, so
 * the cells of a sheet share their scale and ground height. The build functions are run for their
 * paths, lift and scale, while the geometry comes from the file. The fir goes its own way, with a
 * fixed scale and three views.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "assetgen/AssetTree.h"
#include "assetgen/creatures/CreatureModel.h"
#include "assetgen/creatures/Fir.h"
#include "assetgen/creatures/SkinFiles.h"
#include "assetgen/formats/ImageWriters.h"
#include "assetgen/formats/Md2Format.h"
#include "assetgen/formats/ThreeDSFormat.h"
#include "assetgen/previews/Rasterizer.h"

// Contact sheets of the generated creatures and the fir, drawn from the files
// in the game folder: one row per frame range the game plays, the skin at the
// end of the first row, a grey ground plate where the game's drawn ground lies.
namespace assetgen {
namespace {

constexpr int kCell = 256;
const Rgba kBackground = {70, 90, 120, 255};

struct Sheet {
    std::string name;
    CreatureModel (*build)();
    // Frame numbers, one inner list per row of the sheet. They index the model's frames directly,
    // so they must exist in the file that is read.
    std::vector<std::vector<int>> rows;
};

// Cuts the cell off at the sheet's right and bottom edges; left and top must not be negative.
void Blit(Image& sheet, const Image& cell, int left, int top)
{
    for (int y = 0; y < cell.height && top + y < sheet.height; ++y)
        for (int x = 0; x < cell.width && left + x < sheet.width; ++x) sheet.At(left + x, top + y) = cell.At(x, y);
}

Image DrawFrame(const Md2Model& model, const Image& skin, int frame, float groundZ, Vec3 low, Vec3 high)
{
    Rasterizer r(kCell, kCell, kBackground);
    const Vec3 centre = (low + high) * 0.5f;
    const float extent = std::max({high.x - low.x, high.y - low.y, high.z - low.z});
    // The box's longest side takes 80 percent of the cell: an extent of 50 gives 204.8 / 50, about
    // 4.1 pixels per unit.
    r.SetCamera(centre, 35, 12, kCell * 0.8f / extent);
    // The ground plate.
    const float g = extent * 0.7f;
    // Counter-clockwise seen from above, because the rasterizer drops back faces and the camera
    // stands 12 degrees above the ground.
    const Vec3 quad[4] = {{centre.x - g, centre.y - g, groundZ}, {centre.x + g, centre.y - g, groundZ},
                          {centre.x + g, centre.y + g, groundZ}, {centre.x - g, centre.y + g, groundZ}};
    const float none[3] = {0, 0, 0};
    const Vec3 a[3] = {quad[0], quad[1], quad[2]}, b[3] = {quad[0], quad[2], quad[3]};
    r.Triangle(a, none, none, nullptr, {120, 120, 110, 255});
    r.Triangle(b, none, none, nullptr, {120, 120, 110, 255});
    const std::vector<Vec3>& v = model.frames[size_t(frame)].vertices;
    for (const Md2Triangle& t : model.triangles) {
        // Corners in the order the game draws them: 0, 2, 1.
        const int order[3] = {0, 2, 1};
        Vec3 p[3];
        float s[3], tt[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = v[t.vertex[order[k]]];
            // Skin coordinates are stored in pixels and become fractions here, 64 of 256 giving
            // 0.25. The max keeps an empty skin from dividing by zero; Triangle then paints the
            // magenta fallback.
            s[k] = model.st[t.st[order[k]]][0] / float(std::max(1, skin.width));
            tt[k] = model.st[t.st[order[k]]][1] / float(std::max(1, skin.height));
        }
        r.Triangle(p, s, tt, &skin, {255, 0, 255, 255});
    }
    return r.Picture();
}

void WriteSheet(const std::string& gameDir, const std::string& previewDir, const Sheet& sheet)
{
    const CreatureModel creature = sheet.build();
    Md2Model model;
    if (!ReadMD2(gameDir + "/" + creature.modelPath, model) || model.frames.empty()) return;
    const Image skin = ReadTextureRows(gameDir + "/" + creature.skinPath);
    // Starts from a real vertex, so frame 0 needs at least one. That vertex counts towards the box
    // even when no row lists frame 0.
    Vec3 low = model.frames[0].vertices[0], high = low;
    for (const auto& row : sheet.rows)
        for (int f : row)
            for (const Vec3& p : model.frames[size_t(f)].vertices) {
                low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
            }
    // Solves z * scale + lift = 0 for z, which puts the ground in model units: lift 6 and scale
    // 0.5 give -12.
    const float groundZ = -creature.lift / creature.scale;
    size_t columns = 0;
    for (const auto& row : sheet.rows) columns = std::max(columns, row.size());
    // One extra column holds the skin: two rows of six frames give 1792 x 512.
    Image out(int(columns + 1) * kCell, int(sheet.rows.size()) * kCell, {40, 40, 40, 255});
    for (size_t r = 0; r < sheet.rows.size(); ++r)
        for (size_t c = 0; c < sheet.rows[r].size(); ++c)
            Blit(out, DrawFrame(model, skin, sheet.rows[r][c], groundZ, low, high), int(c) * kCell, int(r) * kCell);
    Blit(out, skin, int(columns) * kCell, 0);
    WritePNG(previewDir + "/creature_" + sheet.name + ".png", out);
}

void WriteFirSheet(const std::string& gameDir, const std::string& previewDir)
{
    Mesh3DSData mesh;
    if (!Read3DS(gameDir + "/data/fir.3DS", mesh)) return;
    const Image texture = ReadTextureRows(gameDir + "/data/green.bmp");
    Image out(3 * kCell + texture.width, kCell, {40, 40, 40, 255});
    const float elevations[3] = {10, 35, 80};
    for (int view = 0; view < 3; ++view) {
        Rasterizer r(kCell, kCell, kBackground);
        // Yaw 20, 60 and 100, at 204.8 / 64 = 3.2 pixels per unit.
        r.SetCamera({0, 0, 20}, 20 + 40.0f * view, elevations[view], kCell * 0.8f / 64);
        for (const auto& f : mesh.faces) {
            Vec3 p[3];
            float s[3], t[3];
            for (int k = 0; k < 3; ++k) {
                const auto& v = mesh.vertices[f[k]];
                p[k] = {v[0], v[1], v[2]};
                s[k] = mesh.mapCoords[f[k]][0];
                t[k] = mesh.mapCoords[f[k]][1];
            }
            r.Triangle(p, s, t, &texture, {255, 0, 255, 255});
        }
        Blit(out, r.Picture(), view * kCell, 0);
    }
    Blit(out, texture, 3 * kCell, 0);
    WritePNG(previewDir + "/creature_fir.png", out);
}

// Includes last when the steps land on it: 50, 75, 5 gives six frames. The step must be positive
// for the loop to end.
std::vector<int> Frames(int first, int last, int step)
{
    std::vector<int> frames;
    for (int f = first; f <= last; f += step) frames.push_back(f);
    return frames;
}

}  // namespace

void WriteCreaturePreview(const std::string& gameDir, const std::string& previewDir)
{
    const std::vector<int> idle = {0, 8, 16, 24, 32, 38}, run = Frames(40, 45, 1), cheer = Frames(67, 72, 1);
    const Sheet sheets[] = {
        {"glomper", BuildGlomper, {idle, cheer}},
        {"chicken", BuildChicken, {idle, run, cheer}},
        {"girl", BuildGirl, {idle, run, cheer}},
        {"hobgoblin", BuildHobgoblin, {run, idle}},
        {"man", BuildMan, {Frames(50, 75, 5), Frames(80, 105, 5)}},
        {"girl_more", BuildGirl, {{46, 50, 55, 66, 76, 90}, {100, 115, 128, 140, 156, 165}, {171, 175, 181, 188, 195, 197}}},
    };
    for (const Sheet& sheet : sheets) WriteSheet(gameDir, previewDir, sheet);
    WriteFirSheet(gameDir, previewDir);
}

}  // namespace assetgen
