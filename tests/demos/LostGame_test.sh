#!/usr/bin/env bash
# A whole game lost (the store eaten empty while the player walked the far
# field), played back from its recording: it must end lost, in the state and
# after the frames it was recorded with.
set -euo pipefail
game_dir="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/game_session.sh"
source "$here/replay.sh"
begin_game_test
cd "$game_dir"
replay_game "$here/lost.dem" "*** GAME OVER!!!   YOU LOST THE GAME!!! ***"
