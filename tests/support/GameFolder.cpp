/*
 * Hands the build's GLOMPER_GAME_DIR macro to callers as a string.
 */
#include "testsupport/GameFolder.h"

namespace testsupport {

std::string GameFolder() { return GLOMPER_GAME_DIR; }

}  // namespace testsupport
