#!/usr/bin/env bash
# Opens a folder of a few thousand fonts in the font list (bench/list_load_bench: the folder
# loader, the loading workers and the list drawing, with the event loop running) and times
# `letternest-cli info` over the same files, then checks the targets:
#   first screen drawn in its own faces       <= 150 ms  (median)
#   every record read                         <= 1.5 x letternest-cli info  (medians)
#   longest stall of the user-interface thread <= 16 ms  (median)
#
# Usage: bench/list_load.sh [BUILD_DIR] [COUNT] [RUNS]     (defaults: build 3000 7)
#
# The fonts are copied (real copies) from the Debian packages fonts-dejavu, fonts-noto-core
# and fonts-liberation2 into a fresh temporary folder until there are COUNT files, exactly as
# bench/info_speed.sh does. Both programs run once untimed first, so the files are in the page
# cache for every timed run. list_load_bench runs RUNS times (each run is one process and one
# load) and the medians of its figures are reported; `info` is timed with hyperfine. The time
# of `info` includes its process start, the load's times start at the folder call.
#
# Exit status: 0 when every target is met, 1 otherwise (or on a setup error).
set -euo pipefail

LIMIT_FIRST_SCREEN_MS=150
LIMIT_VS_INFO=1.5
LIMIT_STALL_MS=16

BENCH_NAME=list_load
# shellcheck source=bench/lib.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/lib.sh"

check_args 3 '[BUILD_DIR] [COUNT] [RUNS]   (defaults: build 3000 7)' "$@"

count=$(int_arg COUNT "${2:-3000}" 1)
runs=$(int_arg RUNS "${3:-7}" 1)

use_build "${1:-build}"
load=$build/bench/list_load_bench
need_built "$load" list_load_bench
hyperfine=$(need_tool hyperfine hyperfine)
python=$(need_tool /usr/bin/python3 python3)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# --- the font set, as bench/info_speed.sh makes it ---------------------------
find_debian_fonts

make_font_set ln-list-load "$count"

describe_font_set
describe_machine "$runs runs of list_load_bench; $("$hyperfine" --version)"

# --- warm-up: one untimed run each -------------------------------------------
lines=$("$cli" info "$fontdir"/* | wc -l) || die "warm-up run of letternest-cli info failed"
((lines == count)) || die "letternest-cli info printed $lines lines for $count files"
"$load" "$fontdir" >/dev/null 2>&1 || true

# --- the loads -----------------------------------------------------------------
: >"$work/loads.jsonl"
for ((r = 0; r < runs; r++)); do
  # Exit status 1 only says that some record was never read; the line tells which.
  "$load" "$fontdir" 2>/dev/null >>"$work/loads.jsonl" || true
done
[[ -s $work/loads.jsonl ]] || die "list_load_bench printed nothing"

# --- letternest-cli info -------------------------------------------------------
"$hyperfine" --style basic --min-runs "$runs" --warmup 1 --export-json "$work/hyperfine.json" \
  -n info "$(shquote "$cli") info $(shquote "$fontdir")/* >/dev/null"
echo
info_s=$(hyperfine_median "$work/hyperfine.json" info)

# --- report ----------------------------------------------------------------------
"$python" - "$work/loads.jsonl" "$info_s" "$count" \
  "$LIMIT_FIRST_SCREEN_MS" "$LIMIT_VS_INFO" "$LIMIT_STALL_MS" <<'PY'
import json
import statistics
import sys

loads_path, info_s, count = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
limit_first, limit_ratio, limit_stall = (float(a) for a in sys.argv[4:7])

loads = [json.loads(line) for line in open(loads_path) if line.strip()]
info_ms = info_s * 1000.0


def values(key):
    return [d[key] for d in loads if d.get(key) is not None]


def med(key):
    v = values(key)
    return statistics.median(v) if v else None


def fmt(v, unit=" ms"):
    return "never" if v is None else f"{v:.1f}{unit}"


records = {d["records"] for d in loads}
unread = values("unread")
print(f"list_load_bench, {len(loads)} runs, records per run: {sorted(records)}")
print(f"{'figure':<28} {'median':>10} {'min':>10} {'max':>10}")
for key in ("first_screen_ms", "all_read_ms", "last_read_ms", "full_list_worker_done_ms",
            "max_ui_stall_ms", "fill_call_ms"):
    v = values(key)
    missing = len(loads) - len(v)
    extra = f"   ({missing} runs: never)" if missing else ""
    if v:
        print(f"{key:<28} {statistics.median(v):>10.1f} {min(v):>10.1f} {max(v):>10.1f}{extra}")
    else:
        print(f"{key:<28} {'never':>10}{extra}")
print(f"{'records never read':<28} {statistics.median(unread):>10.0f} {min(unread):>10} {max(unread):>10}"
      + (f"   (first unread index: {sorted({d['first_unread'] for d in loads})})" if max(unread) else ""))
print(f"{'letternest-cli info':<28} {info_ms:>10.1f}   (hyperfine median, {count} files)")
print()

ok = True


def check(label, value, limit, unit):
    global ok
    passed = value is not None and value <= limit
    ok = ok and passed
    shown = "never" if value is None else f"{value:.2f}{unit}"
    print(f"{label:<34} {shown:>10}   (limit <= {limit:g}{unit})   {'PASS' if passed else 'FAIL'}")


all_read = med("all_read_ms") if len(values("all_read_ms")) == len(loads) else None
check("first screen in its faces", med("first_screen_ms"), limit_first, " ms")
check("every record read / info", None if all_read is None else all_read / info_ms, limit_ratio, "x")
last = med("last_read_ms")
if all_read is None and last is not None:
    print(f"  (the records that were read: last one {last:.1f} ms = {last / info_ms:.2f} x info)")
check("longest UI stall", med("max_ui_stall_ms"), limit_stall, " ms")
sys.exit(0 if ok else 1)
PY
