#include "platform/MessageBox.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>

#include "platform/SdlSubSystem.h"

namespace platform {
namespace {

MessageBoxHandler& CurrentHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

// SDL shows its X11 box from a child process that it forks and waits for. A
// game killed while the box is up would leave that child, and its box, behind:
// so a child forked while a box is being shown is ended with the game.
std::atomic<pid_t> boxOwner{0};  // the game's process while it shows a box, else 0

void EndWithBoxOwner()
{
    const pid_t owner = boxOwner.load();
    if (owner == 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The game may have ended between the fork and the line above.
    if (getppid() != owner) _exit(1);
}

void ShowSystemBox(const std::string& text, const std::string& caption)
{
    static const bool forksWatched = pthread_atfork(nullptr, nullptr, EndWithBoxOwner) == 0;
    (void)forksWatched;
    // SDL's box needs its video part; it is started here only for the box so
    // that the rest of the game never depends on SDL's windowing.
    bool startedVideo = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        startedVideo = StartSdlSubSystem(SDL_INIT_VIDEO);
    }
    boxOwner = getpid();
    const int shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), nullptr);
    boxOwner = 0;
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
