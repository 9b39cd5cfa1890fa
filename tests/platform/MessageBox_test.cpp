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
    EXPECT_NE(std::string::npos, err.find("Error: Can't Find The Height Map!")) << err;
}

}  // namespace
