#!/usr/bin/env bash
# Times `letternest-cli scan --no-read` over a font list of RECORDS one-letter paths ("a" to
# "z" in turn, under "#step:1") whose fonts do not exist, so that every record is a failed
# record, as a damaged or hostile list gives them; and over a list of one-letter paths one more
# than a list may hold (5,000,000), which is refused before a record is made. Checks the targets:
#   failed records   median wall time <= 8 s
#   failed records   peak RSS <= 650 MB (at the default size: each path holds the name of the
#                    temporary folder; 754 MB before failed records were made smaller)
#   failed records   one JSON line per record
#   too long a list  refused: exit status 1, one line on stderr, nothing printed
#   too long a list  median wall time <= 2 s, peak RSS <= 100 MB
#
# Usage: bench/failed_list_records.sh [BUILD_DIR] [RECORDS]     (defaults: build 1000000)
#
# The lists are made in a fresh temporary folder. Wall times come from hyperfine when it is
# installed, otherwise from RUNS runs under GNU time (medians); peak RSS from one run under
# GNU time; MB = 10^6 bytes.
#
# Exit status: 0 when every target is met, 1 otherwise (or on a setup error).
set -euo pipefail

RUNS=3
MAX_LIST_RECORDS=5000000 # kMaxListRecords in persist/lnl_file.h
LIMIT_FAILED_S=8
LIMIT_FAILED_RSS_MB=650  # MB = 10^6 bytes
LIMIT_REFUSED_S=2
LIMIT_REFUSED_RSS_MB=100

BENCH_NAME=failed_list_records
# shellcheck source=bench/lib.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/lib.sh"

check_args 2 '[BUILD_DIR] [RECORDS]   (defaults: build 1000000)' "$@"

records=$(int_arg RECORDS "${2:-1000000}" 1)

use_build "${1:-build}"
find_hyperfine
need_tool /usr/bin/time time >/dev/null
python=$(need_tool /usr/bin/python3 python3)

# --- the lists ----------------------------------------------------------------
make_work_dir ln-failed-list-records
failed=$work/failed.lnl
refused=$work/too-long.lnl
"$python" - "$failed" "$records" "$refused" "$((MAX_LIST_RECORDS + 1))" <<'PY'
import string
import sys

for path, count in ((sys.argv[1], int(sys.argv[2])), (sys.argv[3], int(sys.argv[4]))):
    letters = [c.encode() + b'\n' for c in string.ascii_lowercase]
    with open(path, 'wb') as f:
        f.write(b'LetternestList5\n#step:1\n')
        f.write(b''.join(letters[i % 26] for i in range(count)))
PY

printf 'Lists: %d one-letter paths of missing fonts (%s bytes), and %d (%s bytes), in %s\n' \
  "$records" "$(stat -c %s -- "$failed")" "$((MAX_LIST_RECORDS + 1))" "$(stat -c %s -- "$refused")" "$work"
describe_machine "timing with $timer"

names=(failed refused)

# Sets argv to the full command line for one of $names.
set_argv() {
  case $1 in
    failed) argv=("$cli" scan --no-read "$failed") ;;
    refused) argv=("$cli" scan --no-read "$refused") ;;
    *) die "unknown command $1" ;;
  esac
}

# --- warm-up, which also counts the records printed and checks the refusal ---------
printed=$("$cli" scan --no-read "$failed" | wc -l) || die "warm-up run of letternest-cli scan failed"
refused_status=0
refused_out=$("$cli" scan --no-read "$refused" 2>"$work/refused.err") || refused_status=$?
refused_err_lines=$(wc -l <"$work/refused.err")
printf 'The long list is told: %s\n\n' "$(head -n 1 -- "$work/refused.err")"

# --- peak memory: one run each (the refused run exits 1, so it is measured here directly) ----
declare -A rss_kib wall_s
rss_kib[failed]=$(peak_rss_kib failed "$cli" scan --no-read "$failed")
/usr/bin/time -f '%M' -o "$work/refused.rss" "$cli" scan --no-read "$refused" >/dev/null 2>&1 || true
rss_kib[refused]=$(tail -n 1 -- "$work/refused.rss")

# --- wall time: the refused command is wrapped so that its exit status 1 counts as done ----
if [[ -n $hyperfine ]]; then
  "$hyperfine" --style basic --min-runs "$RUNS" --export-json "$work/hyperfine.json" \
    -n failed "$(shquote "$cli") scan --no-read $(shquote "$failed") >/dev/null" \
    -n refused "$(shquote "$cli") scan --no-read $(shquote "$refused") >/dev/null 2>&1 || true"
  echo
  wall_s_of_names "$work/hyperfine.json"
else
  wall_s[failed]=$(median_wall_s "$RUNS" failed "$cli" scan --no-read "$failed")
  # shellcheck disable=SC2016 # $0 and $1 are the inner shell's
  wall_s[refused]=$(median_wall_s "$RUNS" refused sh -c '"$0" scan --no-read "$1" 2>/dev/null; [ $? -eq 1 ]' "$cli" "$refused")
fi

# --- report ---------------------------------------------------------------------------
printf '%-10s %12s %16s\n' list 'median [s]' 'peak RSS [MB]'
for name in "${names[@]}"; do
  printf '%-10s %12.3f %16s\n' "$name" "${wall_s[$name]}" "$(kib_to_mb "${rss_kib[$name]}")"
done
printf '\nPeak RSS per failed record: %s bytes (%d records)\n\n' \
  "$(awk -v k="${rss_kib[failed]}" -v n="$records" 'BEGIN { printf "%.0f", k * 1024 / n }')" "$records"

ok=1
check_limit 'failed: wall time (median)' "${wall_s[failed]}" '<=' "$LIMIT_FAILED_S" ' s'
check_limit 'failed: peak RSS' "$(kib_to_mb "${rss_kib[failed]}")" '<=' "$LIMIT_FAILED_RSS_MB" ' MB'
check_equal 'failed: records printed' "$printed" "$records"
check_equal 'refused: exit status' "$refused_status" 1
check_equal 'refused: lines on stderr' "$refused_err_lines" 1
check_equal 'refused: bytes printed' "${#refused_out}" 0
check_limit 'refused: wall time (median)' "${wall_s[refused]}" '<=' "$LIMIT_REFUSED_S" ' s'
check_limit 'refused: peak RSS' "$(kib_to_mb "${rss_kib[refused]}")" '<=' "$LIMIT_REFUSED_RSS_MB" ' MB'
((ok)) || exit 1
