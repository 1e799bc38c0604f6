#!/usr/bin/python3
"""Random mouse and key input to the running program, on a private X display.

Usage: random_input.py LETTERNEST WM_CLOSE_PY [DURATION] [SEED] [--gdb] [--answer-timeout S]

Starts Xvfb, a folder of about 400 fonts (three of them broken) and the program on that folder,
then for DURATION seconds (default 60) sends random clicks, drags, double clicks, wheel turns
and keys into the main window while the fonts load. Every two seconds the program must still
run and answer a _NET_WM_PING, which only its GUI thread replies to. At the end the window is
closed as a window manager's close button would (WM_CLOSE_PY WINDOW_ID) and the program must
exit with status 0 within 15 s.

Every action is printed with its number as the xdotool arguments it ran ($W is the window);
the same SEED gives the same actions in the same order, so a failure can be replayed. --gdb
runs the program under gdb so that a crash prints its backtrace.

Exit status: 0 passed, 1 failed, 2 bad arguments, 77 Xvfb, xdotool or python3-xlib missing.
"""

import argparse
import os
import random
import select
import shutil
import shlex
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
FONT_SOURCES = (
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/liberation2",
    "/usr/share/fonts/truetype/noto",
)
FONT_COUNT = 400
SCREEN = "1280x1000x24"
TITLE = "^Letternest .* x64$"
# The menu bar lies in this band; a click there could reach File > Exit or a file dialog.
MENU_BAND = 30
CHECK_EVERY = 2.0
WINDOW_WAIT = 15.0
EXIT_WAIT = 15.0
TAIL_LINES = 50

# Keys a user presses in the list and the tool bar. Nothing here ends the program, deletes
# or waits on a file dialog: no ctrl+q, alt+F4, Delete or ctrl+Delete.
NAV_KEYS = (
    "Up", "Down", "alt+Up", "alt+Down", "shift+Up", "shift+Down", "Left", "Right",
    "Home", "End", "Page_Up", "Page_Down", "ctrl+a", "ctrl+shift+a", "Escape", "Return",
    "ctrl+KP_Add", "ctrl+KP_Subtract", "alt+KP_Add", "alt+KP_Subtract", "Tab", "space",
)
TYPED = "abcdefghijklmnopqrstuvwxyz0123456789"

try:
    from Xlib import X, display as xdisplay, error as xerror
    from Xlib.protocol import event as xevent
except ImportError:
    xdisplay = None


class Failure(Exception):
    pass


class Hang(Failure):
    """The program runs but its GUI thread does not get on."""


def log(msg):
    print(msg, flush=True)


# ---------------------------------------------------------------------------------------------
# Processes


def descendants(pid):
    """Every process below `pid`, found through /proc (gdb's inferior is one)."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        # The command name may hold spaces and brackets; the parent id follows its last ')'.
        ppid = int(stat.rsplit(")", 1)[1].split()[1])
        children.setdefault(ppid, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for c in children.get(todo.pop(), []):
            found.append(c)
            todo.append(c)
    return found


def kill_tree(proc, grace=0.0):
    """Ends `proc` and everything below it; with a `grace`, asks first (SIGTERM) so that Xvfb
    removes its socket and lock file."""
    if proc is None or proc.poll() is not None:
        return
    if grace > 0:
        proc.terminate()
        try:
            proc.wait(timeout=grace)
            return
        except subprocess.TimeoutExpired:
            pass
    for pid in [proc.pid] + descendants(proc.pid):
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        pass


def describe_status(rc):
    if rc is None:
        return "still running"
    if rc < 0:
        try:
            return f"killed by {signal.Signals(-rc).name} (exit status {rc})"
        except ValueError:
            return f"killed by signal {-rc}"
    return f"exit status {rc}"


def tail(path, n=TAIL_LINES):
    try:
        with open(path, errors="replace") as f:
            return "".join(f.readlines()[-n:])
    except OSError as e:
        return f"(cannot read {path}: {e})\n"


def start_xvfb(log_path):
    """Xvfb on the first free display; -displayfd says which once it accepts connections."""
    r, w = os.pipe()
    with open(log_path, "wb") as out:
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset"],
            pass_fds=(w,), stdin=subprocess.DEVNULL, stdout=out, stderr=out, start_new_session=True)
    os.close(w)
    number = b""
    deadline = time.monotonic() + 20
    try:
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([r], [], [], left)[0]:
                kill_tree(xvfb)
                raise Failure("Xvfb did not start within 20 s:\n" + tail(log_path))
            chunk = os.read(r, 64)
            if not chunk:
                xvfb.wait()
                raise Failure(f"Xvfb ended at start ({describe_status(xvfb.returncode)}):\n" + tail(log_path))
            number += chunk
    finally:
        os.close(r)
    return xvfb, ":" + number.decode().strip()


# ---------------------------------------------------------------------------------------------
# Fonts


def make_font_folder(folder, rng):
    sources = sorted(
        os.path.join(d, n) for d in FONT_SOURCES if os.path.isdir(d)
        for n in os.listdir(d) if n.lower().endswith((".ttf", ".otf")))
    if not sources:
        return 0
    os.makedirs(folder)
    count = 0
    # Every face once under its own name, then again under other names until there are enough.
    for i in range(max(FONT_COUNT, len(sources))):
        src = sources[i % len(sources)]
        rnd = i // len(sources)
        name = os.path.basename(src) if rnd == 0 else f"copy{rnd}-{os.path.basename(src)}"
        shutil.copyfile(src, os.path.join(folder, name))
        count += 1
    open(os.path.join(folder, "broken-empty.ttf"), "wb").close()
    with open(os.path.join(folder, "broken-noise.ttf"), "wb") as f:
        f.write(bytes(rng.getrandbits(8) for _ in range(8192)))
    # Cut inside the table data: the directory still promises tables past the end of the file.
    with open(sources[0], "rb") as f:
        whole = f.read()
    with open(os.path.join(folder, "broken-truncated.ttf"), "wb") as f:
        f.write(whole[: len(whole) // 3])
    return count + 3


# ---------------------------------------------------------------------------------------------
# The X side: the window's presence and the GUI thread's answers


class Probe:
    """A connection of our own to the display, to ask the window for a _NET_WM_PING reply.

    The program answers by sending the message back to the root window, for the window
    manager; listening to the root's structure events lets us see it without being one.
    """

    def __init__(self, name):
        self.d = xdisplay.Display(name)
        # A ping to a window that has just gone fails without a reply; window_exists says so
        # in words, so the library need not print the bare protocol error.
        self.d.set_error_handler(lambda *_: None)
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)
        self.protocols = self.d.intern_atom("WM_PROTOCOLS")
        self.ping_atom = self.d.intern_atom("_NET_WM_PING")
        self.serial = 0

    def close(self):
        self.d.close()

    def window_exists(self, wid):
        try:
            self.d.create_resource_object("window", wid).get_geometry()
            return True
        except (xerror.BadDrawable, xerror.BadWindow):
            return False

    def ping(self, wid, timeout):
        """Seconds the reply took, or None when none came within `timeout`."""
        self.serial += 1
        w = self.d.create_resource_object("window", wid)
        # The time slot stays CurrentTime; our number rides in a slot the reply copies back.
        data = [self.ping_atom, X.CurrentTime, wid, self.serial, 0]
        w.send_event(xevent.ClientMessage(window=w, client_type=self.protocols, data=(32, data)), event_mask=0)
        self.d.flush()
        start = time.monotonic()
        while True:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.ClientMessage and e.client_type == self.protocols:
                    got = e.data[1]
                    if got[0] == self.ping_atom and got[3] == self.serial:
                        return time.monotonic() - start
            left = start + timeout - time.monotonic()
            if left <= 0:
                return None
            select.select([self.d], [], [], min(left, 0.2))


def xdotool(env, *args, timeout=15):
    try:
        r = subprocess.run(["xdotool", *map(str, args)], env=env, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"xdotool {' '.join(map(str, args))} did not return within {timeout} s")
    return r


def find_window(env, app):
    deadline = time.monotonic() + WINDOW_WAIT
    while time.monotonic() < deadline:
        if app.poll() is not None:
            return None
        r = xdotool(env, "search", "--name", TITLE)
        ids = r.stdout.split()
        if ids:
            return int(ids[0])
        time.sleep(0.2)
    return None


def window_size(env, wid):
    r = xdotool(env, "getwindowgeometry", "--shell", wid)
    vals = dict(line.split("=", 1) for line in r.stdout.split() if "=" in line)
    try:
        return int(vals["WIDTH"]), int(vals["HEIGHT"])
    except (KeyError, ValueError):
        raise Failure(f"xdotool getwindowgeometry {wid} answered {r.stdout!r} {r.stderr!r}")


# ---------------------------------------------------------------------------------------------
# Random actions


def random_action(rng, w, h):
    """The next action as xdotool arguments, "$W" standing for the window. Draws from `rng`
    only, so a seed gives the same sequence whatever the timing."""
    def point():
        return rng.randrange(0, w), rng.randrange(MENU_BAND, h)

    def at(p):
        return ["mousemove", "--window", "$W", p[0], p[1]]

    kind = rng.choices(
        ["move", "click", "modclick", "right", "middle", "double", "drag", "wheel", "key", "type"],
        weights=[12, 12, 4, 5, 3, 7, 10, 10, 28, 9])[0]
    if kind == "move":
        return at(point())
    if kind == "click":
        return at(point()) + ["click", 1]
    if kind == "modclick":
        mod = rng.choice(["ctrl", "shift"])
        return at(point()) + ["keydown", mod, "click", 1, "keyup", mod]
    if kind == "right":
        # Whatever context menu opens is dismissed before the next action.
        return at(point()) + ["click", 3, "sleep", 0.15, "key", "Escape"]
    if kind == "middle":
        return at(point()) + ["click", 2]
    if kind == "double":
        return at(point()) + ["click", "--repeat", 2, "--delay", rng.choice([40, 80, 150]), 1]
    if kind == "drag":
        button = rng.choice([1, 1, 2])
        args = at(point()) + ["mousedown", button]
        for _ in range(rng.randrange(1, 6)):
            args += at(point()) + ["sleep", 0.03]
        return args + ["mouseup", button]
    if kind == "wheel":
        args = at(point())
        mod = rng.choice([None, None, None, "ctrl"])
        turn = ["click", "--repeat", rng.randrange(1, 6), "--delay", 20, rng.choice([4, 5])]
        return args + (["keydown", mod] + turn + ["keyup", mod] if mod else turn)
    if kind == "key":
        return ["key", "--delay", 20] + [rng.choice(NAV_KEYS) for _ in range(rng.randrange(1, 4))]
    return ["key", "--delay", 20] + [rng.choice(TYPED) for _ in range(rng.randrange(1, 6))]


# ---------------------------------------------------------------------------------------------


def backtrace(pid):
    """All threads' stacks of a live process, for a hang."""
    if not shutil.which("gdb"):
        return "(gdb is not installed: no backtrace)\n"
    try:
        r = subprocess.run(["gdb", "-batch", "-p", str(pid), "-ex", "set pagination off",
                            "-ex", "thread apply all bt"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           text=True, timeout=120)
        return r.stdout
    except subprocess.TimeoutExpired:
        return "(gdb did not finish within 120 s)\n"


class Session:
    """Xvfb, the program on it and our connection, and what happened, for the report."""

    def __init__(self, args, work, fonts):
        self.args, self.work, self.fonts = args, work, fonts
        self.xvfb = self.app = self.probe = None
        self.actions = []
        self.out_path = os.path.join(work, "letternest.stdout")
        self.err_path = os.path.join(work, "letternest.stderr")

    def start(self):
        self.xvfb, disp = start_xvfb(os.path.join(self.work, "xvfb.log"))
        log(f"Xvfb on {disp}")
        env = dict(os.environ)
        for k in ("WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER"):
            env.pop(k, None)
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        env.update(DISPLAY=disp, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                   LETTERNEST_DATA_DIR=os.path.join(self.work, "data"),
                   XDG_CONFIG_HOME=os.path.join(self.work, "config"),
                   XDG_CACHE_HOME=os.path.join(self.work, "cache"),
                   XDG_DATA_HOME=os.path.join(self.work, "share"),
                   # A bus that is not there: no talk to the user's session, and no bus daemon
                   # started for our display that could outlive the test.
                   DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(self.work, "no-bus"))
        self.env = env
        # An empty working folder: a relative path typed into the path box finds nothing.
        cwd = os.path.join(self.work, "cwd")
        os.mkdir(cwd)
        cmd = [self.args.letternest, self.fonts]
        if self.args.gdb:
            cmd = ["gdb", "-batch", "-return-child-result", "-ex", "set pagination off", "-ex", "run",
                   "-ex", "thread apply all bt", "--args"] + cmd
        with open(self.out_path, "wb") as out, open(self.err_path, "wb") as err:
            self.app = subprocess.Popen(cmd, cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                        start_new_session=True)
        log("started: " + shlex.join(cmd))
        self.probe = Probe(disp)

    def alive(self, what):
        # The display going first takes the program with it; say which went first.
        if self.xvfb.poll() is not None:
            raise Failure(f"Xvfb ended {what}: {describe_status(self.xvfb.returncode)}")
        if self.app.poll() is not None:
            raise Failure(f"letternest died {what}: {describe_status(self.app.returncode)}")

    def answering(self, what):
        self.alive(what)
        if not self.probe.window_exists(self.wid):
            raise Failure(f"the main window {self.wid:#x} is gone {what}, though the process runs")
        took = self.probe.ping(self.wid, self.args.answer_timeout)
        if took is None:
            self.alive(what)
            raise Hang(f"letternest stopped answering {what}: "
                       f"no reply to _NET_WM_PING within {self.args.answer_timeout:g} s")
        return took

    def xdotool(self, *args):
        r = xdotool(self.env, *[self.wid if a == "$W" else a for a in args])
        if r.returncode != 0:
            self.alive("under input")
            raise Failure(f"xdotool {' '.join(map(str, args))} failed ({r.returncode}): {r.stderr.strip()}")

    def run(self, rng):
        self.start()
        self.wid = find_window(self.env, self.app)
        if self.wid is None:
            self.alive("before its window showed")
            raise Failure(f"no window named /{TITLE}/ within {WINDOW_WAIT:.0f} s")
        w, h = window_size(self.env, self.wid)
        log(f"window {self.wid:#x} {w}x{h}; seed {self.args.seed}; {self.args.duration:g} s of input")
        self.xdotool("windowfocus", "$W")
        self.answering("before any input")

        start = time.monotonic()
        next_check = start + CHECK_EVERY
        slowest = 0.0
        while time.monotonic() - start < self.args.duration:
            action = random_action(rng, w, h)
            pause = rng.uniform(0, 0.08)
            line = f"#{len(self.actions) + 1:04d} {time.monotonic() - start:6.2f}s " + " ".join(map(str, action))
            self.actions.append(line)
            log(line)
            self.xdotool(*action)
            self.alive(f"after action #{len(self.actions)}")
            time.sleep(pause)
            if time.monotonic() >= next_check:
                slowest = max(slowest, self.answering(f"after action #{len(self.actions)}"))
                next_check = time.monotonic() + CHECK_EVERY
        log(f"{len(self.actions)} actions; slowest answer to a ping {slowest:.2f} s")

        # Let go of whatever the last actions left open: a menu, the text box, a question. A
        # window under a modal question would not take the close request.
        self.xdotool("mousemove", "--window", "$W", w // 2, h // 2, "key", "--delay", 100, "Escape", "Escape", "Escape")
        self.answering("after the input")
        r = subprocess.run([sys.executable, self.args.wm_close, str(self.wid)], env=self.env, capture_output=True,
                           text=True, timeout=30)
        if r.returncode != 0:
            raise Failure(f"{self.args.wm_close} {self.wid} failed ({r.returncode}): {r.stderr.strip()}")
        log("close requested")
        try:
            rc = self.app.wait(timeout=EXIT_WAIT)
        except subprocess.TimeoutExpired:
            raise Hang(f"letternest did not exit within {EXIT_WAIT:.0f} s of the close request")
        if rc != 0:
            raise Failure(f"letternest ended with {describe_status(rc)} after the close request")
        log("letternest exited with status 0")

    def report(self, failure):
        log("")
        log(f"FAIL: {failure}")
        log(f"seed {self.args.seed}; replay: {sys.argv[0]} LETTERNEST WM_CLOSE_PY {self.args.duration:g} "
            f"{self.args.seed} (add --gdb for a backtrace of a crash)")
        if self.actions:
            log("last actions:\n  " + "\n  ".join(self.actions[-20:]))
        if self.app is None:
            return
        if isinstance(failure, Hang) and self.app.poll() is None:
            pid = self.app.pid
            if self.args.gdb:
                below = descendants(pid)
                pid = below[0] if below else pid
            log("backtrace of the stuck program:\n" + backtrace(pid))
        kill_tree(self.app)
        log(f"letternest: {describe_status(self.app.returncode)}")
        log(f"last {TAIL_LINES} lines of its stderr:\n" + tail(self.err_path))
        out = tail(self.out_path, 200 if self.args.gdb else TAIL_LINES)
        if out.strip():
            log("last lines of its stdout:\n" + out)

    def close(self):
        if self.probe:
            self.probe.close()
        kill_tree(self.app)
        kill_tree(self.xvfb, grace=5.0)


def run(args, work):
    rng = random.Random(args.seed)
    fonts = os.path.join(work, "fonts")
    n = make_font_folder(fonts, rng)
    if n == 0:
        log("SKIP: no fonts under " + ", ".join(FONT_SOURCES) + " (fonts-dejavu, fonts-liberation2, fonts-noto-core)")
        return SKIP
    log(f"{n} font files in {fonts}")
    session = Session(args, work, fonts)
    try:
        session.run(rng)
        return 0
    except Failure as f:
        session.report(f)
        return 1
    finally:
        session.close()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("letternest", help="the letternest program")
    ap.add_argument("wm_close", help="the window closer: python3 WM_CLOSE_PY WINDOW_ID")
    ap.add_argument("duration", nargs="?", type=float, default=60.0, help="seconds of input (60)")
    ap.add_argument("seed", nargs="?", type=int, help="seed of the random input (a new one is drawn and printed)")
    ap.add_argument("--gdb", action="store_true", help="run the program under gdb, printing a backtrace on a crash")
    ap.add_argument("--answer-timeout", type=float, default=5.0, metavar="S",
                    help="seconds the program may take to answer a ping (5)")
    args = ap.parse_args()
    if not args.duration > 0:
        ap.error("the duration must be a positive number of seconds")
    if not args.answer_timeout > 0:
        ap.error("--answer-timeout must be positive")
    if not (os.path.isfile(args.letternest) and os.access(args.letternest, os.X_OK)):
        ap.error(f"not an executable file: {args.letternest}")
    if not os.path.isfile(args.wm_close):
        ap.error(f"no such file: {args.wm_close}")
    if args.seed is None:
        args.seed = random.SystemRandom().randrange(1 << 31)

    missing = [t for t in ("Xvfb", "xdotool") if not shutil.which(t)]
    if xdisplay is None:
        missing.append("python3-xlib")
    if args.gdb and not shutil.which("gdb"):
        missing.append("gdb")
    if missing:
        log("SKIP: not installed: " + ", ".join(missing))
        return SKIP
    args.letternest = os.path.abspath(args.letternest)

    # A test runner's timeout ends us with SIGTERM: unwind, so that the cleanup below still
    # ends the program and Xvfb, which run in sessions of their own.
    def stop(signum, _frame):
        raise SystemExit(f"stopped by {signal.Signals(signum).name}")
    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, stop)

    work = tempfile.mkdtemp(prefix="ln-random-input-")
    try:
        return run(args, work)
    except OSError as e:
        # The temporary folder or a font copy: a full disk, say.
        log(f"FAIL: {e}")
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
