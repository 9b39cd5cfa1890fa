# Sourced by the replays of the recorded games: plays a demo of a whole game
# with --timedemo, as fast as the machine draws, and checks how it ended.

# replay_game DEMO END_LINE: the game must play DEMO to its end with status 0,
# print END_LINE (the won or the lost line) and end in the state and after
# the frames its recording ended with (its end line).
replay_game() {
  local demo="$1" end_line="$2"
  local recorded
  recorded="$(sed -n 's/^end \([0-9]*\) \([0-9a-f]*\)$/demo: \1 frames, state \2/p' "$demo")"
  [[ -n "$recorded" ]] || fail "$demo has no end line"
  local start=$SECONDS status=0
  ./glomper --timedemo "$demo" >"$work/replay.log" 2>"$work/replay.err" || status=$?
  [[ "$status" == 0 ]] || fail "--timedemo $demo ended with status $status: $(grep '^glomper: ' "$work/replay.err")"
  grep -aq -- "$end_line" "$work/replay.log" || fail "no line '$end_line'"
  local played
  played="$(grep -ao 'demo: [0-9]* frames, state [0-9a-f]*' "$work/replay.log")"
  [[ "$played" == "$recorded" ]] || fail "the replay: '$played', its recording: '$recorded'"
  echo "PASS: $(basename "$demo"): $played, in $((SECONDS - start)) s; $(grep -a '^timedemo: ' "$work/replay.log")"
}
