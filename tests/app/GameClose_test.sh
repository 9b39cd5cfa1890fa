#!/usr/bin/env bash
# The window manager's close request ends the game with status 0 after its
# teardown; a window destroyed by another program ends it too, with one line
# on stderr instead of a stream of X errors. The sound device is open (SDL's
# disk driver), so the teardown has it to close.
set -euo pipefail
game_dir="$1"
window_request="$3"
source "$(dirname "$0")/../support/game_session.sh"
begin_game_test

cd "$game_dir"
game_ended() { ! kill -0 "$game" 2>/dev/null; }
#   request  lines "The window is gone" expected on the console
cases="close 0
destroy 1"
while read -r request gone_lines; do
  rm -f "$work/sound.raw"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" ./glomper >"$work/game.log" 2>&1 &
  game=$!
  window="$(wait_for_game_window)" || fail "$request: no window"
  [[ -n "$window" ]] || fail "$request: no window id"
  wait_for_level "$work/game.log" || fail "$request: no level"
  # The teardown has a device to close once the mixer writes to its file.
  poll_until 30 test -s "$work/sound.raw" || fail "$request: the sound device did not open"
  "$window_request" "$request" "$window"
  # A sanitized game checks its heap for leaks on the way out, which on a busy
  # machine takes seconds; a game that hangs stays far beyond them.
  poll_until 30 game_ended || fail "$request: the game still runs 30 s after the window went"
  status=0
  wait "$game" || status=$?
  game=""
  [[ "$status" == 0 ]] || fail "$request: the game ended with status $status"
  ! grep -q "X Error" "$work/game.log" || fail "$request: X errors on the console"
  [[ "$(grep -c "The window is gone" "$work/game.log")" == "$gone_lines" ]] || fail "$request: loss lines"
done <<<"$cases"
echo "PASS: a close request and a destroyed window end the game with status 0"
