/*
 * Swaps backslashes for forward slashes in a copy, leaving the caller's string unchanged.
 */
#include "platform/AssetPath.h"

#include <algorithm>

namespace platform {

std::string AssetPath(const std::string& name)
{
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace platform
