#include "app/GameEndUpdate.h"

#include <cstdio>

#include "audio/CSoundAudio.h"
#include "entities/CPlayer.h"
#include "entities/GameState.h"
#include "world/CWorld.h"

namespace {

void Play(CSoundAudio* sound)
{
    if (sound) sound->Play();
}

}  // namespace

GameEnd UpdateGameEnd(const CWorld& world, GameState& state)
{
    if (state.endShown) return state.end;
    const GameEnd end = JudgeGameEnd(world.player ? &world.player->Store() : nullptr, world.glomper, state);
    if (!end.lost && !end.won) return end;
    state.endShown = true;
    state.end = end;
    if (end.lost) {
        Play(world.lostSound);
        std::printf("\n\n*** GAME OVER!!!   YOU LOST THE GAME!!! ***\n\n");
    }
    if (end.won) {
        Play(world.wonSound);
        std::printf("\n\n*** GAME OVER!!!   YOU WON THE GAME!!! ***\n\n");
    }
    return end;
}
