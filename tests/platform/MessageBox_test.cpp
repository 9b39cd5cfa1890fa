#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/MessageBox.h"

namespace {

TEST(MessageBox, AnInstalledHandlerSeesTextAndCaption)
{
    std::vector<std::string> shown;
    platform::SetMessageBoxHandler(
        [&](const std::string& text, const std::string& caption) { shown.push_back(caption + ": " + text); });
    platform::ShowMessageBox("Help", "Das ist die Hilfe");
    // The handler refers to shown, which ends with this test.
    platform::SetMessageBoxHandler(nullptr);
    EXPECT_EQ(std::vector<std::string>{"Das ist die Hilfe: Help"}, shown);
}

TEST(MessageBox, WithoutADisplayTheMessageGoesToStderr)
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ::testing::internal::CaptureStderr();
    platform::ShowMessageBox("Can't Find The Height Map!", "Error");
    const std::string err = ::testing::internal::GetCapturedStderr();
    // SDL may say more on lines of its own; ours is the one with the message.
    const std::string head = "Error: Can't Find The Height Map! (no message box: ";
    const size_t start = err.find(head);
    ASSERT_NE(std::string::npos, start) << err;
    const size_t end = err.find('\n', start);
    ASSERT_NE(std::string::npos, end) << err;
    const std::string line = err.substr(start, end - start);
    ASSERT_EQ(')', line.back()) << line;
    // The line also says why no box could be shown: SDL's reason, after the
    // message, not a stand-in of ours nor the message again.
    const std::string reason = line.substr(head.size(), line.size() - head.size() - 1);
    EXPECT_FALSE(reason.empty()) << line;
    EXPECT_NE("no reason given", reason) << line;
    EXPECT_EQ(std::string::npos, reason.find("Can't Find The Height Map!")) << line;
    EXPECT_NE("Error", reason) << line;
}

}  // namespace
