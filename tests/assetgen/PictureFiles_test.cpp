// Every picture the game names is in the game folder under that exact name, in
// the form its reader needs, and shows what the drawing code expects of it.
// Pictures are read back through the game's own readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "assetgen/AssetTree.h"
#include "resources/CTargaTexture.h"
#include "resources/CTexture.h"
#include "testsupport/GameFolder.h"
#include "testsupport/TempDir.h"

namespace {

// Root for the paths in this file. Names elsewhere are relative to it with forward slashes, so the
// spelling in a test is the spelling below the game folder.
const std::string kGame = testsupport::GameFolder();

// A picture as read by the game, top row first, 4 channels (alpha 255 where the file has none).
struct Picture {
    // Zero also means the picture could not be read: both readers then return an untouched
    // Picture. Tests check width before calling At on a file they have not yet proved readable.
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Points at the four bytes of one texel, with no bounds check. The row offset is computed in
    // size_t; in a picture 64 wide, At(2, 1) is byte (64 + 2) * 4 = 264.
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// Through CTexture (BMP, the 24-bit TGA, JPEG): data holds the bottom row first.
Picture ReadTexture(const std::string& name)
{
    CTexture texture;
    texture.LoadTexture((kGame + "/" + name).c_str());
    Picture p;
    if (!texture.data) return p;
    // bitDepth counts only for textureType 2, where 24 gives 3 channels and 32 gives 4; anything
    // else is taken as three bytes per pixel.
    const int channels = texture.textureType == 2 ? texture.bitDepth / 8 : 3;
    p.width = texture.width;
    p.height = texture.height;
    p.rgba.resize(size_t(p.width) * p.height * 4);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // Turns the rows over: in a picture 4 high, output row 0 comes from stored row 3.
            // Source steps are in channels, destination steps always in 4 bytes.
            const unsigned char* src = texture.data + (size_t(p.height - 1 - y) * p.width + x) * channels;
            uint8_t* dst = &p.rgba[(size_t(y) * p.width + x) * 4];
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            // Filling alpha with 255 lets the tests treat all pictures as four-channel, whatever
            // the file held.
            dst[3] = channels == 4 ? src[3] : 255;
        }
    }
    return p;
}

// Through CTargaTexture (32-bit TGA): rows in file order, bottom first.
Picture ReadTarga(const std::string& name, CTargaTexture& targa)
{
    targa.Load((kGame + "/" + name).c_str());
    Picture p;
    if (!targa.pixels || targa.bitsPerPixel != 32) return p;
    p.width = targa.width;
    p.height = targa.height;
    p.rgba.resize(size_t(p.width) * p.height * 4);
    for (int y = 0; y < p.height; ++y)
        std::copy_n(targa.pixels.get() + size_t(p.height - 1 - y) * p.width * 4, p.width * 4, &p.rgba[size_t(y) * p.width * 4]);
    return p;
}

Picture ReadTarga(const std::string& name)
{
    CTargaTexture targa;
    return ReadTarga(name, targa);
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    // A file that cannot be opened yields an empty vector, not an error. Callers notice through a
    // size check or because the bytes differ from those of a file with content.
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Clearing the lowest set bit leaves zero only for a power of two: 64 & 63 is 0, but 96 & 95 is
// 64. Zero would pass that test as well, hence n > 0, which also rejects the size of an unread
// picture.
bool IsPowerOfTwo(int n) { return n > 0 && n <= 1024 && (n & (n - 1)) == 0; }

// ---- Names and headers -----------------------------------------------------

enum class Reader { Bmp, PlainTga, Targa, Jpeg };

// One test parameter. The reader chooses which branch of header checks the file must satisfy, so
// it has to match the format as well as the file extension.
struct Named {
    const char* name;
    Reader reader;
};

const Named kPictures[] = {
    {"data/terrain/tile.tga", Reader::PlainTga},  {"data/skybox/front.jpg", Reader::Jpeg},
    {"data/skybox/right.jpg", Reader::Jpeg},      {"data/skybox/back.jpg", Reader::Jpeg},
    {"data/skybox/left.jpg", Reader::Jpeg},       {"data/skybox/top.jpg", Reader::Jpeg},
    {"data/skybox/bottom.jpg", Reader::Jpeg},     {"data/fir.tga", Reader::Targa},
    {"data/_tree.tga", Reader::Targa},            {"data/hud/glomper.tga", Reader::Targa},
    {"data/hud/store.tga", Reader::Targa},        {"data/hud/chicken.tga", Reader::Targa},
    {"data/hud/girl.tga", Reader::Targa},         {"data/general/won.bmp", Reader::Bmp},
    {"data/general/lost.bmp", Reader::Bmp},       {"data/wall/stone.bmp", Reader::Bmp},
    {"data/wall/wall1.bmp", Reader::Bmp},         {"data/wall/wall1_nm.bmp", Reader::Bmp},
    {"data/pool/fliesen.bmp", Reader::Bmp},       {"data/pool/water.bmp", Reader::Bmp},
    {"data/altar/altar01.bmp", Reader::Bmp},      {"data/scheangl/schiel.tga", Reader::Targa},
    {"data/fire/smoke01.tga", Reader::Targa},     {"data/fire/smoke02.tga", Reader::Targa},
    {"data/fire/smoke03.tga", Reader::Targa},     {"data/wonder/smile0.jpg", Reader::Jpeg},
};

// GoogleTest finds this by argument-dependent lookup and uses it in its messages; without it a
// parameter would be shown as the raw bytes of the struct.
void PrintTo(const Named& picture, std::ostream* out) { *out << picture.name; }

class PictureFile : public ::testing::TestWithParam<Named> {};

// Works in three steps: the name is looked up in its folder, the raw header bytes are checked for
// the format, and then the file goes through the game's reader. Checking the bytes separately
// shows which property of a file is wrong when the reader would merely give back no picture.
TEST_P(PictureFile, ExistsUnderItsExactNameAndSuitsItsReader)
{
    const Named& picture = GetParam();
    const std::filesystem::path path = std::filesystem::path(kGame) / picture.name;
    // Exact case: the directory listing holds the name as the game spells it.
    bool listed = false;
    // Simply opening the file would prove too little: on a file system that ignores case, Fir.tga
    // also opens as fir.tga. A missing folder makes the iterator throw, which fails the test too.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        listed = listed || entry.path().filename() == path.filename();
    ASSERT_TRUE(listed) << picture.name;
    const std::vector<uint8_t> b = ReadBytes(path.string());
    // 18 bytes is a whole TGA header, so the two TGA branches can index theirs after this. It also
    // stops here when the file could not be opened.
    ASSERT_GE(b.size(), 18u);
    switch (picture.reader) {
        case Reader::Bmp: {
            EXPECT_EQ(b[0], 'B');
            EXPECT_EQ(b[1], 'M');
            // The bit count is a 16-bit little-endian field at offset 28: bytes 24 and 0 give 24.
            EXPECT_EQ(b[28] | (b[29] << 8), 24) << "24-bit";
            // The compression field is four bytes long; OR-ing them gives 0 only if all four are
            // 0.
            EXPECT_EQ(b[30] | b[31] | b[32] | b[33], 0) << "uncompressed";
            const Picture p = ReadTexture(picture.name);
            EXPECT_GT(p.width, 0);
            EXPECT_TRUE(IsPowerOfTwo(p.width) && IsPowerOfTwo(p.height)) << p.width << " x " << p.height;
            break;
        }
        case Reader::PlainTga: {
            // This reader takes the pixels straight after an 18-byte header.
            EXPECT_EQ(b[0], 0) << "no ID field";
            EXPECT_EQ(b[1], 0) << "no colour map";
            EXPECT_EQ(b[2], 2) << "true colour";
            EXPECT_EQ(b[16], 24);
            const int w = b[12] | (b[13] << 8), h = b[14] | (b[15] << 8);
            // The size must match exactly, so nothing may follow the pixels either. A 256 x 256
            // tile has to be 18 + 256 * 256 * 3 = 196626 bytes.
            EXPECT_EQ(b.size(), 18u + size_t(w) * h * 3);
            const Picture p = ReadTexture(picture.name);
            EXPECT_EQ(p.width, w);
            EXPECT_TRUE(IsPowerOfTwo(w) && IsPowerOfTwo(h));
            break;
        }
        case Reader::Targa: {
            // Declared here and passed in because errorCode and bitsPerPixel are checked after the
            // load. If the load fails, p stays 0 x 0 and the power-of-two check fails as well.
            CTargaTexture targa;
            const Picture p = ReadTarga(picture.name, targa);
            EXPECT_EQ(targa.errorCode, 0);
            EXPECT_EQ(targa.bitsPerPixel, 32);
            EXPECT_EQ(b[1], 0);
            EXPECT_EQ(b[2], 2);
            EXPECT_TRUE(IsPowerOfTwo(p.width) && IsPowerOfTwo(p.height)) << p.width << " x " << p.height;
            break;
        }
        case Reader::Jpeg: {
            // Baseline (SOF0) with three components, not progressive.
            ASSERT_EQ(b[0], 0xFF);
            ASSERT_EQ(b[1], 0xD8);
            // frame stays -1 if the walk ends without meeting a frame header, so the comparison
            // with 0xC0 fails in that case too.
            int frame = -1, components = 0;
            // Walks the segments that follow the two-byte start marker. Each begins with 0xFF, a
            // marker byte and a big-endian length; the walk ends at the first frame header, or
            // where no 0xFF stands.
            for (size_t at = 2; at + 4 < b.size() && b[at] == 0xFF;) {
                const int marker = b[at + 1];
                const size_t length = size_t(b[at + 2] << 8 | b[at + 3]);
                // 0xC0 to 0xCF are the frame headers of the various JPEG processes, except for
                // 0xC4 (Huffman tables), 0xC8 (reserved) and 0xCC (arithmetic coding conditions).
                if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                    frame = marker;
                    // The component count follows marker (2 bytes), length (2), sample precision
                    // (1), height (2) and width (2), which puts it 9 bytes in.
                    components = b[at + 9];
                    break;
                }
                // The length counts its own two bytes but not the marker's two. A segment at 2
                // with length 16 is followed by one at 20.
                at += 2 + length;
            }
            EXPECT_EQ(frame, 0xC0);
            EXPECT_EQ(components, 3);
            const Picture p = ReadTexture(picture.name);
            EXPECT_GT(p.width, 0);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GameNames, PictureFile, ::testing::ValuesIn(kPictures), [](const auto& info) {
    std::string name = info.param.name;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

// ---- What the pictures show --------------------------------------------------

double MeanChannel(const Picture& p, int channel)
{
    // For an unread picture this ends as 0 / 0, which is NaN; any less-than, greater-than or
    // nearness check against it fails.
    double sum = 0;
    for (size_t i = channel; i < p.rgba.size(); i += 4) sum += p.rgba[i];
    return sum / (p.rgba.size() / 4);
}

// Mean colour difference across the wrap-around edges against that between neighbouring columns/rows inside.
double WrapSeamRatio(const Picture& p)
{
    // Both sums collect the same number of differences, three per row and three per column, so
    // their ratio needs no scaling. Around 1 means the wrap-around is no rougher than the middle
    // of the picture.
    double seam = 0, inside = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int c = 0; c < 3; ++c) {
            seam += std::abs(p.At(0, y)[c] - p.At(p.width - 1, y)[c]);
            // The yardstick is a single pair of neighbours at the centre: in a picture 256 wide,
            // columns 128 and 127.
            inside += std::abs(p.At(p.width / 2, y)[c] - p.At(p.width / 2 - 1, y)[c]);
        }
    }
    for (int x = 0; x < p.width; ++x) {
        for (int c = 0; c < 3; ++c) {
            seam += std::abs(p.At(x, 0)[c] - p.At(x, p.height - 1)[c]);
            inside += std::abs(p.At(x, p.height / 2)[c] - p.At(x, p.height / 2 - 1)[c]);
        }
    }
    // The floor of 1 avoids dividing by zero on a flat picture. Such a picture scores 0 and passes
    // as seamless, so callers pair this with a check of Spread.
    return seam / std::max(inside, 1.0);
}

// Standard deviation of all colour values round one common mean, alpha left out. Differences
// between the channels count too: a flat picture of (100, 130, 160) has mean 130 and a spread of
// about 24.5, so this measures pure grain only where the channels are alike.
double Spread(const Picture& p)
{
    const double mean = (MeanChannel(p, 0) + MeanChannel(p, 1) + MeanChannel(p, 2)) / 3;
    double sum = 0;
    for (size_t i = 0; i < p.rgba.size(); ++i)
        if (i % 4 != 3) sum += (p.rgba[i] - mean) * (p.rgba[i] - mean);
    return std::sqrt(sum / (p.rgba.size() / 4 * 3));
}

TEST(PictureContent, DetailTileIsMidGreyFineAndSeamless)
{
    const Picture tile = ReadTexture("data/terrain/tile.tga");
    ASSERT_GT(tile.width, 0);
    // Checking each channel on its own makes the tile neutral as well as mid-bright; a tint could
    // hide in a mean over all three.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(MeanChannel(tile, c), 128, 2);
    EXPECT_GT(Spread(tile), 8) << "grain, not a flat grey";
    EXPECT_LT(Spread(tile), 40);
    EXPECT_LT(WrapSeamRatio(tile), 1.5);
}

TEST(PictureContent, RepeatedSurfacesTileSeamlessly)
{
    // These two must close at their edges as well as have structure; the three in the next loop
    // are checked for structure only.
    for (const char* name : {"data/wall/stone.bmp", "data/pool/water.bmp"}) {
        const Picture p = ReadTexture(name);
        ASSERT_GT(p.width, 0) << name;
        EXPECT_LT(WrapSeamRatio(p), 1.5) << name;
        EXPECT_GT(Spread(p), 12) << name;
    }
    // No width check is needed here: an unread picture has a spread of NaN, and NaN > 12 is false,
    // so the expectation fails.
    for (const char* name : {"data/pool/fliesen.bmp", "data/altar/altar01.bmp", "data/wall/wall1.bmp"})
        EXPECT_GT(Spread(ReadTexture(name)), 12) << name;
}

TEST(PictureContent, TreesAreCutOutWithTheTrunkAtTheBottomCentre)
{
    for (const char* name : {"data/fir.tga", "data/_tree.tga"}) {
        const Picture p = ReadTarga(name);
        ASSERT_GT(p.width, 0) << name;
        EXPECT_EQ(p.height, 2 * p.width) << "drawn on a quad twice as tall as wide";
        int opaque = 0;
        for (size_t i = 3; i < p.rgba.size(); i += 4) {
            // ASSERT leaves the test at the first partly transparent texel, which avoids a message
            // for each one in the picture.
            ASSERT_TRUE(p.rgba[i] == 0 || p.rgba[i] == 255) << name << ": alpha all or nothing";
            opaque += p.rgba[i] == 255;
        }
        const double share = double(opaque) / (p.width * p.height);
        EXPECT_GT(share, 0.15) << name;
        EXPECT_LT(share, 0.8) << name;
        // All four 8 x 8 corners must be empty, the bottom ones included, so only the trunk
        // reaches the ground and not a strip of soil.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                EXPECT_EQ(p.At(x, y)[3], 0) << name;
                EXPECT_EQ(p.At(p.width - 1 - x, y)[3], 0) << name;
                EXPECT_EQ(p.At(x, p.height - 1 - y)[3], 0) << name;
                EXPECT_EQ(p.At(p.width - 1 - x, p.height - 1 - y)[3], 0) << name;
            }
        }
        // The trunk: opaque and bark-brown at the foot of the middle column.
        for (int y = p.height - 12; y < p.height; ++y) {
            // Five columns wide over the last 12 rows: in a picture 128 wide, columns 62 to 66.
            // Being opaque down to the last row keeps the tree from floating above the ground.
            for (int x = p.width / 2 - 2; x <= p.width / 2 + 2; ++x) {
                const uint8_t* px = p.At(x, y);
                EXPECT_EQ(px[3], 255) << name << " at " << x << ", " << y;
                EXPECT_GT(px[0], px[2]) << name << ": brown, not blue or grey";
            }
        }
    }
}

TEST(PictureContent, IconsStandFreeOnTransparency)
{
    for (const char* name : {"data/hud/glomper.tga", "data/hud/store.tga", "data/hud/chicken.tga", "data/hud/girl.tga"}) {
        const Picture p = ReadTarga(name);
        ASSERT_GT(p.width, 0) << name;
        EXPECT_LE(p.width, 64) << "drawn at about 28 pixels, without mipmaps";
        EXPECT_EQ(p.At(0, p.height - 1)[3], 0) << name;
        EXPECT_EQ(p.At(p.width - 1, p.height - 1)[3], 0) << name;
        EXPECT_EQ(p.At(p.width / 2, p.height * 3 / 4)[3], 255) << name;
    }
    const Picture head = ReadTarga("data/hud/glomper.tga");
    const uint8_t* cheek = head.At(head.width / 5, head.height * 3 / 5);
    EXPECT_GT(cheek[1], cheek[0]) << "a green head";
    // The carried chicken white in the middle of her body, the girl's dress pink.
    const Picture hen = ReadTarga("data/hud/chicken.tga");
    const uint8_t* feathers = hen.At(hen.width * 5 / 8, hen.height * 3 / 4);
    EXPECT_GT(std::min({feathers[0], feathers[1], feathers[2]}), 190) << "white feathers";
    const Picture girl = ReadTarga("data/hud/girl.tga");
    const uint8_t* dress = girl.At(girl.width / 2 + 4, girl.height * 7 / 8);
    EXPECT_GT(dress[0], dress[1] + 80) << "a pink dress";
}

// The game's sky box faces as it draws them: corners with texture coordinates
// (0, 0), (1, 0), (1, 1), (0, 1) in this order.
struct Face {
    // The file name below data/skybox, without its extension.
    const char* name;
    // Corner 0 is the origin; corner 1 minus corner 0 spans s, and corner 3 minus corner 0 spans
    // t. The seam test relies on these three, since corner 2 follows from them on a rectangle.
    double corner[4][3];
};
// All six faces lie on one box: x and z from -150 to 1174, y from 0 to 500. The seam test finds
// neighbours by these coordinates, so a changed corner has to change on each face that shares it.
const Face kFaces[] = {
    {"front", {{1174, 0, 1174}, {-150, 0, 1174}, {-150, 500, 1174}, {1174, 500, 1174}}},
    {"right", {{-150, 0, 1174}, {-150, 0, -150}, {-150, 500, -150}, {-150, 500, 1174}}},
    {"back", {{-150, 0, -150}, {1174, 0, -150}, {1174, 500, -150}, {-150, 500, -150}}},
    {"left", {{1174, 0, -150}, {1174, 0, 1174}, {1174, 500, 1174}, {1174, 500, -150}}},
    {"top", {{1174, 500, -150}, {1174, 500, 1174}, {-150, 500, 1174}, {-150, 500, -150}}},
    {"bottom", {{-150, 0, -150}, {-150, 0, 1174}, {1174, 0, 1174}, {1174, 0, -150}}},
};

// Takes points along the edges of each face into world space, finds the other face that holds the
// same point, and compares the two texels. This catches pictures that are turned, mirrored or
// swapped, as well as plain mismatches in colour.
TEST(PictureContent, SkyFacesMatchWhereverTheyMeet)
{
    Picture faces[6];
    for (int f = 0; f < 6; ++f) {
        faces[f] = ReadTexture(std::string("data/skybox/") + kFaces[f].name + ".jpg");
        ASSERT_GT(faces[f].width, 0) << kFaces[f].name;
    }
    // Where (s, t) of a face lies, and the texel there.
    auto point = [](const Face& f, double s, double t, double out[3]) {
        // On the front face, (0.5, 0) gives x = 1174 - 0.5 * 1324 = 512, y = 0 and z = 1174.
        for (int k = 0; k < 3; ++k)
            out[k] = f.corner[0][k] + s * (f.corner[1][k] - f.corner[0][k]) + t * (f.corner[3][k] - f.corner[0][k]);
    };
    auto texel = [](const Picture& p, double s, double t) {
        // t runs upwards but Picture holds the top row first, hence 1 - t. The clamp is needed at
        // the far edges: with 512 columns, s = 1 gives 512, one past the last.
        const int x = std::clamp(int(s * p.width), 0, p.width - 1), y = std::clamp(int((1 - t) * p.height), 0, p.height - 1);
        return p.At(x, y);
    };
    // For every edge texel of every face: find the other face containing that
    // point and compare the texel on its edge.
    int compared = 0;
    double worst = 0, total = 0;
    for (int f = 0; f < 6; ++f) {
        for (int edge = 0; edge < 4; ++edge) {
            // Leaves out both ends of the edge: three faces meet in a corner, so such a point
            // would find two partners and upset the count below.
            for (int i = 1; i < 64; ++i) {
                const double along = i / 64.0;
                // Edge 0 is t = 0, edge 1 is s = 1, edge 2 is t = 1 and edge 3 is s = 0.
                const double s = edge == 0 ? along : edge == 1 ? 1 : edge == 2 ? along : 0;
                const double t = edge == 0 ? 0 : edge == 1 ? along : edge == 2 ? 1 : along;
                double p[3];
                point(kFaces[f], s, t, p);
                for (int g = 0; g < 6; ++g) {
                    if (g == f) continue;
                    // Solve p = c0 + s' e1 + t' e2 on face g (axis-aligned faces).
                    const Face& o = kFaces[g];
                    double e1[3], e2[3];
                    for (int k = 0; k < 3; ++k) e1[k] = o.corner[1][k] - o.corner[0][k], e2[k] = o.corner[3][k] - o.corner[0][k];
                    double s2 = -1, t2 = -1;
                    bool onPlane = true;
                    // On an axis-aligned face each world axis belongs to s, to t or to the normal,
                    // so each coordinate can be solved alone. The front's (512, 0, 1174) on the
                    // bottom face: x gives t2 = 662 / 1324 = 0.5, y lies on the plane, and z gives
                    // s2 = 1324 / 1324 = 1.
                    for (int k = 0; k < 3; ++k) {
                        if (e1[k] != 0) {
                            s2 = (p[k] - o.corner[0][k]) / e1[k];
                        } else if (e2[k] != 0) {
                            t2 = (p[k] - o.corner[0][k]) / e2[k];
                        } else {
                            onPlane = onPlane && std::fabs(p[k] - o.corner[0][k]) < 1e-6;
                        }
                    }
                    // The small margin keeps points that lie exactly on an edge from being lost to
                    // rounding; texel clamps whatever falls slightly outside.
                    if (!onPlane || s2 < -1e-9 || s2 > 1 + 1e-9 || t2 < -1e-9 || t2 > 1 + 1e-9) continue;
                    const uint8_t* a = texel(faces[f], s, t);
                    const uint8_t* b = texel(faces[g], s2, t2);
                    const double d = (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2])) / 3.0;
                    worst = std::max(worst, d);
                    total += d;
                    ++compared;
                }
            }
        }
    }
    // Each of the 1512 edge points must find exactly one partner. Without this a gap between the
    // faces would simply leave fewer points to compare.
    EXPECT_EQ(compared, 6 * 4 * 63);
    // JPEG is lossy, so the faces cannot be expected to agree exactly: the mean is held tightly
    // and a single texel more loosely.
    EXPECT_LT(total / compared, 1.5);
    EXPECT_LT(worst, 10.0);
}

TEST(PictureContent, SkyIsHazyAtTheHorizonAndBlueAbove)
{
    const Picture front = ReadTexture("data/skybox/front.jpg");
    const Picture top = ReadTexture("data/skybox/top.jpg");
    ASSERT_GT(front.width, 0);
    ASSERT_GT(top.width, 0);
    auto rowMean = [](const Picture& p, double t, int c) {
        // With 512 rows, t = 0.33 gives row int(0.67 * 511) = 342, counted from the top.
        const int y = int((1 - t) * (p.height - 1));
        double sum = 0;
        for (int x = 0; x < p.width; ++x) sum += p.At(x, y)[c];
        return sum / p.width;
    };
    // The eye stands near y 150 of the box's 500: just above there the haze is pale.
    const double hazeR = rowMean(front, 0.33, 0), highR = rowMean(front, 0.95, 0);
    // Red tells haze from sky: blue sky holds little of it, while a whitish haze raises it towards
    // the other channels.
    EXPECT_GT(hazeR, highR + 30) << "whiter towards the horizon";
    EXPECT_GT(rowMean(front, 0.95, 2), rowMean(front, 0.95, 0) + 40) << "blue high up";
    EXPECT_GT(MeanChannel(top, 2), MeanChannel(top, 0) + 40);
}

TEST(PictureContent, EndScreensDifferAndCarryBigLetters)
{
    const Picture won = ReadTexture("data/general/won.bmp");
    const Picture lost = ReadTexture("data/general/lost.bmp");
    ASSERT_GT(won.width, 0);
    ASSERT_EQ(won.width, lost.width);
    ASSERT_EQ(won.height, lost.height);
    int differ = 0;
    // Counts a texel when its red and green together differ by more than 60; blue plays no part.
    // The comparison adds 0 or 1.
    for (size_t i = 0; i < won.rgba.size(); i += 4)
        differ += std::abs(won.rgba[i] - lost.rgba[i]) + std::abs(won.rgba[i + 1] - lost.rgba[i + 1]) > 60;
    // The first division by 4 turns bytes into texels, the second takes a quarter of them.
    EXPECT_GT(differ, int(won.rgba.size() / 4 / 4));
    // Pale, unsaturated letter ink covers a good part of the middle of each picture.
    for (const Picture* p : {&won, &lost}) {
        int ink = 0, middle = 0;
        for (int y = p->height / 5; y < p->height * 4 / 5; ++y) {
            for (int x = p->width / 8; x < p->width * 7 / 8; ++x) {
                const uint8_t* c = p->At(x, y);
                ++middle;
                // The last condition keeps out strong yellows: (255, 240, 180) is bright enough
                // but has 75 between red and blue.
                ink += c[0] > 200 && c[1] > 190 && c[2] > 170 && c[0] - c[2] < 60;
            }
        }
        // Ink must fill more than a tenth and less than half of the middle area, so a bright
        // background cannot pass for letters.
        EXPECT_GT(ink * 10, middle) << "big letters";
        EXPECT_LT(ink * 2, middle);
    }
}

TEST(PictureContent, CornerWallNormalMapMatchesItsPicture)
{
    const Picture picture = ReadTexture("data/wall/wall1.bmp");
    const Picture normals = ReadTexture("data/wall/wall1_nm.bmp");
    ASSERT_GT(picture.width, 0);
    ASSERT_EQ(picture.width, normals.width);
    ASSERT_EQ(picture.height, normals.height);
    // Mortar: the grey, unsaturated texels between the red bricks.
    auto isMortar = [&](int x, int y) {
        // The gap between the largest and smallest channel measures saturation: (120, 115, 110)
        // gives 10 and is mortar, (150, 60, 50) gives 100 and is brick.
        const uint8_t* c = picture.At(x, y);
        return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) < 30;
    };
    int tilted = 0, tiltedNearMortar = 0;
    for (int y = 0; y < normals.height; ++y) {
        for (int x = 0; x < normals.width; ++x) {
            const uint8_t* c = normals.At(x, y);
            // Maps a byte from 0..255 to -1..1. No byte gives exactly 0 (128 gives about 0.004),
            // which is one reason why the length check below allows 0.03.
            const double nx = c[0] / 127.5 - 1, ny = c[1] / 127.5 - 1, nz = c[2] / 127.5 - 1;
            ASSERT_NEAR(std::sqrt(nx * nx + ny * ny + nz * nz), 1.0, 0.03) << "unit normals";
            ASSERT_GT(nz, 0.3) << "facing the viewer";
            // The capstone course along the top (the first columns) is grey too; leave it out.
            if (x < 16 || std::hypot(nx, ny) < 0.25) continue;
            // Only normals leaning at least 0.25 sideways, about 14.5 degrees from straight ahead,
            // get this far.
            ++tilted;
            // Searches the 7 x 7 texels round this one, held inside the picture, and both loops
            // stop at the first mortar found. The slope of a joint lies beside the mortar, so the
            // texel itself may well be brick.
            bool near = false;
            for (int dy = -3; dy <= 3 && !near; ++dy)
                for (int dx = -3; dx <= 3 && !near; ++dx)
                    near = isMortar(std::clamp(x + dx, 0, picture.width - 1), std::clamp(y + dy, 0, picture.height - 1));
            tiltedNearMortar += near;
        }
    }
    EXPECT_GT(tilted, normals.width * normals.height / 20) << "relief, not a flat map";
    EXPECT_GT(tiltedNearMortar, tilted * 9 / 10) << "the relief follows the picture's joints";
}

// Thirty of them overlap in the plume, additively, over a bright sky (the
// plume's view test sums them as the game draws them): each alone stays far
// from opaque; its light lies in lumps with gaps and thin places between
// them, not in an even smear; and it is clear at its rim and corners and
// round the column up its middle (the plume draws only where a puff shows).
TEST(PictureContent, SmokePuffsAreLumpyGlowsClearRoundTheirColumn)
{
    // Texels apart across which the alpha is compared for the lumps.
    constexpr int kStep = 4;
    for (const char* name : {"data/fire/smoke01.tga", "data/fire/smoke02.tga", "data/fire/smoke03.tga"}) {
        const Picture p = ReadTarga(name);
        ASSERT_GT(p.width, 0) << name;
        int peak = 0, clear = 0, faint = 0, shown = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const int a = p.At(x, y)[3];
                peak = std::max(peak, a);
                clear += a == 0;
                const bool border = x == 0 || y == 0 || x == p.width - 1 || y == p.height - 1;
                if (border) {
                    ASSERT_EQ(a, 0) << name;
                }
            }
        }
        double difference = 0.0, total = 0.0;
        for (int y = 0; y + kStep < p.height; ++y) {
            for (int x = 0; x + kStep < p.width; ++x) {
                const int a = p.At(x, y)[3];
                if (a == 0) continue;
                ++shown;
                faint += a < peak / 3;
                difference += std::abs(a - p.At(x + kStep, y)[3]) + std::abs(a - p.At(x, y + kStep)[3]);
                total += 2.0 * a;
            }
        }
        EXPECT_GE(peak, 40) << name << ": the puff shows";
        EXPECT_LE(peak, 96) << name << ": faint enough for thirty to overlap";
        EXPECT_GT(clear, p.width * p.height * 3 / 4) << name << ": clear round the puff's column";
        EXPECT_GT(faint, shown / 5) << name << ": wisps and gaps between the lumps";
        EXPECT_GT(difference, 0.28 * total) << name << ": lumps, not an even smear";
    }
}

TEST(PictureContent, BallIsOpaqueOnlyInsideItsShapesAndWrapsRound)
{
    const Picture p = ReadTarga("data/scheangl/schiel.tga");
    ASSERT_GT(p.width, 0);
    int opaque = 0, seamAgrees = 0;
    for (size_t i = 3; i < p.rgba.size(); i += 4) {
        ASSERT_TRUE(p.rgba[i] == 0 || p.rgba[i] == 255);
        opaque += p.rgba[i] == 255;
    }
    // Counts the rows whose first and last texel are both solid or both clear, because these two
    // columns meet when the picture is wrapped round.
    for (int y = 0; y < p.height; ++y) seamAgrees += p.At(0, y)[3] == p.At(p.width - 1, y)[3];
    // Between a quarter and three quarters of the texels must be solid, which rules out an empty
    // picture and a filled one.
    EXPECT_GT(opaque, int(p.rgba.size() / 4 / 4));
    EXPECT_LT(opaque, int(p.rgba.size() / 4 * 3 / 4));
    EXPECT_GT(seamAgrees, p.height * 9 / 10) << "the picture closes round the ball";
}

TEST(PictureContent, FountainSpriteIsBrightOnBlack)
{
    const Picture p = ReadTexture("data/wonder/smile0.jpg");
    ASSERT_GT(p.width, 0);
    // Naming std::pair in the first element fixes the type for the other braced ones. The limit is
    // 10 and not 0 because JPEG does not keep black exactly.
    for (const auto& corner : {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}})
        for (int c = 0; c < 3; ++c) EXPECT_LT(p.At(corner.first, corner.second)[c], 10);
    EXPECT_GT(p.At(p.width / 2, p.height / 2)[0], 200);
}

TEST(PictureContent, GeneratorWritesTheSameBytesEveryRun)
{
    const testsupport::TempDir folder("glomper-art-again");
    const std::filesystem::path& again = folder.Path();
    assetgen::WriteTextureAssets(again.string());
    assetgen::WriteGroundAssets(again.string());
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(again)) {
        if (!entry.is_regular_file()) continue;
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), again);
        EXPECT_TRUE(ReadBytes(entry.path().string()) == ReadBytes((std::filesystem::path(kGame) / relative).string()))
            << relative;
        ++files;
    }
    EXPECT_EQ(files, 27);
}

}  // namespace
