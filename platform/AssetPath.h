#pragma once
#include <string>

// Asset names are written with either slash; on this system a backslash in
// an asset name stands for a forward slash ("data\fir.3DS" is data/fir.3DS).
namespace platform {

std::string AssetPath(const std::string& name);

}  // namespace platform
