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
# per command; peak RSS always comes from one `/usr/bin/time -v` run.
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

usage() {
  printf 'usage: %s [BUILD_DIR] [COUNT]   (defaults: build 3000)\n' "${0##*/}"
}

check_args 2 "$@"

build_arg=${1:-build}
count=$(int_arg COUNT "${2:-3000}" 1)

build=$(resolve_build_dir "$root" "$build_arg")

cli=$build/cli/letternest-cli
bare=$build/bench/ft_bare_loop
[[ -x $cli ]] || die "$cli is missing: build the letternest-cli target first"
[[ -x $bare ]] || die "$bare is missing: build the ft_bare_loop target first"
fcscan=$(command -v fc-scan) || die "fc-scan not found: apt-get install fontconfig"
[[ -x /usr/bin/time ]] || die "/usr/bin/time not found: apt-get install time"
hyperfine=$(command -v hyperfine || true)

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

printf 'Font set: %d files (%d distinct sources), %.1f MB, in %s\n' \
  "$count" "${#sources[@]}" "$(awk -v b="$total_bytes" 'BEGIN { print b / 1e6 }')" "$fontdir"
if [[ -n $hyperfine ]]; then
  timer=$("$hyperfine" --version)
else
  timer="/usr/bin/time, $RUNS runs per command (install hyperfine for finer timing)"
fi
printf 'Machine: %s CPUs; timing with %s\n\n' "$(nproc)" "$timer"

# --- warm-up: one untimed run each, which also checks that every command
# --- succeeds and that the line-per-file tools really covered every file
for name in "${names[@]}"; do
  set_argv "$name"
  lines=$("${argv[@]}" | wc -l) || die "warm-up run of $name failed"
  if [[ $name != fc-scan ]] && ((lines != count)); then
    die "$name printed $lines lines for $count files (expected one per file)"
  fi
done

# --- peak memory: one /usr/bin/time -v run per command
declare -A rss_kib wall_s
for name in "${names[@]}"; do
  set_argv "$name"
  /usr/bin/time -v -o "$work/time-v.txt" "${argv[@]}" >/dev/null || die "$name failed under /usr/bin/time -v"
  rss_kib[$name]=$(awk -F': *' '/Maximum resident set size/ { print $2 }' "$work/time-v.txt")
  [[ ${rss_kib[$name]} =~ ^[0-9]+$ ]] || die "could not read the peak RSS of $name"
done

# --- wall time
if [[ -n $hyperfine ]]; then
  # The paths go through a shell glob: one literal string with all of them
  # would exceed the kernel's per-argument limit for `sh -c`.
  glob="$(shquote "$fontdir")/*"
  "$hyperfine" --style basic --min-runs "$RUNS" --export-csv "$work/hyperfine.csv" \
    -n info -n ft_bare_loop -n fc-scan \
    "$(shquote "$cli") info $glob >/dev/null" \
    "$(shquote "$bare") $glob >/dev/null" \
    "$(shquote "$fcscan") $glob >/dev/null"
  echo
  for name in "${names[@]}"; do
    wall_s[$name]=$(awk -F, -v want="$name" '
      NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
      $col["command"] == want { printf "%.4f\n", $col["median"] }' "$work/hyperfine.csv")
    [[ -n ${wall_s[$name]} ]] || die "no hyperfine result for $name"
  done
else
  for name in "${names[@]}"; do
    set_argv "$name"
    : >"$work/walls.txt"
    for ((r = 0; r < RUNS; r++)); do
      /usr/bin/time -f '%e %M' -o "$work/time.txt" "${argv[@]}" >/dev/null || die "$name failed"
      cut -d' ' -f1 "$work/time.txt" >>"$work/walls.txt"
    done
    wall_s[$name]=$(median <"$work/walls.txt")
  done
fi

# --- report
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k * 1024 / 1e6 }'; }

printf '%-14s %12s %16s\n' command 'median [s]' 'peak RSS [MB]'
for name in "${names[@]}"; do
  printf '%-14s %12.3f %16s\n' "$name" "${wall_s[$name]}" "$(mb "${rss_kib[$name]}")"
done
echo

ok=1
# check LABEL VALUE LIMIT OP UNIT: prints the line, clears ok on failure.
check() {
  local verdict
  if awk -v v="$2" -v l="$3" -v op="$4" 'BEGIN { exit !(op == "<=" ? v <= l : v < l) }'; then
    verdict=PASS
  else
    verdict=FAIL
    ok=0
  fi
  printf '%-22s %8s%s   (limit %s %s%s)   %s\n' "$1" "$2" "$5" "$4" "$3" "$5" "$verdict"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 1e9) }'; }

check 'info / ft_bare_loop' "$(ratio "${wall_s[info]}" "${wall_s[ft_bare_loop]}")" "$LIMIT_VS_BARE" '<=' x
check 'info / fc-scan' "$(ratio "${wall_s[info]}" "${wall_s[fc-scan]}")" "$LIMIT_VS_FCSCAN" '<=' x
check 'info peak RSS' "$(mb "${rss_kib[info]}")" "$LIMIT_RSS_MB" '<' ' MB'

((ok)) || exit 1
