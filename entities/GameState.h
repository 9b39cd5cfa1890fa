#pragma once
#include "entities/GameEnd.h"

// What the game remembers between frames for its end.
struct GameState {
    // While true the loss test is not applied; cleared in the first frame in
    // which the store holds anything, and never set again.
    bool lossSuppressed = true;
    // Whether the game has ended, and the end that came, kept as it came
    // until a new game: the end is final, and the level stops at the frame it
    // came in. The keys that start anew listen while it holds.
    bool endShown = false;
    GameEnd end;
};
