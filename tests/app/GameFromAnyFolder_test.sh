#!/usr/bin/env bash
# The game started from another folder finds the tree beside its executable
# and draws the same level, with no message box, even where that folder holds
# a tree of its own: the working folder is looked in last. With no tree
# anywhere it names the folders it tried, in that order, and ends with a
# failure status.
set -euo pipefail
game_dir="$1"
export WINDOW_REQUEST="$3"
here="$(dirname "$0")"
source "$here/../support/game_session.sh"
begin_game_test

mkdir "$work/elsewhere"
# A tree that is not the game's: flat ground and a terrain program that does
# not compile.
mkdir -p "$work/decoy/data/terrain" "$work/decoy/CG"
head -c $((1024 * 1024)) /dev/zero >"$work/decoy/data/terrain/heightmap.raw"
for program in "$game_dir"/CG/*; do echo "not a program" >"$work/decoy/CG/${program##*/}"; done
view_of_game "$work/home.png" "$game_dir" ./glomper || fail "no window started from the game's folder"
view_of_game "$work/away.png" "$work/decoy" "$game_dir/glomper" || fail "no window started from elsewhere"
for shot in home away; do
  [[ ! -s "$work/$shot.png.boxes" ]] || fail "$shot: message boxes: $(cat "$work/$shot.png.boxes")"
  [[ "$(cat "$work/$shot.png.status")" == 0 ]] || fail "$shot: status $(cat "$work/$shot.png.status")"
done
same_view "$work/home.png" "$work/away.png" || fail "started from elsewhere the game shows another picture"

# The executable alone, started from an empty folder and without a display
# (so the message goes to stderr): the three folders are named, status 1.
mkdir "$work/lone"
cp "$game_dir/glomper" "$work/lone/"
status=0
(cd "$work/elsewhere" && env -u DISPLAY "$work/lone/glomper") >"$work/lone.log" 2>&1 || status=$?
[[ "$status" == 1 ]] || fail "without a tree: status $status, not 1"
named="$(sed -n 's/^  //p' "$work/lone.log")"
expected="$work/lone
$work/share/games/glomper
$work/elsewhere"
[[ "$named" == "$expected" ]] || fail "without a tree the folders named are, in order: $named"
[[ "$(grep -c 'are in none of these folders' "$work/lone.log")" == 1 ]] || fail "without a tree: not one message"

# With a display the message is a box, shown by a process of its own; killed
# while the box is up, the game takes that process with it.
(cd "$work/elsewhere" && exec "$work/lone/glomper") >"$work/box.log" 2>&1 &
game=$!
[[ -n "$(wait_for_box "The Glomper")" ]] || fail "without a tree: no message box"
box_process="$(pgrep -P "$game" | head -n 1)"
[[ -n "$box_process" ]] || fail "the message box has no process of its own"
kill -KILL "$game"
wait "$game" 2>/dev/null || true
game=""
for _ in $(seq 20); do
  state="$(ps -o stat= -p "$box_process" || true)"
  [[ -z "$state" || "$state" == Z* ]] && break
  sleep 0.05
done
[[ -z "$state" || "$state" == Z* ]] || fail "the message box's process outlives the killed game ($state)"
echo "PASS: the game finds its tree from any folder and says where it looked when it cannot"
