#!/usr/bin/env bash
# Plays the built game with key presses: the start card holds the level until
# the first key; P and Escape pause and resume, and while paused the picture
# stands still and the sound output is silent; a hidden window pauses too;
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

for key in p Escape; do
  from="$(sound_bytes)"
  xdotool key --window "$window" "$key"
  sleep 0.5
  paused_at="$(sound_bytes)"
  still 1.5 "paused-$key" || fail "$key: the picture moves while paused"
  (( $(sound_bytes) > paused_at )) || fail "$key: the sound output stopped instead of going on silent"
  silent_from "$paused_at" || fail "$key: sound while paused"
  ! silent_from "$from" || fail "$key: no sound before the pause, so its silence says nothing"
  xdotool key --window "$window" "$key"
  poll_until 5 moving "resumed-$key" || fail "$key: the level does not run again"
done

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
