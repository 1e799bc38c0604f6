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
# RUNS runs after one warm-up), peak RSS from one run under GNU time; MB = 10^6 bytes.
#
# Exit status: 0 when every target is met, 1 otherwise (or on a setup error).
set -euo pipefail

RUNS=5
LIMIT_WALL_S=2
LIMIT_RSS_MB=100 # MB = 10^6 bytes

BENCH_NAME=empty_list_lines
# shellcheck source=bench/lib.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/lib.sh"

check_args 2 '[BUILD_DIR] [LINES]   (defaults: build 10000000)' "$@"

empty_lines=$(int_arg LINES "${2:-10000000}" 0)

use_build "${1:-build}"
hyperfine=$(need_tool hyperfine hyperfine)
need_tool /usr/bin/time time >/dev/null
need_tool /usr/bin/python3 python3 >/dev/null

# --- the list ------------------------------------------------------------------
make_work_dir ln-empty-list-lines
list=$work/empty-lines.lnl
{
  printf 'LetternestList5\r\n#step:1\r\n'
  head -c "$empty_lines" /dev/zero | tr '\0' '\n'
  printf '%s\r\n' "$work/absent/last.ttf"
} >"$list"

printf 'List: header, #step:1, %d empty lines and one record: %s bytes, in %s\n' \
  "$empty_lines" "$(stat -c %s -- "$list")" "$work"
describe_machine "timing with $("$hyperfine" --version)"

# --- warm-up, which also counts the records printed -----------------------------
printed=$("$cli" scan --no-read "$list" | wc -l) || die "warm-up run of letternest-cli scan failed"

# --- peak memory ------------------------------------------------------------------
peak_kib=$(peak_rss_kib 'letternest-cli scan' "$cli" scan --no-read "$list")

# --- wall time ----------------------------------------------------------------------
"$hyperfine" --style basic --min-runs "$RUNS" --warmup 1 --export-json "$work/hyperfine.json" \
  -n scan-list "$(shquote "$cli") scan --no-read $(shquote "$list") >/dev/null"
echo
median_s=$(hyperfine_median "$work/hyperfine.json" scan-list)

# --- report ---------------------------------------------------------------------------
ok=1
check_limit 'wall time (median)' "$median_s" '<=' "$LIMIT_WALL_S" ' s'
check_limit 'peak RSS' "$(kib_to_mb "$peak_kib")" '<=' "$LIMIT_RSS_MB" ' MB'
check_equal 'records printed' "$printed" 1
((ok)) || exit 1
