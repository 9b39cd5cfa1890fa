#!/usr/bin/env bash
# A game tree with a cut chicken model and an empty ambience: every load of
# either file names it on stderr with what went wrong, the level is built
# without them and the game runs on until its window is closed.
set -euo pipefail
game_dir="$1"
window_request="$3"
source "$(dirname "$0")/../support/game_session.sh"
begin_game_test

cp -r "$game_dir/." "$work/game"
chicken="models/schicken/chicken.md2"
head -c 100 "$game_dir/$chicken" >"$work/game/$chicken"
: >"$work/game/media/summer.wav"

cd "$work/game"
SDL_AUDIODRIVER=dummy ./glomper >"$work/game.log" 2>"$work/errors.log" &
game=$!
window="$(wait_for_game_window)" || fail "no window"
[[ -n "$window" ]] || fail "no window id"
wait_for_level "$work/game.log" || fail "no level"

lines="$(grep '^Failed to load' "$work/errors.log" | sort | uniq -c | sed 's/^ *//')"
chickens="$(grep -c "^Failed to load \"$chicken\"" "$work/errors.log" || true)"
expected="1 Failed to load \"media/summer.wav\": truncated (empty)
$chickens Failed to load \"$chicken\": truncated"
((chickens > 0)) || fail "the cut chicken model is not named"
[[ "$lines" == "$expected" ]] || fail "failure lines:
$lines"

kill -0 "$game" 2>/dev/null || fail "the game ended after the failed loads"
"$window_request" close "$window"
game_ended() { ! kill -0 "$game" 2>/dev/null; }
poll_until 20 game_ended || fail "the game did not end after the close request"
status=0
wait "$game" || status=$?
game=""
[[ "$status" == 0 ]] || fail "the game ended with status $status"
echo "PASS: a cut model ($chickens loads) and an empty sound named on stderr; the game ran on and closed with status 0"
