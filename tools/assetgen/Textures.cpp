/*
 * Both texture steps do nothing: they ignore their folders and return.
 */
#include "assetgen/AssetTree.h"

namespace assetgen {

void WriteTextureAssets(const std::string&) {}
void WriteTexturePreview(const std::string&, const std::string&) {}

}  // namespace assetgen
