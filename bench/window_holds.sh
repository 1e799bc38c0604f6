#!/usr/bin/env bash
# How long the real program holds its window (its event loop) on a huge folder tree, as a window
# manager sees it: the window is pinged every 10 ms (bench/ping_holds.py) while xdotool drives
# four things a user does, and each ping's wait is a hold. Checks the targets:
#   longest hold in each of the four                          <= 50 ms   (median of the runs)
#   stop button pressed during a walk -> the walk has ended   <= 100 ms  (median of the runs)
#   the walk stopped by it (its last font not listed)          in every run
#
# Usage: bench/window_holds.sh [BUILD_DIR] [RUNS] [STOP_AFTER_MS]     (defaults: build 3 100)
#
# Needs an X display: without DISPLAY the script runs itself again under
#   xvfb-run -a -s "-screen 0 1280x1000x24"
# (Debian packages xvfb, xdotool and python3-xlib).
#
# The tree, in a fresh temporary folder: three DejaVu fonts at its top, "big" holding 50,000
# empty subfolders and "more" holding 500, the last of which holds one more font: 50,502
# folders, four fonts.
#
# Each run starts the program (an empty data folder of its own, LETTERNEST_DATA_DIR) on one of
# the 50,000 folders, which puts that folder into the path history, and then, pinging all along:
#   history   the History button, its entry for that folder: the tree goes to it, through the
#             folder of 50,000
#   path box  the path of "big" and the first letters of a subfolder typed into the path box,
#             one key every 80 ms, while it suggests folders; then the top of the tree is opened
#             from the path box (its three fonts)
#   space     Space pressed 7 times on the first font of the list, 300 ms apart, which stars and
#             unstars it (its folder's mark in the tree follows), with "big" read in the tree
#   walk      Ctrl+Enter in the tree on the top folder (load with all subfolders), and the stop
#             button pressed STOP_AFTER_MS later. The walk has ended when the list shows its
#             first row again (the top's fonts, found first, come with the walk's records,
#             whether it was stopped or not) and the window answers a ping (a window held by the
#             walk still shows the rows it had). Timed from the click. The fourth font, found
#             last, is listed only when the stop did not stop the walk.
# A scenario's figures: the longest hold and the time held in all (the union of the waits
# over 20 ms).
#
# Exit status: 0 when the targets are met, 1 otherwise (or on a setup error).
set -euo pipefail

LIMIT_HOLD_MS=50
LIMIT_STOP_MS=100

BENCH_NAME=window_holds
# shellcheck source=bench/lib.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/lib.sh"

check_args 3 '[BUILD_DIR] [RUNS] [STOP_AFTER_MS]   (defaults: build 3 100)' "$@"

runs=$(int_arg RUNS "${2:-3}" 1)
stop_after_ms=$(int_arg STOP_AFTER_MS "${3:-100}" 0)

build=$(resolve_build_dir "$root" "${1:-build}")
app=$build/app/letternest
need_built "$app" letternest
need_window_tools
font_dir=/usr/share/fonts/truetype/dejavu
[[ -f $font_dir/DejaVuSans.ttf ]] || die "no DejaVu fonts in $font_dir: apt-get install fonts-dejavu"

use_x_display "$@"

make_work_dir ln-window-holds
tree=$work/tree
"$python" - "$tree" "$font_dir" <<'PY'
import os
import shutil
import sys

tree, fonts = sys.argv[1:3]
os.makedirs(tree)
for name in ('DejaVuSans.ttf', 'DejaVuSans-Bold.ttf', 'DejaVuSerif.ttf'):
    shutil.copy(os.path.join(fonts, name), tree)
for i in range(50000):
    os.makedirs(os.path.join(tree, 'big', 'f%05d' % i))
for i in range(500):
    os.makedirs(os.path.join(tree, 'more', 'm%03d' % i))
shutil.copy(os.path.join(fonts, 'DejaVuSansMono-Bold.ttf'), os.path.join(tree, 'more', 'm499', 'late.ttf'))
PY

printf 'Tree: 50,502 folders (50,000 in one), four fonts, in %s\n' "$tree"
describe_machine "display $DISPLAY; $runs runs, stop pressed $stop_after_ms ms into the walk"

"$python" - "$app" "$tree" "$work" "$runs" "$stop_after_ms" "$LIMIT_HOLD_MS" "$LIMIT_STOP_MS" "$xdotool" \
  "$root/bench/ping_holds.py" <<'PY'
import os
import select
import statistics
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import xtest
from Xlib.protocol import event

app, tree, work = sys.argv[1:4]
runs, stop_after_ms, limit_hold_ms, limit_stop_ms = (int(a) for a in sys.argv[4:8])
xdotool, pinger = sys.argv[8:10]
WAIT_S = 60
TYPE_DELAY_MS = 80
# Places in the window (1000 x 781 at its first start), from its top-left corner.
PATH_BOX = (90, 68)
HISTORY_BUTTON = (211, 68)
FIRST_ROW = (587, 129)
STOP_BUTTON = (726, 766)
ROW_HEIGHT = 100  # the rows of the list at its first start
ROW_AREA = (420, 100, 480, 60)  # x, y, width, height of the first row's text, below the ruler
TREE_TOP_ROW = (30, 93)  # the tree's top row, where the history entry's folder is scrolled to
x = display.Display()


def fail(message):
    print(f'window_holds: {message}', file=sys.stderr)
    sys.exit(1)


def xdo(*args):
    subprocess.run([xdotool, *map(str, args)], check=True, stdout=subprocess.DEVNULL, timeout=WAIT_S)


def click(wid, at):
    xdo('mousemove', '--window', wid, *at, 'click', '1')


class Pings:
    """The window pinged for `seconds`, from now."""

    def __init__(self, wid, seconds):
        self.proc = subprocess.Popen([sys.executable, pinger, str(wid), str(seconds)], stdout=subprocess.PIPE, text=True)
        time.sleep(0.3)  # pinging before the first key

    def result(self):
        out, _ = self.proc.communicate(timeout=WAIT_S)
        figures = dict(item.split('=') for item in out.split())
        return float(figures['longest_ms']), float(figures['total_ms'])


def selected_at(wid, at):
    """Whether the pixel at `at` has the blue of a selected item."""
    w = x.create_resource_object('window', wid)
    blue, green, red = w.get_image(*at, 1, 1, X.ZPixmap, 0xFFFFFFFF).data[:3]
    return blue > red + 60


def row_drawn(wid, row):
    """Whether the list shows something in row `row` (from 0) besides its white background."""
    w = x.create_resource_object('window', wid)
    left, top, width, height = ROW_AREA
    image = w.get_image(left, top + row * ROW_HEIGHT, width, height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    return any(data[i] < 0xF0 or data[i + 1] < 0xF0 or data[i + 2] < 0xF0 for i in range(0, len(data), 4))


def answer_to_ping(wid):
    """Pings the window once and waits for its answer."""
    x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)
    w = x.create_resource_object('window', wid)
    protocols = x.intern_atom('WM_PROTOCOLS')
    ping = x.intern_atom('_NET_WM_PING')
    w.send_event(event.ClientMessage(window=w, client_type=protocols, data=(32, [ping, 1, wid, 0, 0])), event_mask=0)
    x.flush()
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        select.select([x.fileno()], [], [], 0.01)
        while x.pending_events():
            e = x.next_event()
            if e.type == X.ClientMessage and e.client_type == protocols and e.data[1][0] == ping:
                return
    fail(f'the window did not answer a ping within {WAIT_S} s')


def wait_until(done, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if done():
            return True
        time.sleep(0.002)
    return False


def one_run(r):
    data = os.path.join(work, f'data-{r}')
    os.makedirs(data)
    tags = os.path.join(tree, 'LetternestInfo.ini')
    if os.path.exists(tags):
        os.remove(tags)  # the star of the run before
    log = open(os.path.join(work, f'app-{r}.log'), 'wb')
    env = dict(os.environ, LETTERNEST_DATA_DIR=data)
    proc = subprocess.Popen([app, os.path.join(tree, 'big', 'f25000')], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        out = subprocess.run([xdotool, 'search', '--sync', '--onlyvisible', '--pid', str(proc.pid), '--name', '^Letternest'],
                             check=True, stdout=subprocess.PIPE, text=True, timeout=WAIT_S).stdout.split()
        wid = int(out[0])
        time.sleep(2)
        figures = {}

        pings = Pings(wid, 4)
        click(wid, HISTORY_BUTTON)
        time.sleep(0.5)
        xdo('key', 'Down', 'Down', 'Return')  # past the system fonts' entry to the folder's
        figures['history'] = pings.result()
        if not selected_at(wid, TREE_TOP_ROW):
            fail('the tree did not go to the folder of the history entry')

        typed = os.path.join(tree, 'big', 'f2')
        pings = Pings(wid, len(typed) * TYPE_DELAY_MS / 1000 + 2)
        click(wid, PATH_BOX)
        xdo('key', 'ctrl+a')
        xdo('type', '--delay', TYPE_DELAY_MS, typed)
        figures['path box'] = pings.result()
        xdo('key', 'Escape', 'ctrl+a')
        xdo('type', '--delay', 5, tree)
        xdo('key', 'Escape', 'Return')
        if not wait_until(lambda: row_drawn(wid, 2) and not row_drawn(wid, 3), 20):
            fail('the top of the tree did not open from the path box with its three fonts')
        time.sleep(1)

        click(wid, FIRST_ROW)
        pings = Pings(wid, 3.5)
        for _ in range(7):
            xdo('key', 'space')
            time.sleep(0.3)
        figures['space'] = pings.result()
        if not os.path.exists(tags):
            fail('Space did not star the first font')

        xdo('key', 'Tab')  # from the list to the tree, where the top folder is selected
        xdo('mousemove', '--window', wid, *STOP_BUTTON)  # where the stop button will show
        time.sleep(0.3)
        pings = Pings(wid, 12)
        xdo('key', 'ctrl+Return')
        time.sleep(stop_after_ms / 1000)
        # Clicked from here rather than by a new xdotool, whose start would be timed too.
        clicked = time.monotonic()
        xtest.fake_input(x, X.ButtonPress, 1)
        xtest.fake_input(x, X.ButtonRelease, 1)
        x.sync()
        if not wait_until(lambda: row_drawn(wid, 0), 11):
            fail('the walk did not end')
        answer_to_ping(wid)
        stop_ms = (time.monotonic() - clicked) * 1000
        time.sleep(0.5)
        stopped = not row_drawn(wid, 3)
        figures['walk'] = pings.result()
        return figures, stop_ms, stopped
    finally:
        proc.kill()
        proc.wait()


scenarios = ['history', 'path box', 'space', 'walk']
results = [one_run(r) for r in range(runs)]

print(f'{"per run: longest hold / held in all, ms":<44}' + ''.join(f'{s:>20}' for s in scenarios) + f'{"stop -> end":>14}')
for i, (figures, stop_ms, stopped) in enumerate(results, 1):
    cells = ''.join(f'{f"{figures[s][0]:.0f} / {figures[s][1]:.0f}":>20}' for s in scenarios)
    print(f'{f"run {i}":<44}{cells}{f"{stop_ms:.0f}" + ("" if stopped else " (ran on)"):>14}')
print()

ok = True


def check(label, value, limit, unit):
    global ok
    passed = value <= limit
    ok = ok and passed
    print(f'{label:<44} {value:>10.1f} {unit}   (limit <= {limit} {unit})   {"PASS" if passed else "FAIL"}')


for s in scenarios:
    check(f'{s}: longest hold (median)', statistics.median(f[s][0] for f, _, _ in results), limit_hold_ms, 'ms')
    print(f'{f"{s}: held in all (median)":<44} {statistics.median(f[s][1] for f, _, _ in results):>10.1f} ms')
check('walk: stop pressed -> walk ended (median)', statistics.median(m for _, m, _ in results), limit_stop_ms, 'ms')
n_stopped = sum(s for _, _, s in results)
ok = ok and n_stopped == len(results)
print(f'{"walk: runs where the stop stopped it":<44} {f"{n_stopped}/{len(results)}":>10}      (want all)   '
      f'{"PASS" if n_stopped == len(results) else "FAIL"}')
sys.exit(0 if ok else 1)
PY
