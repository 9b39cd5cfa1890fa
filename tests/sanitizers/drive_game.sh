#!/usr/bin/env bash
# drive_game.sh GAME_DIR BUILD_DIR WINDOW_TOOL [SECONDS]: plays the game for
# SECONDS (default 30) as a player would, with the sound device open (SDL's
# disk driver): arrow keys held and released, jumps, every toggle, the help
# box opened and closed, full screen and back, a resize and mouse drags; then
# closes the window. The game must still run at the end and exit with status
# 0. Run in the sanitizer build, where any report ends the game.
set -euo pipefail
game_dir="$1"
window_request="$3"
seconds="${4:-30}"
source "$(dirname "$0")/../support/game_session.sh"
begin_game_test
running() { kill -0 "$game" 2>/dev/null; }

cd "$game_dir"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" ./glomper >"$work/game.log" 2>&1 &
game=$!
window="$(wait_for_game_window)" || fail "no window"
[[ -n "$window" ]] || fail "no window id"
wait_for_level "$work/game.log" || fail "no level"
running || fail "the game ended while building the level"
xdotool windowfocus --sync "$window"

hold() { xdotool keydown --window "$window" "$1"; sleep "$2"; xdotool keyup --window "$window" "$1"; }
drag() {
  xdotool mousemove --window "$window" "$1" 300 mousedown 1
  for x in $(seq "$1" "$2" "$3"); do xdotool mousemove --window "$window" "$x" 320; done
  xdotool mouseup 1
}
not_shown() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
help_box() {
  xdotool key --window "$window" F1
  local box
  box="$(wait_for_box "Das ist die Hilfe")"
  [[ -n "$box" ]] || fail "F1: no help box"
  xdotool windowfocus --sync "$box"
  xdotool key --window "$box" Return
  poll_until 10 not_shown "$box" || fail "Return did not close the help box"
  xdotool windowfocus --sync "$window"
}
geometry_is() { [[ "$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')" == "$1" ]]; }
resize_to() { xdotool windowsize "$window" "${1%x*}" "${1#*x}" && geometry_is "$1"; }

end=$((SECONDS + seconds))
round=0
while ((SECONDS < end)); do
  round=$((round + 1))
  hold Up 1.0
  hold Left 0.4
  xdotool keydown --window "$window" Up keydown --window "$window" Down
  sleep 0.5
  xdotool keyup --window "$window" Down keyup --window "$window" Up
  hold Right 0.4
  xdotool key --window "$window" space
  for key in F2 F3 F6 F7 F9 F4 F5 F8 F12 Escape a; do
    xdotool key --window "$window" "$key"
    sleep 0.1
  done
  drag 200 40 600
  drag 700 -60 100
  help_box
  xdotool key --window "$window" F10
  poll_until 10 geometry_is 1280x1024 || fail "F10 did not go full screen in round $round"
  xdotool key --window "$window" F11
  poll_until 10 geometry_is 800x600 || fail "F11 did not go back to the window in round $round"
  # Leaving full screen can set the window's size once more after it shows
  # 800 x 600 already: the resize is sent again until it holds.
  size="$((500 + 40 * (round % 5)))x$((400 + 30 * (round % 3)))"
  poll_until 10 resize_to "$size" || fail "the window did not take the size $size in round $round"
  xdotool key --window "$window" F11
  running || fail "the game ended during round $round"
done
[[ -s "$work/sound.raw" ]] || fail "the sound device never played"

"$window_request" close "$window"
timeout 60 tail --pid="$game" -f /dev/null || fail "the game did not end after the close request"
status=0
wait "$game" || status=$?
game=""
[[ "$status" == 0 ]] || fail "the game ended with status $status"
echo "PASS: $round rounds of play in ${seconds} s, closed with status 0"
