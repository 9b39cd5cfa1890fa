#include "assetgen/AssetTree.h"

namespace assetgen {

void WriteCreatureAssets(const std::string&) {}
void WriteCreaturePreview(const std::string&, const std::string&) {}

}  // namespace assetgen
