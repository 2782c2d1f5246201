#!/usr/bin/env python3
"""Presses Space through the X server's XTest extension at planned times and says when each
press went in, on the steady clock (CLOCK_MONOTONIC, as the game's status lines).

Usage: xtest-presses.py OFFSETS_FILE [GAME_LOG]  (one offset a line, seconds after the first press)
Writes one line a press: "press K at T spread S": T is the middle of the request's flush and the
server's reply to a round trip after it (the press went in between them), S half that span.

With GAME_LOG (the game's standard error, from `tapline play --status-lines`) the presses follow
the game's clock: after a stall the game says how much time its clock left out ("tapline: status:
dropped D at T"), and every press still to come goes D later, as the line's taps do. A press
made while the game was stalled may be judged anywhere in the stall: each such press is said on
standard error ("press K in a stall of D s"), after the last press and a short wait for the
game's last words."""
import ctypes
import re
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

XK_SPACE = 0x20
RELEASE_AFTER = 0.03
# The longest frame the game's clock counts (engine/WindowHost.cpp, kLongestFrame).
LONGEST_FRAME = 0.1
DROPPED = re.compile(r"^tapline: status: dropped ([0-9.]+) at ([0-9.]+)$")


class Stalls:
    """The stalls the game reports in its log after a point in it."""

    def __init__(self, path):
        self.file = open(path) if path else None
        if self.file:
            self.file.seek(0, 2)  # only what comes from now on
        self.partial = ""
        self.seen = []  # (dropped, at)

    def read(self):
        """The time dropped in stalls reported since the last call."""
        if not self.file:
            return 0.0
        self.partial += self.file.read()
        *lines, self.partial = self.partial.split("\n")
        total = 0.0
        for line in lines:
            if m := DROPPED.match(line):
                self.seen.append((float(m[1]), float(m[2])))
                total += float(m[1])
        return total


def now():
    return time.clock_gettime(time.CLOCK_MONOTONIC)


def main():
    offsets = [float(line) for line in open(sys.argv[1]) if line.strip()]
    stalls = Stalls(sys.argv[2] if len(sys.argv) > 2 else None)
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the X display")
    key = x11.XKeysymToKeycode(display, XK_SPACE)
    start = now()
    pressed = []
    for k, offset in enumerate(offsets, 1):
        # Sleep to within a millisecond, then wait out the rest: this is the measuring tool.
        while True:
            dropped = stalls.read()
            if k > 1:  # the run's clock starts at the first press
                start += dropped
            target = start + offset
            left = target - now()
            if left <= 0.002:
                break
            time.sleep(min(left - 0.0015, 0.05))
        while now() < target:
            pass
        xtst.XTestFakeKeyEvent(display, key, 1, 0)
        before = now()
        x11.XFlush(display)
        x11.XSync(display, 0)
        after = now()
        pressed.append((before + after) / 2)
        print(f"press {k} at {pressed[-1]:.6f} spread {(after - before) / 2:.6f}", flush=True)
        time.sleep(RELEASE_AFTER)
        xtst.XTestFakeKeyEvent(display, key, 0, 0)
        x11.XFlush(display)
    if stalls.file:
        time.sleep(2 * LONGEST_FRAME)
        stalls.read()
        # A frame that counted LONGEST_FRAME of a wait of D + LONGEST_FRAME: the stall ran from
        # its start back over that whole wait.
        for k, at in enumerate(pressed, 1):
            for dropped, frame in stalls.seen:
                if frame - dropped - LONGEST_FRAME <= at <= frame:
                    print(f"press {k} in a stall of {dropped:.3f} s", file=sys.stderr)


main()
