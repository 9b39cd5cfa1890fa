#!/usr/bin/env bash
# Demos of the running game: a game recorded with every kind of input (held
# arrows, a jump, a mouse drag, a pace change, a restart, pauses) plays back
# to the same state line, with --timedemo and with --play while live keys
# are pressed at it; a recording killed in the middle plays up to where it
# stopped and says it was cut short; a file cut within a line, a file that is
# no demo, one of another format version and a missing one each get one line
# on stderr naming the file, and status 1.
set -euo pipefail
game_dir="$1"
source "$(dirname "$0")/../support/game_session.sh"
begin_game_test
cd "$game_dir"
demo="$work/game.dem"

# record NAME: the game recording into $work/NAME.dem, its window focused
# and the start card taken away.
record() {
  ./glomper --record "$work/$1.dem" >"$work/$1.log" 2>"$work/$1.err" &
  game=$!
  window="$(wait_for_game_window)" || fail "$1: no window"
  wait_for_level "$work/$1.log" || fail "$1: no level"
  xdotool windowfocus --sync "$window"
  xdotool key --window "$window" x
  sleep 0.5
}
hold() { xdotool keydown --window "$window" "$1"; sleep "$2"; xdotool keyup --window "$window" "$1"; }
# The game's own lines on stderr (the sound library adds its own).
game_errors() { grep '^glomper: ' "$1" || true; }
state_line() { grep -o 'demo: [0-9]* frames, state [0-9a-f]*' "$1"; }

# play MODE NAME FILE: plays FILE back, its stdout in $work/NAME.log and its
# stderr in $work/NAME.err; $status is its exit status.
play() {
  status=0
  timeout 120 ./glomper "$1" "$3" >"$work/$2.log" 2>"$work/$2.err" || status=$?
}

record game
hold Up 1.5
xdotool key --window "$window" Left space
xdotool mousemove --window "$window" 300 300 mousedown 1
for x in 320 340 360 340; do xdotool mousemove --window "$window" "$x" 310; sleep 0.05; done
xdotool mouseup 1
hold Down 0.5
xdotool key --window "$window" p
sleep 0.3
xdotool key --window "$window" g
sleep 0.3
xdotool key --window "$window" p
hold Right 0.5
xdotool key --window "$window" p
sleep 0.3
xdotool key --window "$window" Return
hold Up 0.7
quit_from_panel
recorded="$(state_line "$work/game.log")" || fail "the recording printed no state line"
for line in '^jump$' '^mouse [0-9]* [0-9]*$' '^pace relaxed$' '^restart$' '^f [0-9.e-]* U---$' \
  '^f [0-9.e-]* -D--$' '^f [0-9.e-]* ---R$'; do
  grep -Eq -- "$line" "$demo" || fail "the recording lacks a line like /$line/"
done
grep -q "^end $(sed 's/demo: \([0-9]*\) frames, state \([0-9a-f]*\)/\1 \2/' <<<"$recorded")$" "$demo" ||
  fail "the end line differs from '$recorded'"

play --timedemo timed "$demo"
[[ "$status" == 0 ]] || fail "--timedemo ended with status $status: $(cat "$work/timed.err")"
[[ "$(state_line "$work/timed.log")" == "$recorded" ]] ||
  fail "--timedemo: '$(state_line "$work/timed.log")', the recording '$recorded'"
frames="$(sed 's/demo: \([0-9]*\) .*/\1/' <<<"$recorded")"
grep -Eq "^timedemo: $frames frames, [0-9.]+ s, [0-9.]+ fps, median [0-9.]+ ms, p95 [0-9.]+ ms$" "$work/timed.log" ||
  fail "no timedemo line: $(cat "$work/timed.log")"

# At the recorded pace, with live arrows, space and a drag at it: only the
# pause reaches a demo played back, and it holds the playback still.
./glomper --play "$demo" >"$work/played.log" 2>"$work/played.err" &
game=$!
window="$(wait_for_game_window)" || fail "--play: no window"
wait_for_level "$work/played.log" || fail "--play: no level"
xdotool windowfocus --sync "$window"
sleep 0.3
hold Up 0.4
xdotool key --window "$window" space Left
xdotool mousemove --window "$window" 300 300 mousedown 1 mousemove --window "$window" 400 320 mouseup 1
xdotool key --window "$window" p
sleep 1
xdotool key --window "$window" Return g
xdotool key --window "$window" p
timeout 60 tail --pid="$game" -f /dev/null || fail "--play did not end"
status=0
wait "$game" || status=$?
game=""
[[ "$status" == 0 ]] || fail "--play ended with status $status: $(cat "$work/played.err")"
[[ "$(state_line "$work/played.log")" == "$recorded" ]] ||
  fail "--play: '$(state_line "$work/played.log")', the recording '$recorded'"

# Q in the pause panel ends a playback before its end, with status 0.
./glomper --play "$demo" >"$work/quit.log" 2>"$work/quit.err" &
game=$!
window="$(wait_for_game_window)" || fail "--play: no window"
wait_for_level "$work/quit.log" || fail "--play: no level"
xdotool windowfocus --sync "$window"
sleep 0.5
quit_from_panel
quit_frames="$(state_line "$work/quit.log" | sed 's/demo: \([0-9]*\) .*/\1/')"
((quit_frames < $(sed 's/demo: \([0-9]*\) .*/\1/' <<<"$recorded"))) ||
  fail "Q in the panel: the playback went on to its end ($(state_line "$work/quit.log"))"

# Killed while it records: what was written plays, then the cut is named.
record killed
hold Up 1
kill -KILL "$game"
wait "$game" 2>/dev/null || true
game=""
written="$(grep -c '^f ' "$work/killed.dem")"
((written > 0)) || fail "the killed recording holds no frame"
play --timedemo cut "$work/killed.dem"
[[ "$status" == 1 ]] || fail "a killed recording played with status $status"
[[ "$(game_errors "$work/cut.err")" == "glomper: $work/killed.dem: cut short after $written frames" ]] ||
  fail "a killed recording: $(game_errors "$work/cut.err")"
grep -q "^demo: $written frames, " "$work/cut.log" || fail "the killed recording did not play its $written frames"

# Cut within a line: the frames before it play. The cut takes the held
# arrows of the last frame line and leaves the rest of it, however short
# (a frame handed no time, as the first one after a new game is, reads
# "f 0 ----"); what came after that frame (a new game that a slow machine
# had no frame after before the pause) goes with it.
last_frame="$(grep -n '^f ' "$demo" | tail -n 1 | cut -d: -f1)"
head -n "$last_frame" "$demo" | head -c -5 >"$work/half.dem"
[[ -n "$(tail -c 1 "$work/half.dem")" ]] || fail "the cut file ends with a whole line"
half="$(grep -c '^f ' "$work/half.dem")"
play --timedemo half "$work/half.dem"
[[ "$status" == 1 ]] || fail "a cut file played with status $status"
[[ "$(game_errors "$work/half.err")" == "glomper: $work/half.dem: cut short after $((half - 1)) frames" ]] ||
  fail "a cut file: $(game_errors "$work/half.err")"

# Refused before any window opens.
printf 'glomper-demo 2\ngame 9.9.9\npace own\n' >"$work/future.dem"
for case in "data/terrain/heightmap.raw@not a demo of The Glomper" \
  "$work/future.dem@demo format version 2, this game plays version 1" \
  "$work/none.dem@No such file or directory"; do
  file="${case%%@*}"
  for mode in --play --timedemo; do
    status=0
    env -u DISPLAY timeout 20 ./glomper "$mode" "$file" >"$work/refused.log" 2>"$work/refused.err" || status=$?
    [[ "$status" == 1 ]] || fail "$mode $file: status $status"
    [[ "$(cat "$work/refused.err")" == "glomper: $file: ${case#*@}" ]] || fail "$mode $file: $(cat "$work/refused.err")"
  done
done
status=0
env -u DISPLAY timeout 20 ./glomper --record "$work/no/such/game.dem" >"$work/refused.log" 2>"$work/refused.err" ||
  status=$?
[[ "$status" == 1 ]] || fail "--record into a missing folder: status $status"
[[ "$(cat "$work/refused.err")" == "glomper: $work/no/such/game.dem: cannot be written: No such file or directory" ]] ||
  fail "--record into a missing folder: $(cat "$work/refused.err")"
echo "PASS: $recorded recorded and played back; cut, foreign and missing files refused"
