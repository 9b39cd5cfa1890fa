#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/MessageBox.h"

namespace testsupport {

// Records what message boxes would have shown, text and caption, while it
// lives; the handler before it comes back afterwards.
class MessageRecorder {
public:
    MessageRecorder()
    {
        previous_ = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string& caption) { shown.emplace_back(text, caption); });
    }
    ~MessageRecorder() { platform::SetMessageBoxHandler(previous_); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<std::pair<std::string, std::string>> shown;

private:
    platform::MessageBoxHandler previous_;
};

}  // namespace testsupport
