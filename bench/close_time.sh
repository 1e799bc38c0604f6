#!/usr/bin/env bash
# How long the real program lives on after its window is closed, as a window manager closes it
# (a WM_DELETE_WINDOW message), on a folder of COUNT fonts. Checks the target:
#   close message -> process ended        <= 300 ms   (median of the runs, each case)
#
# Usage: bench/close_time.sh [BUILD_DIR] [RUNS] [COUNT]     (defaults: build 5 30000)
#
# Needs an X display: without DISPLAY the script runs itself again under
#   xvfb-run -a -s "-screen 0 1280x1000x24"
# (Debian packages xvfb, xdotool and python3-xlib).
#
# The folder holds COUNT symbolic links to the Debian fonts, in a fresh temporary folder. Each
# run starts the program on it with an empty data folder of its own (LETTERNEST_DATA_DIR) and
# closes it in two cases:
#   reading   one second after the window appeared, while the workers read the fonts
#   read      once every font is read (the process has used no processor time for half a second)
# The time runs from the close message sent to the end of the process.
#
# Exit status: 0 when the target is met, 1 otherwise (or on a setup error).
set -euo pipefail

LIMIT_MS=300

BENCH_NAME=close_time
# shellcheck source=bench/lib.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/lib.sh"

check_args 3 '[BUILD_DIR] [RUNS] [COUNT]   (defaults: build 5 30000)' "$@"

runs=$(int_arg RUNS "${2:-5}" 1)
count=$(int_arg COUNT "${3:-30000}" 1)

build=$(resolve_build_dir "$root" "${1:-build}")
app=$build/app/letternest
need_built "$app" letternest
need_window_tools
find_debian_fonts

use_x_display "$@"

make_work_dir ln-close-time
fontdir=$work/fonts
mkdir -- "$fontdir"
for ((i = 0; i < count; i++)); do
  src=${sources[i % ${#sources[@]}]}
  printf -v dst '%s/%06d_%s' "$fontdir" "$i" "${src##*/}"
  ln -s -- "$src" "$dst"
done
printf 'Font folder: %d links to %d Debian fonts, in %s\n' "$count" "${#sources[@]}" "$fontdir"
describe_machine "display $DISPLAY; $runs runs per case"

"$python" - "$app" "$fontdir" "$work" "$runs" "$LIMIT_MS" "$xdotool" <<'PY'
import os
import statistics
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.protocol import event

app, fontdir, work = sys.argv[1:4]
runs, limit_ms = int(sys.argv[4]), int(sys.argv[5])
xdotool = sys.argv[6]
WAIT_S = 120
IDLE_S = 0.5
x = display.Display()


def fail(message):
    print(f'close_time: {message}', file=sys.stderr)
    sys.exit(1)


def window_of(proc):
    end = time.monotonic() + WAIT_S
    while time.monotonic() < end:
        out = subprocess.run([xdotool, 'search', '--onlyvisible', '--pid', str(proc.pid), '--name', '^Letternest'],
                             capture_output=True, text=True).stdout.split()
        if out:
            return int(out[-1])
        time.sleep(0.05)
    fail('the window did not appear')


def cpu_ticks(pid):
    with open(f'/proc/{pid}/stat') as f:
        fields = f.read().rsplit(')', 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def wait_idle(pid):
    end = time.monotonic() + WAIT_S
    last = cpu_ticks(pid)
    while time.monotonic() < end:
        time.sleep(IDLE_S)
        now = cpu_ticks(pid)
        if now == last:
            return
        last = now
    fail('the program did not become idle')


def close_ms(proc, wid):
    w = x.create_resource_object('window', wid)
    proto, delete = x.intern_atom('WM_PROTOCOLS'), x.intern_atom('WM_DELETE_WINDOW')
    w.send_event(event.ClientMessage(window=w, client_type=proto, data=(32, [delete, X.CurrentTime, 0, 0, 0])),
                 event_mask=0)
    x.flush()
    start = time.monotonic()
    while proc.poll() is None:
        if time.monotonic() - start > WAIT_S:
            proc.kill()
            fail('the program did not end after its window was closed')
        time.sleep(0.001)
    return (time.monotonic() - start) * 1000


def one_run(case, n):
    data = os.path.join(work, f'data-{case}-{n}')
    os.makedirs(data)
    env = dict(os.environ, LETTERNEST_DATA_DIR=data)
    proc = subprocess.Popen([app, fontdir], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wid = window_of(proc)
    if case == 'reading':
        time.sleep(1)
    else:
        wait_idle(proc.pid)
    return close_ms(proc, wid)


ok = True
for case in ('reading', 'read'):
    times = [one_run(case, n) for n in range(runs)]
    median = statistics.median(times)
    print(f'{case:8} close -> end: median {median:6.0f} ms  (runs: {", ".join(f"{t:.0f}" for t in times)})')
    passed = median <= limit_ms
    ok &= passed
    print(f'{"PASS" if passed else "FAIL"} {case}: median {median:.0f} ms <= {limit_ms} ms')
sys.exit(0 if ok else 1)
PY
