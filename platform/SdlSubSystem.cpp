#include "platform/SdlSubSystem.h"

#include <SDL.h>

namespace platform {

bool StartSdlSubSystem(uint32_t flags)
{
    // The hint must be set before the initialisation, which is when SDL reads it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(flags) == 0;
}

}  // namespace platform
