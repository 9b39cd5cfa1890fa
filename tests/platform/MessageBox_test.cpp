/*
 * Checks the two ways a message can go: to an installed handler, or to stderr when there is
 * neither a handler nor a display.
 */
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
    // Both variables stay unset for the rest of the process.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ::testing::internal::CaptureStderr();
    platform::ShowMessageBox("Can't Find The Height Map!", "Error");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("Error: Can't Find The Height Map!")) << err;
    // The line also says why no box could be shown: SDL's reason, after the message.
    const size_t why = err.find("(no message box: ");
    ASSERT_NE(std::string::npos, why) << err;
    // With an empty reason the bracket would close exactly at this position, so equal is not
    // enough.
    EXPECT_GT(err.find(')', why), why + std::string("(no message box: ").size()) << err;
}

}  // namespace
