#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "resources/CTargaTexture.h"
#include "testsupport/ReaderFixtures.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/StderrCapture.h"

using namespace reader_test;
using testsupport::LoadFailureLine;
using testsupport::StderrOf;

namespace {

// Byte i is (i * 13 + 1) modulo 256: 1, 14, 27 and so on, with byte 20 wrapping from 261 to 5. As
// 13 is odd, values repeat only after 256 bytes, so swapped or shifted bytes show up in a
// comparison.
Bytes Pattern(size_t count)
{
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 1);
    return bytes;
}

}  // namespace

TEST(CTargaTexture, ConstructorDefaults)
{
    CTargaTexture texture;
    EXPECT_EQ(0, texture.errorCode);
    EXPECT_EQ(nullptr, texture.pixels);
    EXPECT_EQ(0, texture.mipmaps);
    EXPECT_EQ(GLenum(GL_LINEAR), texture.minFilter);
    EXPECT_EQ(GLenum(GL_LINEAR), texture.magFilter);
    EXPECT_EQ(GLenum(GL_REPEAT), texture.wrapS);
    EXPECT_EQ(GLenum(GL_REPEAT), texture.wrapT);
    EXPECT_EQ(GLenum(GL_MODULATE), texture.envMode);
    // glGenTextures does not hand out 0, so a new object holds no generated name yet.
    EXPECT_EQ(0u, texture.texID);
    EXPECT_EQ(0u, texture.format);
    EXPECT_EQ(0u, texture.internalFormat);
}

// Files from an independent encoder: rows in file order, B G R (A) swapped.
TEST(CTargaTexture, ReadsTheEncodersFilesAsRgbAndRgba)
{
    TempDir dir;
    const Picture picture = KnownPicture(4, 2);
    const struct {
        const char* options;
        int bits;
        GLenum format;
    } cases[] = {{"-alpha off", 24, GL_RGB}, {"-alpha on", 32, GL_RGBA}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        // With the top row first in the file, row y of the pixels can be compared with row y of
        // the picture without flipping.
        Convert(dir, picture, std::string(c.options) + " -orient TopLeft -compress none", "TGA:" + dir.File("p.tga"));
        CTargaTexture texture;
        ASSERT_EQ(1, texture.Load(dir.File("p.tga").c_str()));
        EXPECT_EQ(c.bits, texture.bitsPerPixel);
        EXPECT_EQ(c.format, texture.format);
        EXPECT_EQ(c.format, texture.internalFormat);
        const int channels = c.bits / 8;
        // Rows follow each other without padding: at 24 bits the pixel at x 1, y 1 starts at byte
        // (1 * 4 + 1) * 3 = 15.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                for (int k = 0; k < channels; ++k)
                    EXPECT_EQ(picture.At(x, y)[k], texture.pixels[(y * 4 + x) * channels + k]) << x << "," << y;
    }
}

TEST(CTargaTexture, IdFieldIsSkippedAndGreyKept)
{
    TempDir dir;
    CTargaTexture texture;
    ASSERT_EQ(1, texture.Load(WriteBytes(dir.File("id.tga"), MakeTGA(2, 1, 24, {10, 20, 30, 40, 50, 60}, 5)).c_str()));
    EXPECT_EQ((Bytes{30, 20, 10, 60, 50, 40}), Bytes(texture.pixels.get(), texture.pixels.get() + 6));

    ASSERT_EQ(1, texture.Load(WriteBytes(dir.File("g.tga"), MakeTGA(2, 1, 8, {7, 9}, 0, 3)).c_str()));
    EXPECT_EQ(GLenum(GL_ALPHA), texture.format);
    EXPECT_EQ((Bytes{7, 9}), Bytes(texture.pixels.get(), texture.pixels.get() + 2));

    // The largest side either way.
    for (const auto& side : {std::make_pair(16384, 1), std::make_pair(1, 16384)}) {
        SCOPED_TRACE(testing::Message() << side.first << " x " << side.second);
        const Bytes file = MakeTGA(side.first, side.second, 8, Bytes(16384, 5), 0, 3);
        ASSERT_EQ(1, texture.Load(WriteBytes(dir.File("l.tga"), file).c_str()));
        EXPECT_EQ(5, texture.pixels[16383]);
    }
}

TEST(CTargaTexture, FailedReadsSetTheirCodes)
{
    TempDir dir;
    const std::string unknown = "not a picture of a kind the reader knows";
    // Code 1001 goes with a short header or another image type, 1002 with the pixel depth, and
    // 1003 with pixels or sides that do not fit. The last case declares 65535 * 65535 * 4 =
    // 17179344900 bytes, more than 32 bits can hold, and is expected to be refused for its sides,
    // not as truncated.
    const struct {
        const char* what;
        Bytes file;
        int code;
        std::string problem;  // as the failure line on stderr names it
    } cases[] = {
        {"colour map present", MakeTGA(2, 2, 24, Pattern(12), 0, 2, 1), 1001, unknown},
        {"run-length coded type 10", MakeTGA(2, 2, 24, Pattern(12), 0, 10), 1001, unknown},
        {"colour-mapped type 1", MakeTGA(2, 2, 8, Pattern(4), 0, 1), 1001, unknown},
        {"header cut short", Bytes{0, 0, 2, 0, 0}, 1001, "truncated"},
        {"16 bits per pixel", MakeTGA(2, 2, 16, Pattern(8)), 1002, unknown + " (16 bits per pixel)"},
        {"pixels cut short", MakeTGA(2, 2, 32, Pattern(15)), 1003, "truncated"},
        {"pixels cut short behind an ID field", MakeTGA(2, 2, 24, Pattern(11), 200), 1003, "truncated"},
        {"zero width", MakeTGA(0, 2, 24, Pattern(12)), 1003, unknown},
        {"65535 x 65535 declared in a small file", MakeTGA(65535, 65535, 32, Pattern(64)), 1003, unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTargaTexture texture;
        const std::string path = WriteBytes(dir.File("b.tga"), c.file);
        // The load is given name 5, so the zero texID checked below shows that a failed load does
        // not keep the name.
        EXPECT_EQ(LoadFailureLine(path, c.problem), StderrOf([&] { texture.Load(path.c_str(), 5, 0); }));
        EXPECT_EQ(c.code, texture.errorCode);
        EXPECT_EQ(nullptr, texture.pixels);
        EXPECT_EQ(0u, texture.texID);
        EXPECT_EQ(0u, texture.format);
    }
    CTargaTexture texture;
    const std::string missing = dir.File("missing.tga");
    EXPECT_EQ(LoadFailureLine(missing, "missing"), StderrOf([&] { EXPECT_EQ(0, texture.Load(missing.c_str())); }));
    EXPECT_EQ(1000, texture.errorCode);
}

namespace {

// Read as a user without write access (root may write anything, so as root
// the read runs in a child that has become "nobody"); returns the read's
// result and error code.
std::pair<int, int> ReadWithoutWriteAccess(const std::string& path)
{
    if (geteuid() != 0) {
        CTargaImage image;
        const int result = image.Read(path.c_str());
        return {result, image.errorCode};
    }
    // Giving up root cannot be undone, so it happens in a child and the tests that follow keep
    // their rights.
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group has to change first, because after setuid the process may no longer change it.
        // Exit code 99 reports that the switch failed.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(99);
        CTargaImage image;
        const int result = image.Read(path.c_str());
        // An exit status carries only 8 bits, so result and code are packed into decimal digits:
        // success gives 10, and a failure with code 1000 gives 1. _exit also keeps the child from
        // flushing output buffers copied from the parent.
        _exit(result * 10 + (image.errorCode == 0 ? 0 : image.errorCode - 999));
    }
    int status = 0;
    waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A child killed by a signal or unable to switch users gives -1, -1, which matches neither
    // expectation of the test.
    if (code == 99 || code < 0) return {-1, -1};
    return {code / 10, code % 10 == 0 ? 0 : code % 10 + 999};
}

}  // namespace

// Nothing is written to the pictures: an installed, write-protected file loads.
TEST(CTargaTexture, WriteProtectedFileOpens)
{
    TempDir dir;
    const std::string path = WriteBytes(dir.File("ro.tga"), MakeTGA(1, 1, 24, {1, 2, 3}));
    chmod(path.c_str(), 0444);
    // The reading user may be a different one and needs search permission on the directory to
    // reach the file.
    chmod(std::filesystem::path(path).parent_path().c_str(), 0755);
    EXPECT_EQ(std::make_pair(1, 0), ReadWithoutWriteAccess(path));
    // The same user is still refused a file it may not read at all.
    chmod(path.c_str(), 0);
    EXPECT_EQ(std::make_pair(0, 1000), ReadWithoutWriteAccess(path));
}

// A picture that fits its file but not the memory left fails its read like a
// broken file, without throwing, and the game runs on. Read in a child whose
// address space is capped just above what it uses, from a sparse file that
// holds all of the 1 GiB of pixels its header declares.
TEST(CTargaTexture, PictureBeyondTheMemoryLeftFailsItsRead)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer ends the program where memory runs out";
#endif
    TempDir dir;
    constexpr int kSide = 16384;
    const std::string path = WriteBytes(dir.File("huge.tga"), MakeTGA(kSide, kSide, 32, {}));
    std::filesystem::resize_file(path, 18 + uintmax_t(kSide) * kSide * 4);
    const pid_t child = fork();
    if (child == 0) {
        long pagesMapped = 0;
        std::ifstream("/proc/self/statm") >> pagesMapped;
        const rlim_t cap = rlim_t(pagesMapped) * sysconf(_SC_PAGESIZE) + (rlim_t(256) << 20);
        const rlimit limit{cap, cap};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(99);
        try {
            CTargaImage image;
            int result = -1;
            const std::string printed = StderrOf([&] { result = image.Read(path.c_str()); });
            const bool clean = result == 0 && image.errorCode == 1003 && image.pixels == nullptr &&
                               printed == LoadFailureLine(path, "out of memory");
            if (!clean) std::fprintf(stderr, "read %d, code %d, printed: %s\n", result, image.errorCode, printed.c_str());
            _exit(clean ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the read ended the program";
    EXPECT_NE(2, WEXITSTATUS(status)) << "the read threw";
    EXPECT_EQ(0, WEXITSTATUS(status));
}

TEST(CTargaTexture, LoadWithNameAndFormatOverride)
{
    TempDir dir;
    const std::string path = WriteBytes(dir.File("o.tga"), MakeTGA(1, 1, 24, {1, 2, 3}));
    CTargaTexture texture;
    texture.Load(path.c_str(), 42, GL_BGR);
    EXPECT_EQ(42u, texture.texID);
    EXPECT_EQ(GLenum(GL_BGR), texture.format);
    EXPECT_EQ(GLenum(GL_RGB), texture.internalFormat);
    // An override with another channel count would make OpenGL read past the pixels.
    texture.Load(path.c_str(), 43, GL_RGBA);
    EXPECT_EQ(43u, texture.texID);
    EXPECT_EQ(GLenum(GL_RGB), texture.format);
    // The same object loads again and again, the new file replacing the old.
    ASSERT_EQ(1, texture.Load(WriteBytes(dir.File("p.tga"), MakeTGA(1, 1, 32, {1, 2, 3, 4})).c_str()));
    EXPECT_EQ((Bytes{3, 2, 1, 4}), Bytes(texture.pixels.get(), texture.pixels.get() + 4));
    EXPECT_EQ(0, texture.errorCode);
}

TEST(CTargaTexture, IsPowerOfTwo)
{
    const struct {
        int n;
        // The accepted range ends at 1024: 2048 gives 0 although it is a power of two.
        int expected;
    } cases[] = {{1, 1}, {2, 1}, {64, 1}, {1024, 1}, {2048, 0}, {0, 0}, {640, 0}, {3, 0}, {-4, 0}, {1023, 0}};
    for (const auto& c : cases) EXPECT_EQ(c.expected, CTargaTexture::IsPowerOfTwo(c.n)) << c.n;
}

TEST(CTargaTextureUpload, PowerOfTwoSidesReachOpenGL)
{
    testing_gl::EnsureContext();
    TempDir dir;
    const Bytes pixels = Pattern(512 * 256 * 4);
    GLuint name = 0;
    glGenTextures(1, &name);
    CTargaTexture texture;
    texture.Load(WriteBytes(dir.File("big.tga"), MakeTGA(512, 256, 32, pixels)).c_str(), name, 0);
    // Wrap and environment modes are set before Upload, which passes them on to OpenGL.
    texture.wrapS = GL_CLAMP;
    texture.envMode = GL_REPLACE;
    // The argument 1 asks for the pixels to be released after the upload; 0 further down keeps
    // them.
    ASSERT_EQ(1, texture.Upload(1));
    EXPECT_EQ(nullptr, texture.pixels);

    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0, height = 0, wrapS = 0, env = 0, level1 = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    EXPECT_EQ(512, width);
    EXPECT_EQ(256, height);
    EXPECT_EQ(0, level1);  // no mipmaps by default
    EXPECT_EQ(GL_CLAMP, wrapS);
    EXPECT_EQ(GL_REPLACE, env);
    Bytes uploaded(512 * 256 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, uploaded.data());
    for (size_t i = 0; i < uploaded.size(); i += 4) {
        ASSERT_EQ(pixels[i + 2], uploaded[i]) << i;  // B G R A became R G B A
        ASSERT_EQ(pixels[i + 1], uploaded[i + 1]) << i;
        ASSERT_EQ(pixels[i], uploaded[i + 2]) << i;
        ASSERT_EQ(pixels[i + 3], uploaded[i + 3]) << i;
    }

    // With mipmaps the chain goes down to 1 x 1; the pixels stay when asked.
    CTargaTexture mipmapped;
    GLuint second = 0;
    glGenTextures(1, &second);
    mipmapped.Load(WriteBytes(dir.File("m.tga"), MakeTGA(4, 2, 24, Pattern(24))).c_str(), second, 0);
    mipmapped.mipmaps = 1;
    ASSERT_EQ(1, mipmapped.Upload(0));
    EXPECT_NE(nullptr, mipmapped.pixels);
    glBindTexture(GL_TEXTURE_2D, second);
    // A 4 x 2 picture shrinks to 2 x 1 and then to 1 x 1, so level 2 is the last one.
    GLint level2 = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &level2);
    EXPECT_EQ(1, level2);
}

TEST(CTargaTextureUpload, RefusesMissingPixelsAndOtherSides)
{
    testing_gl::EnsureContext();
    TempDir dir;
    GLuint name = 0;
    glGenTextures(1, &name);
    CTargaTexture texture;
    texture.Load(WriteBytes(dir.File("w.tga"), MakeTGA(300, 256, 24, Pattern(300 * 256 * 3))).c_str(), name, 0);
    // 300 is no power of two, which gives 1005 and leaves the pixels in place; an upload without
    // pixels gives 1004.
    EXPECT_EQ(1005, texture.Upload(1));
    EXPECT_NE(nullptr, texture.pixels);  // nothing happened
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(0, width);

    CTargaTexture failed;
    failed.Load(dir.File("missing.tga").c_str(), name, 0);
    EXPECT_EQ(1004, failed.Upload(1));
}
