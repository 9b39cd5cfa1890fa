/*
 * Writes whole files and records failures in one flag for the process, which is never cleared, so
 * a caller can carry on after a failed write and ask AnyWriteFailed at the end.
 */
#include "assetgen/formats/FileOutput.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace assetgen {
namespace {
bool writeFailed = false;
}

void MakeParentDirs(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(parent, ignored);
    }
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    MakeParentDirs(path);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also shows here, as the stream stays in its failed state through the write.
    if (!file) {
        ReportWriteFailure(path);
        return false;
    }
    return true;
}

void ReportWriteFailure(const std::string& path)
{
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    writeFailed = true;
}

bool AnyWriteFailed() { return writeFailed; }

}  // namespace assetgen
