/*
 * The ground step does nothing: it ignores dir and returns.
 */
#include "assetgen/AssetTree.h"

namespace assetgen {

void WriteGroundAssets(const std::string&) {}

}  // namespace assetgen
