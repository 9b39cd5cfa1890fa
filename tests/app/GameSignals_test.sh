#!/usr/bin/env bash
# Ctrl-C (SIGINT) and kill (SIGTERM) end the running game at once with the
# usual status, whether the sound device opened (SDL's disk driver, which
# writes the mixed sound to a file) or no sound device could be opened.
set -euo pipefail
game_dir="$1"
source "$(dirname "$0")/../support/game_session.sh"
begin_game_test

cd "$game_dir"
for driver in disk none; do
  for signal in INT TERM; do
    rm -f "$work/sound.raw"
    # A shell starts background commands with SIGINT ignored; a terminal's
    # Ctrl-C reaches a game that has it at its default.
    SDL_AUDIODRIVER="$driver" SDL_DISKAUDIOFILE="$work/sound.raw" env --default-signal=INT ./glomper \
      >"$work/game.log" 2>&1 &
    game=$!
    window="$(wait_for_game_window)" || fail "$driver: no window"
    [[ -n "$window" ]] || fail "$driver: no window id"
    if [[ "$driver" == disk ]]; then
      # The device is open once the mixer writes to its file.
      for _ in $(seq 100); do
        [[ -s "$work/sound.raw" ]] && break
        sleep 0.05
      done
      [[ -s "$work/sound.raw" ]] || fail "disk: the sound device did not open"
    else
      # The window can show before the level build has started the sound.
      for _ in $(seq 100); do
        grep -q "^No sound: the sound device cannot be opened" "$work/game.log" && break
        sleep 0.05
      done
      grep -q "^No sound: the sound device cannot be opened" "$work/game.log" || fail "none: a sound device opened"
    fi
    kill -"$signal" "$game"
    # It must be gone within seconds: at once, but a machine busy with a whole
    # suite in a fresh root (every game compiling its shaders anew) was seen
    # to take more than a second to tear down a game of many threads.
    for _ in $(seq 100); do
      kill -0 "$game" 2>/dev/null || break
      sleep 0.05
    done
    if kill -0 "$game" 2>/dev/null; then
      caught="$(grep -E '^(State|SigBlk|SigCgt)' "/proc/$game/status" | tr '\n\t' '  ' || true)"
      fail "$driver: SIG$signal did not end the game within five seconds ($caught)"
    fi
    status=0
    wait "$game" || status=$?
    game=""
    expected=$((128 + $(kill -l "$signal")))
    [[ "$status" == "$expected" ]] || fail "$driver: SIG$signal ended the game with status $status, not $expected"
  done
done
echo "PASS: SIGINT and SIGTERM end the game, with and without sound"
