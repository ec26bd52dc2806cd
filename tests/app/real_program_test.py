#!/usr/bin/python3
"""Starts the real program under its own X server: the single-instance rule, quitting, and a
refusal box closed while the main window is hidden.

  real_program_test.py CASE PROGRAM VERSION [LOCK_PROBE]

VERSION is the program's version as the build has it ("2.0.0"), shown in the window's title.

  refused     a second copy shows its refusal box, no window of its own, ends after OK; the
              first keeps running with its window exactly as it was
  after_kill  a copy killed with SIGKILL leaves its lock behind; the next start is not refused
  leftovers   whatever stands at the lock's place when no copy runs (an empty or garbled
              file, a dangling symlink, a symlink to another file, an unreadable file) refuses
              no start, and nothing is written through a symlink
  kill_race   copies killed at random moments of their first 100 ms never leave a lock that
              refuses a start: LOCK_PROBE tries the lock after each kill, and a last real
              start opens its window
  twenty      twenty copies started at once: exactly one main window, nineteen refusal boxes;
              after OK each of the nineteen ends with 0 and the one keeps running
  raised      a refused second start brings the running copy's window to the front, above
              another user's window; its socket ignores anything but its one request
  lock_replaced  with the running copy's lock file removed, or replaced by a symlink or by
              another file, a second start is still refused and still brings the running
              copy's window to the front
  pestered    four idle connections and twenty slow writers, each made again as soon as it is
              dropped, held on the running copy's socket by another program: a refused
              second start still brings the running copy's window to the front
  socket_folder  an empty folder at the socket's place when the first copy starts: a refused
              second start still brings its window to the front
  two_users   copies with different runtime folders (different users) both run
  no_runtime_folder
              with the runtime folder unset, or one that cannot be made, a copy runs without
              a box, its lock in runtime-USER of the temporary folder, and refuses a second
              copy that falls back there too; a missing runtime folder is made and used
  quit        終了(&X) from the keyboard ends the program with 0 and gives the lock up
  refusal     the calculate button with empty boxes hides the window behind a refusal box;
              after OK the program runs on and its window is back

Uses the Python standard library, Xvfb, xdotool, xwininfo, xprop and xwd only.
"""

import os
import pwd
import random
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import programs  # noqa: E402
import waiting  # noqa: E402
from waiting import fail  # noqa: E402

TIMEOUT_S = 60.0  # sanitizer builds start slowly
BOX_TITLE = "shotcalc"
MAIN_TITLE = None  # "shotcalc     Ver : " and VERSION, set by main()


class Display:
    def __init__(self, work):
        self.server, self.name = programs.start_xvfb(1024, 768)
        self.work = work
        self.programs = []

    def env(self, runtime):
        env = dict(os.environ, DISPLAY=self.name, XDG_RUNTIME_DIR=runtime)
        env.pop("QT_QPA_PLATFORM", None)
        return env

    def start(self, program, runtime, changes=None):
        """Starts program with XDG_RUNTIME_DIR=runtime and the changes to its environment
        (a value of None unsets the variable)."""
        env = self.env(runtime)
        for name, value in (changes or {}).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        process = subprocess.Popen([program], env=env)
        self.programs.append(process)
        return process

    def windows_of(self, pid):
        """The visible windows of the process."""
        return subprocess.run(
            ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", ""],
            env=self.env(""), capture_output=True, text=True).stdout.split()

    def windows(self, pid, title):
        """The visible windows of the process whose title is exactly title."""
        named = []
        for window in self.windows_of(pid):
            name = subprocess.run(["xdotool", "getwindowname", window], env=self.env(""),
                                  capture_output=True, text=True)
            if name.returncode == 0 and name.stdout.rstrip("\n") == title:
                named.append(window)
        return named

    def titles(self, pid):
        """The titles of the visible windows of the process, as a failure names them."""
        titles = []
        for window in self.windows_of(pid):
            name = subprocess.run(["xdotool", "getwindowname", window], env=self.env(""),
                                  capture_output=True, text=True)
            titles.append(name.stdout.rstrip("\n"))
        return titles

    def wait_window(self, process, title):
        def alive():
            if process.poll() is not None:
                fail(f"pid {process.pid} ended with {process.returncode} before showing {title}")
        found = waiting.wait_for(lambda: self.windows(process.pid, title), bool, TIMEOUT_S,
                                 step=alive)
        if not found:
            fail(waiting.expected_and_seen(f"the windows of pid {process.pid}",
                                           f"one titled {title!r}",
                                           f"the titles {self.titles(process.pid)}", TIMEOUT_S))
        time.sleep(0.5)  # let it paint
        return found.last[0]

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env(""), check=True)

    def unfocus(self):
        """Gives the keyboard focus to the root window: no window draws a caret or a focus."""
        info = subprocess.run(["xwininfo", "-root"], env=self.env(""), capture_output=True,
                              text=True, check=True).stdout
        root = next(line.split()[3] for line in info.splitlines() if "Window id:" in line)
        self.xdotool("windowfocus", "--sync", str(int(root, 16)))

    def picture(self, window):
        return subprocess.run(["xwd", "-silent", "-id", window], env=self.env(""),
                              capture_output=True, check=True).stdout

    def settled_picture(self, window):
        """The window's picture once it has stayed the same for a second: a caret that still
        blinks, or a repaint after a change of focus or stacking, changes it meanwhile."""
        return waiting.settled(f"the window {window}", lambda: self.picture(window), TIMEOUT_S)

    def menu_open(self, pid):
        """Whether a popup menu of the process is shown."""
        for window in self.windows_of(pid):
            kind = subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"],
                                  env=self.env(""), capture_output=True, text=True).stdout
            if "_NET_WM_WINDOW_TYPE_POPUP_MENU" in kind:
                return True
        return False

    def close(self):
        programs.stop(self.programs, self.server)


def expect_clean_end(process, what):
    waiting.expect_end(process, what, TIMEOUT_S)


def runtime_folder(work, name):
    path = os.path.join(work, name)
    os.mkdir(path, 0o700)
    return path


def no_refusal(display, process):
    """The process shows its main window and no refusal box."""
    display.wait_window(process, MAIN_TITLE)
    if display.windows(process.pid, BOX_TITLE):
        fail("the start was refused")


def press_ok(display, box, process, what):
    """Return on the refusal box; its process then ends with 0."""
    display.xdotool("windowfocus", "--sync", box)
    display.xdotool("key", "Return")
    expect_clean_end(process, f"{what} after OK")


def expect_refused(display, process, what):
    """The process shows its refusal box and no main window, and ends with 0 after OK."""
    box = display.wait_window(process, BOX_TITLE)
    if display.windows(process.pid, MAIN_TITLE):
        fail(f"{what} showed a main window")
    press_ok(display, box, process, what)


def refused_start_raises(display, program, runtime, mine):
    """A copy started on runtime shows its refusal box and ends with 0 after OK, and the
    running copy's window mine comes to the front."""
    second = display.start(program, runtime)
    press_ok(display, display.wait_window(second, BOX_TITLE), second, "the second copy")
    wait_on_top(display, mine, "the running copy's window did not come to the front")


def refused(display, program, work):
    runtime = runtime_folder(work, "user")
    first = display.start(program, runtime)
    window = display.wait_window(first, MAIN_TITLE)
    # Something typed into the first copy must still be there afterwards.
    display.xdotool("windowfocus", "--sync", window)
    display.xdotool("type", "--delay", "20", "123.5")
    display.unfocus()
    before = display.settled_picture(window)

    expect_refused(display, display.start(program, runtime), "the second copy")

    display.unfocus()
    if first.poll() is not None:
        fail("the first copy ended")
    if sorted(os.listdir(runtime)) != ["shotcalc.lock", "shotcalc.socket"]:
        fail(f"the first copy's lock and socket are not kept: {os.listdir(runtime)}")
    if display.windows(first.pid, MAIN_TITLE) != [window]:
        fail("the first copy's window is gone")
    # Uncovered and raised, it draws itself again; then it must look as before.
    if display.settled_picture(window) != before:
        fail("the first copy's window changed")


def after_kill(display, program, work):
    runtime = runtime_folder(work, "user")
    first = display.start(program, runtime)
    display.wait_window(first, MAIN_TITLE)
    if not os.listdir(runtime):
        fail("no lock in the runtime folder")
    first.send_signal(signal.SIGKILL)
    first.wait()
    if not os.listdir(runtime):
        fail("the killed copy's lock is gone: the case proves nothing")
    no_refusal(display, display.start(program, runtime))


def leftovers(display, program, work):
    elsewhere = os.path.join(work, "elsewhere")
    kinds = {
        "empty file": lambda lock: open(lock, "wb").close(),
        "garbled file": lambda lock: open(lock, "wb").write(b"\x00\xffjunk"),
        "dangling symlink": lambda lock: os.symlink(elsewhere, lock),
        "symlink to another file": lambda lock: (
            open(elsewhere, "w").write("the user's own file\n"), os.symlink(elsewhere, lock)),
        "unreadable file": lambda lock: (open(lock, "w").write("junk"), os.chmod(lock, 0)),
    }
    for number, (kind, leave) in enumerate(kinds.items()):
        runtime = runtime_folder(work, "user%d" % number)
        lock = os.path.join(runtime, "shotcalc.lock")
        leave(lock)
        before = open(elsewhere).read() if os.path.exists(elsewhere) else None
        process = display.start(program, runtime)
        no_refusal(display, process)
        if not os.path.isfile(lock) or os.path.islink(lock):
            fail(f"{kind}: the lock is not a plain file now")
        after = open(elsewhere).read() if os.path.exists(elsewhere) else None
        if after != before:
            fail(f"{kind}: written through the symlink: {before!r} became {after!r}")
        process.kill()
        process.wait()
        if os.path.exists(elsewhere):
            os.remove(elsewhere)
        print(f"{kind}: started")


KILLS = 60
KILL_WITHIN_S = 0.1


def kill_race(display, program, work, probe):
    runtime = runtime_folder(work, "user")
    lock = os.path.join(runtime, "shotcalc.lock")
    seed = random.randrange(1 << 30)
    print(f"seed {seed}")
    chance = random.Random(seed)
    held = 0
    for kill in range(KILLS):
        process = display.start(program, runtime)
        time.sleep(chance.uniform(0, KILL_WITHIN_S))
        process.kill()
        process.wait()
        try:
            with open(lock) as f:
                held += f.read().strip() == str(process.pid)
        except OSError:
            pass
        tried = subprocess.run([probe], env=display.env(runtime), capture_output=True, text=True)
        if tried.stdout.strip() != "acquired":
            fail(f"after kill {kill + 1} the lock refuses a start: {tried.stdout.strip()!r}")
    print(f"{KILLS} kills, {held} of them while holding the lock")
    no_refusal(display, display.start(program, runtime))


def top_down(display):
    """The visible main windows, the topmost first (no window manager: children of the root)."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], env=display.env(""),
                          capture_output=True, text=True, check=True).stdout
    return [int(line.split()[0], 16) for line in tree.splitlines()
            if line.strip().startswith("0x") and '"' + MAIN_TITLE + '"' in line]


def focused(display):
    out = subprocess.run(["xdotool", "getwindowfocus"], env=display.env(""),
                         capture_output=True, text=True).stdout.strip()
    return int(out) if out.isdigit() else None


def wait_until(what, condition, expected, seen, timeout=TIMEOUT_S):
    """Waits for condition(); when the time runs out, fails with what, the expected state and
    the one seen()."""
    if not waiting.wait_for(condition, bool, timeout):
        fail(waiting.expected_and_seen(what, expected, seen(), timeout))


def wait_on_top(display, window, what):
    """Waits until the window is the topmost main window."""
    wait_until(what, lambda: top_down(display)[:1] == [window],
               expected=f"the window {window} on top",
               seen=lambda: f"the main windows from the top {top_down(display)}")


def send(path, *parts):
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        s.connect(path)
        for part in parts:
            s.sendall(part)
            time.sleep(0.2)


RAISE_REQUEST = b"shotcalc: raise\n"


def raised(display, program, work):
    runtime = runtime_folder(work, "user")
    first = display.start(program, runtime)
    mine = int(display.wait_window(first, MAIN_TITLE))
    other = display.start(program, runtime_folder(work, "other"))
    theirs = int(display.wait_window(other, MAIN_TITLE))
    wait_on_top(display, theirs, "the other user's window is not on top")

    refused_start_raises(display, program, runtime, mine)
    # The keyboard focus follows only where the X server takes the running copy's last event
    # time as recent enough: asked for, not promised, as a window manager would decide too.
    print("the keyboard focus %s the raised window"
          % ("moved to" if focused(display) == mine else "did not move to"))

    # Anything but the one request is ignored.
    socket_path = os.path.join(runtime, "shotcalc.socket")
    for junk in ([b"junk\n"], [RAISE_REQUEST + b"x"], [b"shotcalc: raise"], [b"\0" * 4096],
                 [RAISE_REQUEST[:-1] + b"\r\n"]):
        display.xdotool("windowraise", str(theirs))
        wait_on_top(display, theirs, "the other window was not raised")
        send(socket_path, *junk)
        time.sleep(0.5)
        if top_down(display)[0] != theirs:
            fail(f"{junk!r} brought the window to the front")
    # The request itself, also in two parts, still works afterwards.
    send(socket_path, RAISE_REQUEST[:5], RAISE_REQUEST[5:])
    wait_on_top(display, mine,
                "the request in two parts did not bring the window to the front")
    if first.poll() is not None:
        fail(f"the running copy ended with {first.returncode}")


def wait_any_window(display, process, titles):
    """The title of the first of titles that a window of the process shows."""
    def alive():
        if process.poll() is not None:
            fail(f"pid {process.pid} ended with {process.returncode} before showing a window")

    def first_shown():
        return next((title for title in titles if display.windows(process.pid, title)), None)
    found = waiting.wait_for(first_shown, bool, TIMEOUT_S, step=alive)
    if not found:
        fail(waiting.expected_and_seen(f"the windows of pid {process.pid}",
                                       f"one titled one of {list(titles)}",
                                       f"the titles {display.titles(process.pid)}", TIMEOUT_S))
    return found.last


def lock_replaced(display, program, work):
    elsewhere = os.path.join(work, "elsewhere")
    kinds = {
        "removed": lambda lock: os.remove(lock),
        "replaced by a symlink": lambda lock: (os.remove(lock), os.symlink(elsewhere, lock)),
        "replaced by an empty file": lambda lock: (os.remove(lock), open(lock, "wb").close()),
    }
    other = display.start(program, runtime_folder(work, "other"))
    theirs = int(display.wait_window(other, MAIN_TITLE))
    for number, (kind, replace) in enumerate(kinds.items()):
        runtime = runtime_folder(work, "user%d" % number)
        first = display.start(program, runtime)
        mine = int(display.wait_window(first, MAIN_TITLE))
        replace(os.path.join(runtime, "shotcalc.lock"))
        display.xdotool("windowraise", str(theirs))
        wait_on_top(display, theirs, "the other window was not raised")

        second = display.start(program, runtime)
        if wait_any_window(display, second, (BOX_TITLE, MAIN_TITLE)) != BOX_TITLE:
            fail(f"lock {kind}: a second copy runs")
        press_ok(display, display.windows(second.pid, BOX_TITLE)[0], second,
                 f"lock {kind}: the second copy")
        wait_on_top(display, mine,
                    f"lock {kind}: the running copy's window did not come to the front")
        if first.poll() is not None:
            fail(f"lock {kind}: the running copy ended with {first.returncode}")
        first.kill()
        first.wait()
        if os.path.lexists(elsewhere):
            os.remove(elsewhere)
        print(f"lock {kind}: refused")


class Pesterer:
    """Connections to a socket that another program holds open from a thread of its own: idle
    ones, or slow writers that send all but the last byte of the request, a byte each 50 ms.
    Each one the listener drops is made again at once."""

    def __init__(self, path, count, slow):
        self.path, self.count, self.slow = path, count, slow
        self.stopped = threading.Event()
        self.made = 0
        self.thread = threading.Thread(target=self.run)
        self.thread.start()

    def run(self):
        held = [None] * self.count
        sent = [0] * self.count
        while not self.stopped.is_set():
            for i in range(self.count):
                if held[i] is None:
                    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                    s.setblocking(False)
                    try:
                        s.connect(self.path)
                    except OSError:
                        s.close()
                        continue
                    held[i], sent[i] = s, 0
                    self.made += 1
                try:
                    if held[i].recv(1) == b"":
                        raise ConnectionResetError
                except BlockingIOError:
                    pass
                except OSError:
                    held[i].close()
                    held[i] = None
                    continue
                if self.slow and sent[i] < len(RAISE_REQUEST) - 1:
                    try:
                        sent[i] += held[i].send(RAISE_REQUEST[sent[i]:sent[i] + 1])
                    except OSError:
                        pass
            self.stopped.wait(0.05 if self.slow else 0.005)
        for s in held:
            if s is not None:
                s.close()

    def stop(self):
        self.stopped.set()
        self.thread.join()


def pestered(display, program, work):
    other = display.start(program, runtime_folder(work, "other"))
    theirs = int(display.wait_window(other, MAIN_TITLE))
    runtime = runtime_folder(work, "user")
    first = display.start(program, runtime)
    mine = int(display.wait_window(first, MAIN_TITLE))
    display.xdotool("windowraise", str(theirs))
    wait_on_top(display, theirs, "the other window was not raised")
    path = os.path.join(runtime, "shotcalc.socket")
    pesterers = [Pesterer(path, 4, False), Pesterer(path, 20, True)]
    try:
        wait_until("the pesterers did not connect",
                   lambda: all(p.made >= p.count for p in pesterers),
                   expected="every connection made once",
                   seen=lambda: f"{[p.made for p in pesterers]} made")
        refused_start_raises(display, program, runtime, mine)
    finally:
        for p in pesterers:
            p.stop()
    if first.poll() is not None:
        fail(f"the running copy ended with {first.returncode}")


def socket_folder(display, program, work):
    other = display.start(program, runtime_folder(work, "other"))
    theirs = int(display.wait_window(other, MAIN_TITLE))
    runtime = runtime_folder(work, "user")
    os.mkdir(os.path.join(runtime, "shotcalc.socket"))
    first = display.start(program, runtime)
    mine = int(display.wait_window(first, MAIN_TITLE))
    display.xdotool("windowraise", str(theirs))
    wait_on_top(display, theirs, "the other window was not raised")
    refused_start_raises(display, program, runtime, mine)


def visible_windows(display, processes):
    """pid -> titles of its visible windows."""
    found = {}
    for process in processes:
        found[process.pid] = [t for t in (MAIN_TITLE, BOX_TITLE)
                              for _ in display.windows(process.pid, t)]
    return found


TWENTY = 20


def twenty(display, program, work):
    runtime = runtime_folder(work, "user")
    copies = [display.start(program, runtime) for _ in range(TWENTY)]
    # Sanitizer builds start slowly, and twenty of them share the machine's cores.
    deadline = time.monotonic() + 4 * TIMEOUT_S
    while True:
        shown = visible_windows(display, copies)
        if sum(len(t) for t in shown.values()) >= TWENTY:
            break
        ended = [c.returncode for c in copies if c.poll() is not None]
        if ended:
            fail(f"copies ended before showing a window: {ended}")
        if time.monotonic() > deadline:
            fail(f"not every copy showed a window: {shown}")
        time.sleep(0.5)
    time.sleep(1)
    shown = visible_windows(display, copies)
    running = [c for c in copies if shown[c.pid] == [MAIN_TITLE]]
    refused = [c for c in copies if shown[c.pid] == [BOX_TITLE]]
    if len(running) != 1 or len(refused) != TWENTY - 1:
        fail(f"{len(running)} main windows and {len(refused)} refusals: {shown}")
    for copy in refused:
        press_ok(display, display.windows(copy.pid, BOX_TITLE)[0], copy, "a refused copy")
    if running[0].poll() is not None:
        fail("the running copy ended")
    print(f"one of {TWENTY} runs")


def two_users(display, program, work):
    first = display.start(program, runtime_folder(work, "one"))
    second = display.start(program, runtime_folder(work, "two"))
    display.wait_window(first, MAIN_TITLE)
    display.wait_window(second, MAIN_TITLE)
    if display.windows(second.pid, BOX_TITLE):
        fail("the other user's copy was refused")


def no_runtime_folder(display, program, work):
    # Qt puts a copy whose runtime folder is unset or cannot be made into a private folder of
    # the temporary folder, runtime-USER, with a warning on standard error; one whose runtime
    # folder is missing but can be made gets it made. Neither shows a box, and copies that
    # share the fallback still refuse one another.
    tmp = runtime_folder(work, "tmp")
    fallback = os.path.join(tmp, "runtime-" + pwd.getpwuid(os.getuid()).pw_name)
    first = display.start(program, "", {"XDG_RUNTIME_DIR": None, "TMPDIR": tmp})
    no_refusal(display, first)
    if not os.path.isfile(os.path.join(fallback, "shotcalc.lock")):
        fail(f"no lock in {fallback}: {os.listdir(tmp)}")
    if os.stat(fallback).st_mode & 0o777 != 0o700:
        fail(f"{fallback} is open to others: {os.stat(fallback).st_mode:o}")

    expect_refused(display, display.start(program, "/proc/shotcalc-none", {"TMPDIR": tmp}),
                   "the copy whose runtime folder cannot be made")

    missing = os.path.join(work, "missing")
    third = display.start(program, missing, {"TMPDIR": tmp})
    no_refusal(display, third)
    if not os.path.isfile(os.path.join(missing, "shotcalc.lock")):
        fail(f"the missing runtime folder was not made and used: {os.path.exists(missing)}")
    if first.poll() is not None or third.poll() is not None:
        fail("a copy ended")


def quit_by_menu(display, program, work):
    runtime = runtime_folder(work, "user")
    first = display.start(program, runtime)
    window = display.wait_window(first, MAIN_TITLE)
    display.xdotool("windowfocus", "--sync", window)
    display.xdotool("key", "alt+f")
    wait_until("the menu did not open", lambda: display.menu_open(first.pid),
               expected="a popup menu shown",
               seen=lambda: f"the windows titled {display.titles(first.pid)}, none a menu")
    display.xdotool("key", "x")
    expect_clean_end(first, "the program after 終了")
    if os.listdir(runtime):
        fail(f"the lock or the socket was left behind: {os.listdir(runtime)}")
    second = display.start(program, runtime)
    display.wait_window(second, MAIN_TITLE)


def refusal(display, program, work):
    first = display.start(program, runtime_folder(work, "user"))
    window = display.wait_window(first, MAIN_TITLE)
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                              env=display.env(""), capture_output=True, text=True,
                              check=True).stdout
    height = int(next(line for line in geometry.splitlines()
                      if line.startswith("HEIGHT=")).split("=")[1])
    menu = height - 515  # the client area is 515 px high, the menu bar above it
    # Command1 stands at 4200, 5055 twips, 1695 x 645, 15 twips to a pixel.
    display.xdotool("mousemove", "--window", window, str((4200 + 847) // 15),
                    str(menu + (5055 + 322) // 15), "click", "1")
    box = display.wait_window(first, BOX_TITLE)
    if display.windows(first.pid, MAIN_TITLE):
        fail("the main window stayed visible behind the refusal")
    display.xdotool("windowfocus", "--sync", box)
    display.xdotool("key", "Return")
    deadline = time.monotonic() + TIMEOUT_S
    while not display.windows(first.pid, MAIN_TITLE):
        if first.poll() is not None:
            fail(f"the program ended with {first.returncode} when the box closed")
        if time.monotonic() > deadline:
            fail("the main window did not come back")
        time.sleep(0.1)
    time.sleep(0.5)
    if first.poll() is not None:
        fail(f"the program ended with {first.returncode} after the box closed")


CASES = {"refused": refused, "after_kill": after_kill, "leftovers": leftovers,
         "kill_race": kill_race, "twenty": twenty, "raised": raised,
         "lock_replaced": lock_replaced, "pestered": pestered, "socket_folder": socket_folder,
         "two_users": two_users, "quit": quit_by_menu, "refusal": refusal,
         "no_runtime_folder": no_runtime_folder}


def main():
    global MAIN_TITLE
    if len(sys.argv) not in (4, 5) or sys.argv[1] not in CASES:
        print(__doc__)
        return 2
    case, program = sys.argv[1], os.path.realpath(sys.argv[2])
    MAIN_TITLE = BOX_TITLE + "     Ver : " + sys.argv[3]
    extra = [os.path.realpath(a) for a in sys.argv[4:]]
    with tempfile.TemporaryDirectory(prefix="shotcalc-instance.") as work:
        display = Display(work)
        try:
            CASES[case](display, program, work, *extra)
        finally:
            display.close()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
