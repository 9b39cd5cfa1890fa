/*
 * Builds the fir's mesh and paints the texture it shares between needles and bark. FirBuilder
 * collects vertices and faces while AddTrunk, AddTier and the crown in BuildFirMesh add their
 * parts. The texture coordinates and PaintFirTexture must agree on where the bark starts, so both
 * work from kBarkFirstV. WriteFirAssets saves the two results.
 */
#include "assetgen/creatures/Fir.h"

#include <cmath>

#include "assetgen/creatures/SkinFiles.h"
#include "assetgen/creatures/SkinPaint.h"
#include "assetgen/formats/Vec3.h"
#include "core/Angles.h"

namespace assetgen {
namespace {

constexpr float kPi = float(angle::kPi);
constexpr float kFoot = -13;       // the trunk reaches 3 below the drawn ground, for slopes
constexpr float kTop = 50;         // 60 above the drawn ground
constexpr int kTiers = 8;
constexpr int kTips = 11;          // branch tips per tier
// Kept just under kBarkFirstV: needles end at row 110 of 128 and bark starts at row 113, so the
// needle faces pick up no brown.
constexpr float kNeedleV = 0.86f;  // needles fill v from 0 to here
constexpr int kTextureSize = 128;

class FirBuilder {
public:
    Mesh3DSData mesh;

    uint16_t Vertex(Vec3 p, float u, float v)
    {
        mesh.vertices.push_back({p.x, p.y, p.z});
        mesh.mapCoords.push_back({u, v});
        // Positions and map coordinates grow together, so one index serves both; it has 16 bits,
        // which limits the mesh to 65536 vertices.
        return uint16_t(mesh.vertices.size() - 1);
    }
    // Needle coordinates: the tier seen from above, projected onto the needle rows.
    uint16_t NeedleVertex(Vec3 p, float reach)
    {
        // A point at x = reach gets u 0.95 and one at -reach gets 0.05, which leaves a margin for
        // tips that jitter beyond reach.
        return Vertex(p, 0.5f + 0.45f * p.x / reach, kNeedleV * (0.5f + 0.45f * p.y / reach));
    }
    // A triangle turned so that its normal points along `outward`.
    void Face(uint16_t a, uint16_t b, uint16_t c, Vec3 outward)
    {
        auto at = [&](uint16_t i) { return Vec3{mesh.vertices[i][0], mesh.vertices[i][1], mesh.vertices[i][2]}; };
        // Callers may pass the corners in either order, and outward need only lie on the correct
        // side of the face.
        if (Dot(Cross(at(b) - at(a), at(c) - at(a)), outward) < 0) std::swap(b, c);
        mesh.faces.push_back({a, b, c});
    }
};

void AddTrunk(FirBuilder& fir)
{
    const int slices = 8;
    std::vector<uint16_t> low, high;
    // One more column than slices: the last repeats the first position with u = 1, so the bark
    // doesn't run backwards across the closing slice.
    for (int j = 0; j <= slices; ++j) {
        const float a = 2 * kPi * j / slices, u = float(j) / slices;
        low.push_back(fir.Vertex({2.4f * std::cos(a), 2.4f * std::sin(a), kFoot}, u, 0.99f));
        high.push_back(fir.Vertex({0.4f * std::cos(a), 0.4f * std::sin(a), kTop - 6}, u, kBarkFirstV + 0.01f));
    }
    for (int j = 0; j < slices; ++j) {
        // The half step aims outward through the middle of the slice.
        const float a = 2 * kPi * (j + 0.5f) / slices;
        const Vec3 out = {std::cos(a), std::sin(a), 0};
        fir.Face(low[j], low[j + 1], high[j + 1], out);
        fir.Face(low[j], high[j + 1], high[j], out);
    }
}

// One tier: a drooping star of branches, closed underneath.
void AddTier(FirBuilder& fir, int tier)
{
    const float t = float(tier) / (kTiers - 1);  // 0 the lowest tier, 1 the highest
    // From the lowest tier to the highest, base climbs from -4 to 40, reach shrinks from 19 to 4.5
    // and rise from 9 to 6.
    const float base = -4 + t * 44;               // where the branches leave the trunk
    const float reach = 19 - 14.5f * t;
    const float rise = 9 - 3 * t;
    // Each tier gets its own turn, so the tips need not line up above one another.
    const float twist = CellNoise(tier, 0, 7) * 2 * kPi;

    const uint16_t apex = fir.NeedleVertex({0, 0, base + rise}, reach);
    const uint16_t under = fir.NeedleVertex({0, 0, base + rise * 0.25f}, reach);
    std::vector<uint16_t> rim, mid;
    for (int k = 0; k < 2 * kTips; ++k) {
        // Even points are tips at about full reach that hang below base; odd ones are the notches
        // between them, at 0.62 of reach and slightly above base.
        const bool tip = k % 2 == 0;
        const float jitter = CellNoise(tier, k, 8) - 0.5f;
        const float a = twist + kPi * k / kTips + jitter * 0.15f;
        const float r = reach * (tip ? 1.0f + 0.15f * jitter : 0.62f);
        const float droop = tip ? -2.0f - 1.5f * CellNoise(tier, k, 9) : rise * 0.15f;
        const Vec3 dir = {std::cos(a), std::sin(a), 0};
        rim.push_back(fir.NeedleVertex(dir * r + Vec3{0, 0, base + droop}, reach));
        // Halfway out the branches bulge up a little, so the tier is no flat cone.
        mid.push_back(fir.NeedleVertex(dir * (r * 0.5f) + Vec3{0, 0, base + rise * 0.62f + droop * 0.3f}, reach));
    }
    const int n = int(rim.size());
    for (int k = 0; k < n; ++k) {
        // Wraps from the last point back to the first to close the star.
        const int m = (k + 1) % n;
        const Vec3 up = {0, 0, 1}, down = {0, 0, -1};
        // Each step around the star takes one triangle from apex to mid, two from mid to rim, and
        // one underneath back to the centre.
        fir.Face(apex, mid[k], mid[m], up);
        fir.Face(mid[k], rim[k], rim[m], up);
        fir.Face(mid[k], rim[m], mid[m], up);
        fir.Face(under, rim[k], rim[m], down);
    }
}

}  // namespace

Mesh3DSData BuildFirMesh()
{
    FirBuilder fir;
    fir.mesh.name = "fir";
    AddTrunk(fir);
    for (int tier = 0; tier < kTiers; ++tier) AddTier(fir, tier);
    // The leader at the crown.
    const float reach = 3;
    const uint16_t top = fir.NeedleVertex({0, 0, kTop}, reach);
    std::vector<uint16_t> ring;
    for (int k = 0; k < 6; ++k) {
        const float a = 2 * kPi * k / 6;
        // The ring lies at z 42, below the top tier's apex at 46, so the crown overlaps that tier
        // and leaves no gap.
        ring.push_back(fir.NeedleVertex({reach * std::cos(a), reach * std::sin(a), kTop - 8}, reach));
    }
    for (int k = 0; k < 6; ++k) {
        const float a = 2 * kPi * (k + 0.5f) / 6;
        fir.Face(top, ring[k], ring[(k + 1) % 6], {std::cos(a), std::sin(a), 0.3f});
    }
    return fir.mesh;
}

Image PaintFirTexture()
{
    Image image(kTextureSize, kTextureSize, {30, 70, 30, 255});
    const float barkRow = kBarkFirstV * kTextureSize;
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            Rgba c;
            // barkRow is 112.64, so row 112 is still needles and row 113 is bark.
            if (y >= barkRow) {
                // Bark: brown with vertical furrows.
                const float furrow = SmoothNoise(x * 0.5f, y * 0.08f, 3);
                c = Shade({104, 70, 42, 255}, 0.7f + 0.5f * furrow);
            } else {
                const float n = SmoothNoise(x / 9.0f, y / 9.0f, 4);
                c = Mix({22, 64, 26, 255}, {52, 112, 44, 255}, n);
            }
            image.At(x, y) = c;
        }
    }
    // Needles: short light and dark strokes in every direction.
    for (int k = 0; k < 2600; ++k) {
        const float cx = CellNoise(k, 1, 5) * kTextureSize, cy = CellNoise(k, 2, 5) * barkRow;
        // Half a turn covers every direction, because s runs to both sides of the centre.
        const float a = CellNoise(k, 3, 5) * kPi;
        const bool light = CellNoise(k, 4, 5) > 0.55f;
        const Rgba ink = light ? Rgba{96, 160, 70, 255} : Rgba{12, 40, 18, 255};
        for (int s = -3; s <= 3; ++s) {
            const int x = int(cx + s * std::cos(a)), y = int(cy + s * std::sin(a));
            // Strokes are clipped at the picture's edges and at the bark; mixing at 0.7 lets some
            // of the ground colour through.
            if (x >= 0 && y >= 0 && x < kTextureSize && y < barkRow) image.At(x, y) = Mix(image.At(x, y), ink, 0.7f);
        }
    }
    return image;
}

void WriteFirAssets(const std::string& dir)
{
    Write3DS(dir + "/data/fir.3DS", BuildFirMesh());
    WriteTextureRows(dir + "/data/green.bmp", PaintFirTexture());
}

}  // namespace assetgen
