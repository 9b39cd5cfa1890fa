#!/usr/bin/env bash
# The game's command line, run without a display: --help and --version answer
# on stdout with status 0 and open no window; any other argument is named on
# stderr with status 2, as is a demo option without its file; the version is
# the one CMake's project declares.
set -euo pipefail
game_dir="$1"
build_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")"
[[ -n "$version" ]] || fail "the build declares no project version"

# arguments @ status @ stdout must match @ stderr must match (empty: stays empty)
cases=(
  "--help@0@^Usage: glomper \[--help \| --version \| --record FILE \| --play FILE \| --timedemo FILE\]\$@"
  "--version@0@^glomper ${version//./\\.}\$@"
  "--fullscreen@2@@^glomper: unknown option '--fullscreen'\$"
  "-h@2@@^glomper: unknown option '-h'\$"
  "level2@2@@^glomper: unknown option 'level2'\$"
  "--help --version@2@@^glomper: unknown option '--version'\$"
  "--version -x@2@@^glomper: unknown option '-x'\$"
  "--record@2@@^glomper: option '--record' needs a file\$"
  "--timedemo@2@@^glomper: option '--timedemo' needs a file\$"
  "--play a.dem b.dem@2@@^glomper: unknown option 'b.dem'\$"
)
for case in "${cases[@]}"; do
  IFS='@' read -r arguments want_status want_out want_err <<<"$case"
  status=0
  # No display: an answer must come before the game needs one.
  (cd "$game_dir" && env -u DISPLAY timeout 20 ./glomper $arguments) >"$work/out" 2>"$work/err" || status=$?
  [[ "$status" == "$want_status" ]] || fail "glomper $arguments: status $status, not $want_status ($(cat "$work/err"))"
  if [[ -n "$want_out" ]]; then
    grep -Eq -- "$want_out" "$work/out" || fail "glomper $arguments: stdout lacks /$want_out/: $(cat "$work/out")"
  else
    [[ ! -s "$work/out" ]] || fail "glomper $arguments: printed on stdout: $(cat "$work/out")"
  fi
  if [[ -n "$want_err" ]]; then
    grep -Eq -- "$want_err" "$work/err" || fail "glomper $arguments: stderr lacks /$want_err/: $(cat "$work/err")"
  else
    [[ ! -s "$work/err" ]] || fail "glomper $arguments: printed on stderr: $(cat "$work/err")"
  fi
done
echo "PASS: --help, --version and unknown arguments"
