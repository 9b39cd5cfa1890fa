#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

#include "platform/SdlSubSystem.h"

namespace platform {
namespace {

MessageBoxHandler& CurrentHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

void ShowSystemBox(const std::string& text, const std::string& caption)
{
    // SDL's box needs its video part; it is started here only for the box so
    // that the rest of the game never depends on SDL's windowing.
    bool startedVideo = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        startedVideo = StartSdlSubSystem(SDL_INIT_VIDEO);
    }
    const int shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), nullptr);
    // SDL's reason is taken before the video part closes and may overwrite it.
    const std::string reason = shown != 0 ? SDL_GetError() : "";
    if (startedVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (shown != 0) {
        std::fprintf(stderr, "%s: %s (no message box: %s)\n", caption.c_str(), text.c_str(),
                     reason.empty() ? "no reason given" : reason.c_str());
    }
}

}  // namespace

void ShowMessageBox(const std::string& text, const std::string& caption)
{
    if (CurrentHandler()) {
        CurrentHandler()(text, caption);
    } else {
        ShowSystemBox(text, caption);
    }
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    MessageBoxHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

}  // namespace platform
