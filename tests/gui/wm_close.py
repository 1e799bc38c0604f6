#!/usr/bin/python3
"""Asks a top-level X window to close the way a window manager's close button does.

Usage: wm_close.py WINDOW_ID      (decimal or 0x-prefixed hexadecimal)

Sends the WM_DELETE_WINDOW message of the WM_PROTOCOLS convention to the window on $DISPLAY;
the program decides what closing means. Needs no window manager, so it works on a bare Xvfb.
Exit status: 0 sent, 1 the window is gone or does not take the message, 2 bad arguments or
no display.
"""

import sys

try:
    from Xlib import X, display, error
    from Xlib.protocol import event
except ImportError:
    sys.exit("wm_close.py: python3-xlib is not installed")


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        wid = int(argv[1], 0)
    except ValueError:
        print(f"wm_close.py: not a window id: {argv[1]!r}", file=sys.stderr)
        return 2
    if not 0 < wid < 1 << 32:
        print(f"wm_close.py: window id out of range: {argv[1]}", file=sys.stderr)
        return 2
    try:
        d = display.Display()
    except (error.DisplayError, error.ConnectionClosedError) as e:
        print(f"wm_close.py: cannot open the display: {e}", file=sys.stderr)
        return 2
    try:
        w = d.create_resource_object("window", wid)
        protocols = d.intern_atom("WM_PROTOCOLS")
        delete = d.intern_atom("WM_DELETE_WINDOW")
        try:
            # A round trip that fails for a window that is not there, before anything is sent.
            offered = w.get_full_property(protocols, X.AnyPropertyType)
        except error.BadWindow:
            print(f"wm_close.py: no window {wid:#x}", file=sys.stderr)
            return 1
        # A window that does not take part in the convention would only be killed by a window
        # manager; saying so is more useful than a message nobody reads.
        if offered is None or delete not in offered.value:
            print(f"wm_close.py: window {wid:#x} does not take WM_DELETE_WINDOW", file=sys.stderr)
            return 1
        msg = event.ClientMessage(window=w, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        w.send_event(msg, event_mask=0)
        d.sync()
        return 0
    finally:
        d.close()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
