#pragma once
#include <string>

namespace testsupport {

// The build's game folder: the game, the generated asset tree and the text
// assets beside it. Only GameFolder.cpp is compiled with the folder's name, so
// that the other test sources compile the same from any checkout (and a
// compiler cache serves them from an earlier clone's compiles).
std::string GameFolder();

}  // namespace testsupport
