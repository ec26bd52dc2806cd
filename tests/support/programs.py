"""A test's own X server: starting it on a free display, and ending it with the programs started
on it, the programs first."""

import os
import subprocess
import time

from pipe_reading import read_line

# Sanitizer builds and a loaded machine make the server slow to come up.
XVFB_START_TIMEOUT_S = 60.0


def start_xvfb(width, height):
    """An Xvfb of its own on a display it picks itself: (the server process, ":N")."""
    read_end, write_end = os.pipe()
    # -noreset: by default the server resets when its last client leaves (an xdotool, a
    # setxkbmap, a program that quit), and a program started during that reset cannot connect.
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
         "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    os.close(write_end)
    line = read_line(read_end, time.monotonic() + XVFB_START_TIMEOUT_S)
    os.close(read_end)
    if not line or not line.strip().isdigit():
        server.kill()
        server.wait()
        raise RuntimeError("Xvfb reported no display")
    return server, ":" + line.decode().strip()


def stop(programs, server):
    """Kills every program still running and ends the X server, waiting for each."""
    for process in programs:
        if process.poll() is None:
            process.kill()
            process.wait()
    server.terminate()
    server.wait()
