#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/ByteFiles.h"
#include "testsupport/GameFolder.h"
#include "testsupport/TempDir.h"

namespace fs = std::filesystem;

namespace {

const std::string kGenerator = testsupport::GameFolder() + "/../tools/assetgen/assetgen";

int RunGenerator(const std::string& arguments)
{
    const std::string command = kGenerator + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A tree with holes must not pass for a generated one: the build relies on
// the generator's exit status.
TEST(GeneratorRun, FailsWhenItCannotWriteTheTree)
{
    const testsupport::TempDir dir("assetgen-blocked");
    std::ofstream(dir.Path() / "data") << "a file where the data folder belongs";
    EXPECT_EQ(1, RunGenerator(dir.Path().string()));
}

TEST(GeneratorRun, WrongArgumentsAreAUsageError)
{
    EXPECT_EQ(2, RunGenerator(""));
    EXPECT_EQ(2, RunGenerator("--preview"));
}

uint32_t BigEndian32(const testsupport::Bytes& bytes, size_t offset)
{
    return uint32_t(bytes[offset]) << 24 | uint32_t(bytes[offset + 1]) << 16 | uint32_t(bytes[offset + 2]) << 8 |
           bytes[offset + 3];
}

// The preview mode, as the README tells a player to run it: every sheet and
// view it names is a PNG of a size one can look at.
TEST(GeneratorRun, PreviewWritesThePicturesItPromises)
{
    const testsupport::TempDir dir("assetgen-preview");
    ASSERT_EQ(0, RunGenerator("--preview " + dir.Path().string()));
    const char* const sheets[] = {
        "creature_chicken.png", "creature_fir.png",        "creature_girl.png",        "creature_girl_more.png",
        "creature_glomper.png", "creature_hobgoblin.png",  "creature_man.png",         "ground_relief.png",
        "ground_view_corner.png", "ground_view_middle.png", "ground_view_start.png",   "ground_view_volcano.png",
        "pictures_ground_sky.png", "pictures_props.png",    "sky_net.png"};
    const testsupport::Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const char* sheet : sheets) {
        const testsupport::Bytes png = testsupport::ReadBytes(dir.Path() / sheet);
        ASSERT_GT(png.size(), 33u) << sheet;
        EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin())) << sheet;
        // The first chunk is the header: its type, then width and height.
        EXPECT_EQ("IHDR", std::string(png.begin() + 12, png.begin() + 16)) << sheet;
        const uint32_t width = BigEndian32(png, 16), height = BigEndian32(png, 20);
        EXPECT_TRUE(width >= 256 && width <= 4096 && height >= 256 && height <= 4096)
            << sheet << " is " << width << " x " << height;
        // Real pictures, not a header over nothing.
        EXPECT_GT(png.size(), size_t(10000)) << sheet;
    }
}

}  // namespace
