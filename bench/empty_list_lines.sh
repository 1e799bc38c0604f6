#!/usr/bin/env bash
# Times `letternest-cli scan --no-read` over a font list that is almost nothing but empty
# lines: the header, "#step:1", LINES empty lines (LF) and one record at the very end, whose
# font does not exist. Lines that name no font are no records, so the list reads as that one
# failed record, in bounded time and memory. Checks the targets:
#   wall time  median <= 2 s
#   peak RSS   <= 100 MB
#   exactly one JSON line printed (the last record was reached)
#
# Usage: bench/empty_list_lines.sh [BUILD_DIR] [LINES]     (defaults: build 10000000)
#
# The list is made in a fresh temporary folder. Wall time comes from hyperfine (median of
# RUNS runs after one warm-up), peak RSS from one `/usr/bin/time -v` run; MB = 10^6 bytes.
#
# Exit status: 0 when every target is met, 1 otherwise (or on a setup error).
set -euo pipefail

RUNS=5
LIMIT_WALL_S=2
LIMIT_RSS_MB=100 # MB = 10^6 bytes

BENCH_NAME=empty_list_lines
# shellcheck source=bench/lib.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/lib.sh"

usage() {
  printf 'usage: %s [BUILD_DIR] [LINES]   (defaults: build 10000000)\n' "${0##*/}"
}

check_args 2 "$@"

build_arg=${1:-build}
empty_lines=$(int_arg LINES "${2:-10000000}" 0)

build=$(resolve_build_dir "$root" "$build_arg")
cli=$build/cli/letternest-cli
[[ -x $cli ]] || die "$cli is missing: build the letternest-cli target first"
hyperfine=$(command -v hyperfine) || die "hyperfine not found: apt-get install hyperfine"
[[ -x /usr/bin/time ]] || die "/usr/bin/time not found: apt-get install time"

# --- the list ------------------------------------------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/ln-empty-list-lines.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
list=$work/empty-lines.lnl
{
  printf 'LetternestList5\r\n#step:1\r\n'
  head -c "$empty_lines" /dev/zero | tr '\0' '\n'
  printf '%s\r\n' "$work/absent/last.ttf"
} >"$list"

printf 'List: header, #step:1, %d empty lines and one record: %s bytes, in %s\n' \
  "$empty_lines" "$(stat -c %s -- "$list")" "$work"
printf 'Machine: %s CPUs, load average %s; timing with %s\n\n' \
  "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)" "$("$hyperfine" --version)"

# --- warm-up, which also counts the records printed -----------------------------
printed=$("$cli" scan --no-read "$list" | wc -l) || die "warm-up run of letternest-cli scan failed"

# --- peak memory ------------------------------------------------------------------
/usr/bin/time -v -o "$work/time-v.txt" "$cli" scan --no-read "$list" >/dev/null ||
  die "letternest-cli scan failed under /usr/bin/time -v"
rss_kib=$(awk -F': *' '/Maximum resident set size/ { print $2 }' "$work/time-v.txt")
[[ $rss_kib =~ ^[0-9]+$ ]] || die "could not read the peak RSS"

# --- wall time ----------------------------------------------------------------------
"$hyperfine" --style basic --min-runs "$RUNS" --warmup 1 --export-csv "$work/hyperfine.csv" \
  -n scan-list "$(shquote "$cli") scan --no-read $(shquote "$list") >/dev/null"
echo
wall_s=$(awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next } { printf "%.4f\n", $col["median"] }' \
  "$work/hyperfine.csv")
[[ -n $wall_s ]] || die "no hyperfine result"

# --- report ---------------------------------------------------------------------------
rss_mb=$(awk -v k="$rss_kib" 'BEGIN { printf "%.1f", k * 1024 / 1e6 }')
ok=1
# check LABEL VALUE LIMIT UNIT
check() {
  local pass
  pass=$(awk -v v="$2" -v l="$3" 'BEGIN { print (v <= l) ? 1 : 0 }')
  printf '%-22s %10s%s   (limit <= %s%s)   %s\n' "$1" "$2" "$4" "$3" "$4" "$( ((pass)) && echo PASS || echo FAIL)"
  ((pass)) || ok=0
}
check 'wall time (median)' "$wall_s" "$LIMIT_WALL_S" ' s'
check 'peak RSS' "$rss_mb" "$LIMIT_RSS_MB" ' MB'
if ((printed == 1)); then
  printf '%-22s %10d        (want 1)   PASS\n' 'records printed' "$printed"
else
  printf '%-22s %10d        (want 1)   FAIL\n' 'records printed' "$printed"
  ok=0
fi
((ok)) && exit 0 || exit 1
