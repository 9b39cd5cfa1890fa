#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The one way every writer puts a finished file on disk.
namespace assetgen {

// Creates the folders leading to path. A folder that cannot be made is left to
// show up as a file that cannot be opened, so that writers report it by
// returning false rather than by throwing.
void MakeParentDirs(const std::string& path);

// Writes bytes to path, creating its parent folders first; false when the file
// cannot be written (reported through ReportWriteFailure).
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Says on stderr that path could not be written and remembers it, so that the
// generator ends with a failure instead of leaving a tree with holes.
void ReportWriteFailure(const std::string& path);
bool AnyWriteFailed();

}  // namespace assetgen
