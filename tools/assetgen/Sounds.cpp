/*
 * The sound step does nothing: it ignores dir and returns.
 */
#include "assetgen/AssetTree.h"

namespace assetgen {

void WriteSoundAssets(const std::string&) {}

}  // namespace assetgen
