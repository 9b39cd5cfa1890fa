#pragma once
#include <string>
#include <vector>

// The game reads its asset tree (data/, models/, media/, shader/, CG/) by
// paths relative to the working directory. It looks for the tree beside its
// executable, then in the installed data folder, then in the working
// directory, and works from the first folder that holds it: the folders that
// came with the game win over whatever folder it is started from.
namespace platform {

// True when folder holds the asset tree: it has the heightmap, the one file
// without which no level can be built.
bool HoldsAssetTree(const std::string& folder);

// The folders searched, in order: the executable's folder, the installed
// data folder (placed relative to the executable, so an installed game finds
// its data wherever its prefix lies) and the working directory.
std::vector<std::string> AssetTreeCandidates();

// The first of folders that holds the tree, or an empty string.
std::string FindAssetTree(const std::vector<std::string>& folders);

// Makes the first candidate that holds the tree the working directory. When
// none does, one message box names the folders tried and the result is false.
bool EnterAssetTree();

}  // namespace platform
