#!/usr/bin/env bash
# Plays the built game as a player would, with key presses only: from the
# start it looks over the field, picks the chicken it can fetch soonest,
# catches her and brings her back to the altar, all in the first game. The
# console must show the catch, a screenshot the chicken in the store.
set -euo pipefail
game_dir="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/game_session.sh"
begin_game_test
cd "$game_dir"
# The player's modules are read from the source tree: no caches there.
export PYTHONDONTWRITEBYTECODE=1

# The player has this long from the first frame; with the start it keeps the
# whole test within a minute and a half.
play_seconds=75

./glomper >"$work/console.log" 2>&1 &
game=$!
window="$(wait_for_game_window)" || fail "no window"
wait_for_level "$work/console.log" || fail "the level was not built"
xdotool windowfocus --sync "$window"
# The first frame is drawn once the minimap's marker shows.
marker_shown() {
  python3 -c "import sys; sys.path.insert(0, '$here/player'); import screen; \
sys.exit(screen.where(screen.take('$window')) is None)"
}
poll_until 30 marker_shown || fail "no frame drawn"

python3 "$here/play_to_altar.py" "$window" "$work/console.log" "$work" data/terrain/heightmap.raw \
  "$play_seconds" >"$work/play.txt" || {
  cat "$work/play.txt"
  fail "no delivery in the first game"
}
kill "$game"
wait "$game" 2>/dev/null || true
game=""
grep -q "^Number of chicks is 1$" "$work/console.log" || fail "no catch line"
# The line comes with an empty line after it.
grep -A1 "^Number of chicks is 1$" "$work/console.log" | tail -n 1 | grep -q "^$" ||
  fail "no empty line after the catch line"
grep -v " hunt \| home " "$work/play.txt"
echo "PASS: caught a chicken and delivered it at the altar"
