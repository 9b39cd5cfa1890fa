# Sourced by scripted tests (after xvfb.sh): starts a game and photographs
# what it shows.

# view_of_game SHOT DIR COMMAND...: runs COMMAND in DIR with the console in
# SHOT.log, waits for its window, the end of the level build and the first
# drawn frames, lets the level draw a second more, saves the window as SHOT
# and the names of all other top-level windows (message boxes) in
# SHOT.boxes, then asks the window to close and waits for the game to end;
# its status goes to SHOT.status.
view_of_game() {
  local shot="$1" dir="$2"
  shift 2
  (cd "$dir" && exec "$@") >"$shot.log" 2>&1 &
  local game=$! window
  window="$(timeout 60 bash -c "source '${BASH_SOURCE[0]%/*}/xvfb.sh'; wait_for_window 'The Glomper'")" || true
  if [[ -z "$window" ]]; then
    kill -KILL "$game" 2>/dev/null
    wait "$game" 2>/dev/null || true
    return 1
  fi
  # The window opens before the level is built; the last start-up line
  # follows the build.
  for _ in $(seq 600); do
    grep -q '^Show FPS:' "$shot.log" && break
    sleep 0.1
  done
  # The first frames can take long (a driver compiling its shaders afresh for
  # a new user): the picture counts once it shows more than a cleared window.
  for _ in $(seq 60); do
    sleep 0.5
    import -window "$window" "$shot"
    (($(convert "$shot" -format %k info:) > 500)) && break
  done
  sleep 1
  import -window "$window" "$shot"
  xwininfo -root -tree | sed -n 's/^ *0x[0-9a-f]* "\(.*\)": .*/\1/p' | grep -vx 'The Glomper' >"$shot.boxes" || true
  "$WINDOW_REQUEST" close "$window"
  local status=0
  timeout 20 tail --pid="$game" -f /dev/null || kill -KILL "$game" 2>/dev/null
  wait "$game" || status=$?
  echo "$status" >"$shot.status"
}

# same_view A B: true when two pictures differ by less than a tenth of the
# full range (root mean square over all pixels).
same_view() {
  local rmse
  rmse="$(compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')"
  awk -v e="${rmse:-1}" 'BEGIN { exit !(e < 0.1) }'
}
