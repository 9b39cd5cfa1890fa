#!/usr/bin/env bash
# The settings last between runs of the built game: full screen, the pace and
# the volumes chosen with keys are written to $XDG_CONFIG_HOME/glomper/settings
# and are there at the next start; a missing file gives the defaults with
# one line on stderr, a broken line is named and kept while the others
# count, and the game plays. A resized window
# keeps the view's proportions.
set -euo pipefail
game_dir="$1"
source "$(dirname "$0")/../support/game_session.sh"
begin_game_test
settings="$XDG_CONFIG_HOME/glomper/settings"

cd "$game_dir"
# The game takes the keys in its next frames, later on a busy machine, so
# what they write is polled for.
keys() {
  local key
  for key in "$@"; do
    xdotool key --window "$window" "$key"
    sleep 0.2
  done
}
geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
geometry_is() { [[ "$(geometry)" == "$1" ]]; }
setting_is() { grep -qx "$1 = $2" "$settings" 2>/dev/null; }
# complaints NAME: the lines about the settings on stderr.
complaints() { grep -c "$settings" "$work/$1.err" || true; }

# No file yet: the defaults, one line naming the file.
start_game first
[[ "$(complaints first)" == 1 ]] || fail "first start: $(complaints first) lines about the settings, not 1"
geometry_is 800x600 || fail "first start: window $(geometry)"
[[ ! -e "$settings" ]] || fail "a file was written before anything changed"
keys Left F10
poll_until 5 setting_is fullscreen 1 || fail "F10 was not kept"
keys p g s s m
poll_until 5 setting_is pace relaxed || fail "G was not kept: $(cat "$settings")"
poll_until 5 setting_is sound 50 || fail "S twice was not kept: $(cat "$settings")"
poll_until 5 setting_is music 75 || fail "M was not kept: $(cat "$settings")"
keys p
quit_from_panel

# The next start reads them: full screen from the first frame, no complaint.
start_game second
[[ "$(complaints second)" == 0 ]] || fail "second start: $(cat "$work/second.err")"
poll_until 10 geometry_is 1280x1024 || fail "second start: window $(geometry), not full screen"
# F11 changes the window behind the start card, which stays until a game key.
keys F11
poll_until 5 setting_is fullscreen 0 || fail "F11 was not kept"
poll_until 5 setting_is pace relaxed || fail "the pace was lost: $(cat "$settings")"
keys Left
quit_from_panel

# A file with a broken line: the other lines count, the broken one is named
# by its number, and it stays when the game writes the file again.
printf 'fullscreen = 1\npace = fast\nmusic = 0\n' >"$settings"
start_game broken
[[ "$(complaints broken)" == 1 ]] || fail "broken file: $(complaints broken) lines about the settings, not 1"
grep -q "line 2 " "$work/broken.err" || fail "broken file: the line does not name line 2: $(cat "$work/broken.err")"
poll_until 10 geometry_is 1280x1024 || fail "broken file: window $(geometry), the good line before it was lost"
keys Left p g p F11
poll_until 5 setting_is pace relaxed || fail "after a broken file: $(cat "$settings")"
poll_until 5 setting_is fullscreen 0 || fail "after a broken file F11 was not kept: $(cat "$settings")"
setting_is pace fast || fail "the broken line was not kept: $(cat "$settings")"
setting_is music 0 || fail "the good line after the broken one was lost: $(cat "$settings")"
poll_until 5 geometry_is 800x600 || fail "F11: window $(geometry)"
# A wider window keeps the view's proportions: black bars of 167 columns
# beside a 666 x 500 view.
# A slow game may still apply F11's size after the new one: the size is
# asked for until it holds and the picture shows it.
column_max() { convert "$work/wide.png" -crop "1x500+$1+0" +repage -format '%[fx:maxima]' info:; }
column_colours() { convert "$work/wide.png" -crop "1x500+$1+0" +repage -format %k info:; }
letterboxed() {
  geometry_is 1000x500 || xdotool windowsize --sync "$window" 1000 500
  import -window "$window" "$work/wide.png"
  local column
  for column in 0 166 833 999; do [[ "$(column_max "$column")" == 0 ]] || return 1; done
  for column in 167 500 832; do (( $(column_colours "$column") > 20 )) || return 1; done
}
poll_until 10 letterboxed || fail "a 1000 x 500 window: no black bars of 167 columns beside a 666 x 500 view"
quit_from_panel
echo "PASS: full screen, pace and volumes kept between runs; a missing file gives the defaults, a broken line is named and kept"
