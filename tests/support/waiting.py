"""Waiting in the window tests for what the program must come to show. A wait that runs out
says what it waited for, what was expected and what it saw last, so that a failure names its
fault instead of only its deadline."""

import subprocess
import sys
import time


def fail(message):
    """Prints FAIL with the message and ends the test with 1."""
    print("FAIL: " + message)
    sys.exit(1)


class Waited:
    """The end of a wait: whether the value came, and the last value read."""

    def __init__(self, came, last):
        self.came = came
        self.last = last

    def __bool__(self):
        return self.came


def wait_for(read, accept, timeout, poll=0.1, step=None):
    """Reads read() until accept(value) holds or the time runs out. step(), when given, runs
    before each read: to let a bus deliver its events, or to fail when the program ended."""
    deadline = time.monotonic() + timeout
    while True:
        if step is not None:
            step()
        last = read()
        if accept(last):
            return Waited(True, last)
        if time.monotonic() >= deadline:
            return Waited(False, last)
        time.sleep(poll)


def expected_and_seen(what, expected, seen, timeout):
    """The message of a wait that ran out."""
    return f"{what}: expected {expected}, last seen {seen} (within {timeout:g} s)"


def wait_or_fail(what, check, expected=None, seen=None, timeout=60.0, poll=0.2):
    """check()'s first true value. When the time runs out, prints FAIL with what, the expected
    state and the one seen() (or only what and the time, with no seen) and exits with 1."""
    found = wait_for(check, bool, timeout, poll=poll)
    if not found:
        fail(expected_and_seen(what, expected, seen(), timeout) if seen
             else f"{what} within {timeout:g} s")
    return found.last


def settled(what, read, timeout, key=None, pause=1.0):
    """read()'s value once it (or key of it) has stayed the same over pause seconds: a caret
    that still blinks or a repaint still to come changes it meanwhile, and a loaded machine may
    take longer than any fixed pause to draw. Fails with what when it keeps changing."""
    deadline = time.monotonic() + timeout
    last = unread = object()
    while time.monotonic() < deadline:
        value = read()
        now = value if key is None else key(value)
        if last is not unread and now == last:
            return value
        last = now
        time.sleep(pause)
    fail(f"{what} kept changing for {timeout:g} s")
    return None


def expect_end(process, what, timeout):
    """Waits for the process to end; it must end within timeout, and with 0."""
    try:
        code = process.wait(timeout)
    except subprocess.TimeoutExpired:
        fail(f"{what} still runs after {timeout:g} s")
    if code != 0:
        fail(f"{what} ended with {code}, not 0")
