"""Reading the one-line reports that shotcalc and Xvfb write into a pipe (the first-paint time,
the display number), shared by the package checks and the start-up benchmark."""

import os
import selectors
import time


def read_line(fd, deadline):
    """Reads from fd up to a newline or the end; None if the deadline passes first."""
    data = b""
    with selectors.DefaultSelector() as sel:
        sel.register(fd, selectors.EVENT_READ)
        while b"\n" not in data:
            left = deadline - time.monotonic()
            if left <= 0 or not sel.select(left):
                return None
            chunk = os.read(fd, 256)
            if not chunk:
                break
            data += chunk
    return data
