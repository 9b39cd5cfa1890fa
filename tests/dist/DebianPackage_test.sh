#!/usr/bin/env bash
# Makes the packages from the build in a scratch folder, as a packager would:
# the Debian package, named as Debian names it, with the libraries' and the
# sound font's dependencies and the desktop entry for /usr/games, which
# lintian accepts without an error or a warning; and the binary tarball.
# Where lintian is not installed the test is skipped.
set -euo pipefail
build_dir="$2"
command -v lintian >/dev/null || { echo "SKIP: lintian is not installed"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")"
cpack --config "$build_dir/CPackConfig.cmake" -G "DEB;TGZ" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
deb="$work/glomper_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || fail "no $(basename "$deb"): $(ls "$work")"

depends="$(dpkg-deb -f "$deb" Depends)"
for needed in "timgm6mb-soundfont | fluid-soundfont-gm" libsdl2-mixer-2.0-0 libglut3.12 libjpeg62-turbo; do
  [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done
[[ "$(dpkg-deb -f "$deb" Section)" == games ]] || fail "the package is not in the games section"

mkdir "$work/files"
dpkg-deb -x "$deb" "$work/files"
grep -qx 'Exec=glomper' "$work/files/usr/share/applications/glomper.desktop" ||
  fail "the packaged desktop entry's $(grep '^Exec' "$work/files/usr/share/applications/glomper.desktop")"
[[ -x "$work/files/usr/games/glomper" && -f "$work/files/usr/share/games/glomper/data/terrain/heightmap.raw" ]] ||
  fail "the package lacks the game or its data"

# Info and pedantic tags are shown, not failed on: the one left, a large
# share/ in an architecture's package, is the generated data, which stays in
# the one package the game is.
status=0
lintian --pedantic --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v "^running with root privileges" "$work/lintian.log" || true
[[ "$status" == 0 ]] || fail "lintian: status $status"

tarball="$(ls "$work"/glomper-"$version"-*.tar.gz)"
tar -tzf "$tarball" | grep -q "/usr/games/glomper$" || fail "the tarball lacks the game"
echo "PASS: $(basename "$deb") and $(basename "$tarball"), lintian clean"
