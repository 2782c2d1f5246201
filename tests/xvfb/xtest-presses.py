#!/usr/bin/env python3
"""Presses Space through the X server's XTest extension at planned times and says when each
press went in, on the steady clock (CLOCK_MONOTONIC, as the game's status lines).

Usage: xtest-presses.py OFFSETS_FILE  (one offset a line, seconds after the first press)
Writes one line a press: "press K at T spread S": T is the middle of the request's flush and the
server's reply to a round trip after it (the press went in between them), S half that span."""
import ctypes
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


def main():
    offsets = [float(line) for line in open(sys.argv[1]) if line.strip()]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the X display")
    key = x11.XKeysymToKeycode(display, XK_SPACE)
    start = time.clock_gettime(time.CLOCK_MONOTONIC)
    for k, offset in enumerate(offsets, 1):
        # Sleep to within a millisecond, then wait out the rest: this is the measuring tool.
        target = start + offset
        while (left := target - time.clock_gettime(time.CLOCK_MONOTONIC)) > 0.002:
            time.sleep(left - 0.0015)
        while time.clock_gettime(time.CLOCK_MONOTONIC) < target:
            pass
        xtst.XTestFakeKeyEvent(display, key, 1, 0)
        before = time.clock_gettime(time.CLOCK_MONOTONIC)
        x11.XFlush(display)
        x11.XSync(display, 0)
        after = time.clock_gettime(time.CLOCK_MONOTONIC)
        print(f"press {k} at {(before + after) / 2:.6f} spread {(after - before) / 2:.6f}", flush=True)
        time.sleep(RELEASE_AFTER)
        xtst.XTestFakeKeyEvent(display, key, 0, 0)
        x11.XFlush(display)


main()
