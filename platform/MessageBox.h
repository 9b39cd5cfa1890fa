#pragma once
#include <functional>
#include <string>

// Modal message boxes: text, caption and an OK button; the caller waits until
// the box is closed. Without a display that can show one, the message goes to
// stderr instead, with the reason the box could not be shown. The process
// that shows a box ends with the game, however the game ends. Tests install
// a handler to see what would have been shown.
namespace platform {

using MessageBoxHandler = std::function<void(const std::string& text, const std::string& caption)>;

void ShowMessageBox(const std::string& text, const std::string& caption);

// Replaces the box by handler (an empty handler restores the real box);
// returns the handler in place before.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace platform
