#!/usr/bin/env bash
# Starts the real program on the catalogue it had when it was last closed, a folder of COUNT
# fonts with some of them selected and the list scrolled to the middle, and times how long
# after its start the list first shows its rows in their own faces. Checks the target:
#   first rows drawn in their faces, from the process start   <= 1000 ms  (median)
# and that every run came back with the selection, the top row and its pixel offset that
# the settings hold.
#
# Usage: bench/startup_restore.sh [BUILD_DIR] [COUNT] [RUNS]     (defaults: build 3000 7)
#
# Needs an X display: without DISPLAY the script runs itself again under
#   xvfb-run -a -s "-screen 0 1280x1000x24"
# (Debian packages xvfb, xdotool and python3-xlib).
#
# 1. The font folder: COUNT symbolic links in a fresh temporary folder to the .ttf/.otf files of
#    fonts-dejavu, fonts-noto-core and fonts-liberation2, taken in turn, so each font has
#    several names ("01500_NotoSans-Regular.ttf", ...).
# 2. The settings: the program runs once on that folder in an empty data folder
#    (LETTERNEST_DATA_DIR), with "-sel_n" selecting four rows in the middle and one near the
#    end, which also scrolls to the first of them; then 37 Shift+Up key presses (xdotool) move
#    the list by a pixel each, so the top row is cut. The window is closed as a window
#    manager's close button closes it (WM_DELETE_WINDOW, by tests/gui/wm_close.py), and the
#    program saves its settings. The script reads the saved selection and top row back from
#    settings.ini and stops when they are not what it did.
# 3. The timed starts: one untimed start first, then RUNS starts without arguments, each on a
#    fresh copy of that data folder, so each restores the same place. Each start has
#    LETTERNEST_TRACE_STARTUP set: the program appends one JSON line when its list control
#    first paints the list of the start-up load with every visible row drawn from its read
#    record (app/startup_trace.h), with the time since main() began and the selection and top
#    row at that moment. The start is timed from just before the process is launched, on the
#    same monotonic clock. Then the window is closed again as above.
#
# Exit status: 0 when the target is met and every run restored the place, 1 otherwise (or on a
# setup error).
set -euo pipefail

LIMIT_FIRST_ROWS_MS=1000
PIXEL_STEPS=37   # Shift+Up presses: the top row is cut by this many pixels less than before
WAIT_S=60        # longest wait for the first rows, and for the window to close

BENCH_NAME=startup_restore
# shellcheck source=bench/lib.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/lib.sh"

check_args 3 '[BUILD_DIR] [COUNT] [RUNS]   (defaults: build 3000 7)' "$@"

count=$(int_arg COUNT "${2:-3000}" 20)
runs=$(int_arg RUNS "${3:-7}" 5)

build=$(resolve_build_dir "$root" "${1:-build}")
app=$build/app/letternest
need_built "$app" letternest
need_window_tools

use_x_display "$@"

# --- the font folder: one Python pass, one symlink() per name ------------------
find_debian_fonts

make_work_dir ln-startup-restore
fontdir=$work/fonts
printf '%s\0' "${sources[@]}" >"$work/sources"
"$python" - "$fontdir" "$count" "$work/sources" <<'PY'
import os
import sys

folder = os.fsencode(sys.argv[1])
count = int(sys.argv[2])
with open(sys.argv[3], 'rb') as f:
    sources = [s for s in f.read().split(b'\0') if s]
os.makedirs(folder)
width = max(5, len(str(count - 1)))
for i in range(count):
    s = sources[i % len(sources)]
    os.symlink(s, os.path.join(folder, b'%0*d_%s' % (width, i, os.path.basename(s))))
PY

printf 'Font folder: %d symbolic links to %d distinct Debian fonts, in %s\n' "$count" "${#sources[@]}" "$fontdir"
describe_machine "display $DISPLAY; $runs timed starts after one untimed start"

# --- the settings run, the starts and the report ----------------------------------
"$python" - "$app" "$fontdir" "$work" "$count" "$runs" "$LIMIT_FIRST_ROWS_MS" "$PIXEL_STEPS" \
  "$WAIT_S" "$xdotool" "$root/tests/gui/wm_close.py" <<'PY'
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

app, fontdir, work = sys.argv[1:4]
count, runs, limit_ms, pixel_steps, wait_s = (int(a) for a in sys.argv[4:9])
xdotool, wm_close = sys.argv[9:11]
saved = os.path.join(work, 'saved')
CLOSE_AGAIN_S = 5
close_repeats = 0


def fail(message):
    print(f'startup_restore: {message}', file=sys.stderr)
    sys.exit(1)


def xdo(*args):
    return subprocess.run([xdotool, *args], check=True, stdout=subprocess.PIPE, text=True,
                          timeout=wait_s).stdout


def close_window(wid):
    """What a window manager's close button sends (WM_DELETE_WINDOW), by the tests' closer."""
    subprocess.run([sys.executable, wm_close, str(wid)], check=False, timeout=wait_s)


def read_settings(folder):
    """settings.ini as the program wrote it: UTF-16 LE lines ended by CR LF."""
    path = os.path.join(folder, 'settings.ini')
    try:
        with open(path, 'rb') as f:
            lines = f.read().decode('utf-16-le').split('\r\n')
    except OSError as e:
        fail(f'no settings were saved: {e}')
    keys = {}
    for i, line in enumerate(lines):
        key = line.split('=', 1)[0].casefold()
        keys.setdefault(key, i)

    def value(key):
        i = keys.get(key.casefold())
        return None if i is None else lines[i].split('=', 1)[1]

    # A list is its count line followed directly by its items.
    n = int(value('ListSelectedCnt') or 0)
    first = keys.get('listselectedcnt', 0) + 1
    selected = [line.split('=', 1)[1] for line in lines[first:first + n]]
    return {'selected': selected, 'top': value('ListTop') or '', 'top_offset': int(value('ListTopOffset') or 0),
            'folders': value('MulDirLoaded0')}


class Start:
    """One run of the program on data folder `data`, traced to `trace`."""

    def __init__(self, name, data, args):
        self.trace = os.path.join(work, f'trace-{name}.jsonl')
        self.log = os.path.join(work, f'app-{name}.log')
        env = dict(os.environ, LETTERNEST_DATA_DIR=data, LETTERNEST_TRACE_STARTUP=self.trace)
        with open(self.log, 'wb') as log:
            self.launched_ns = time.monotonic_ns()
            self.proc = subprocess.Popen([app, *args], env=env, stdout=log, stderr=subprocess.STDOUT)
        self.name = name

    def failed(self, message):
        self.proc.kill()
        self.proc.wait()
        with open(self.log, errors='replace') as f:
            tail = f.read()[-2000:]
        fail(f'{self.name}: {message}' + (f'\nits output:\n{tail}' if tail else ''))

    def first_rows(self):
        """Waits for the trace line."""
        deadline = time.monotonic() + wait_s
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                self.failed(f'the program ended (status {self.proc.returncode}) before its first rows were drawn')
            if os.path.exists(self.trace):
                with open(self.trace) as f:
                    text = f.read()
                if text.endswith('\n'):
                    return json.loads(text.splitlines()[0])
            time.sleep(0.01)
        self.failed(f'no rows drawn in their faces within {wait_s} s')

    def window(self):
        out = xdo('search', '--sync', '--onlyvisible', '--pid', str(self.proc.pid), '--name', '^Letternest')
        ids = out.split()
        if not ids:
            self.failed('its main window was not found')
        return int(ids[0])

    def close(self):
        """Asks the window to close, and again every few seconds while the program runs, as a
        user clicks again; the report says when that was needed."""
        global close_repeats
        wid = self.window()
        deadline = time.monotonic() + wait_s
        while True:
            close_window(wid)
            try:
                status = self.proc.wait(timeout=CLOSE_AGAIN_S)
                break
            except subprocess.TimeoutExpired:
                if time.monotonic() > deadline:
                    self.failed(f'the window was asked to close but the program still ran after {wait_s} s')
                close_repeats += 1
        if status != 0:
            self.failed(f'the program ended with status {status} on closing')


# --- 1. the settings: selection and scrolled place, saved by the program ------------------
os.makedirs(saved)
middle = count // 2
# Four rows on the first screen and one far below it, by their displayed numbers.
numbers = sorted({middle, middle + 2, middle + 5, middle + 7, count - 3})
setup = Start('setup', saved, ['-sel_n', ','.join(str(n) for n in numbers), fontdir])
setup.first_rows()
wid = setup.window()
xdo('windowfocus', '--sync', str(wid))
xdo('mousemove', '--window', str(wid), '600', '400')
xdo('key', '--delay', '5', '--repeat', str(pixel_steps), 'shift+Up')
# Events reach the program in the order the server took them: the keys before the close.
setup.close()

stored = read_settings(saved)
if stored['folders'] != fontdir:
    fail(f'the saved sources are {stored["folders"]!r}, not {fontdir!r}')
if len(stored['selected']) != len(numbers):
    fail(f'{len(stored["selected"])} selected fonts were saved, not {len(numbers)}: {stored["selected"]}')
top_name = os.path.basename(stored['top'])
top_index = int(top_name.split('_', 1)[0]) if top_name[:1].isdigit() else -1
if not (count // 4 <= top_index <= 3 * count // 4) or stored['top_offset'] == 0:
    fail(f'the saved place is row {top_index} ({stored["top"]!r}) cut by {stored["top_offset"]} px: '
         'not the middle of the list with a cut row (did the keys reach the program?)')
print(f'Saved place: {len(stored["selected"])} fonts selected (rows {", ".join(str(n) for n in numbers)});')
print(f'             top row {top_index} of {count}, {top_name}, offset {stored["top_offset"]} px\n')

# --- 2. the starts ------------------------------------------------------------------------
results = []
for r in range(runs + 1):
    data = os.path.join(work, 'data')
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(saved, data, symlinks=True)
    name = 'warm-up' if r == 0 else f'run-{r}'
    start = Start(name, data, [])
    line = start.first_rows()
    start.close()
    if r == 0:
        continue
    main_ns = int(line['main_monotonic_ns'])
    line['launch_to_first_rows_ms'] = (int(line['first_rows_monotonic_ns']) - start.launched_ns) / 1e6
    line['launch_to_main_ms'] = (main_ns - start.launched_ns) / 1e6
    line['selection_back'] = sorted(line['selected']) == sorted(stored['selected'])
    line['top_back'] = line['top'] == stored['top'] and line['top_offset'] == stored['top_offset']
    results.append(line)

# --- 3. report ----------------------------------------------------------------------------
figures = [
    ('launch_to_first_rows_ms', 'launch -> first rows drawn'),
    ('launch_to_main_ms', 'launch -> main()'),
    ('shown_ms', 'main() -> window shown'),
    ('startup_step_ms', 'main() -> start-up step'),
    ('startup_step_end_ms', 'main() -> step done'),
    ('first_rows_ms', 'main() -> first rows drawn'),
]
print(f'{f"times in ms over {len(results)} starts":<44} {"median":>8} {"min":>8} {"max":>8}')
for key, label in figures:
    v = [d[key] for d in results]
    print(f'{label:<44} {statistics.median(v):>8.1f} {min(v):>8.1f} {max(v):>8.1f}')
print()
print(f'{"run":<5} {"first rows":>10} {"records":>8} {"read":>6} {"rows":>5} {"failed":>6} {"selected":>8} '
      f'{"top row":>7} {"offset":>6}  selection, top')
for i, d in enumerate(results, 1):
    print(f'{i:<5} {d["launch_to_first_rows_ms"]:>10.1f} {d["records"]:>8} {d["records_read"]:>6} '
          f'{d["visible_rows"]:>5} {d["failed_rows"]:>6} {d["selected_count"]:>8} {d["top_row"]:>7} '
          f'{d["top_offset"]:>6}  {"back" if d["selection_back"] else "LOST"}, {"back" if d["top_back"] else "LOST"}')
print()

ok = True


def check(label, passed, shown, want):
    global ok
    ok = ok and passed
    print(f'{label:<36} {shown:>10}   ({want})   {"PASS" if passed else "FAIL"}')


median_ms = statistics.median(d['launch_to_first_rows_ms'] for d in results)
check('first rows drawn (median)', median_ms <= limit_ms, f'{median_ms:.1f} ms', f'limit <= {limit_ms} ms')
n_records = sum(d['records'] == count for d in results)
check('starts with every record listed', n_records == len(results), f'{n_records}/{len(results)}', f'{count} records each')
n_faces = sum(d['failed_rows'] == 0 for d in results)
check('starts with no visible row failed', n_faces == len(results), f'{n_faces}/{len(results)}',
      'every visible row in its own face')
n_sel = sum(d['selection_back'] for d in results)
check('starts with the selection back', n_sel == len(results), f'{n_sel}/{len(results)}',
      f'the {len(stored["selected"])} saved fonts exactly')
n_top = sum(d['top_back'] for d in results)
check('starts with the top row back', n_top == len(results), f'{n_top}/{len(results)}',
      f'row {top_index}, offset {stored["top_offset"]} px')
if close_repeats:
    print(f'\n(the close request was sent again {close_repeats} times: the program had not acted on it '
          f'after {CLOSE_AGAIN_S} s)')
sys.exit(0 if ok else 1)
PY
