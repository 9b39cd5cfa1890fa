#!/usr/bin/env bash
# A whole game played back from its recording with --timedemo, as fast as
# the machine draws: it must play to its end with status 0, print its end
# line (the won or the lost line), and end in the state and after the frames
# its recording ended with (the demo's own end line).
#
#   replay_game.sh GAME_DIR DEMO END_LINE
set -euo pipefail
game_dir="$1"
demo="$2"
end_line="$3"
source "$(dirname "$0")/../support/game_session.sh"
begin_game_test
cd "$game_dir"
recorded="$(sed -n 's/^end \([0-9]*\) \([0-9a-f]*\)$/demo: \1 frames, state \2/p' "$demo")"
[[ -n "$recorded" ]] || fail "$demo has no end line"
start=$SECONDS
status=0
./glomper --timedemo "$demo" >"$work/replay.log" 2>"$work/replay.err" || status=$?
[[ "$status" == 0 ]] || fail "--timedemo $demo ended with status $status: $(grep '^glomper: ' "$work/replay.err")"
grep -aqF -- "$end_line" "$work/replay.log" || fail "no line '$end_line'"
played="$(grep -ao 'demo: [0-9]* frames, state [0-9a-f]*' "$work/replay.log")"
[[ "$played" == "$recorded" ]] || fail "the replay: '$played', its recording: '$recorded'"
echo "PASS: $(basename "$demo"): $played, in $((SECONDS - start)) s; $(grep -a '^timedemo: ' "$work/replay.log")"
