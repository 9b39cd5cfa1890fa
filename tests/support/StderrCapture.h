#pragma once
#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// The line a reader prints on stderr for a file it could not load.
inline std::string LoadFailureLine(const std::string& path, const std::string& problem)
{
    return "Failed to load \"" + path + "\": " + problem + "\n";
}

// What the call printed on stderr.
template <typename Call>
std::string StderrOf(Call&& call)
{
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

}  // namespace testsupport
