#pragma once
#include <string>

// A file the game could not load says so on stderr, in one line that names
// the file and what went wrong, so that an invisible creature or a silent
// ambience can be traced to its file. What the game does after it is the
// reader's own affair (mostly: an empty object, and the game runs on).
namespace platform {

// What went wrong, in the words the line uses.
namespace load_problem {
inline constexpr const char* kMissing = "missing";
inline constexpr const char* kUnreadable = "unreadable";
inline constexpr const char* kOutOfMemory = "out of memory";
inline constexpr const char* kTruncated = "truncated";
inline constexpr const char* kUnknownPicture = "not a picture of a kind the reader knows";
inline constexpr const char* kUnknownModel = "not a model of a kind the reader knows";
inline constexpr const char* kUnknownSound = "not a sound of a kind the reader knows";
}  // namespace load_problem

// Prints: Failed to load "PATH": PROBLEM
void ReportLoadFailure(const std::string& path, const std::string& problem);

// The problem behind a failed open or read, from its errno: "missing" when
// there is no such file, else "unreadable (the system's reason)".
std::string ErrnoProblem(int error);

}  // namespace platform
