#pragma once

class CGlomper;
class CStore;
struct GameState;

// What the end rule finds in one frame; both can hold at once.
struct GameEnd {
    bool lost = false;
    bool won = false;
};

// The end of the game, judged once a frame. Lost: the store holds neither
// girl nor chicken, after it has held something in an earlier frame (the
// store starts with girls, so the guard in the state clears in the first
// frame and is never set again). Won: the Glomper has no chicken left to eat.
// A level without a player has no store to judge, one without a Glomper no
// appetite. This is the rule over one frame; the game's update keeps the
// first end it finds for good.
GameEnd JudgeGameEnd(const CStore* store, const CGlomper* glomper, GameState& state);
