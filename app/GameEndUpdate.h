#pragma once
#include "entities/GameEnd.h"

class CWorld;
struct GameState;

// The end of the game in the frame's update, before anything is drawn. Until
// an end has come, the end rule (GameEnd.h) judges what the frame left; the
// first end it finds is final: it is noted in the game state, its sound
// plays and its game-over line is printed (the lost one first when both come
// at once), each once, in that frame. From then on the end noted is returned
// as it came, whatever the store or the appetite do, and nothing is heard or
// printed again. Returns the end, which the display then draws.
GameEnd UpdateGameEnd(const CWorld& world, GameState& state);
