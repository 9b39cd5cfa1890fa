// The generated creatures and the fir: present under the names the game
// reads, well formed, standing on the drawn ground under the game's own
// transforms, in view when carried, and the same bytes on every run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include "assetgen/AssetTree.h"
#include "assetgen/creatures/CreatureModel.h"
#include "assetgen/formats/Vec3.h"
#include "resources/CMD2Model.h"
#include "resources/CTexture.h"
#include "resources/Load3DS.h"
#include "core/LevelFacts.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/TempDir.h"

namespace {

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at)
{
    uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

// A 4 x 4 matrix that composes like the fixed pipeline's matrix calls.
struct Matrix {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    Matrix& Multiply(const Matrix& o)
    {
        Matrix r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                r.m[i][j] = 0;
                for (int k = 0; k < 4; ++k) r.m[i][j] += m[i][k] * o.m[k][j];
            }
        *this = r;
        return *this;
    }
    Matrix& Translate(double x, double y, double z)
    {
        Matrix t;
        t.m[0][3] = x;
        t.m[1][3] = y;
        t.m[2][3] = z;
        return Multiply(t);
    }
    Matrix& Scale(double x, double y, double z)
    {
        Matrix s;
        s.m[0][0] = x;
        s.m[1][1] = y;
        s.m[2][2] = z;
        return Multiply(s);
    }
    Matrix& Rotate(double degrees, double x, double y, double z)  // as glRotatef
    {
        const double l = std::sqrt(x * x + y * y + z * z);
        x /= l, y /= l, z /= l;
        const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a), t = 1 - c;
        Matrix r;
        r.m[0][0] = x * x * t + c, r.m[0][1] = x * y * t - z * s, r.m[0][2] = x * z * t + y * s;
        r.m[1][0] = y * x * t + z * s, r.m[1][1] = y * y * t + c, r.m[1][2] = y * z * t - x * s;
        r.m[2][0] = z * x * t - y * s, r.m[2][1] = z * y * t + x * s, r.m[2][2] = z * z * t + c;
        return Multiply(r);
    }
    std::array<double, 4> Apply(const assetgen::Vec3& p) const
    {
        std::array<double, 4> out{};
        for (int i = 0; i < 4; ++i) out[i] = m[i][0] * p.x + m[i][1] * p.y + m[i][2] * p.z + m[i][3];
        return out;
    }
};

Matrix Perspective(double fovyDegrees, double aspect, double zNear, double zFar)  // as gluPerspective
{
    const double f = 1 / std::tan(fovyDegrees * M_PI / 360);
    Matrix p;
    p.m[0][0] = f / aspect;
    p.m[1][1] = f;
    p.m[2][2] = (zFar + zNear) / (zNear - zFar);
    p.m[2][3] = 2 * zFar * zNear / (zNear - zFar);
    p.m[3][2] = -1;
    p.m[3][3] = 0;
    return p;
}

struct Range {
    int start, end;  // as the game passes them to Render: frames start .. end - 1
};

// Each creature with the frame ranges the game plays and its world
// transform, written out as the game's drawing code does it, for a creature
// standing at the origin with the given heading. Creatures are drawn in the
// terrain's tree, under its own translation 10 down (the drawn ground lies 10
// below the heights the terrain reports, and the creature's position is one).
struct CreatureCase {
    const char* name;
    const char* model;
    const char* skin;
    std::vector<Range> ranges;
    std::function<Matrix(double heading)> world;
};

// What the terrain's drawing leaves in effect for everything attached to it.
Matrix TerrainDrop()
{
    Matrix m;
    m.Translate(0, -level::kGroundDrop, 0);
    return m;
}

Matrix Victim(double lift, double scale, double heading)
{
    Matrix m = TerrainDrop();
    m.Translate(0, lift, 0).Translate(0, 0, 0).Rotate(-heading, 0, 1, 0).Rotate(90, -1, 0, 0).Scale(scale, scale, scale);
    return m;
}

const std::vector<CreatureCase>& Creatures()
{
    static const std::vector<CreatureCase> cases = {
        {"glomper", "models/ogro/glomper.md2", "models/ogro/ogrobase.pcx", {{0, 39}, {67, 73}},
         [](double) {
             // Standing risen by 0 above the ground, not spinning; s = radius 115 x 0.03.
             Matrix m = TerrainDrop();
             m.Translate(0, 0 + 23, 0).Rotate(90, -1, 0, 0).Rotate(90, 0, 0, -1).Scale(3.45, 3.45, 3.45);
             return m;
         }},
        {"chicken", "models/schicken/chicken.md2", "models/schicken/chicken.bmp", {{0, 39}, {40, 46}, {67, 73}},
         [](double h) { return Victim(20, 0.3, h); }},
        {"girl", "models/hellogirl/girl.md2", "models/hellogirl/girl.bmp", {{0, 39}, {40, 46}, {67, 73}},
         [](double h) { return Victim(20, 1, h); }},
        {"hobgoblin", "models/hobgoblin/hobgoblin.md2", "models/hobgoblin/hobgoblin.pcx", {{40, 46}},
         [](double h) { return Victim(13, 0.5, h); }},
        {"man", "models/man/tris.md2", "models/man/base2.bmp", {{50, 112}},
         [](double h) {
             Matrix m = TerrainDrop();
             m.Translate(0, 0, 0).Translate(0, 5.5, 0).Rotate(-h, 0, 1, 0).Rotate(90, -1, 0, 0).Scale(0.15, 0.15, 0.15);
             return m;
         }},
    };
    return cases;
}

// A model as the game's reader gives it: frames of decoded vertices and the
// triangles' corners, read with its skin.
struct GameModel {
    std::vector<std::vector<assetgen::Vec3>> frames;
    std::vector<CMD2Shape::Triangle> triangles;
    std::vector<CMD2Shape::TexCoord> st;
    int skinWidth = 0, skinHeight = 0;
};

GameModel Load(const CreatureCase& c)
{
    testing_gl::EnsureContext();
    CMD2Model reader;
    GameModel model;
    EXPECT_EQ(1, reader.LoadModel(c.model, c.skin)) << c.model;
    for (int f = 0; f < reader.shape->numFrames; ++f) {
        std::vector<assetgen::Vec3> vertices;
        for (int i = 0; i < reader.shape->numVertices; ++i) {
            const Vector3& v = reader.shape->vertexList[size_t(f) * reader.shape->numVertices + i];
            vertices.push_back({v.x, v.y, v.z});
        }
        model.frames.push_back(std::move(vertices));
    }
    model.triangles = reader.shape->triIndex;
    model.st = reader.shape->st;
    model.skinWidth = reader.shape->skin->width;
    model.skinHeight = reader.shape->skin->height;
    return model;
}

const CreatureCase& Creature(const std::string& name)
{
    for (const CreatureCase& c : Creatures())
        if (name == c.name) return c;
    throw std::invalid_argument(name);
}

// Lowest and highest world height of a frame above the creature's position.
std::pair<double, double> HeightSpan(const std::vector<assetgen::Vec3>& vertices, const Matrix& world)
{
    double low = 1e30, high = -1e30;
    for (const auto& v : vertices) {
        const double y = world.Apply(v)[1];
        low = std::min(low, y);
        high = std::max(high, y);
    }
    return {low, high};
}

}  // namespace

TEST(CreatureFiles, EveryModelAndSkinIsWellFormedUnderItsExactName)
{
    for (const CreatureCase& c : Creatures()) {
        SCOPED_TRACE(c.model);
        ASSERT_TRUE(std::filesystem::is_regular_file(c.model));
        const GameModel model = Load(c);
        const std::vector<uint8_t> md2 = ReadFile(c.model);
        ASSERT_GE(md2.size(), 68u);
        EXPECT_EQ(0, std::memcmp(md2.data(), "IDP2", 4));
        EXPECT_EQ(8u, U32(md2, 4));
        EXPECT_EQ(256u, U32(md2, 8));
        EXPECT_EQ(256u, U32(md2, 12));
        const uint32_t frameSize = U32(md2, 16), vertices = U32(md2, 24), st = U32(md2, 28), triangles = U32(md2, 32);
        const uint32_t frames = U32(md2, 40);
        EXPECT_EQ(198u, frames);
        EXPECT_EQ(40 + 4 * vertices, frameSize);
        EXPECT_GT(triangles, 100u);
        EXPECT_LE(vertices, 2048u);  // the format's usual limits
        EXPECT_LE(triangles, 4096u);
        // The lists follow each other and end where the file ends.
        EXPECT_EQ(U32(md2, 48) + 4 * st, U32(md2, 52));
        EXPECT_EQ(U32(md2, 52) + 12 * triangles, U32(md2, 56));
        EXPECT_EQ(U32(md2, 56) + uint64_t(frameSize) * frames, U32(md2, 60));
        EXPECT_EQ(md2.size(), U32(md2, 64));
        // Read by the game: the skin's own size divides the texture coordinates.
        EXPECT_EQ(256, model.skinWidth);
        EXPECT_EQ(256, model.skinHeight);
        ASSERT_EQ(198u, model.frames.size());
        for (const auto& texCoord : model.st) {
            EXPECT_GE(texCoord.s, 0.0f);
            EXPECT_LE(texCoord.s, 1.0f);
            EXPECT_GE(texCoord.t, 0.0f);
            EXPECT_LE(texCoord.t, 1.0f);
        }

        ASSERT_TRUE(std::filesystem::is_regular_file(c.skin));
        const std::vector<uint8_t> skin = ReadFile(c.skin);
        if (std::strstr(c.skin, ".bmp")) {
            ASSERT_GE(skin.size(), 54u);
            EXPECT_EQ('B', skin[0]);
            EXPECT_EQ(256u, U32(skin, 18));
            EXPECT_EQ(256u, U32(skin, 22));
            EXPECT_EQ(24, U16(skin, 28));
            EXPECT_EQ(0u, U32(skin, 30));
            EXPECT_EQ(54u + 256 * 256 * 3, skin.size());
        } else {
            ASSERT_GE(skin.size(), 128u + 769);
            EXPECT_EQ(10, skin[0]);
            EXPECT_EQ(8, skin[3]);
            EXPECT_EQ(255, U16(skin, 8) - U16(skin, 4));
            EXPECT_EQ(255, U16(skin, 10) - U16(skin, 6));
            EXPECT_EQ(12, skin[skin.size() - 769]);
        }
    }
}

TEST(CreatureFiles, TheFirMeshAndItsNeedleTexture)
{
    ASSERT_TRUE(std::filesystem::is_regular_file("data/fir.3DS"));
    const std::vector<uint8_t> file = ReadFile("data/fir.3DS");
    ASSERT_GE(file.size(), 6u);
    EXPECT_EQ(0x4D4D, U16(file, 0));
    EXPECT_EQ(file.size(), U32(file, 2));
    // Read by the game, into its zero-filled record.
    auto mesh = std::make_unique<Mesh3DS>();
    std::memset(mesh.get(), 0, sizeof(Mesh3DS));
    ASSERT_TRUE(Load3DS(mesh.get(), "data/fir.3DS"));
    EXPECT_STREQ("fir", mesh->name);
    EXPECT_GT(mesh->numVertices, 100);
    EXPECT_LT(mesh->numVertices, 4000);  // the record holds 8000
    EXPECT_GT(mesh->numPolygons, 100);
    EXPECT_LT(mesh->numPolygons, 8000);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < mesh->numVertices; ++i) {
        low = std::min(low, mesh->vertices[i][2]);
        high = std::max(high, mesh->vertices[i][2]);
        // Every vertex has its own mapping coordinates on the texture.
        EXPECT_GE(mesh->mapCoords[i][0], 0.0f);
        EXPECT_LE(mesh->mapCoords[i][0], 1.0f);
        EXPECT_GE(mesh->mapCoords[i][1], 0.0f);
        EXPECT_LE(mesh->mapCoords[i][1], 1.0f);
    }
    for (int p = 0; p < mesh->numPolygons; ++p)
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(mesh->polygons[p][k], 0);
            EXPECT_LT(mesh->polygons[p][k], mesh->numVertices);
        }
    // Drawn at the query height with z up, its foot reaches the drawn ground (10 below) and it is about 60 tall.
    EXPECT_LE(low, -10.0f);
    EXPECT_GT(low, -16.0f);
    EXPECT_NEAR(high - -10.0f, 60.0f, 3.0f);

    const std::vector<uint8_t> bmp = ReadFile("data/green.bmp");
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ('B', bmp[0]);
    EXPECT_EQ(24, U16(bmp, 28));
    const uint32_t w = U32(bmp, 18), h = U32(bmp, 22);
    EXPECT_TRUE(w >= 64 && (w & (w - 1)) == 0) << w;
    EXPECT_TRUE(h >= 64 && (h & (h - 1)) == 0) << h;
    CTexture texture;
    texture.LoadTexture("data/green.bmp");
    EXPECT_NE(nullptr, texture.data);
    EXPECT_EQ(int(w), texture.width);
}

TEST(CreatureShapes, EveryFrameInUseStandsOnTheDrawnGround)
{
    for (const CreatureCase& c : Creatures()) {
        const GameModel model = Load(c);
        ASSERT_EQ(198u, model.frames.size()) << c.name;
        for (double heading : {0.0, 73.0, 180.0, 299.0}) {
            const Matrix world = c.world(heading);
            for (const Range& r : c.ranges)
                for (int f = r.start; f < r.end; ++f) {
                    const double lowest = HeightSpan(model.frames[size_t(f)], world).first;
                    EXPECT_NEAR(-level::kGroundDrop, lowest, 2.0) << c.name << " frame " << f << " heading " << heading;
                }
        }
    }
}

TEST(CreatureShapes, SizesReadRightFromTheEyeTenAboveTheGround)
{
    // Standing height in the world, feet to top, of the first frame of the
    // range the creature is mostly seen in. People are a little taller than
    // the eye, the hobgoblin smaller, the monster several people high.
    const struct {
        const char* creature;
        double low, high;
    } expected[] = {
        {"girl", 12.5, 14.5}, {"man", 12.5, 14.5}, {"hobgoblin", 7.5, 10}, {"glomper", 46, 54}, {"chicken", 18, 22},
    };
    for (const auto& e : expected) {
        const CreatureCase& c = Creature(e.creature);
        const GameModel model = Load(c);
        const auto span = HeightSpan(model.frames[size_t(c.ranges[0].start)], c.world(0));
        EXPECT_GE(span.second - span.first, e.low) << e.creature;
        EXPECT_LE(span.second - span.first, e.high) << e.creature;
    }
}

TEST(CreatureShapes, HobgoblinRunsHunchedLowerThanHisLength)
{
    // Hunched: while running he is not much taller than he is long.
    const CreatureCase& c = Creature("hobgoblin");
    const GameModel model = Load(c);
    const Matrix world = c.world(0);
    for (int f = 40; f < 46; ++f) {
        double xLow = 1e30, xHigh = -1e30;
        for (const auto& v : model.frames[size_t(f)]) {
            const double x = world.Apply(v)[0];
            xLow = std::min(xLow, x);
            xHigh = std::max(xHigh, x);
        }
        const auto span = HeightSpan(model.frames[size_t(f)], world);
        EXPECT_LT(span.second - span.first, 1.6 * (xHigh - xLow)) << "frame " << f;
    }
}

TEST(CreatureShapes, CarriedChickensShowHeadAndCombAndGirlsTheirUpperThirdInTheView)
{
    // Carried victims are drawn fixed in the view near its lower edge, their
    // feet below it; the part named must lie inside the view in every idle
    // frame, in every slot and, for the chickens, which turn with their
    // heading, at any heading.
    const Matrix projection = Perspective(54, 4.0 / 3.0, 0.1, 2000);
    struct Carried {
        const char* creature;
        double shown;  // the top part that must show, as a share of the height
        std::vector<int> slots;
        std::vector<double> headings;
        std::function<Matrix(int slot, double heading)> view;
    };
    const Carried carried[] = {
        {"chicken", 1.0 / 5, {0, 3}, {0, 45, 90, 135, 180, 225, 270, 315},  // the head and comb
         [](int slot, double heading) {
             Matrix m;
             m.Translate(-0.3 - slot * 0.05, -0.45, -1.0).Rotate(heading, 0, 1, 0).Rotate(-90, 1, 0, 0);
             m.Scale(0.003, 0.002, 0.002);
             return m;
         }},
        {"girl", 1.0 / 3, {0, 3, 6}, {0},
         [](int slot, double) {
             Matrix m;
             m.Translate(0.3 - slot * 0.05, -0.45, -1.0).Rotate(-90, 1, 0, 0).Scale(0.005, 0.005, 0.005);
             return m;
         }},
    };
    for (const Carried& c : carried) {
        const GameModel model = Load(Creature(c.creature));
        for (int slot : c.slots)
            for (double heading : c.headings)
                for (int f = 0; f <= 38; ++f) {  // carried victims play the idle loop
                    const Matrix view = c.view(slot, heading);
                    const auto& vertices = model.frames[size_t(f)];
                    const auto span = HeightSpan(vertices, view);
                    const double bottomOfShown = span.second - (span.second - span.first) * c.shown;
                    Matrix clip = projection;
                    clip.Multiply(view);
                    int outside = 0, shown = 0;
                    for (const auto& v : vertices) {
                        if (view.Apply(v)[1] < bottomOfShown) continue;
                        ++shown;
                        const auto p = clip.Apply(v);
                        if (std::fabs(p[0]) > p[3] || std::fabs(p[1]) > p[3] || std::fabs(p[2]) > p[3]) ++outside;
                    }
                    EXPECT_GT(shown, 0);
                    EXPECT_EQ(0, outside) << c.creature << " slot " << slot << " heading " << heading << " frame " << f;
                }
    }
}

TEST(CreatureShapes, FacesTurnOutwardAsTheGameDrawsThem)
{
    // The game draws corners 0, 2, 1 counter-clockwise to the front; the
    // enclosed volume of a body drawn that way comes out positive.
    for (const CreatureCase& c : Creatures()) {
        const GameModel model = Load(c);
        const auto& v = model.frames[0];
        double volume = 0;
        for (const auto& t : model.triangles) {
            const assetgen::Vec3 a = v[t.meshIndex[0]], b = v[t.meshIndex[2]], d = v[t.meshIndex[1]];
            volume += assetgen::Dot(a, assetgen::Cross(b, d)) / 6;
        }
        EXPECT_GT(volume, 0) << c.name;
    }
}

TEST(CreatureShapes, LoopsWrapAsSmoothlyAsTheyRun)
{
    // The largest vertex move between shown frames, and the move from the
    // last shown frame back to the first (the game's wrap).
    for (const CreatureCase& c : Creatures()) {
        const GameModel model = Load(c);
        auto step = [&](int a, int b) {
            double most = 0;
            for (size_t i = 0; i < model.frames[0].size(); ++i) {
                const auto d = model.frames[size_t(a)][i] - model.frames[size_t(b)][i];
                most = std::max(most, double(assetgen::Length(d)));
            }
            return most;
        };
        for (const Range& r : c.ranges) {
            double inner = 0;
            for (int f = r.start; f + 1 < r.end; ++f) inner = std::max(inner, step(f, f + 1));
            EXPECT_LE(step(r.end - 1, r.start), inner * 1.25 + 1e-3) << c.name << " range " << r.start;
        }
    }
}

TEST(CreatureFiles, TwoRunsWriteTheSameBytes)
{
    namespace fs = std::filesystem;
    const testsupport::TempDir folder("creatures");
    const fs::path& base = folder.Path();
    assetgen::WriteCreatureAssets((base / "a").string());
    assetgen::WriteCreatureAssets((base / "b").string());
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(base / "a")) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), base / "a");
        const auto first = ReadFile(entry.path().string());
        EXPECT_EQ(first, ReadFile((base / "b" / relative).string())) << relative;
        EXPECT_EQ(first, ReadFile(relative.string())) << relative << " differs from the game folder's";
        ++compared;
    }
    EXPECT_EQ(12, compared);  // five models with their skins, the fir and its texture
}

TEST(CreatureSkins, TheGameReadsEachSkinInTheOrderItWasPainted)
{
    // Texture coordinates point into the skin as painted, row t being texture
    // row t; the game's reader must hand the same rows to OpenGL (a BMP comes
    // back exactly, a PCX through its 256-colour palette).
    testing_gl::EnsureContext();  // the PCX reader resamples through GLU
    for (assetgen::CreatureModel (*build)() : {assetgen::BuildGlomper, assetgen::BuildChicken, assetgen::BuildGirl,
                                               assetgen::BuildHobgoblin, assetgen::BuildMan}) {
        const assetgen::CreatureModel creature = build();
        SCOPED_TRACE(creature.skinPath);
        const assetgen::Image painted = creature.rig.PaintSkin(creature.skinBackground);
        CTexture texture;
        texture.LoadTexture(creature.skinPath.c_str());
        ASSERT_NE(nullptr, texture.data);
        ASSERT_EQ(painted.width, texture.width);
        ASSERT_EQ(painted.height, texture.height);
        const int bytes = texture.textureType == 0 ? 4 : 3;
        double error = 0;
        for (int y = 0; y < painted.height; ++y)
            for (int x = 0; x < painted.width; ++x) {
                const unsigned char* p = texture.data + (size_t(y) * texture.width + x) * bytes;
                const assetgen::Rgba& q = painted.At(x, y);
                error += std::abs(p[0] - q.r) + std::abs(p[1] - q.g) + std::abs(p[2] - q.b);
            }
        error /= 3.0 * painted.width * painted.height;
        if (texture.textureType == 1) EXPECT_EQ(0.0, error);
        else EXPECT_LT(error, 4.0);
    }
}
