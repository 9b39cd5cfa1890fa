#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/TempDir.h"

namespace fs = std::filesystem;

namespace {

const std::string kGenerator = std::string(GLOMPER_GAME_DIR) + "/../tools/assetgen/assetgen";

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

}  // namespace
