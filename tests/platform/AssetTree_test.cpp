#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AssetTree.h"
#include "platform/MessageBox.h"

namespace {

namespace fs = std::filesystem;

class AssetTree : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "glomper-tree-XXXXXX").string();
        // mkdtemp replaces the six X's in the buffer itself, so pattern has to be a writable
        // string.
        root = mkdtemp(pattern.data());
        startFolder = fs::current_path();
    }
    void TearDown() override
    {
        // A test's handler may hold references to its local variables, which are gone by now.
        platform::SetMessageBoxHandler(nullptr);
        // The working folder may lie inside root, so step out before deleting it.
        fs::current_path(startFolder);
        fs::remove_all(root);
    }

    // A folder under the temporary root, holding a heightmap if asked.
    std::string Folder(const std::string& name, bool withHeightmap)
    {
        const fs::path folder = root / name;
        fs::create_directories(folder / "data/terrain");
        if (withHeightmap) std::ofstream(folder / "data/terrain/heightmap.raw") << "x";
        return folder.string();
    }

    fs::path root;
    fs::path startFolder;
};

TEST_F(AssetTree, TheFirstFolderHoldingTheHeightmapWins)
{
    const std::string empty = Folder("empty", false);
    const std::string first = Folder("first", true);
    const std::string second = Folder("second", true);
    const std::string missing = (root / "missing").string();
    // A folder with the heightmap's own name: a path that merely exists must not count as a find.
    fs::create_directories(root / "dir-as-map/data/terrain/heightmap.raw");
    const std::string mapIsAFolder = (root / "dir-as-map").string();
    const struct {
        const char* what;
        std::vector<std::string> folders;
        std::string found;
    } cases[] = {
        {"first holds it", {first, second}, first},
        {"skips folders without it", {missing, empty, mapIsAFolder, second, first}, second},
        {"none holds it", {missing, empty, mapIsAFolder}, ""},
        {"no folders", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.found, platform::FindAssetTree(c.folders));
    }
}

TEST_F(AssetTree, CandidatesAreTheExecutablesFolderTheInstalledDataAndTheWorkingFolderLast)
{
    fs::current_path(Folder("start", false));
    const fs::path executableFolder = fs::read_symlink("/proc/self/exe").parent_path();
    const std::vector<std::string> expected = {
        executableFolder.string(),
        (executableFolder.parent_path() / "share/games/glomper").string(),
        (root / "start").string(),
    };
    EXPECT_EQ(expected, platform::AssetTreeCandidates());
}

TEST_F(AssetTree, EnteringWorksFromTheTreeOrNamesEveryFolderTried)
{
    std::vector<std::string> shown;
    platform::SetMessageBoxHandler(
        [&](const std::string& text, const std::string& caption) { shown.push_back(caption + ": " + text); });

    const std::string tree = Folder("tree", true);
    fs::current_path(tree);
    EXPECT_TRUE(platform::EnterAssetTree());
    EXPECT_EQ(fs::path(tree), fs::current_path());
    EXPECT_TRUE(shown.empty());

    // The test program's own folders hold no tree.
    const std::string elsewhere = Folder("elsewhere", false);
    fs::current_path(elsewhere);
    EXPECT_FALSE(platform::EnterAssetTree());
    EXPECT_EQ(fs::path(elsewhere), fs::current_path());
    ASSERT_EQ(1u, shown.size());
    // Still in elsewhere, so the list is the one just tried. The newline in the search stops a
    // folder from matching as the start of a longer path.
    for (const std::string& folder : platform::AssetTreeCandidates()) {
        EXPECT_NE(std::string::npos, shown[0].find("  " + folder + "\n")) << shown[0];
    }
    EXPECT_EQ(0u, shown[0].find("The Glomper: ")) << shown[0];
}

}  // namespace
