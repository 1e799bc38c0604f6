#!/usr/bin/python3
"""How long a window's event loop is held: pings an X window the way a window manager does.

Usage: ping_holds.py WINDOW_ID DURATION [INTERVAL]

Sends _NET_WM_PING to the window every INTERVAL seconds (default 0.01) for DURATION seconds and
reads the answers. A ping is answered only when the window's thread gets back to its event loop,
so the time a ping waits is the time the thread was held. Prints one line:
  longest_ms=L total_ms=T pings=N unanswered=U
L is the longest wait; T the time covered by pings that waited longer than HELD_MS (the
overlapping waits of one hold counted once); a ping still unanswered at the end counts as held
until then. Needs python3-xlib; works on a bare Xvfb, with no window manager.
"""

import select
import sys
import time

try:
    from Xlib import X, display
    from Xlib.protocol import event
except ImportError:
    sys.exit("ping_holds.py: python3-xlib is not installed")

HELD_MS = 20  # a wait longer than a frame at 50 Hz counts as the window being held


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    win_id = int(argv[1], 0)
    duration = float(argv[2])
    interval = float(argv[3]) if len(argv) > 3 else 0.01
    d = display.Display()
    # The window answers by sending the ping back to the root window.
    d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)
    w = d.create_resource_object("window", win_id)
    protocols = d.intern_atom("WM_PROTOCOLS")
    ping = d.intern_atom("_NET_WM_PING")
    sent = {}
    spans = []  # (sent, answered) of every ping answered
    seq = 1
    start = time.monotonic()
    next_send = start
    end = start + duration
    while True:
        now = time.monotonic()
        if now >= end:
            break
        if now >= next_send:
            sent[seq] = now
            w.send_event(event.ClientMessage(window=w, client_type=protocols, data=(32, [ping, seq, win_id, 0, 0])),
                         event_mask=0)
            d.flush()
            seq += 1
            next_send = now + interval
        select.select([d.fileno()], [], [], max(0.0, min(next_send, end) - time.monotonic()))
        while d.pending_events():
            e = d.next_event()
            if e.type == X.ClientMessage and e.client_type == protocols:
                data = e.data[1]
                if data[0] == ping and data[1] in sent:
                    spans.append((sent.pop(data[1]), time.monotonic()))
    now = time.monotonic()
    unanswered = len(sent)
    spans += [(t, now) for t in sent.values()]
    longest = max((b - a for a, b in spans), default=0.0)
    # The union of the long waits: one hold makes many pings wait, each counted once.
    total = 0.0
    covered_to = 0.0
    for a, b in sorted(s for s in spans if s[1] - s[0] > HELD_MS / 1000):
        if b > covered_to:
            total += b - max(a, covered_to)
            covered_to = b
    print(f"longest_ms={longest * 1000:.1f} total_ms={total * 1000:.1f} pings={seq - 1} unanswered={unanswered}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
