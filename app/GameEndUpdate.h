#pragma once
#include "entities/GameEnd.h"

class CWorld;
struct GameState;

// The end of the game in the frame's update, once a frame, before anything
// is drawn: judged by the end rule (GameEnd.h) on what the frame left, noted
// in the game state for the keys that start anew, each end's sound in the
// first frame it holds, and the game-over line in every frame it holds (the
// lost one first when both do). Returns what it found, which the display
// then draws.
GameEnd UpdateGameEnd(const CWorld& world, GameState& state);
