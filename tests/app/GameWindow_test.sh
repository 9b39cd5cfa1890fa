#!/usr/bin/env bash
# Starts the built game in a private X server, presses the toggle keys as a
# player would and checks the console lines, the window and that Escape does
# not end the game.
set -euo pipefail
game_dir="$1"
source "$(dirname "$0")/../support/xvfb.sh"
start_private_xvfb

out="$(mktemp)"
cd "$game_dir"
./glomper >"$out" 2>&1 &
game=$!
trap 'kill $game 2>/dev/null; kill $XVFB_PID 2>/dev/null; rm -f "$out"' EXIT

fail() { echo "FAIL: $*"; echo "--- console:"; cat "$out"; exit 1; }

window="$(timeout 60 bash -c "source '$(dirname "$0")/../support/xvfb.sh'; wait_for_window 'The Glomper'")" ||
  fail "no window titled 'The Glomper'"
[[ -n "$window" ]] || fail "no window titled 'The Glomper'"
[[ "$(xdotool getwindowname "$window")" == "The Glomper" ]] || fail "window title"
geometry="$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')"
[[ "$geometry" == "800x600" ]] || fail "window size is $geometry, not 800x600"

xdotool windowfocus --sync "$window"
# Let the first frames run: the level is drawn (many colours, not a cleared
# window), then switch every toggle once.
sleep 2
shot="$(mktemp --suffix=.png)"
import -window "$window" "$shot"
colours="$(convert "$shot" -format %k info:)"
rm -f "$shot"
(( colours > 500 )) || fail "the window shows only $colours colours: the level is not drawn"
for key in F2 F3 F6 F7 F9; do
  xdotool key --window "$window" "$key"
  sleep 0.3
done
# F10 goes full screen, F11 back to the window at its place.
xdotool key --window "$window" F10
sleep 0.5
geometry="$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')"
[[ "$geometry" == "1280x1024" ]] || fail "F10: window is $geometry, not the screen"
xdotool key --window "$window" F11
sleep 0.5
xwininfo -id "$window" | grep -q 'Absolute upper-left X:  100' || fail "F11: window not back at x 100"
xwininfo -id "$window" | grep -q 'Absolute upper-left Y:  270' || fail "F11: window not back at y 270"
geometry="$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')"
[[ "$geometry" == "800x600" ]] || fail "F11: window is $geometry, not 800x600"

# F1 opens the help box; Return closes it and the game goes on.
xdotool key --window "$window" F1
box=""
for _ in $(seq 50); do
  box="$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Das ist die Hilfe".*/\1/p' | head -n 1)"
  [[ -n "$box" ]] && break
  sleep 0.1
done
[[ -n "$box" ]] || fail "F1: no box captioned 'Das ist die Hilfe'"
xdotool windowfocus --sync "$box"
xdotool key --window "$box" Return
sleep 0.5
! xwininfo -root -tree | grep -q '"Das ist die Hilfe"' || fail "F1: the box did not close"
xdotool windowfocus --sync "$window"

xdotool key --window "$window" Escape
sleep 1
kill -0 "$game" 2>/dev/null || fail "the game ended after Escape"

expected="Display lists:  1
Wireframe mode:  0
Transparency:  1
Show FPS:  0
Show FPS:  1
Wireframe mode:  1
Light:  1
Display lists:  0
Transparency:  0"
# The shader set-up prints its line without a line break, so the first
# toggle line follows it on the same line.
grep -q 'CGfunktCGfunktCGfunkt' "$out" || fail "the three shader effects did not report their set-up"
actual="$(grep -oE '(Display lists|Wireframe mode|Transparency|Show FPS|Light): +[0-9]+' "$out")"
[[ "$actual" == "$expected" ]] || { echo "expected:"; echo "$expected"; echo "got:"; echo "$actual"; fail "toggle lines"; }
echo "PASS: window, toggles and Escape"
