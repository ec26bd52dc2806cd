#!/usr/bin/python3
"""Drives the real shotcalc.exe under wine with real X input, as the Linux real-program tests
drive the Linux program. Runs on the display and in the wine prefix that DISPLAY and WINEPREFIX
name (tests/windows/wine_session.sh).

  wine_program_test.py CASE PROGRAM WINE_RUN [ARGS]

  request   the request 10 / 150 / 180 / 4 on the cell 30 degrees up to the left typed with
            real keys, then the calculate button: the results drawn exactly as the window test
            draws the same request, whose texts are Linux's digit for digit (ARGS: that test's
            picture); then the distance emptied and the button again: the refusal box shows,
            the window hidden behind it, and after Return the window is back with its results
  keys      a "," on the main keyboard and the keypad's decimal key type the decimal point:
            the box shows what "1.5" typed with the point shows
  second    a second start shows its refusal box and no window of its own, ends with 0 after
            Return, and brings the running copy's window back above another program's; with the
            running copy's own refusal box open, that box; with its character window open,
            that window
  together  of copies started at once, one shows its window and each other one its refusal
            box, and ends with 0 after Return; the first runs on
  kill      copies killed at moments of their start never leave a lock that refuses the next
            start (ARGS: the lock probe)
  quit      終了 from the menu by the keyboard ends the program with 0

Uses the Python standard library, xdotool, xwininfo, xwd, wine's notepad and ImageMagick's
convert.
"""

import os
import random
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import waiting  # noqa: E402
from waiting import fail  # noqa: E402
from pictures import Picture, mismatches  # noqa: E402

TIMEOUT_S = 60.0  # wine starts slowly on a loaded machine
MAIN_TITLE = "shotcalc     Ver : 2.0.0"
BOX_TITLE = "shotcalc"
# The results in the window's client area below the menu bar: from the heading パワー[％] down
# to the frame 参　考 (as the Linux tests take them).
RESULTS = (260, 36, 152, 110)
# The height box, txt_UpDown at 2310, 270 in fr_DataInput at 150, 165 twips, 1035 x 420.
HEIGHT_BOX = ((150 + 2310) // 15 + 2, (165 + 270) // 15 + 2, 1035 // 15 - 4, 420 // 15 - 4)
CLIENT_WIDTH, CLIENT_HEIGHT = 424, 515
TOGETHER = 5  # copies started at once


def wait_for(what, check, expected=None, seen=None, timeout=TIMEOUT_S):
    return waiting.wait_or_fail(what, check, expected, seen, timeout)


class Wine:
    def __init__(self, program, wine_run):
        self.program = program
        self.wine_run = wine_run
        self.started = []

    def start(self, *args):
        process = subprocess.Popen([self.wine_run, self.program, *args],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.started.append(process)
        return process

    def run(self, *args):
        return subprocess.run([self.wine_run, *args], capture_output=True, text=True,
                              timeout=TIMEOUT_S)

    def end_all(self):
        for process in self.started:
            if process.poll() is None:
                process.kill()
                process.wait()


def x(*args):
    return subprocess.run(list(args), capture_output=True, text=True).stdout


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def titled_windows(pid):
    """The visible X windows of the wine process pid, each with its title."""
    found = x("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", "")
    return [(w, x("xdotool", "getwindowname", w).rstrip("\n")) for w in found.split()]


def windows_of(pid, title):
    """The visible X windows of the wine process pid titled exactly title."""
    return [w for w, name in titled_windows(pid) if name == title]


def titles_seen(pid):
    """What a wait for a window of pid saw last: the titles of its visible windows."""
    return lambda: f"the titles {[name for _, name in titled_windows(pid)]}"


def wait_window(process, title):
    def shown():
        if process.poll() is not None:
            fail(f"pid {process.pid} ended with {process.returncode} before showing {title}")
        return windows_of(process.pid, title)
    return wait_for(f"no window {title} of pid {process.pid}", shown,
                    expected=f"a window titled {title!r}", seen=titles_seen(process.pid))[0]


def wait_end(process, what):
    waiting.expect_end(process, what, TIMEOUT_S)


def picture(window="root"):
    xwd = ["xwd", "-silent", "-root"] if window == "root" else ["xwd", "-silent", "-id", window]
    dump = subprocess.run(xwd, capture_output=True, check=True).stdout
    return Picture(subprocess.run(["convert", "xwd:-", "-depth", "8", "ppm:-"], input=dump,
                                  capture_output=True, check=True).stdout)


def client_area(shot, x0, y0, w, h):
    """An area of the main window's client area (below its menu bar) in a picture of it. Wine
    draws the window's frame itself where no window manager does: a border as wide on each
    side and at the bottom, and the title bar above the menu bar."""
    border = (shot.width - CLIENT_WIDTH) // 2
    top = shot.height - border - CLIENT_HEIGHT
    return shot.area(border + x0, top + y0, w, h)


def settled(window, area):
    """The area of the window once it has stayed the same for a second."""
    return waiting.settled(f"the window {window}", lambda: client_area(picture(window), *area),
                           TIMEOUT_S)


def type_request(window):
    xdotool("windowfocus", "--sync", window)
    xdotool("type", "--delay", "80", "10")
    for text in ("150", "180", "4"):
        xdotool("key", "--delay", "80", "Tab")
        xdotool("type", "--delay", "80", text)
    # The height option, the first direction cell, an arrow to the next cell, the button.
    xdotool("key", "--delay", "150", "Tab", "Tab", "Right", "Tab", "space")


def request(wine, expected_png):
    ppm = subprocess.run(["convert", expected_png, "-depth", "8", "ppm:-"], capture_output=True,
                         check=True).stdout
    expected = client_area(Picture(ppm), *RESULTS)
    first = wine.start()
    window = wait_window(first, MAIN_TITLE)
    empty = settled(window, RESULTS)
    if mismatches(empty, expected) == 0:
        fail("the empty window already shows the results")
    type_request(window)
    got = wait_for("the results drawn", lambda: (lambda now: now if now != empty else None)(
        settled(window, RESULTS)))
    wrong = mismatches(got, expected)
    if wrong:
        fail(f"the results differ from the window test's in {wrong} pixels")
    print("the results are drawn as the window test draws 87.17, 5.2, 右に, 2.3, -9.2, 0.5236")

    # The distance box emptied (the focus is back in the height box), then calculate again.
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "--delay", "120", "Tab", "ctrl+a", "BackSpace")
    xdotool("key", "--delay", "150", "Tab", "Tab", "Tab", "Tab", "Tab", "space")
    box = wait_window(first, BOX_TITLE)
    wait_for("the main window hidden behind the refusal box",
             lambda: not windows_of(first.pid, MAIN_TITLE),
             expected=f"no window titled {MAIN_TITLE!r}", seen=titles_seen(first.pid))
    xdotool("windowfocus", "--sync", box)
    xdotool("key", "Return")
    wait_for("the refusal box closed", lambda: not windows_of(first.pid, BOX_TITLE),
             expected=f"no window titled {BOX_TITLE!r}", seen=titles_seen(first.pid))
    window = wait_window(first, MAIN_TITLE)
    if mismatches(settled(window, RESULTS), expected):
        fail("the results changed after the refusal")
    if first.poll() is not None:
        fail(f"the program ended with {first.returncode} after the refusal box")
    print("the refusal box showed and closed; the window is back with its results")


def keys(wine):
    def typed(key_names):
        process = wine.start()
        window = wait_window(process, MAIN_TITLE)
        xdotool("windowfocus", "--sync", window)
        if key_names:
            xdotool("key", "--delay", "100", *key_names)
        time.sleep(0.5)
        # The box's caret blinks: the focus moves on before the picture.
        xdotool("key", "Tab")
        box = settled(window, HEIGHT_BOX)
        process.kill()
        process.wait()
        return box

    point = typed(["1", "period", "5"])
    blank = typed([])
    if mismatches(point, blank) == 0:
        fail("the typed 1.5 does not show")
    for name, key_names in (("comma", ["1", "comma", "5"]),
                            ("keypad decimal", ["Num_Lock", "KP_1", "KP_Decimal", "KP_5",
                                                "Num_Lock"])):
        wrong = mismatches(typed(key_names), point)
        if wrong:
            fail(f"1, the {name} and 5 do not show 1.5 ({wrong} pixels differ)")
        print(f"1, the {name} and 5 show 1.5")


OTHER_TITLE = "Untitled - Notepad"  # wine's own notepad, another Windows program


def top_down(*ids):
    """The visible X windows from the top among notepad's and the windows ids."""
    tree = x("xwininfo", "-root", "-children")
    found = []
    for line in tree.splitlines():
        line = line.strip()
        if not line.startswith("0x"):
            continue
        window = int(line.split()[0], 16)
        if f'"{OTHER_TITLE}"' in line:
            found.append("notepad")
        elif window in ids:
            found.append(window)
    return found


def refuse_with_another_program_on_top(wine, front):
    """Covers the running copy with another Windows program's window, active in its place, and
    stops that program (it is busy), starts a second copy and presses Return in its refusal
    box: the running copy's window front must come back to the top. Only the running copy's
    raise can bring it there: wine hands the activation of a closed box on to the window
    under it, the busy program's, which stays on top unless another window is raised."""
    other = subprocess.Popen([wine.wine_run, "notepad"], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    stopped = None
    try:
        wait_for("notepad above the window", lambda: top_down(front)[:1] == ["notepad"],
                 expected="notepad on top", seen=lambda: f"from the top {top_down(front)}")
        notepad = x("xdotool", "search", "--onlyvisible", "--name", f"^{OTHER_TITLE}$").split()[0]
        stopped = int(x("xdotool", "getwindowpid", notepad))
        time.sleep(1.0)  # notepad has taken the activation
        os.kill(stopped, signal.SIGSTOP)
        refused = wine.start()
        box = wait_window(refused, BOX_TITLE)
        if windows_of(refused.pid, MAIN_TITLE):
            fail("the refused copy shows a window of its own")
        xdotool("windowfocus", "--sync", box)
        xdotool("key", "Return")
        wait_end(refused, "the refused copy after Return")
        wait_for(f"the running copy's window {front} back on top",
                 lambda: top_down(front)[:1] == [front],
                 expected=f"{front} on top", seen=lambda: f"from the top {top_down(front)}")
    finally:
        if stopped:
            os.kill(stopped, signal.SIGKILL)
        other.kill()
        other.wait()
        wait_for("notepad gone", lambda: "notepad" not in top_down(),
                 expected="no notepad window", seen=lambda: f"from the top {top_down()}")


def second(wine):
    first = wine.start()
    mine = int(wait_window(first, MAIN_TITLE))
    refuse_with_another_program_on_top(wine, mine)
    print("the second start was refused and the running copy's window came to the front")
    # With the running copy's refusal box open (calculate on the empty boxes), the box comes
    # to the front.
    xdotool("windowfocus", "--sync", str(mine))
    xdotool("key", "--delay", "150", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space")
    box = int(wait_window(first, BOX_TITLE))
    refuse_with_another_program_on_top(wine, box)
    if first.poll() is not None:
        fail(f"the running copy ended with {first.returncode}")
    print("with its box open, the box came to the front")
    # And with its character window open (Alt+C, once the box is closed), that window.
    xdotool("windowfocus", "--sync", str(box))
    xdotool("key", "Return")
    wait_for("the running copy's box closed", lambda: not windows_of(first.pid, BOX_TITLE))
    xdotool("windowfocus", "--sync", wait_window(first, MAIN_TITLE))
    xdotool("key", "alt+c")
    character = int(wait_window(first, BOX_TITLE))
    refuse_with_another_program_on_top(wine, character)
    if first.poll() is not None:
        fail(f"the running copy ended with {first.returncode}")
    print("with its character window open, that window came to the front")


def together(wine):
    copies = [wine.start() for _ in range(TOGETHER)]
    def each_shown():
        for copy in copies:
            if copy.poll() is not None:
                fail(f"pid {copy.pid} ended with {copy.returncode} before showing a window")
        shown = {c.pid: windows_of(c.pid, MAIN_TITLE) + windows_of(c.pid, BOX_TITLE)
                 for c in copies}
        return shown if all(shown.values()) else None
    def titles():
        return {c.pid: [name for _, name in titled_windows(c.pid)] for c in copies}
    wait_for(f"a window of each of {TOGETHER} copies", each_shown,
             expected="a main window or a refusal box of each copy",
             seen=lambda: f"the titles by pid {titles()}", timeout=2 * TIMEOUT_S)
    time.sleep(1.0)  # a second window of a copy would be there by now
    running = [c for c in copies if windows_of(c.pid, MAIN_TITLE)]
    refused = [c for c in copies if windows_of(c.pid, BOX_TITLE)]
    if len(running) != 1 or len(refused) != TOGETHER - 1 or running[0] in refused:
        fail(f"{len(running)} main windows and {len(refused)} refusals of {TOGETHER} copies")
    for copy in refused:
        # Once one is closed the running window comes to the front, above the other boxes,
        # and wine gives the keys only to the window it has made active: each box is brought
        # up and clicked, as a user would click it, before Return. The running copy's raise
        # for the box closed before can still take the activation between the click and the
        # key on a loaded machine; then the user clicks again.
        box = windows_of(copy.pid, BOX_TITLE)[0]
        width = int(x("xdotool", "getwindowgeometry", "--shell", box).split("WIDTH=")[1].split()[0])
        for _ in range(3):
            xdotool("windowraise", box)
            xdotool("mousemove", "--window", box, str(width // 2), "8", "click", "1")  # its title
            xdotool("key", "Return")
            try:
                copy.wait(10)
                break
            except subprocess.TimeoutExpired:
                pass
        wait_end(copy, "a refused copy after Return")
    if running[0].poll() is not None:
        fail(f"the running copy ended with {running[0].returncode}")
    print(f"of {TOGETHER} copies started at once one runs, the others were refused")


def kill(wine, probe):
    kills = 12
    for n in range(kills):
        process = wine.start()
        # Wine takes one to three seconds to bring the program to its window: kills fall
        # before, at and after the lock is taken.
        time.sleep(random.uniform(0.0, 3.0))
        process.kill()
        process.wait()
        # The Windows process ends with the wine process; the probe tries the lock then.
        answer = wait_for("the probe's answer", lambda: wine.run(probe).stdout.strip() or None)
        if answer != "acquired":
            fail(f"after kill {n + 1} the lock refuses a start: {answer!r}")
    print(f"{kills} kills at moments of the start, none left a lock behind")
    last = wine.start()
    wait_window(last, MAIN_TITLE)
    if windows_of(last.pid, BOX_TITLE):
        fail("the start after the kills shows a box")


def quit(wine):
    first = wine.start()
    window = wait_window(first, MAIN_TITLE)
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "alt+f")
    time.sleep(1.0)
    xdotool("key", "x")
    wait_end(first, "the program after 終了")
    again = wine.start()
    wait_window(again, MAIN_TITLE)
    print("終了 ended the program with 0 and the next start runs")


def main():
    if len(sys.argv) < 4 or not os.environ.get("DISPLAY") or not os.environ.get("WINEPREFIX"):
        print(__doc__)
        sys.exit(2)
    case, program, wine_run, *args = sys.argv[1:]
    cases = {"request": request, "keys": keys, "second": second, "together": together,
             "kill": kill, "quit": quit}
    wine = Wine(program, wine_run)
    try:
        cases[case](wine, *args)
    finally:
        wine.end_all()
    print("ok")


if __name__ == "__main__":
    main()
