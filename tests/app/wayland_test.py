#!/usr/bin/python3
"""Runs the real program as a native Wayland client of Weston and drives it through the
compositor: the window maps, the request 10 / 150 / 180 / 4 on the cell 30 degrees up to the
left typed and calculated gives the results, a refusal box shows and closes, the close box is
refused, and the menu's 終了 ends the process.

  wayland_test.py PROGRAM [ratio-2.5]

ratio-2.5: Weston's output at scale 2 and QT_SCALE_FACTOR 1.25, a device ratio of 2.5. The
window with the request's results must then show no seam, no dark pixel where the same program
as an X11 client at QT_SCALE_FACTOR 2.5 shows the window's plain face.

Weston runs with its X11 backend on a private Xvfb, so that key presses and clicks sent with
xdotool reach it as a seat's keyboard and pointer and it hands them to its Wayland clients (its
headless backend has no seat). What the Wayland window shows is compared, pixel for pixel, with
the same program driven the same way as a plain X11 client on a second Xvfb.

Uses the Python standard library, Xvfb, Weston, xdotool, xwininfo, xwd and ImageMagick's
convert.
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import programs  # noqa: E402
import waiting  # noqa: E402
from waiting import fail  # noqa: E402
from pictures import MISMATCHES, Picture, mismatches  # noqa: E402

TIMEOUT_S = 60.0  # sanitizer builds start slowly
MAIN_TITLE = "shotcalc     Ver : 2.0.0"
BOX_TITLE = "shotcalc"
OUTPUT = (1024, 768)  # Weston's output
SOCKET = "shotcalc-test"
# The results in the window's client area, below the menu bar: inside the frame 計算結果 from
# the heading パワー[％] down to the frame 参　考, where no caret blinks and no frame's caption
# line stands (the line's height follows the caption font's metrics, which may differ by a
# pixel between the platforms).
RESULTS = (260, 36, 152, 110)


def wait_for(what, check, expected=None, seen=None, timeout=TIMEOUT_S):
    return waiting.wait_or_fail(what, check, expected, seen, timeout)


class Display:
    """An Xvfb of its own."""

    def __init__(self, size):
        # Without -noreset a setxkbmap leaving as the last client would also lose the layout.
        self.server, self.name = programs.start_xvfb(*size)
        self.processes = []
        self.last_picture = None

    def env(self, **extra):
        env = dict(os.environ, DISPLAY=self.name, **extra)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR",
                     "QT_QPA_PLATFORMTHEME"):
            if name not in extra:
                env.pop(name, None)
        return env

    def start(self, command, **extra):
        process = subprocess.Popen(command, env=self.env(**extra), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env(), check=True)

    def run(self, *args):
        return subprocess.run(list(args), env=self.env(), capture_output=True, text=True).stdout

    def windows(self, pid, title):
        found = self.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                         "--name", "")
        return [w for w in found.split()
                if self.run("xdotool", "getwindowname", w).rstrip("\n") == title]

    def picture(self, window="root"):
        xwd = ["xwd", "-silent", "-root"] if window == "root" else ["xwd", "-silent", "-id",
                                                                     window]
        dump = subprocess.run(xwd, env=self.env(), capture_output=True, check=True).stdout
        ppm = subprocess.run(["convert", "xwd:-", "-depth", "8", "ppm:-"], input=dump, capture_output=True,
                             check=True).stdout
        self.last_picture = ppm
        return Picture(ppm)

    def keep_last_picture(self, name):
        """Keeps the picture taken last in the test's working folder; says where."""
        path = os.path.join(os.getcwd(), f"wayland-{name}.ppm")
        with open(path, "wb") as out:
            out.write(self.last_picture or b"")
        return f"the picture in {path}"

    def titles(self, pid):
        found = self.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                         "--name", "")
        return [self.run("xdotool", "getwindowname", w).rstrip("\n") for w in found.split()]

    def settled_picture(self, window, *areas):
        """The window's picture once the areas (x, y, width, height below the menu bar; the
        whole window if none) have stayed the same for a second: a loaded machine may take
        longer than any fixed pause to draw them."""
        def seen(picture):
            menu = picture.height - 515
            return [picture.area(x, menu + y, w, h) for x, y, w, h in areas] or picture.rows
        return waiting.settled(f"the window {window}", lambda: self.picture(window), TIMEOUT_S,
                               key=seen)

    def close(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        self.server.terminate()
        self.server.wait()


def type_request(display):
    """The Overview's request from the keyboard: 10, 150, 180, 4, the cell right of the first,
    then the calculate button with the space bar."""
    keys = display.xdotool
    keys("type", "--delay", "60", "10")
    for text in ("150", "180", "4"):
        keys("key", "--delay", "60", "Tab")
        keys("type", "--delay", "60", text)
    # The height option, the first direction cell, an arrow to the next cell, the button.
    keys("key", "--delay", "120", "Tab", "Tab", "Right", "Tab", "space")
    time.sleep(1.0)


def empty_distance_and_calculate(display):
    """From the height box: the distance box emptied, then the calculate button again."""
    keys = display.xdotool
    keys("key", "--delay", "120", "Tab", "ctrl+a", "BackSpace")
    keys("key", "--delay", "120", "Tab", "Tab", "Tab", "Tab", "Tab", "space")


def scaled(area, ratio):
    """An area given in logical pixels, in device pixels at the ratio."""
    return tuple(int(v * ratio) for v in area)


def client_top(picture, ratio):
    """Where the client area, below the menu bar, begins in a picture of the window."""
    return picture.height - int(515 * ratio)


def reference(program, work, ratio=1):
    """The results frame and the refusal box as the program draws them as an X11 client, and
    the picture of its window with the results."""
    display = Display((1024, 768) if ratio == 1 else (1200, 1500))
    scale = {} if ratio == 1 else {"QT_SCALE_FACTOR": str(ratio)}
    try:
        runtime = os.path.join(work, "x11-runtime")
        os.mkdir(runtime, 0o700)
        process = display.start([program], XDG_RUNTIME_DIR=runtime, **scale)
        window = wait_for("no X11 window", lambda: display.windows(process.pid, MAIN_TITLE),
                          expected=f"a window titled {MAIN_TITLE!r}",
                          seen=lambda: f"the titles {display.titles(process.pid)}")[0]
        display.xdotool("windowfocus", "--sync", window)
        empty = display.settled_picture(window, RESULTS)
        type_request(display)
        x, y, w, h = scaled(RESULTS, ratio)

        def results_shown():
            picture = display.settled_picture(window, RESULTS)
            menu = client_top(picture, ratio)
            shown = mismatches(empty.area(x, menu + y, w, h), picture.area(x, menu + y, w, h))
            return picture if shown >= 10 * MISMATCHES else None
        answered = wait_for("no results on the X11 client", results_shown,
                            expected="the results frame changed from the empty window's",
                            seen=lambda: display.keep_last_picture("x11-results"))
        menu = client_top(answered, ratio)
        if ratio != 1:
            return (empty.area(x, menu + y, w, h), answered.area(x, menu + y, w, h), answered,
                    (x, menu + y))
        empty_distance_and_calculate(display)
        box = wait_for("no X11 refusal box", lambda: display.windows(process.pid, BOX_TITLE),
                       expected=f"a window titled {BOX_TITLE!r}",
                       seen=lambda: f"the titles {display.titles(process.pid)}")[0]
        refusal = display.settled_picture(box)
        menu = answered.height - 515
        x, y, w, h = RESULTS
        areas = (empty.area(x, menu + y, w, h), answered.area(x, menu + y, w, h),
                 refusal.area(0, 0, refusal.width, refusal.height))
        if mismatches(areas[0], areas[1]) < 10 * MISMATCHES:
            fail("the X11 client shows no results to compare with")
        return areas
    finally:
        display.close()


def start_weston(display, runtime, scale=1):
    """Weston on the display, its output OUTPUT logical pixels at the scale; its window."""
    weston = display.start(
        ["weston", "--backend=x11-backend.so", "--use-pixman", "--no-config",
         f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}", f"--scale={scale}",
         f"--socket={SOCKET}", "--idle-time=0", "--shell=desktop-shell.so"],
        XDG_RUNTIME_DIR=runtime)
    socket = os.path.join(runtime, SOCKET)
    wait_for("no Weston socket", lambda: os.path.exists(socket), expected=socket,
             seen=lambda: f"the runtime folder holding {os.listdir(runtime)}")
    return wait_for("no Weston window",
                    lambda: display.windows(weston.pid, "Weston Compositor - screen0")
                    or display.run("xdotool", "search", "--onlyvisible", "--class",
                                   "weston").split(),
                    expected="the compositor's window",
                    seen=lambda: f"the titles {display.titles(weston.pid)}")[0]


def seams(ours, theirs, offset):
    """The pixels that are dark in the picture `ours` where `theirs`, the same window, shows
    the window's plain face (its most common colour); theirs stands at offset in ours."""
    counts = {}
    for row in theirs.rows[::7]:
        for i in range(0, len(row), 21):
            counts[row[i:i + 3]] = counts.get(row[i:i + 3], 0) + 1
    face = max(counts, key=counts.get)
    found = []
    dx, dy = offset
    for y, row in enumerate(theirs.rows):
        if not 0 <= y + dy < ours.height:
            continue
        other = ours.rows[y + dy]
        for x in range(theirs.width):
            if row[x * 3:x * 3 + 3] != face or not 0 <= x + dx < ours.width:
                continue
            if max(other[(x + dx) * 3:(x + dx) * 3 + 3]) < 0x60:
                found.append((x, y))
    return found


def fractional_ratio(program, work):
    """At the device ratio 2.5 (output scale 2, QT_SCALE_FACTOR 1.25), the window with the
    request's results shows no seam where it repainted."""
    ratio = 2.5
    empty, answered, x11_window, x11_corner = reference(program, work, ratio)
    display = Display((2 * OUTPUT[0] + 64, 2 * OUTPUT[1] + 64))
    try:
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        output = start_weston(display, runtime, scale=2)
        program_run = display.start([program], XDG_RUNTIME_DIR=runtime, QT_SCALE_FACTOR="1.25",
                                    QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=SOCKET)

        def shown(area):
            if program_run.poll() is not None:
                fail(f"the program ended with {program_run.returncode}")
            return display.picture(output).find(area)

        display.xdotool("windowfocus", "--sync", output)
        display.xdotool("mousemove", "--sync", "--window", output, str(2 * OUTPUT[0] - 5),
                        str(2 * OUTPUT[1] - 5))
        corner = wait_for("the window did not map", lambda: shown(empty),
                          expected="the empty results frame of the X11 client at the ratio 2.5",
                          seen=lambda: display.keep_last_picture("ratio-2.5-mapped"))
        type_request(display)
        width, height = len(empty[0]) // 3, len(empty)

        def results_drawn():
            now = display.picture(output).area(*corner, width, height)
            return mismatches(now, empty) >= 10 * MISMATCHES
        wait_for("no results drawn", results_drawn,
                 expected="the results frame changed from the empty window's",
                 seen=lambda: display.keep_last_picture("ratio-2.5-results"))
        time.sleep(1.0)
        offset = (corner[0] - x11_corner[0], corner[1] - x11_corner[1])
        found = seams(display.picture(output), x11_window, offset)
        if found:
            fail(f"{len(found)} dark pixels where the window's face should be, in the window's "
                 f"device pixels, the first at {found[:8]}")
        if shown(answered) != corner:
            fail("the results differ from the X11 client's")
        print("no seams at the device ratio 2.5")
    finally:
        display.close()


def main():
    if len(sys.argv) not in (2, 3) or sys.argv[2:] not in ([], ["ratio-2.5"]):
        print(__doc__)
        return 2
    program = os.path.realpath(sys.argv[1])
    if sys.argv[2:]:
        with tempfile.TemporaryDirectory(prefix="shotcalc-wayland.") as work:
            fractional_ratio(program, work)
        print("ok")
        return 0
    with tempfile.TemporaryDirectory(prefix="shotcalc-wayland.") as work:
        empty, answered, refusal = reference(program, work)

        display = Display((OUTPUT[0] + 64, OUTPUT[1] + 64))
        try:
            runtime = os.path.join(work, "runtime")
            os.mkdir(runtime, 0o700)
            output = start_weston(display, runtime)
            program_run = display.start([program], XDG_RUNTIME_DIR=runtime,
                                        QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=SOCKET)

            def shown(area):
                if program_run.poll() is not None:
                    fail(f"the program ended with {program_run.returncode}")
                return display.picture(output).find(area)

            # Keys and the pointer reach the compositor's window; the pointer then waits in a
            # corner, off the program's window.
            def point(x, y):
                # The compositor follows the pointer from the moment it enters its window:
                # out of the window first, then in, then a step to the place.
                display.xdotool("mousemove", "--sync", str(OUTPUT[0] + 32), str(OUTPUT[1] + 32))
                time.sleep(0.2)
                display.xdotool("mousemove", "--sync", "--window", output, str(x - 1), str(y - 1))
                time.sleep(0.2)
                display.xdotool("mousemove", "--sync", "--window", output, str(x), str(y))
                time.sleep(0.5)

            display.xdotool("windowfocus", "--sync", output)
            point(OUTPUT[0] - 5, OUTPUT[1] - 5)
            corner = wait_for("the window did not map", lambda: shown(empty),
                              expected="the empty results frame on the compositor's screen",
                              seen=lambda: display.keep_last_picture("mapped"))
            print(f"window mapped, results frame at {corner}")

            type_request(display)
            if wait_for("the results differ from the X11 client's", lambda: shown(answered),
                        expected="the X11 client's results frame",
                        seen=lambda: display.keep_last_picture("results")) != corner:
                fail("the window moved")
            print("the request gave its results")

            empty_distance_and_calculate(display)
            wait_for("no refusal box", lambda: shown(refusal),
                     expected="the X11 client's refusal box",
                     seen=lambda: display.keep_last_picture("refusal"))
            if shown(answered) is not None:
                fail("the main window stayed visible behind the refusal")
            display.xdotool("key", "Return")
            print("the refusal box showed and closed")

            # The window comes back where the compositor puts it: find it again.
            corner = wait_for("the main window did not come back", lambda: shown(answered),
                              expected="the results frame again",
                              seen=lambda: display.keep_last_picture("back"))
            # The close box of the window's title bar, at its right end above the menu bar.
            left, top = corner[0] - RESULTS[0], corner[1] - RESULTS[1]
            point(left + 413, top - 32)
            display.xdotool("click", "1")
            time.sleep(1.0)
            point(OUTPUT[0] - 5, OUTPUT[1] - 5)
            if shown(answered) != corner:
                fail("the close box closed the window")
            print("the close box was refused")

            # The menu drops down over the window's top-left corner, below the menu bar: the
            # key for its item goes in only once it is there.
            under_menu = (left + 2, top + 2, 60, 30)
            closed = display.picture(output).area(*under_menu)
            display.xdotool("key", "--delay", "200", "alt+f")
            wait_for("the menu did not open",
                     lambda: mismatches(display.picture(output).area(*under_menu), closed)
                     >= 10 * MISMATCHES,
                     expected="a menu over the window's top-left corner",
                     seen=lambda: display.keep_last_picture("menu"))
            display.xdotool("key", "x")
            waiting.expect_end(program_run, "the program after 終了", TIMEOUT_S)
            print("終了 ended the program")
        finally:
            display.close()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
