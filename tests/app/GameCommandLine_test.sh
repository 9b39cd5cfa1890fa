#!/usr/bin/env bash
# The game's command line, run without a display: --help and --version answer
# on stdout with status 0 and open no window, or end with status 1 when stdout
# cannot take the answer; any other argument is named on stderr, made safe to
# print, with status 2, as is a demo option without its file; the version is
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

# An answer that cannot be written is a failure, said on stderr.
for option in --help --version; do
  status=0
  (cd "$game_dir" && env -u DISPLAY timeout 20 ./glomper "$option") >/dev/full 2>"$work/err" || status=$?
  [[ "$status" == 1 ]] || fail "glomper $option >/dev/full: status $status, not 1"
  grep -q "No space left on device" "$work/err" || fail "glomper $option >/dev/full: stderr: $(cat "$work/err")"
done

# An unknown argument is shown with its control characters escaped and cut
# after 200 characters (here two-byte ones, which are kept whole).
long="$(printf 'é%.0s' $(seq 300))"
shown="$(printf 'é%.0s' $(seq 200))..."
# argument @ how the first line of stderr shows it
unsafe=(
  $'bad\e[2J\nname\x7f@bad\\x1b[2J\\x0aname\\x7f'
  "$long@$shown"
  "$(printf 'é%.0s' $(seq 200))@$(printf 'é%.0s' $(seq 200))"
)
for case in "${unsafe[@]}"; do
  argument="${case%@*}"
  status=0
  (cd "$game_dir" && env -u DISPLAY timeout 20 ./glomper "$argument") >"$work/out" 2>"$work/err" || status=$?
  [[ "$status" == 2 ]] || fail "an unsafe argument: status $status, not 2"
  first="$(head -n 1 "$work/err")"
  [[ "$first" == "glomper: unknown option '${case##*@}'" ]] || fail "an unsafe argument is shown as: $first"
  [[ "$(wc -l <"$work/err")" == 2 ]] || fail "an unsafe argument takes $(wc -l <"$work/err") lines of stderr"
done
echo "PASS: --help, --version and unknown arguments"
