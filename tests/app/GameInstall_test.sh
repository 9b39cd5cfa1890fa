#!/usr/bin/env bash
# Installs the build into a temporary prefix as a Debian game (executable in
# games/, asset tree in share/games/glomper, desktop entry, icons, manual
# page, AppStream metainfo, copyright and changelog) and
# starts the installed game from an unrelated folder as a user who is not
# root: it finds its data and draws the same level as the build does.
set -euo pipefail
game_dir="$1"
build_dir="$2"
export WINDOW_REQUEST="$3"
here="$(dirname "$0")"
source "$here/../support/game_session.sh"
begin_game_test

prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"
data="$prefix/share/games/glomper"
[[ -x "$prefix/games/glomper" ]] || fail "no executable in games/"
for folder in data models media shader; do
  [[ -d "$data/$folder" ]] || fail "no $folder/ in the installed data folder"
done
[[ -f "$data/data/terrain/heightmap.raw" ]] || fail "no heightmap in the installed data folder"
[[ ! -e "$data/glomper" && ! -e "$data/icon" ]] || fail "the data folder holds more than the asset tree"
desktop="$prefix/share/applications/glomper.desktop"
desktop-file-validate "$desktop" >"$work/validate.log" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate.log")"
grep -qx 'Icon=glomper' "$desktop" || fail "the desktop entry names another icon"
grep -qx 'StartupWMClass=glomper' "$desktop" || fail "the desktop entry names another window class"
# The prefix's games/ is on no one's PATH: the entry names the executable by its path.
grep -qxF "Exec=$prefix/games/glomper" "$desktop" || fail "the desktop entry's $(grep '^Exec' "$desktop")"
icons="$prefix/share/icons/hicolor"
for size in 16 32 48 64 128 256; do
  icon="$icons/${size}x${size}/apps/glomper.png"
  [[ "$(identify -format '%m %w %h %A' "$icon")" =~ ^PNG\ $size\ $size\ (True|Blend)$ ]] ||
    fail "icon: $(identify "$icon" 2>&1)"
done
# The scalable icon draws what the largest picture shows.
rsvg-convert -w 256 -h 256 "$icons/scalable/apps/glomper.svg" -o "$work/svg.png" || fail "the SVG icon does not render"
difference="$( (compare -metric RMSE "$icons/256x256/apps/glomper.png" "$work/svg.png" null: 2>&1 || true) | sed 's/.*(\(.*\))/\1/')"
awk -v d="$difference" 'BEGIN { exit !(d < 0.03) }' || fail "the SVG icon differs from the PNG one by $difference"
docs="$prefix/share/doc/glomper"
grep -q '^License: Expat' "$docs/copyright" || fail "the copyright file names no licence"
grep -qF "Permission is hereby granted" "$docs/copyright" || fail "the copyright file lacks the licence's text"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")"
zcat "$docs/changelog.gz" | head -n 1 | grep -q "^glomper ($version)" || fail "the changelog does not begin with $version"
manual="$prefix/share/man/man6/glomper.6.gz"
[[ -f "$manual" ]] || fail "no gzipped manual page in share/man/man6"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" >"$work/manual.txt" 2>"$work/man.log" ||
  fail "man cannot format the manual page"
[[ ! -s "$work/man.log" ]] || fail "the manual page has formatting faults"
grep -q "^GLOMPER(6)" "$work/manual.txt" || fail "the manual page is not of section 6"
grep -q -- "--version" "$work/manual.txt" || fail "the manual page does not describe --version"
grep -q "glomper $version" "$work/manual.txt" || fail "the manual page names another version than $version"
metainfo="$prefix/share/metainfo/io.github.glomper.glomper.metainfo.xml"
[[ -f "$metainfo" ]] || fail "no metainfo file in share/metainfo"
appstreamcli validate --no-net --strict "$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
grep -q "<launchable type=\"desktop-id\">glomper.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch the installed desktop entry"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "the metainfo names another licence"
released="$(sed -n 's/.*<release version="[^"]*" date="\([^"]*\)".*/\1/p' "$metainfo")"
grep -q "glomper $version *$released" "$work/manual.txt" || fail "the manual page is not dated $released"

# The player: not root (root is turned into "nobody"), in a folder of its own.
as_player=()
if [[ "$(id -u)" == 0 ]]; then
  chmod -R a+rX "$work"
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work/home")
fi
mkdir -p "$work/home" "$work/elsewhere"
chmod a+rwx "$work/home" "$work/elsewhere"

view_of_game "$work/built.png" "$game_dir" ./glomper || fail "the built game shows no window"
view_of_game "$work/installed.png" "$work/elsewhere" "${as_player[@]}" "$prefix/games/glomper" ||
  fail "the installed game shows no window"
[[ ! -s "$work/installed.png.boxes" ]] || fail "message boxes: $(cat "$work/installed.png.boxes")"
[[ "$(cat "$work/installed.png.status")" == 0 ]] || fail "the installed game ended with status $(cat "$work/installed.png.status")"
same_view "$work/built.png" "$work/installed.png" || fail "the installed game shows another picture than the build"
echo "PASS: installed as a Debian game, started by a player from elsewhere"
