/*
 * Words load problems and prints them to stderr, flushing at once.
 */
#include "platform/LoadFailure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

void ReportLoadFailure(const std::string& path, const std::string& problem)
{
    std::fprintf(stderr, "Failed to load \"%s\": %s\n", path.c_str(), problem.c_str());
    std::fflush(stderr);
}

std::string ErrnoProblem(int error)
{
    // ENOTDIR means a parent in the path is no folder, so the file cannot exist.
    if (error == ENOENT || error == ENOTDIR) return load_problem::kMissing;
    return std::string(load_problem::kUnreadable) + " (" + std::strerror(error) + ")";
}

}  // namespace platform
