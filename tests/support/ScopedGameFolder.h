#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/ByteFiles.h"
#include "testsupport/TempDir.h"

// A fresh, empty folder made the working directory for the lifetime of the
// object, so that the game's fixed relative asset paths read what a test put
// there. The previous working directory comes back and the folder is removed.
class ScopedGameFolder {
public:
    ScopedGameFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.Path()); }
    ~ScopedGameFolder() { std::filesystem::current_path(previous_); }
    ScopedGameFolder(const ScopedGameFolder&) = delete;
    ScopedGameFolder& operator=(const ScopedGameFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }

    void WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes) const
    {
        testsupport::WriteBytes(folder_.Path() / relative, bytes);
    }

private:
    testsupport::TempDir folder_{"glomper-level"};
    std::filesystem::path previous_;
};
