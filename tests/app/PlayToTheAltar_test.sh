#!/usr/bin/env bash
# Plays the built game as a player would, with key presses only: from the
# start it looks over the field, picks the chicken it can fetch soonest,
# catches her and brings her back to the altar, in the first game as a rule.
# The level is alive (the Glomper eats, chickens flee), so a lost game is
# played again, all games within seven minutes. The console must show the
# catch, a screenshot the chicken in the store.
set -euo pipefail
game_dir="$1"
here="$(cd "$(dirname "$0")" && pwd)"
# The player reads the window's pictures with the tool built beside the
# window tool.
window_pixels="$(dirname "$3")/window_pixels"
source "$here/../support/game_session.sh"
begin_game_test
cd "$game_dir"
# The player's modules are read from the source tree: no caches there.
export PYTHONDONTWRITEBYTECODE=1

# A game's player has this long from the first frame to catch a chicken,
# and this long to bring her home; all games together, with their starts,
# keep within the total.
catch_seconds=75
home_seconds=110
total_seconds=420
# Below this a game is not worth starting.
least_seconds=30
test_start=$SECONDS

# The first frame is drawn once the minimap's marker shows.
marker_shown() {
  python3 -c "import sys; sys.path.insert(0, '$here/player'); import screen; \
sys.exit(screen.where(screen.Window('$window_pixels', '$window').take()) is None)"
}
shot() { import -window "$window" "$work/$1.png"; }
# The level runs: its water and smoke change the picture within half a second.
moving() { shot "$1-a"; sleep 0.5; shot "$1-b"; ! same_view_exactly "$1-a" "$1-b"; }
same_view_exactly() { [[ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" == 0 ]]; }

# The start card holds the level until a key (one that does nothing in the
# level); a window reported hidden pauses it until P. Returns once it runs.
start_playing() {
  local _
  for _ in 1 2 3; do
    xdotool key --window "$window" x 2>/dev/null || true
    poll_until 3 moving running && return 0
    xdotool key --window "$window" p 2>/dev/null || true
    poll_until 3 moving running && return 0
  done
  return 1
}

# As the help says to a newcomer: in the pause panel G changes the pace, and
# at the relaxed one the store lasts twice as long. The game writes the pace
# to its settings at once, and keeps it for the next game.
relaxed() { grep -q "^pace = relaxed$" "$XDG_CONFIG_HOME/glomper/settings" 2>/dev/null; }
choose_relaxed_pace() {
  relaxed && return 0
  xdotool key --window "$window" p g
  poll_until 5 relaxed || return 1
  xdotool key --window "$window" p
  poll_until 3 moving resumed
}

# play_game N: one game, its player's time cut to what is left of the total;
# true when it delivered.
play_game() {
  local shots="$work/game$1"
  mkdir -p "$shots"
  ./glomper >"$work/console$1.log" 2>&1 &
  game=$!
  window="$(wait_for_game_window)" || fail "no window"
  wait_for_level "$work/console$1.log" || fail "the level was not built"
  xdotool windowfocus --sync "$window"
  poll_until 30 marker_shown || fail "no frame drawn"
  start_playing || fail "the level does not run after a key"
  choose_relaxed_pace || fail "the relaxed pace was not taken"
  local left=$((total_seconds - (SECONDS - test_start))) status=0
  # The player keeps to its time; the bound only stops one stuck on a key.
  timeout $((left + 30)) python3 "$here/play_to_altar.py" "$window_pixels" "$window" "$work/console$1.log" "$shots" \
    data/terrain/heightmap.raw $((left < catch_seconds ? left : catch_seconds)) \
    $((left < home_seconds ? left : home_seconds)) >"$shots/play.txt" || status=$?
  kill "$game"
  wait "$game" 2>/dev/null || true
  game=""
  return "$status"
}

delivered=""
for attempt in 1 2 3 4 5; do
  ((total_seconds - (SECONDS - test_start) >= least_seconds)) || break
  if play_game "$attempt"; then
    delivered="$attempt"
    break
  fi
  echo "game $attempt: $(grep FAIL "$work/game$attempt/play.txt" || echo "the player gave up")"
  grep -v " hunt \| home \| stage \| chase " "$work/game$attempt/play.txt" || true
done
[[ -n "$delivered" ]] || fail "no delivery in $((SECONDS - test_start)) s"
console="$work/console$delivered.log"
grep -q "^Number of chicks is 1$" "$console" || fail "no catch line"
# The line comes with an empty line after it.
grep -A1 "^Number of chicks is 1$" "$console" | tail -n 1 | grep -q "^$" ||
  fail "no empty line after the catch line"
grep -v " hunt \| home " "$work/game$delivered/play.txt"
echo "PASS: caught a chicken and delivered it at the altar (game $delivered, $((SECONDS - test_start)) s)"
