#pragma once

// What the game remembers between frames for its end tests.
struct GameState {
    // While true the loss test is not applied; cleared in the first frame in
    // which the store holds anything, and never set again.
    bool lossSuppressed = true;
    // Whether the game had ended in the frame drawn last (the display then
    // showed the won or the lost picture): keys that start anew listen.
    bool endShown = false;
    // Whether the lost and the won sound have played: each once a game.
    bool lossSounded = false;
    bool winSounded = false;
};
