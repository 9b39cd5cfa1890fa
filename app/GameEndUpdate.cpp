#include "app/GameEndUpdate.h"

#include <cstdio>

#include "audio/CSoundAudio.h"
#include "entities/CPlayer.h"
#include "entities/GameState.h"
#include "world/CWorld.h"

namespace {

// An end's sound plays in the first frame that end holds, and not again.
void SoundEnd(bool holds, bool& sounded, CSoundAudio* sound)
{
    if (holds && !sounded && sound) sound->Play();
    sounded = sounded || holds;
}

}  // namespace

GameEnd UpdateGameEnd(const CWorld& world, GameState& state)
{
    const GameEnd end = JudgeGameEnd(world.player ? &world.player->Store() : nullptr, world.glomper, state);
    state.endShown = end.lost || end.won;
    SoundEnd(end.lost, state.lossSounded, world.lostSound);
    SoundEnd(end.won, state.winSounded, world.wonSound);
    if (end.lost) std::printf("\n\n*** GAME OVER!!!   YOU LOST THE GAME!!! ***\n\n");
    if (end.won) std::printf("\n\n*** GAME OVER!!!   YOU WON THE GAME!!! ***\n\n");
    return end;
}
