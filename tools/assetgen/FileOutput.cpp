/*
 * Writes a byte vector to a file, creating its parent folders first, and returns the stream's
 * state after the write.
 */
#include "assetgen/FileOutput.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace assetgen {

void MakeParentDirs(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        // A folder error is dropped here; if the file cannot open, WriteBytes returns false.
        std::error_code ignored;
        std::filesystem::create_directories(parent, ignored);
    }
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    MakeParentDirs(path);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace assetgen
