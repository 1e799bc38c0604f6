#!/usr/bin/env bash
# Times `letternest-cli info` side by side with a bare single-threaded FreeType
# loop (bench/ft_bare_loop) and with fc-scan, over the same few thousand font
# files, and checks the targets:
#   info wall time <= 1.0 x ft_bare_loop
#   info wall time <= 0.3 x fc-scan
#   info peak RSS  <  50 MB
#
# Usage: bench/info_speed.sh [BUILD_DIR] [COUNT]      (defaults: build 3000)
#
# The fonts come from the Debian packages fonts-dejavu, fonts-noto-core and
# fonts-liberation2; they are copied (real copies, not links) into a fresh
# temporary folder until there are COUNT files, so every command reads the
# same COUNT distinct paths. Each command is a single process over all files.
# Timing uses hyperfine when installed, otherwise RUNS runs of /usr/bin/time
# per command; peak RSS always comes from one run under GNU time.
#
# Exit status: 0 when every target is met, 1 otherwise (or on a setup error).
set -euo pipefail

RUNS=5                     # timed runs per command (minimum, with hyperfine)
LIMIT_VS_BARE=1.0
LIMIT_VS_FCSCAN=0.3
LIMIT_RSS_MB=50            # MB = 10^6 bytes

BENCH_NAME=info_speed
# shellcheck source=bench/lib.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/lib.sh"

check_args 2 '[BUILD_DIR] [COUNT]   (defaults: build 3000)' "$@"

count=$(int_arg COUNT "${2:-3000}" 1)

use_build "${1:-build}"
bare=$build/bench/ft_bare_loop
need_built "$bare" ft_bare_loop
fcscan=$(need_tool fc-scan fontconfig)
need_tool /usr/bin/time time >/dev/null
find_hyperfine

# --- the font set -----------------------------------------------------------
find_debian_fonts

make_font_set ln-info-speed "$count"

# Each command gets all paths on one command line; make sure they fit.
arg_max=$(getconf ARG_MAX)
need=$(( ${#cli} + 5 + 3 * 8 ))
for f in "${files[@]}"; do
  need=$(( need + ${#f} + 1 + 8 ))
done
while IFS= read -r -d '' e; do
  need=$(( need + ${#e} + 1 + 8 ))
done < <(env -0)
((need < arg_max)) ||
  die "$count paths need about $need bytes of arguments, ARG_MAX is $arg_max: lower COUNT or point TMPDIR at a shorter path"

names=(info ft_bare_loop fc-scan)

# Sets argv to the full command line for one of $names.
set_argv() {
  case $1 in
    info) argv=("$cli" info "${files[@]}") ;;
    ft_bare_loop) argv=("$bare" "${files[@]}") ;;
    fc-scan) argv=("$fcscan" "${files[@]}") ;;
    *) die "unknown command $1" ;;
  esac
}

describe_font_set
describe_machine "timing with $timer"

# --- warm-up: one untimed run each, which also checks that every command
# --- succeeds and that the line-per-file tools really covered every file
for name in "${names[@]}"; do
  set_argv "$name"
  lines=$("${argv[@]}" | wc -l) || die "warm-up run of $name failed"
  if [[ $name != fc-scan ]] && ((lines != count)); then
    die "$name printed $lines lines for $count files (expected one per file)"
  fi
done

# --- peak memory: one run per command
declare -A rss_kib wall_s
peak_rss_of_names

# --- wall time
if [[ -n $hyperfine ]]; then
  # The paths go through a shell glob: one literal string with all of them
  # would exceed the kernel's per-argument limit for `sh -c`.
  glob="$(shquote "$fontdir")/*"
  "$hyperfine" --style basic --min-runs "$RUNS" --export-json "$work/hyperfine.json" \
    -n info -n ft_bare_loop -n fc-scan \
    "$(shquote "$cli") info $glob >/dev/null" \
    "$(shquote "$bare") $glob >/dev/null" \
    "$(shquote "$fcscan") $glob >/dev/null"
  echo
  wall_s_of_names "$work/hyperfine.json"
else
  wall_s_of_names ''
fi

# --- report
printf '%-14s %12s %16s\n' command 'median [s]' 'peak RSS [MB]'
for name in "${names[@]}"; do
  printf '%-14s %12.3f %16s\n' "$name" "${wall_s[$name]}" "$(kib_to_mb "${rss_kib[$name]}")"
done
echo

ok=1
check_limit 'info / ft_bare_loop' "$(ratio "${wall_s[info]}" "${wall_s[ft_bare_loop]}")" '<=' "$LIMIT_VS_BARE" x
check_limit 'info / fc-scan' "$(ratio "${wall_s[info]}" "${wall_s[fc-scan]}")" '<=' "$LIMIT_VS_FCSCAN" x
check_limit 'info peak RSS' "$(kib_to_mb "${rss_kib[info]}")" '<' "$LIMIT_RSS_MB" ' MB'

((ok)) || exit 1
