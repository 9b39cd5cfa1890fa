// assetgen DIR             writes the game's whole binary asset tree into DIR
// assetgen --preview DIR   writes PNG contact sheets of a generated tree into DIR
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "assetgen/AssetTree.h"
#include "assetgen/formats/FileOutput.h"

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--preview") == 0) {
        const std::string previewDir = argv[2];
        const std::string treeDir = previewDir + "/tree";
        assetgen::WriteGroundAssets(treeDir);
        assetgen::WriteTextureAssets(treeDir);
        assetgen::WriteCreatureAssets(treeDir);
        assetgen::WriteTexturePreview(treeDir, previewDir);
        assetgen::WriteCreaturePreview(treeDir, previewDir);
        return assetgen::AnyWriteFailed() ? 1 : 0;
    }
    // A lone option is a mistake, not a folder to fill.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: assetgen DIR | assetgen --preview DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    assetgen::WriteGroundAssets(dir);
    assetgen::WriteTextureAssets(dir);
    assetgen::WriteCreatureAssets(dir);
    assetgen::WriteSoundAssets(dir);
    assetgen::WriteIconAssets(dir);
    return assetgen::AnyWriteFailed() ? 1 : 0;
}
