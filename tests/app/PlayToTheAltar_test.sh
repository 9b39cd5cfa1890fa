#!/usr/bin/env bash
# Plays the built game as a player would, with key presses only: from the
# start it hunts the nearest chicken in view, catches it and brings it back
# to the altar. The console must show the catch, a screenshot the chicken in
# the store. The level is alive (the Glomper eats, chickens flee, the
# reseeding follows the clock), so a game that goes wrong for the player is
# played again, six games at most, each bounded so that the six fit the
# test's 25 minutes.
set -euo pipefail
game_dir="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/game_session.sh"
start_private_xvfb

work="$(mktemp -d)"
game=""
trap '[[ -n "$game" ]] && kill "$game" 2>/dev/null; kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
cd "$game_dir"

# The first frame shows more than the cleared window's few colours.
frame_drawn() {
  import -window "$1" "$2" && (($(convert "$2" -format %k info:) > 500))
}

for attempt in 1 2 3 4 5 6; do
  shots="$work/game$attempt"
  mkdir -p "$shots"
  ./glomper >"$shots/console.txt" 2>&1 &
  game=$!
  window="$(timeout 60 bash -c "source '$here/../support/xvfb.sh'; wait_for_window 'The Glomper'")" || {
    echo "FAIL: no window"; exit 1; }
  # The player starts once the level is built and its first frame drawn.
  wait_for_level "$shots/console.txt" || { echo "FAIL: the level was not built"; exit 1; }
  poll_until 30 frame_drawn "$window" "$shots/first.png" || { echo "FAIL: no frame drawn"; exit 1; }
  xdotool windowfocus --sync "$window"
  if timeout 175 python3 "$here/play_to_altar.py" "$window" "$shots/console.txt" "$shots" >"$shots/play.txt"; then
    kill "$game"; wait "$game" 2>/dev/null || true; game=""
    grep -q "^Number of chicks is 1$" "$shots/console.txt" || { echo "FAIL: no catch line"; exit 1; }
    # The line comes with an empty line after it.
    grep -A1 "^Number of chicks is 1$" "$shots/console.txt" | tail -n 1 | grep -q "^$" ||
      { echo "FAIL: no empty line after the catch line"; exit 1; }
    grep -v "^hunt\|^walk" "$shots/play.txt"
    echo "PASS: caught a chicken and delivered it at the altar (game $attempt)"
    exit 0
  fi
  kill "$game"; wait "$game" 2>/dev/null || true; game=""
  echo "game $attempt: $(grep FAIL "$shots/play.txt" || echo "the player gave up")"
done
echo "FAIL: six games without a delivery"
exit 1
