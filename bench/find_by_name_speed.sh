#!/usr/bin/env bash
# Times find by name (the window's search, bench/find_by_name_bench, offscreen) over a folder
# of a few thousand fonts against `letternest-cli info` over the same files, and checks:
#   find by name wall time            <= 2.5 x info
#   find by name with a tag, the same <= 2.5 x info
# The first searches the face names for "sans" (many of the fonts match); the second also asks
# for tag 2, which a tag file in the folder gives every third font.
#
# Usage: bench/find_by_name_speed.sh [BUILD_DIR] [COUNT]      (defaults: build 3000)
#
# The fonts come from the Debian packages fonts-dejavu, fonts-noto-core and fonts-liberation2,
# copied into a fresh temporary folder as bench/info_speed.sh does. Each command is one process
# over the whole folder. Timing uses hyperfine when installed, otherwise RUNS runs of
# /usr/bin/time per command.
#
# Exit status: 0 when every target is met, 1 otherwise (or on a setup error).
set -euo pipefail

RUNS=5                     # timed runs per command (minimum, with hyperfine)
LIMIT_VS_INFO=2.5

BENCH_NAME=find_by_name_speed
# shellcheck source=bench/lib.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/lib.sh"

check_args 2 '[BUILD_DIR] [COUNT]   (defaults: build 3000)' "$@"

count=$(int_arg COUNT "${2:-3000}" 1)

use_build "${1:-build}"
find=$build/bench/find_by_name_bench
need_built "$find" find_by_name_bench
need_tool /usr/bin/time time >/dev/null
find_hyperfine

# --- the font set, every third font carrying tag 2
find_debian_fonts
make_font_set ln-find-speed "$count"
for ((i = 0; i < ${#files[@]}; i += 3)); do
  printf '[%s]\r\nstar=2\r\n' "${files[i]##*/}"
done >"$fontdir/LetternestInfo.ini"

names=(info find find+tag)
glob="$(shquote "$fontdir")/*"

# Sets argv to the full command line for one of $names.
set_argv() {
  case $1 in
    info) argv=("$cli" info "${files[@]}") ;;
    find) argv=(env QT_QPA_PLATFORM=offscreen "$find" "$fontdir" sans) ;;
    find+tag) argv=(env QT_QPA_PLATFORM=offscreen "$find" "$fontdir" sans 2) ;;
    *) die "unknown command $1" ;;
  esac
}

describe_font_set
describe_machine "timing with $timer"

# --- warm-up: one untimed run each, which also checks that every file was looked at
for name in "${names[@]}"; do
  set_argv "$name"
  out=$("${argv[@]}") || die "warm-up run of $name failed"
  if [[ $name == info ]]; then
    lines=$(wc -l <<<"$out")
    ((lines == count)) || die "info printed $lines lines for $count files"
  else
    [[ $out =~ candidates=([0-9]+)\ found=([0-9]+)\ search_ms=([0-9]+) ]] || die "$name printed '$out'"
    ((BASH_REMATCH[1] == count)) || die "$name collected ${BASH_REMATCH[1]} of $count files"
    printf '%-9s found %s of %s fonts, the search itself %s ms\n' "$name" "${BASH_REMATCH[2]}" "$count" "${BASH_REMATCH[3]}"
  fi
done
echo

# --- wall time
declare -A wall_s
if [[ -n $hyperfine ]]; then
  q_find=$(shquote "$find")
  q_dir=$(shquote "$fontdir")
  "$hyperfine" --style basic --min-runs "$RUNS" --export-json "$work/hyperfine.json" \
    -n info -n find -n find+tag \
    "$(shquote "$cli") info $glob >/dev/null" \
    "QT_QPA_PLATFORM=offscreen $q_find $q_dir sans >/dev/null" \
    "QT_QPA_PLATFORM=offscreen $q_find $q_dir sans 2 >/dev/null"
  echo
  wall_s_of_names "$work/hyperfine.json"
else
  wall_s_of_names ''
fi

# --- report
printf '%-10s %12s\n' command 'median [s]'
for name in "${names[@]}"; do
  printf '%-10s %12.3f\n' "$name" "${wall_s[$name]}"
done
echo

ok=1
check_limit 'find / info' "$(ratio "${wall_s[find]}" "${wall_s[info]}")" '<=' "$LIMIT_VS_INFO" x
check_limit 'find+tag / info' "$(ratio "${wall_s[find+tag]}" "${wall_s[info]}")" '<=' "$LIMIT_VS_INFO" x

((ok)) || exit 1
