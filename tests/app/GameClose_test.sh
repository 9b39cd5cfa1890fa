#!/usr/bin/env bash
# The window manager's close request ends the game with status 0 after its
# teardown; a window destroyed by another program ends it too, with one line
# on stderr instead of a stream of X errors. The sound device is open (SDL's
# disk driver), so the teardown has it to close.
set -euo pipefail
game_dir="$1"
window_request="$3"
source "$(dirname "$0")/../support/xvfb.sh"
start_private_xvfb

work="$(mktemp -d)"
game=""
trap '[[ -n "$game" ]] && kill -KILL $game 2>/dev/null; kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; echo "--- console:"; cat "$work/out"; exit 1; }

cd "$game_dir"
#   request  lines "The window is gone" expected on the console
cases="close 0
destroy 1"
while read -r request gone_lines; do
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" ./glomper >"$work/out" 2>&1 &
  game=$!
  window="$(timeout 60 bash -c "source '$(dirname "$0")/../support/xvfb.sh'; wait_for_window 'The Glomper'")" ||
    fail "$request: no window"
  [[ -n "$window" ]] || fail "$request: no window id"
  sleep 1
  "$window_request" "$request" "$window"
  for _ in $(seq 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$game" 2>/dev/null && fail "$request: the game still runs 5 s after the window went"
  status=0
  wait "$game" || status=$?
  game=""
  [[ "$status" == 0 ]] || fail "$request: the game ended with status $status"
  ! grep -q "X Error" "$work/out" || fail "$request: X errors on the console"
  [[ "$(grep -c "The window is gone" "$work/out")" == "$gone_lines" ]] || fail "$request: loss lines"
done <<<"$cases"
echo "PASS: a close request and a destroyed window end the game with status 0"
