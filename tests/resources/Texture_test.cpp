#include <GL/gl.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testsupport/GLTestContext.h"
#include "testsupport/ReaderFixtures.h"
#include "testsupport/StderrCapture.h"
#include "resources/CTexture.h"

using namespace reader_test;
using testsupport::LoadFailureLine;
using testsupport::StderrOf;

namespace {

// The texture's level 0 as OpenGL holds it, RGBA, with its size.
struct Level {
    int width = 0;
    int height = 0;
    // Holds width * height * 4 bytes without row padding, and is empty when the texture has no
    // level 0.
    Bytes rgba;
};

// Level 0 of the texture after Upload, or after UploadBaseLevel; levels
// counts the levels that hold a picture.
Level UploadAndRead(CTexture& texture, bool baseLevelOnly = false, int* levels = nullptr)
{
    testing_gl::EnsureContext();
    if (texture.texID == 0) glGenTextures(1, &texture.texID);
    glBindTexture(GL_TEXTURE_2D, texture.texID);
    if (baseLevelOnly) {
        texture.UploadBaseLevel();
    } else {
        texture.Upload();
    }
    if (levels) {
        *levels = 0;
        for (GLint width = 1; width > 0 && *levels < 16; ++*levels) {
            glGetTexLevelParameteriv(GL_TEXTURE_2D, *levels, GL_TEXTURE_WIDTH, &width);
            if (width == 0) break;
        }
    }
    Level level;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &level.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &level.height);
    level.rgba.resize(static_cast<size_t>(level.width) * level.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!level.rgba.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
    return level;
}

// Expects data to hold the picture with rows in the given order, `channels`
// bytes per pixel (the first three R G B, a fourth the alpha or 255).
void ExpectPixels(const Picture& picture, const unsigned char* data, int channels, bool bottomRowFirst,
                  int tolerance = 0, uint8_t fixedAlpha = 0)
{
    // A fatal failure leaves only this helper; the test that called it goes on.
    ASSERT_NE(nullptr, data);
    for (int row = 0; row < picture.height; ++row) {
        // With the bottom row first and a height of 3, data row 0 is compared with picture row 2.
        const int yFromTop = bottomRowFirst ? picture.height - 1 - row : row;
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* want = picture.At(x, yFromTop);
            const unsigned char* got = data + (static_cast<size_t>(row) * picture.width + x) * channels;
            for (int c = 0; c < channels; ++c) {
                // A fixedAlpha of 0 means that the alpha is taken from the picture, so 0 itself
                // cannot be demanded as a fixed value.
                const int expected = c == 3 && fixedAlpha ? fixedAlpha : want[c];
                EXPECT_NEAR(expected, got[c], tolerance) << "row " << row << " x " << x << " channel " << c;
            }
        }
    }
}

}  // namespace

// Pictures from an independent encoder come back in the documented layout:
// BMP, TGA and JPEG rows in file order with BMP and JPEG bottom row first,
// PCX top row first with alpha 255, channels R G B (A).
TEST(CTextureFiles, BmpIsRgbBottomRowFirstWithoutPadding)
{
    TempDir dir;
    const Picture picture = KnownPicture(5, 3);  // 15-byte rows, padded to 16 in the file
    // The second variant stores palette indices instead of colours, and the loaded pixels must be
    // the same RGB bytes either way.
    for (const char* options : {"-alpha off", "-alpha off -type Palette"}) {
        SCOPED_TRACE(options);
        Convert(dir, picture, options, "BMP3:" + dir.File("p.bmp"));
        CTexture texture;
        texture.LoadTexture(dir.File("p.bmp").c_str());
        EXPECT_EQ(5, texture.width);
        EXPECT_EQ(3, texture.height);
        // The type tells which reader filled the texture: 0 for PCX, 1 for BMP, 2 for TGA and 3
        // for JPEG. It is -1 when the load failed.
        EXPECT_EQ(1, texture.textureType);
        EXPECT_EQ(nullptr, texture.palette);
        // The BMP reader leaves the scaled size at 0, whereas the PCX and JPEG tests expect it to
        // be set.
        EXPECT_EQ(0, texture.scaledWidth);
        ExpectPixels(picture, texture.data, 3, true);
    }
}

TEST(CTextureFiles, TgaKeepsFileRowOrderAndSwapsToRgb)
{
    TempDir dir;
    const Picture picture = KnownPicture(4, 3);
    const struct {
        const char* options;
        int bits;
    } cases[] = {{"-alpha off", 24}, {"-alpha on", 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        // Top-left origin: the file's first row is the picture's top row.
        Convert(dir, picture, std::string(c.options) + " -orient TopLeft -compress none", "TGA:" + dir.File("p.tga"));
        const Bytes file = ReadBytes(dir.File("p.tga"));
        // Byte 0 of a TGA header is the length of the ID field and byte 16 the bits per pixel.
        // This reader does not skip an ID field, so one written by the encoder would shift the
        // pixels compared below.
        ASSERT_EQ(0, file[0]) << "the encoder wrote an ID field";
        ASSERT_EQ(c.bits, file[16]);
        CTexture texture;
        texture.LoadTexture(dir.File("p.tga").c_str());
        EXPECT_EQ(2, texture.textureType);
        EXPECT_EQ(2, texture.tgaImageType);
        EXPECT_EQ(c.bits, texture.bitDepth);
        EXPECT_EQ(4, texture.width);
        EXPECT_EQ(3, texture.height);
        ExpectPixels(picture, texture.data, c.bits / 8, false);
    }
}

TEST(CTextureFiles, PcxIsRgbaTopRowFirstThroughThePalette)
{
    testing_gl::EnsureContext();  // the resampling runs through GLU
    TempDir dir;
    const Picture picture = KnownPicture(4, 2);
    Convert(dir, picture, "-alpha off -type Palette", "PCX:" + dir.File("p.pcx"));
    CTexture texture;
    texture.LoadTexture(dir.File("p.pcx").c_str());
    EXPECT_EQ(0, texture.textureType);
    EXPECT_EQ(4, texture.width);
    EXPECT_EQ(2, texture.height);
    // Both sides are powers of two already, so the scaled size equals the picture size and the
    // pixels can be compared exactly.
    EXPECT_EQ(4, texture.scaledWidth);
    EXPECT_EQ(2, texture.scaledHeight);
    ASSERT_NE(nullptr, texture.palette);
    // The fourth channel is compared with 255, because the palette holds only R G B.
    ExpectPixels(picture, texture.data, 4, false, 0, 255);
}

TEST(CTextureFiles, JpegIsRgbBottomRowFirst)
{
    TempDir dir;
    const Picture picture = QuadrantPicture(16);
    // Full quality without chroma subsampling keeps the coding loss small, and the comparison
    // below allows a difference of 8 per channel for what remains.
    Convert(dir, picture, "-alpha off -quality 100 -sampling-factor 1x1", "JPG:" + dir.File("p.jpg"));
    CTexture texture;
    texture.LoadTexture(dir.File("p.jpg").c_str());
    EXPECT_EQ(3, texture.textureType);
    EXPECT_EQ(24, texture.bitDepth);
    EXPECT_EQ(16, texture.width);
    EXPECT_EQ(16, texture.scaledWidth);
    EXPECT_EQ(16, texture.scaledHeight);
    EXPECT_EQ(nullptr, texture.palette);
    ExpectPixels(picture, texture.data, 3, true, 8);
}

TEST(CTextureFiles, GreyJpegComesOutAsRgb)
{
    TempDir dir;
    Convert(dir, QuadrantPicture(16), "-colorspace Gray -quality 100", "JPG:" + dir.File("g.jpg"));
    CTexture texture;
    texture.LoadJPGTexture(dir.File("g.jpg").c_str());
    ASSERT_NE(nullptr, texture.data);
    EXPECT_EQ(16, texture.width);
    // A grey file has one value per pixel, so in the three-channel data the three bytes of a pixel
    // must be equal.
    for (int i = 0; i < 16 * 16; ++i) {
        EXPECT_EQ(texture.data[3 * i], texture.data[3 * i + 1]);
        EXPECT_EQ(texture.data[3 * i], texture.data[3 * i + 2]);
    }
}

TEST(CTexture, ExtensionChoosesTheReaderWithoutRegardToCase)
{
    TempDir dir;
    const Bytes tga = MakeTGA(1, 1, 24, {1, 2, 3});
    // The last name has two dots, and only the part after the last one decides.
    for (const char* name : {"a.TGA", "b.Tga", "c.tga", "d.x.tga"}) {
        CTexture texture;
        texture.LoadTexture(WriteBytes(dir.File(name), tga).c_str());
        EXPECT_EQ(2, texture.textureType) << name;
        ASSERT_NE(nullptr, texture.data) << name;
        EXPECT_EQ(3, texture.data[0]) << name;  // B G R became R G B
    }
    // The content is the same valid TGA, so the refusal comes from the name alone: one has another
    // extension, one has no dot, and one has .tga only in the middle.
    for (const char* name : {"e.png", "tga", "f.tga.bak"}) {
        CTexture texture;
        const std::string path = WriteBytes(dir.File(name), tga);
        EXPECT_EQ(LoadFailureLine(path, "not a picture of a kind the reader knows (by its name)"),
                  StderrOf([&] { texture.LoadTexture(path.c_str()); }));
        EXPECT_EQ(nullptr, texture.data) << name;
        EXPECT_EQ(-1, texture.textureType) << name;
    }
}

TEST(CTexturePcx, SidesThatAreNoPowerOfTwoAreScaledDownAndTheSizeKept)
{
    testing_gl::EnsureContext();
    TempDir dir;
    // One palette entry everywhere, so the scaled picture is that colour.
    const Bytes indices(200 * 100, 7);
    CTexture texture;
    texture.LoadPCXTexture(WriteBytes(dir.File("w.pcx"), MakePCX(200, 100, CodeIndices(indices))).c_str());
    EXPECT_EQ(200, texture.width);
    EXPECT_EQ(100, texture.height);
    // A side goes down to the largest power of two that fits: 200 becomes 128 and 100 becomes 64.
    // The width and height fields keep the size from the file, while OpenGL receives the scaled
    // one.
    EXPECT_EQ(128, texture.scaledWidth);
    EXPECT_EQ(64, texture.scaledHeight);
    const Level level = UploadAndRead(texture);
    EXPECT_EQ(128, level.width);
    EXPECT_EQ(64, level.height);
    for (size_t i = 0; i < level.rgba.size(); i += 4) {
        // Palette entry 7 of the fixture is 7, 248, 3, and resampling equal pixels does not change
        // them. Another value would point to the palette lookup or the alpha.
        ASSERT_EQ((Bytes{7, 248, 3, 255}), Bytes(level.rgba.begin() + i, level.rgba.begin() + i + 4)) << i / 4;
    }

    CTexture full;
    full.LoadPCXTexture(WriteBytes(dir.File("f.pcx"), MakePCX(256, 256, CodeIndices(Bytes(256 * 256, 1)))).c_str());
    // Sides that are powers of two stay as they are.
    EXPECT_EQ(256, full.scaledWidth);
    EXPECT_EQ(256, full.scaledHeight);
}

TEST(CTexturePcx, RunLengthCoding)
{
    testing_gl::EnsureContext();
    TempDir dir;
    // A byte of 0xC0 or more starts a run: its low six bits are the count and the next byte is the
    // value. 0xC3 repeats its value three times, and 0xFF would repeat it 63 times, of which only
    // three fit after the first pixel. The index 200 is itself above 0xC0, so it can appear only
    // as the value of a run.
    const struct {
        const char* what;
        Bytes coded;
        Bytes indices;  // of a 4 x 1 picture
    } cases[] = {
        {"literals below 0xC0", {5, 6, 0xBF, 9}, {5, 6, 0xBF, 9}},
        {"a run of three", {0xC3, 200, 4}, {200, 200, 200, 4}},
        {"0xC0 is a run of nothing that eats its value", {0xC0, 99, 1, 2, 3, 4}, {1, 2, 3, 4}},
        {"a run past the end stops at the end", {1, 0xFF, 8}, {1, 8, 8, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTexture texture;
        texture.LoadPCXTexture(WriteBytes(dir.File("r.pcx"), MakePCX(4, 1, c.coded)).c_str());
        ASSERT_NE(nullptr, texture.data);
        // In the fixture's palette the red value of these entries equals their index, so the first
        // byte of an RGBA pixel reveals which index was decoded.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(c.indices[i], texture.data[4 * i]) << i;
    }
}

TEST(CTexturePcx, BrokenFilesYieldNoPixels)
{
    testing_gl::EnsureContext();
    TempDir dir;
    const Bytes good = MakePCX(4, 2, CodeIndices({1, 2, 3, 4, 5, 6, 7, 8}));
    // Changes one byte in a copy, so good stays intact for the other cases.
    auto withByte = [&good](size_t offset, uint8_t value) {
        Bytes b = good;
        b[offset] = value;
        return b;
    };
    const std::string unknown = "not a picture of a kind the reader knows";
    // Bytes 0 and 1 hold manufacturer and version, and byte 4 is the low byte of xmin, so 200
    // there lies beyond the last column of a picture 4 wide. The 500-byte file is shorter than the
    // 128-byte header and the 769 bytes of marker and palette together. In the case with 64 x 64
    // pixels, 4096 indices are needed and only 100 are coded.
    const struct {
        const char* what;
        Bytes file;
        std::string problem;  // as the failure line names it
    } cases[] = {
        {"the marker before the palette is not 12", MakePCX(4, 2, CodeIndices({1, 2, 3, 4, 5, 6, 7, 8}), 11),
         "no palette at its end"},
        {"manufacturer not 10", withByte(0, 9), unknown},
        {"version not 5", withByte(1, 3), unknown},
        {"xmax below xmin", withByte(4, 200), unknown},
        {"fewer indices than the picture needs", MakePCX(64, 64, CodeIndices(Bytes(100, 1))), "truncated"},
        {"a run whose value is missing at the end", MakePCX(200, 200, {0xC5}), "truncated"},
        {"shorter than header and palette", Bytes(good.begin(), good.begin() + 500), "truncated"},
        {"empty", {}, "truncated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTexture texture;
        const std::string path = WriteBytes(dir.File("b.pcx"), c.file);
        EXPECT_EQ(LoadFailureLine(path, c.problem), StderrOf([&] { texture.LoadPCXTexture(path.c_str()); }));
        EXPECT_EQ(nullptr, texture.data);
        // A failed load must leave no palette behind either, even when the file was refused only
        // at its pixels.
        EXPECT_EQ(nullptr, texture.palette);
    }
    CTexture texture;
    const std::string missing = dir.File("none.pcx");
    EXPECT_EQ(LoadFailureLine(missing, "missing"), StderrOf([&] { texture.LoadPCXTexture(missing.c_str()); }));
}

TEST(CTextureTga, IdFieldIsNotSkipped)
{
    TempDir dir;
    // A 2 x 1 picture behind a 5-byte ID field: this reader takes the ID
    // bytes as the first pixel.
    const Bytes file = MakeTGA(2, 1, 24, {10, 20, 30, 40, 50, 60}, 5);
    CTexture texture;
    texture.LoadTGATexture(WriteBytes(dir.File("id.tga"), file).c_str());
    ASSERT_NE(nullptr, texture.data);
    EXPECT_EQ((Bytes{'I', 'I', 'I', 10, 'I', 'I'}), Bytes(texture.data, texture.data + 6));
}

TEST(CTextureTga, PixelsThatJustFillTheFileAreReadAndColourSwapped)
{
    TempDir dir;
    const struct {
        const char* what;
        int width, bits;
        uint8_t type;
        Bytes pixels;    // the whole file after its header
        Bytes expected;  // the first bytes of the texture's data
    } cases[] = {
        {"24 bits", 2, 24, 2, {1, 2, 3, 4, 5, 6}, {3, 2, 1, 6, 5, 4}},
        {"32 bits keep the alpha last", 2, 32, 2, {1, 2, 3, 4, 5, 6, 7, 8}, {3, 2, 1, 4, 7, 6, 5, 8}},
        {"grey keeps its bytes", 3, 8, 3, {9, 10, 11}, {9, 10, 11}},
        {"16384 a side is the most", 16384, 8, 3, Bytes(16384, 12), {12, 12, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTexture texture;
        const std::string path = WriteBytes(dir.File("t.tga"), MakeTGA(c.width, 1, c.bits, c.pixels, 0, c.type));
        // A load that succeeds prints nothing.
        EXPECT_EQ("", StderrOf([&] { texture.LoadTGATexture(path.c_str()); }));
        ASSERT_NE(nullptr, texture.data);
        EXPECT_EQ(c.width, texture.width);
        // Only as many bytes as the case lists are compared, so three stand for the row of 16384.
        EXPECT_EQ(c.expected, Bytes(texture.data, texture.data + c.expected.size()));
    }
}

TEST(CTextureTga, BrokenFilesYieldNoPixels)
{
    TempDir dir;
    Bytes wrongType = MakeTGA(2, 2, 24, Bytes(12, 1));
    wrongType[2] = 10;  // run-length coded
    const char* unknown = "not a picture of a kind the reader knows";
    // The sizes are chosen so that one thing is wrong at a time: the 20000 wide picture has all of
    // its 60000 bytes, so its side is the reason for the refusal and not its length. A height of
    // 0xFFFE is -2 when read as a signed 16-bit number.
    const struct {
        const char* what;
        Bytes file;
        const char* problem;  // as the failure line names it
    } cases[] = {
        {"image type 10", wrongType, unknown},
        {"pixels cut short", MakeTGA(2, 2, 24, Bytes(11, 1)), "truncated"},
        {"header cut short", Bytes(10, 0), "truncated"},
        {"zero width", MakeTGA(0, 2, 24, Bytes(12, 1)), unknown},
        {"negative height", MakeTGA(2, 0xFFFE, 24, Bytes(12, 1)), unknown},
        {"more than 16384 a side", MakeTGA(20000, 1, 24, Bytes(60000, 1)), unknown},
        {"16 bits per pixel", MakeTGA(2, 2, 16, Bytes(8, 1)), unknown},
        {"fewer than 8 bits per pixel", MakeTGA(2, 2, 4, Bytes(8, 1)), unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTexture texture;
        const std::string path = WriteBytes(dir.File("b.tga"), c.file);
        EXPECT_EQ(LoadFailureLine(path, c.problem), StderrOf([&] { texture.LoadTGATexture(path.c_str()); }));
        EXPECT_EQ(nullptr, texture.data);
    }
}

// An uncompressed 24-bit BMP with a 40-byte header; the pixel rows, each
// padded to four bytes, are pixelBytes bytes of 7 in all.
Bytes MakeBMP(int32_t width, int32_t height, size_t pixelBytes, uint32_t compression = 0)
{
    // The 54 bytes are the 14-byte file header and the 40-byte picture header; the pixels start
    // right behind them, as the field at offset 10 says.
    Bytes file(54, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLE(file, 2, static_cast<uint32_t>(54 + pixelBytes), 4);
    PutLE(file, 10, 54, 4);
    PutLE(file, 14, 40, 4);
    PutLE(file, 18, static_cast<uint32_t>(width), 4);
    // The cast keeps the bits of a negative height, so -2 is stored as 0xFFFFFFFE and marks a
    // picture with its top row first.
    PutLE(file, 22, static_cast<uint32_t>(height), 4);
    PutLE(file, 26, 1, 2);
    PutLE(file, 28, 24, 2);
    PutLE(file, 30, compression, 4);
    // The number of pixel bytes does not depend on the sides, which lets a test declare more than
    // the file holds.
    file.insert(file.end(), pixelBytes, 7);
    return file;
}

TEST(CTextureBmp, HeadersAreCheckedAgainstTheFileBeforeItIsRead)
{
    TempDir dir;
    // Gathers the message boxes that failing BMP loads show; their texts are compared in
    // MissingOrUnreadableFiles.
    MessageRecorder boxes;
    // The 26 bytes are 14 for the file header and 12 for the old picture header, whose sides take
    // two bytes each at offsets 18 and 20.
    Bytes os2(26, 0);  // the old 12-byte header: 16-bit sides
    os2[0] = 'B';
    os2[1] = 'M';
    PutLE(os2, 10, 26, 4);
    PutLE(os2, 14, 12, 4);
    PutLE(os2, 18, 2, 2);
    PutLE(os2, 20, 2, 2);
    PutLE(os2, 22, 1, 2);
    PutLE(os2, 24, 24, 2);
    // A row of two pixels takes 6 bytes and is padded to 8, so two rows need 16.
    os2.insert(os2.end(), 16, 7);
    // Three pixels take 9 bytes, padded to 12, and two rows make 24; the case with 23 bytes is
    // therefore short by one.
    const Bytes good = MakeBMP(3, 2, 24);
    Bytes wrongMark = good;
    wrongMark[1] = 'N';
    const std::string unknown = "not a picture of a kind the reader knows";
    // Sides up to 16384 load and 16385 is refused, although its row of 49155 bytes, padded to
    // 49156, is fully present. A negative height loads with a positive height field. For
    // run-length coding the limit is 256 pixels per file byte: 1024 * 1024 / 256 = 4096, so 4095
    // bytes are too few.
    const struct {
        const char* what;
        Bytes file;
        int width, height;     // of the loaded picture
        std::string problem;  // as the failure line names it; empty when it loads
    } cases[] = {
        {"3 x 2, rows padded to 12 bytes, exactly filling the file", good, 3, 2, ""},
        {"top row first", MakeBMP(3, -2, 24), 3, 2, ""},
        {"16384 wide is the most", MakeBMP(16384, 1, 49152), 16384, 1, ""},
        {"16384 high is the most", MakeBMP(1, 16384, 4 * 16384), 1, 16384, ""},
        {"the old header", os2, 2, 2, ""},
        {"one pixel byte short", MakeBMP(3, 2, 23), 0, 0, "truncated"},
        {"no pixels", MakeBMP(3, 2, 0), 0, 0, "truncated"},
        {"shorter than the header", Bytes(good.begin(), good.begin() + 29), 0, 0, "truncated"},
        {"not marked BM", wrongMark, 0, 0, unknown},
        {"zero width", MakeBMP(0, 2, 24), 0, 0, unknown},
        {"16385 wide", MakeBMP(16385, 1, 49156), 0, 0, unknown},
        {"16385 high", MakeBMP(1, 16385, 4 * 16385), 0, 0, unknown},
        {"run-length coded beyond 256 pixels a byte", MakeBMP(1024, 1024, 4095, 1), 0, 0, "truncated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTexture texture;
        const std::string path = WriteBytes(dir.File("b.bmp"), c.file);
        const std::string printed = StderrOf([&] { texture.LoadBMPTexture(path.c_str()); });
        if (c.problem.empty()) {
            EXPECT_EQ("", printed);
            ASSERT_NE(nullptr, texture.data);
            EXPECT_EQ(c.width, texture.width);
            EXPECT_EQ(c.height, texture.height);
            EXPECT_EQ(7, texture.data[0]);
        } else {
            EXPECT_EQ(LoadFailureLine(path, c.problem), printed);
            EXPECT_EQ(nullptr, texture.data);
        }
    }
}

TEST(CTextureJpeg, CorruptFileLeavesTheTextureEmptyAndReportsOnStderr)
{
    TempDir dir;
    Convert(dir, QuadrantPicture(64), "-alpha off -quality 90", "JPG:" + dir.File("p.jpg"));
    const Bytes good = ReadBytes(dir.File("p.jpg"));
    Bytes garbledHeader = good;
    // Bytes 0 and 1 keep the start marker, so the file still begins like a JPEG and fails only at
    // what follows.
    for (size_t i = 2; i < 40; ++i) garbledHeader[i] = 0x55;
    const char* unknown = "not a picture of a kind the reader knows";
    const struct {
        const char* what;
        Bytes file;
        const char* problem;  // as the failure line names it, before the library's text
        const char* message;  // part of the library's own text
    } cases[] = {
        {"cut in the middle of the data", Bytes(good.begin(), good.begin() + good.size() / 2), "truncated",
         "Premature end"},
        {"no JPEG after the start marker", garbledHeader, unknown, "Quantization table"},
        {"not a JPEG at all", Bytes(300, 7), unknown, "Not a JPEG file"},
        {"empty", {}, "truncated", "Empty input file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTexture texture;
        const std::string path = WriteBytes(dir.File("c.jpg"), c.file);
        // The line also contains the library's own text, so it is captured here and checked in
        // parts instead of being compared as a whole.
        testing::internal::CaptureStderr();
        texture.LoadJPGTexture(path.c_str());
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(nullptr, texture.data);
        EXPECT_EQ(-1, texture.textureType);
        // One line: the file, the problem and the library's word on it.
        const std::string line = LoadFailureLine(path, std::string(c.problem) + " (");
        // The expected line is cut before its newline and so ends in an opening bracket, after
        // which the library's text follows.
        EXPECT_EQ(0u, printed.find(line.substr(0, line.size() - 1))) << printed;
        // The first newline is also the last character, so exactly one line was printed.
        EXPECT_EQ(printed.size() - 1, printed.find('\n')) << printed;
        EXPECT_NE(std::string::npos, printed.find(c.message)) << printed;
    }
    // The reader is fine afterwards.
    CTexture texture;
    texture.LoadJPGTexture(dir.File("p.jpg").c_str());
    EXPECT_NE(nullptr, texture.data);
}

TEST(CTextureMessages, MissingOrUnreadableFiles)
{
    TempDir dir;
    MessageRecorder boxes;
    CTexture texture;
    // One capture spans all the loads below, so the order of the lines is checked as well as their
    // text.
    testing::internal::CaptureStderr();
    const std::string missingJpg = dir.File("none.jpg");
    texture.LoadJPGTexture(missingJpg.c_str());
    const std::string missingBmp = dir.File("none.bmp");
    texture.LoadBMPTexture(missingBmp.c_str());
    const std::string junk = WriteBytes(dir.File("junk.bmp"), Bytes(100, 'x'));
    texture.LoadBMPTexture(junk.c_str());
    // The header declares 16000 * 3 * 16000 = 768000000 bytes of pixels and only 10 follow, which
    // counts as truncated.
    const std::string hugeBmp = WriteBytes(dir.File("huge.bmp"), MakeBMP(16000, 16000, 10));
    texture.LoadBMPTexture(hugeBmp.c_str());
    // A null path shows up in neither expected list: it prints no line and shows no box.
    texture.LoadBMPTexture(nullptr);
    // A file without read permission (which root reads all the same).
    const std::string unreadable = WriteBytes(dir.File("locked.tga"), MakeTGA(1, 1, 24, {1, 2, 3}));
    chmod(unreadable.c_str(), 0);
    // Asks whether this user is really refused. For root the file stays readable, the load
    // succeeds, and no line for it may be expected.
    const bool locked = access(unreadable.c_str(), R_OK) != 0;
    // A separate object is used because this load can succeed, while the data of the first one
    // must still be null at the end.
    CTexture lockedTexture;
    lockedTexture.LoadTGATexture(unreadable.c_str());
    std::string lines = LoadFailureLine(missingJpg, "missing") + LoadFailureLine(missingBmp, "missing") +
                        LoadFailureLine(junk, "not a picture of a kind the reader knows") +
                        LoadFailureLine(hugeBmp, "truncated");
    if (locked) lines += LoadFailureLine(unreadable, "unreadable (Permission denied)");
    EXPECT_EQ(lines, testing::internal::GetCapturedStderr());
    // Boxes appear in the order of the loads. The junk file and the short one share a box text
    // although their lines on stderr differ, and the refused TGA shows no box.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Error loading jpg file.", "ERROR"},
        {"Failed to open DIB file " + missingBmp + ".", "Error"},
        {"Unknown DIB file format.", "Error"},
        {"Unknown DIB file format.", "Error"},
    };
    EXPECT_EQ(expected, boxes.shown);
    EXPECT_EQ(nullptr, texture.data);
}

TEST(CTexture, BlankImageAndPainting)
{
    CTexture texture;
    unsigned char* data = texture.CreateBlank(2, 3);  // height first
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(data, texture.data);
    EXPECT_EQ(3, texture.width);
    EXPECT_EQ(2, texture.height);
    EXPECT_EQ(24, texture.bitDepth);
    // A blank image counts as type 1, the same as a loaded BMP, with three bytes per pixel.
    EXPECT_EQ(1, texture.textureType);
    EXPECT_EQ(nullptr, texture.palette);
    // In an image 3 wide, x 2 and y 1 is pixel 1 * 3 + 2 = 5, which starts at byte 15. Values
    // outside 0 to 255 are clamped, so -20 becomes 0 and 300 becomes 255.
    texture.SetPixel(2, 1, -20, 300, 128);
    EXPECT_EQ((Bytes{0, 255, 128}), Bytes(data + 15, data + 18));
    texture.SetPixel(0, 0, 255, 0, 1);
    EXPECT_EQ((Bytes{255, 0, 1}), Bytes(data, data + 3));
    // A side of zero or of 20000 gives a null pointer and no image.
    EXPECT_EQ(nullptr, texture.CreateBlank(0, 4));
    EXPECT_EQ(nullptr, texture.CreateBlank(4, 20000));
}

TEST(CTextureUpload, HandsTheLayoutOfEachReaderToOpenGL)
{
    TempDir dir;
    // A blank image whose rows are not a multiple of 4 bytes long.
    CTexture blank;
    // A row here is 2 * 3 = 6 bytes long. With OpenGL's default row alignment of 4 the second row
    // would be read from byte 8 instead of byte 6, so the upload has to account for tight rows.
    blank.CreateBlank(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) blank.SetPixel(x, y, 10 * x, 100 + y, 7);
    Level level = UploadAndRead(blank);
    EXPECT_EQ(2, level.width);
    EXPECT_EQ(2, level.height);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            // Red depends on x and green on y, so a shifted row or column changes the result. The
            // data has no alpha, and OpenGL returns 255 for it.
            const uint8_t* p = &level.rgba[(y * 2 + x) * 4];
            EXPECT_EQ((Bytes{uint8_t(10 * x), uint8_t(100 + y), 7, 255}), Bytes(p, p + 4));
        }

    // A 32-bit TGA keeps its alpha.
    CTexture tga;
    tga.LoadTGATexture(WriteBytes(dir.File("a.tga"), MakeTGA(1, 1, 32, {1, 2, 3, 4})).c_str());
    level = UploadAndRead(tga);
    EXPECT_EQ((Bytes{3, 2, 1, 4}), level.rgba);

    // A BMP: row 0 of the texture is the picture's bottom row.
    const Picture picture = KnownPicture(4, 2);
    Convert(dir, picture, "-alpha off", "BMP3:" + dir.File("p.bmp"));
    CTexture bmp;
    bmp.LoadTexture(dir.File("p.bmp").c_str());
    level = UploadAndRead(bmp);
    EXPECT_EQ(4, level.width);
    // The BMP has three channels, so the alpha read back is compared with 255 and not with the
    // picture.
    ExpectPixels(picture, level.rgba.data(), 4, true, 0, 255);

    // Without pixels nothing reaches the texture.
    CTexture empty;
    // The name exists and is bound, yet level 0 has a width of 0 because the upload had nothing to
    // pass on.
    level = UploadAndRead(empty);
    EXPECT_EQ(0, level.width);
}

// Without its smaller levels, a texture's picture is Upload's first level,
// whatever reader filled it and whatever its size.
TEST(CTextureUpload, TheBaseLevelAloneIsUploadsFirstLevel)
{
    testing_gl::EnsureContext();  // the PCX reader scales through GLU
    TempDir dir;
    CTexture blank;
    blank.CreateBlank(3, 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) blank.SetPixel(x, y, 40 * x, 70 * y, 9);
    CTexture tga;
    tga.LoadTGATexture(WriteBytes(dir.File("a.tga"), MakeTGA(4, 2, 32, Bytes(4 * 2 * 4, 77))).c_str());
    CTexture grey;
    grey.LoadTGATexture(WriteBytes(dir.File("g.tga"), MakeTGA(2, 2, 8, {5, 50, 100, 200})).c_str());
    const Picture picture = KnownPicture(8, 4);
    Convert(dir, picture, "-alpha off", "BMP3:" + dir.File("p.bmp"));
    CTexture bmp;
    bmp.LoadTexture(dir.File("p.bmp").c_str());
    Convert(dir, KnownPicture(6, 3), "-type Palette", "PCX:" + dir.File("p.pcx"));
    CTexture pcx;
    pcx.LoadTexture(dir.File("p.pcx").c_str());
    const struct {
        const char* what;
        CTexture& texture;
    } cases[] = {{"blank", blank}, {"32-bit TGA", tga}, {"grey TGA", grey}, {"BMP", bmp}, {"PCX", pcx}};
    for (const auto& c : cases) {
        int chain = 0, alone = 0;
        const Level full = UploadAndRead(c.texture, false, &chain);
        glDeleteTextures(1, &c.texture.texID);
        c.texture.texID = 0;
        const Level base = UploadAndRead(c.texture, true, &alone);
        EXPECT_GT(full.width, 0) << c.what;
        EXPECT_EQ(full.width, base.width) << c.what;
        EXPECT_EQ(full.height, base.height) << c.what;
        EXPECT_EQ(full.rgba, base.rgba) << c.what;
        EXPECT_GT(chain, 1) << c.what;
        // Sides that are no powers of two are scaled to them as Upload does,
        // which takes its whole chain.
        EXPECT_EQ(c.texture.width == 5 ? chain : 1, alone) << c.what;
    }
}

TEST(CTexture, DestructorDeletesTheTextureName)
{
    testing_gl::EnsureContext();
    GLuint name = 0;
    {
        CTexture texture;
        texture.CreateBlank(1, 1);
        texture.SetPixel(0, 0, 1, 2, 3);
        glGenTextures(1, &texture.texID);
        // A generated name counts as a texture for glIsTexture only once it has been bound.
        glBindTexture(GL_TEXTURE_2D, texture.texID);
        texture.Upload();
        // The name is copied out because the object is gone when it is checked again. The context
        // is still current at that point, which both the deletion and the query need.
        name = texture.texID;
        EXPECT_TRUE(glIsTexture(name));
    }
    EXPECT_FALSE(glIsTexture(name));
}
