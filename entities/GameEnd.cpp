/*
 * Judges the loss from the player's stores and the win from the Glomper's appetite, each
 * independently of the other.
 */
#include "entities/GameEnd.h"

#include "entities/CGlomper.h"
#include "entities/CPlayer.h"
#include "entities/GameState.h"

GameEnd JudgeGameEnd(const CPlayer* player, const CGlomper* glomper, GameState& state)
{
    GameEnd end;
    if (player) {
        if (!player->storeGirls.empty() || !player->storeChickens.empty()) {
            state.lossSuppressed = false;
        } else {
            end.lost = !state.lossSuppressed;
        }
    }
    // Only exactly zero counts, so a negative count is no win.
    end.won = glomper && glomper->chickensToEat == 0;
    return end;
}
