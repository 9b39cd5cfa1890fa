#!/usr/bin/env bash
# Plays the built game with key presses: the start card holds the level until
# the first key; P and Escape pause and resume, and while paused the picture
# stands still and the sound output is silent, also over new window sizes,
# F10 and F11; a hidden window pauses too;
# Enter in the pause panel builds a new level that runs; Q quits with status 0.
set -euo pipefail
game_dir="$1"
source "$(dirname "$0")/../support/game_session.sh"
begin_game_test

cd "$game_dir"
start_game game

# shot NAME: the window's picture now.
shot() { import -window "$window" "$work/$1.png"; }
# identical A B: not one pixel differs.
identical() { [[ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" == 0 ]]; }
# still_for SECONDS NAME: two pictures that far apart are the same.
still() { shot "$2-a"; sleep "$1"; shot "$2-b"; identical "$2-a" "$2-b"; }
# The pool's water waves and the fountain of smoke rises: a running level
# changes its picture within half a second.
moving() { shot "$1-a"; sleep 0.5; shot "$1-b"; ! identical "$1-a" "$1-b"; }
sound_bytes() { stat -c %s "$work/game.raw"; }
# silent_from OFFSET: every byte the mixer wrote after OFFSET is 0.
silent_from() {
  python3 -c 'import sys; d = open(sys.argv[1], "rb").read()[int(sys.argv[2]):]; sys.exit(not d or any(d))' \
    "$work/game.raw" "$1"
}

# The card holds the level until the first key, which then acts.
level_drawn() { shot first; (( $(convert "$work/first.png" -format %k info:) > 500 )); }
poll_until 30 level_drawn || fail "the level is not drawn"
sleep 1
still 1 card || fail "the level moves behind the start card"
xdotool key --window "$window" Left
poll_until 5 moving running || fail "the level does not run after the first key"

# sounding_from OFFSET: the mixer wrote sound, not only silence, after OFFSET.
sounding_from() {
  python3 -c 'import sys; d = open(sys.argv[1], "rb").read()[int(sys.argv[2]):]; sys.exit(not any(d))' \
    "$work/game.raw" "$1"
}

for key in p Escape; do
  # Just after a resume the output can still be the pause's silence: the
  # pause is tried once the game is heard again.
  from="$(sound_bytes)"
  poll_until 10 sounding_from "$from" || fail "$key: no sound before the pause, so its silence says nothing"
  xdotool key --window "$window" "$key"
  # A busy machine takes the key some frames later: the pause holds from the
  # first still picture, and the mixer's last buffer goes out within 0.5 s.
  poll_until 10 still 0.3 "pausing-$key" || fail "$key: the picture moves while paused"
  sleep 0.5
  paused_at="$(sound_bytes)"
  still 1.5 "paused-$key" || fail "$key: the picture moves while paused"
  (( $(sound_bytes) > paused_at )) || fail "$key: the sound output stopped instead of going on silent"
  silent_from "$paused_at" || fail "$key: sound while paused"
  ! silent_from "$from" || fail "$key: no sound before the pause, so its silence says nothing"
  xdotool key --window "$window" "$key"
  poll_until 5 moving "resumed-$key" || fail "$key: the level does not run again"
done

# Paused, the window's new sizes, F10 and F11 show the same picture at each
# size and move nothing of the level: back at 800 x 600 it is the picture of
# before, pixel for pixel, and under full screen it is the level's picture.
geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
geometry_is() { [[ "$(geometry)" == "$1" ]]; }
xdotool key --window "$window" p
poll_until 10 still 0.3 sizes || fail "P: the picture moves while paused"
shot sizes-before
xdotool windowsize --sync "$window" 1000 500
sleep 0.5
xdotool windowsize --sync "$window" 800 600
sleep 0.5
xdotool key --window "$window" F10
poll_until 10 geometry_is 1280x1024 || fail "F10 while paused: window $(geometry)"
sleep 0.5
shot sizes-full
(( $(convert "$work/sizes-full.png" -format %k info:) > 500 )) ||
  fail "F10 while paused: the level's picture does not show at the new size"
xdotool key --window "$window" F11
poll_until 10 geometry_is 800x600 || fail "F11 while paused: window $(geometry)"
sleep 0.5
shot sizes-after
identical sizes-before sizes-after || fail "the paused picture changed over new window sizes, F10 and F11"
xdotool key --window "$window" p
poll_until 5 moving sizes-resumed || fail "the level does not run again after the new sizes"

# Hidden (as a minimised window is), the game pauses; shown again it stays
# paused until the player resumes.
xdotool windowunmap --sync "$window"
sleep 1
xdotool windowmap --sync "$window"
xdotool windowfocus --sync "$window"
sleep 0.5
still 1 hidden || fail "the game did not pause while its window was hidden"
xdotool key --window "$window" p
poll_until 5 moving unhidden || fail "P did not resume after the hidden window"

# Enter in the panel builds a new level (the shader set-up reports again) that runs.
xdotool key --window "$window" p
sleep 0.3
xdotool key --window "$window" Return
builds() { grep -o CGfunktCGfunktCGfunkt "$work/game.log" | wc -l; }
built_twice() { (( $(builds) == 2 )); }
poll_until 60 built_twice || fail "Enter in the panel built no new level ($(builds) builds)"
poll_until 10 moving restarted || fail "the new level does not run"

# Q quits from the panel, with the teardown's status 0; Q while playing does not.
xdotool key --window "$window" q
sleep 1
kill -0 "$game" 2>/dev/null || fail "Q while playing ended the game"
quit_from_panel
echo "PASS: start card, pause and resume by P, Escape and a hidden window, a new game, Q"
