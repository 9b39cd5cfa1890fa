#include "entities/GameEnd.h"

#include "entities/CGlomper.h"
#include "entities/CStore.h"
#include "entities/GameState.h"

GameEnd JudgeGameEnd(const CStore* store, const CGlomper* glomper, GameState& state)
{
    GameEnd end;
    if (store) {
        if (!store->StoreGirls().empty() || !store->StoreChickens().empty()) {
            state.lossSuppressed = false;
        } else {
            end.lost = !state.lossSuppressed;
        }
    }
    end.won = glomper && glomper->chickensToEat == 0;
    return end;
}
