#include "platform/AssetTree.h"

#include <filesystem>
#include <system_error>

#include "platform/MessageBox.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The installed data folder as seen from the installed executable's folder
// (relative, or absolute when the install fixed its place), set by the build
// from its install directories.
#ifndef GLOMPER_INSTALLED_DATA_FROM_EXECUTABLE
#error "the build must define GLOMPER_INSTALLED_DATA_FROM_EXECUTABLE"
#endif

fs::path ExecutableFolder()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    // An empty path stands for an unknown location, and AssetTreeCandidates then leaves out both
    // folders derived from it.
    return error ? fs::path() : executable.parent_path();
}

}  // namespace

bool HoldsAssetTree(const std::string& folder)
{
    std::error_code error;
    // With the error_code overload, a folder that is missing or cannot be read counts as false
    // instead of throwing.
    return fs::is_regular_file(fs::path(folder) / "data/terrain/heightmap.raw", error);
}

std::vector<std::string> AssetTreeCandidates()
{
    std::vector<std::string> folders;
    const fs::path executableFolder = ExecutableFolder();
    if (!executableFolder.empty()) {
        folders.push_back(executableFolder.string());
        // An absolute data folder replaces the executable's folder here.
        folders.push_back((executableFolder / GLOMPER_INSTALLED_DATA_FROM_EXECUTABLE).lexically_normal().string());
    }
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (!error) folders.push_back(current.string());
    return folders;
}

std::string FindAssetTree(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        if (HoldsAssetTree(folder)) return folder;
    }
    return "";
}

bool EnterAssetTree()
{
    const std::vector<std::string> folders = AssetTreeCandidates();
    const std::string found = FindAssetTree(folders);
    std::error_code error;
    if (!found.empty()) {
        fs::current_path(found, error);
        // A folder that was found but cannot be entered also ends in the message box.
        if (!error) return true;
    }
    std::string text = "The game's files (data/, models/, media/, shader/) are in none of these folders:\n";
    for (const std::string& folder : folders) text += "  " + folder + "\n";
    ShowMessageBox(text, "The Glomper");
    return false;
}

}  // namespace platform
