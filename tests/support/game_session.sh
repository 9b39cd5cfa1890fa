# Sourced by scripted tests of the running game (sources xvfb.sh itself).
source "${BASH_SOURCE[0]%/*}/xvfb.sh"

# begin_game_test: a private X server, a scratch folder $work (which also
# keeps the game's settings) and a trap that ends the game ($game, when set),
# the server and the folder with the script.
begin_game_test() {
  start_private_xvfb
  work="$(mktemp -d)"
  export XDG_CONFIG_HOME="$work/config"
  game=""
  trap '[[ -n "$game" ]] && kill -KILL $game 2>/dev/null; kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
}

# fail MESSAGE: reports the failure with every console kept in $work/*.log.
fail() {
  echo "FAIL: $*"
  local log
  for log in "$work"/*.log "$work"/*.err; do
    [[ -f "$log" ]] && { echo "--- $log:"; cat "$log"; }
  done
  exit 1
}

# wait_for_game_window: the id of the game's window, once it is mapped.
wait_for_game_window() {
  timeout 120 bash -c "source '${BASH_SOURCE[0]%/*}/xvfb.sh'; wait_for_window 'The Glomper'"
}

# wait_for_level LOG: waits until the game logging to LOG has built its level
# (the last start-up line follows the build).
wait_for_level() {
  local _
  for _ in $(seq 1200); do
    grep -q '^Show FPS:' "$1" && return 0
    sleep 0.1
  done
  return 1
}

# start_game NAME: the game in the working folder, with its stdout in
# $work/NAME.log, its stderr in $work/NAME.err and its sound (SDL's disk
# driver) in $work/NAME.raw. Returns once the level is built, with $game and
# $window set and the window focused.
start_game() {
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$1.raw" ./glomper >"$work/$1.log" 2>"$work/$1.err" &
  game=$!
  window="$(wait_for_game_window)" || fail "$1: no window"
  [[ -n "$window" ]] || fail "$1: no window id"
  wait_for_level "$work/$1.log" || fail "$1: no level"
  xdotool windowfocus --sync "$window"
}

# quit_from_panel: P, then Q in the pause panel; the game must end with the
# teardown's status 0.
quit_from_panel() {
  xdotool key --window "$window" p
  sleep 0.3
  # Now and then xdotool fails to send a key right after the window changed
  # its size (it ends with status 1 and says nothing): Q is pressed again
  # until the game is gone, which a paused game answers the same way. The
  # window can also be gone before the key's release reaches it.
  local _
  for _ in $(seq 10); do
    xdotool key --window "$window" q 2>/dev/null || true
    timeout 2 tail --pid="$game" -f /dev/null && break
  done
  kill -0 "$game" 2>/dev/null && fail "Q in the panel did not end the game"
  local status=0
  wait "$game" || status=$?
  game=""
  [[ "$status" == 0 ]] || fail "Q ended the game with status $status"
}

# wait_for_box CAPTION: the id of the message box with that caption, once shown.
wait_for_box() {
  local box="" _
  for _ in $(seq 100); do
    box="$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) \"$1\".*/\1/p" | head -n 1)"
    [[ -n "$box" ]] && break
    sleep 0.1
  done
  echo "$box"
}

# view_of_game SHOT DIR COMMAND...: runs COMMAND in DIR with the console in
# SHOT.log, waits for its window, the end of the level build and the first
# drawn frames, waits until the view holds still, saves the window as SHOT
# and the names of all other top-level windows (message boxes) in
# SHOT.boxes, then asks the window to close and waits for the game to end;
# its status goes to SHOT.status.
view_of_game() {
  local shot="$1" dir="$2"
  shift 2
  (cd "$dir" && exec "$@") >"$shot.log" 2>&1 &
  game=$!
  local window
  window="$(wait_for_game_window)" || true
  if [[ -z "$window" ]]; then
    kill -KILL "$game" 2>/dev/null
    wait "$game" 2>/dev/null || true
    game=""
    return 1
  fi
  wait_for_level "$shot.log" || true
  # The first frames can take long (a driver compiling its shaders afresh for
  # a new user): the picture counts once it shows more than a cleared window
  # and the one before it, half a second earlier, showed the same view.
  local drawn=""
  for _ in $(seq 60); do
    sleep 0.5
    import -window "$window" "$shot"
    if (($(convert "$shot" -format %k info:) > 500)); then
      [[ -n "$drawn" ]] && same_view "$drawn" "$shot" && break
      drawn="$shot.before.png"
      cp "$shot" "$drawn"
    fi
  done
  xwininfo -root -tree | sed -n 's/^ *0x[0-9a-f]* "\(.*\)": .*/\1/p' | grep -vx 'The Glomper' >"$shot.boxes" || true
  "$WINDOW_REQUEST" close "$window"
  local status=0
  timeout 20 tail --pid="$game" -f /dev/null || kill -KILL "$game" 2>/dev/null
  wait "$game" || status=$?
  game=""
  echo "$status" >"$shot.status"
}

# same_view A B: true when two pictures differ by less than a tenth of the
# full range (root mean square over all pixels).
same_view() {
  local rmse
  rmse="$(compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')"
  awk -v e="${rmse:-1}" 'BEGIN { exit !(e < 0.1) }'
}
