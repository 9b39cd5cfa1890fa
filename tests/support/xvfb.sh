# Sourced by scripted tests: starts a private X server of its own (so that no
# other test's window can take the keyboard focus) and exports its DISPLAY.
# The server ends with the test script. It does not reset when its last
# client disconnects: a client that connects during a reset fails with
# "failed to open display".
# start_private_xvfb [WIDTHxHEIGHT]: the screen is 1280x1024 unless given.
start_private_xvfb() {
  local fdfile
  fdfile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset 3>"$fdfile" 2>/dev/null &
  XVFB_PID=$!
  trap 'kill $XVFB_PID 2>/dev/null' EXIT
  for _ in $(seq 100); do
    [[ -s "$fdfile" ]] && break
    sleep 0.05
  done
  export DISPLAY=":$(tr -d '\n' <"$fdfile")"
  rm -f "$fdfile"
}

# Waits until the game's window is mapped and prints its id.
wait_for_window() {
  xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# Runs the command until it succeeds, every 0.1 s, for at most the given
# seconds; fails when it never does.
poll_until() {
  local seconds="$1"
  shift
  local tries=$((seconds * 10))
  for ((try = 0; try < tries; ++try)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
