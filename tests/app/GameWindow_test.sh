#!/usr/bin/env bash
# Starts the built game in a private X server, presses the toggle keys as a
# player would and checks the console lines, the window and that Escape does
# not end the game.
set -euo pipefail
game_dir="$1"
source "$(dirname "$0")/../support/xvfb.sh"
start_private_xvfb

out="$(mktemp)"
# F10 and F11 are kept as a setting: in a folder of this run's own.
export XDG_CONFIG_HOME="$out.config"
cd "$game_dir"
./glomper >"$out" 2>&1 &
game=$!
trap 'kill $game 2>/dev/null; kill $XVFB_PID 2>/dev/null; rm -rf "$out" "$out.config"' EXIT

fail() { echo "FAIL: $*"; echo "--- console:"; cat "$out"; exit 1; }

window="$(timeout 60 bash -c "source '$(dirname "$0")/../support/xvfb.sh'; wait_for_window 'The Glomper'")" ||
  fail "no window titled 'The Glomper'"
[[ -n "$window" ]] || fail "no window titled 'The Glomper'"
[[ "$(xdotool getwindowname "$window")" == "The Glomper" ]] || fail "window title"
geometry="$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')"
[[ "$geometry" == "800x600" ]] || fail "window size is $geometry, not 800x600"
wm_class="$(xprop -id "$window" WM_CLASS)"
[[ "$wm_class" == 'WM_CLASS(STRING) = "glomper", "glomper"' ]] || fail "window class: $wm_class"

xdotool windowfocus --sync "$window"
# The first frames draw the level: many colours, not a cleared window.
window_colours() {
  local shot colours
  shot="$(mktemp --suffix=.png)"
  import -window "$window" "$shot"
  colours="$(convert "$shot" -format %k info:)"
  rm -f "$shot"
  echo "$colours"
}
level_drawn() { (( $(window_colours) > 500 )); }
poll_until 30 level_drawn || fail "the window shows only $(window_colours) colours: the level is not drawn"

# Every toggle once; each key is taken when its own console line appears.
toggle_lines() { grep -cE '^(Display lists|Wireframe mode|Transparency|Show FPS|Light):' "$out"; }
lines_reach() { (( $(toggle_lines) >= $1 )); }
for pair in "F2:Show FPS" "F3:Wireframe mode" "F6:Light" "F7:Display lists" "F9:Transparency"; do
  key="${pair%%:*}"
  count="$(toggle_lines)"
  xdotool key --window "$window" "$key"
  poll_until 10 lines_reach $((count + 1)) || fail "$key: no console line"
  last="$(grep -E '^(Display lists|Wireframe mode|Transparency|Show FPS|Light):' "$out" | tail -n 1)"
  [[ "$last" == "${pair#*:}:"* ]] || fail "$key switched '$last', not ${pair#*:}"
done

# The window opens at its own place; F10 goes full screen, F11 back to the
# window at its place.
window_geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
geometry_is() { [[ "$(window_geometry)" == "$1" ]]; }
placed_at() { xwininfo -id "$window" | grep -qx " *Absolute upper-left X: *$1" &&
              xwininfo -id "$window" | grep -qx " *Absolute upper-left Y: *$2"; }
placed_at 100 270 || fail "the window opened at $(xwininfo -id "$window" | grep -o 'upper-left [XY]: *[0-9-]*' | tr '\n' ' ')"
# From a window the player has resized, F11 still gives 800 x 600, and
# every F10 fills the screen from its corner.
xdotool windowsize "$window" 600 700
poll_until 10 geometry_is 600x700 || fail "the window did not take the size 600x700"
for round in 1 2; do
  xdotool key --window "$window" F10
  poll_until 10 geometry_is 1280x1024 || fail "F10 ($round): window is $(window_geometry), not the screen"
  poll_until 10 placed_at 0 0 || fail "F10 ($round): the full screen does not start at (0, 0)"
  xdotool key --window "$window" F11
  poll_until 10 geometry_is 800x600 || fail "F11 ($round): window is $(window_geometry), not 800x600"
  poll_until 10 placed_at 100 270 || fail "F11 ($round): window not back at (100, 270)"
done

# F1 opens the help box; Return closes it and the game goes on.
xdotool key --window "$window" F1
help_box() { xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Das ist die Hilfe".*/\1/p' | head -n 1; }
box_shown() { [[ -n "$(help_box)" ]]; }
box_gone() { ! box_shown; }
poll_until 5 box_shown || fail "F1: no box captioned 'Das ist die Hilfe'"
box="$(help_box)"
xdotool windowfocus --sync "$box"
xdotool key --window "$box" Return
poll_until 5 box_gone || fail "F1: the box did not close"
xdotool windowfocus --sync "$window"

# Escape is no key of the game: F2 after it is still answered.
xdotool key --window "$window" Escape
count="$(toggle_lines)"
xdotool key --window "$window" F2
poll_until 10 lines_reach $((count + 1)) || fail "no answer to F2 after Escape"
kill -0 "$game" 2>/dev/null || fail "the game ended after Escape"

expected="Display lists:  1
Wireframe mode:  0
Transparency:  1
Show FPS:  0
Show FPS:  1
Wireframe mode:  1
Light:  1
Display lists:  0
Transparency:  0
Show FPS:  0"
# The shader set-up prints its line without a line break, so the first
# toggle line follows it on the same line.
grep -q 'CGfunktCGfunktCGfunkt' "$out" || fail "the three shader effects did not report their set-up"
actual="$(grep -oE '(Display lists|Wireframe mode|Transparency|Show FPS|Light): +[0-9]+' "$out")"
[[ "$actual" == "$expected" ]] || { echo "expected:"; echo "$expected"; echo "got:"; echo "$actual"; fail "toggle lines"; }

# On a 1024 x 768 screen the window at its own place would lose its bottom
# 102 rows: it opens centred on the screen instead.
kill "$game"
wait "$game" 2>/dev/null || true
kill "$XVFB_PID"
start_private_xvfb 1024x768
./glomper >"$out" 2>&1 &
game=$!
window="$(timeout 60 bash -c "source '$(dirname "$0")/../support/xvfb.sh'; wait_for_window 'The Glomper'")" ||
  fail "on a small screen: no window"
placed_at 112 84 || fail "on a small screen the window opened at $(xwininfo -id "$window" | grep -o 'upper-left [XY]: *[0-9]*' | tr '\n' ' ')"
echo "PASS: window, toggles and Escape"
