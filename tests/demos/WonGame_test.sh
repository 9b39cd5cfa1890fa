#!/usr/bin/env bash
# A whole game won by walking (the arrow keys only, the game's own pace, five
# chickens eaten), played back from its recording: it must end won, in the
# state and after the frames it was recorded with.
set -euo pipefail
game_dir="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/game_session.sh"
source "$here/replay.sh"
begin_game_test
cd "$game_dir"
replay_game "$here/won.dem" "*** GAME OVER!!!   YOU WON THE GAME!!! ***"
