#pragma once
#include <cstdint>

// Starts a part of SDL (SDL_INIT_AUDIO, SDL_INIT_VIDEO) without SDL's own
// SIGINT and SIGTERM handlers; SDL_QuitSubSystem stops it again. SDL would
// turn both signals into quit events that the game never reads; without its
// handlers Ctrl-C and kill end the game at once with the usual status.
namespace platform {

// True when the part runs.
bool StartSdlSubSystem(uint32_t flags);

}  // namespace platform
