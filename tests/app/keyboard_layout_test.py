#!/usr/bin/python3
"""Types a request on a German keyboard layout into the real program under its own X server: a
"," on the main keyboard and the keypad's decimal key, which types "," there, enter the decimal
point. The boxes and the results must look exactly as when the same request is typed with "."
on a US layout, and so must that request typed under the German locale, whose numbers have a
decimal comma.

  keyboard_layout_test.py PROGRAM

Uses the Python standard library, Xvfb, setxkbmap, xdotool, xwd and ImageMagick's convert.
"""

import os
import subprocess
import sys
import tempfile

from wayland_test import MAIN_TITLE, RESULTS, Display, fail, wait_for

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pictures import MISMATCHES, mismatches  # noqa: E402

# The distance box, txt_ForCup at 2310, 907 in fr_DataInput at 150, 165 twips, 1035 x 420.
DISTANCE_BOX = ((150 + 2310) // 15, (165 + 907) // 15, 1035 // 15, 420 // 15)


def typed(program, work, name, layout, keys, carry="180", **env):
    """The distance box and the results after `keys` typed into a fresh window: a list of
    xdotool key names for the height box, then for the distance box. env: more of the
    program's environment."""
    display = Display((1024, 768))
    try:
        if subprocess.run(["setxkbmap", *layout], env=display.env()).returncode != 0:
            fail(f"setxkbmap {' '.join(layout)} failed")
        runtime = os.path.join(work, name)
        os.mkdir(runtime, 0o700)
        process = display.start([program], XDG_RUNTIME_DIR=runtime, **env)
        window = wait_for("no window", lambda: display.windows(process.pid, MAIN_TITLE),
                          expected=f"a window titled {MAIN_TITLE!r}",
                          seen=lambda: f"the titles {display.titles(process.pid)}")[0]
        x, y, w, h = RESULTS
        empty = display.settled_picture(window, RESULTS)
        empty = empty.area(x, empty.height - 515 + y, w, h)
        display.xdotool("windowfocus", "--sync", window)
        height, distance = keys
        display.xdotool("key", "--delay", "80", *height, "Tab")
        # The keypad types digits with Num Lock on.
        display.xdotool("key", "--delay", "80", "Num_Lock", *distance, "Num_Lock", "Tab")
        display.xdotool("type", "--delay", "80", carry)
        display.xdotool("key", "--delay", "80", "Tab", "4")
        # The height option, the first direction cell, an arrow to the next cell, the button.
        display.xdotool("key", "--delay", "120", "Tab", "Tab", "Right", "Tab", "space")

        # A loaded machine may take longer than any fixed pause to handle the keys and draw
        # the results: wait for the results, then for the boxes and results to stay the same.
        def answered():
            picture = display.settled_picture(window, RESULTS, DISTANCE_BOX)
            menu = picture.height - 515
            shown = mismatches(empty, picture.area(x, menu + y, w, h))
            return picture if shown >= 10 * MISMATCHES else None
        picture = wait_for(f"no results on the {name} layout", answered,
                           expected="the results frame changed from the empty window's",
                           seen=lambda: display.keep_last_picture(f"layout-{name}"))
        menu = picture.height - 515
        bx, by, bw, bh = DISTANCE_BOX
        return picture.area(bx, menu + by, bw, bh), picture.area(x, menu + y, w, h)
    finally:
        display.close()


def german_locale():
    """The environment of a German user: LC_ALL de_DE.UTF-8, from the build tree's locale
    folder (SHOTCALC_COMMA_LOCPATH) when there is one. Fails unless the C library really loads
    it with its decimal comma, so that the case can never pass by falling back to C."""
    env = {"LC_ALL": "de_DE.UTF-8", "LANG": "de_DE.UTF-8"}
    if os.environ.get("SHOTCALC_COMMA_LOCPATH"):
        env["LOCPATH"] = os.environ["SHOTCALC_COMMA_LOCPATH"]
    probe = subprocess.run(
        ["/usr/bin/python3", "-c", "import locale; locale.setlocale(locale.LC_ALL, '');"
         "print(locale.localeconv()['decimal_point'])"],
        env=dict(os.environ, **env), capture_output=True, text=True)
    if probe.stdout.strip() != ",":
        fail("the German locale does not load (scripts/install-deps.sh test makes it): %r %r"
             % (probe.stdout, probe.stderr))
    return env


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = os.path.realpath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="shotcalc-layout.") as work:
        # 12.5 and 130.1 with the point, on a US layout.
        point = typed(program, work, "us", ["-layout", "us"],
                      (["1", "2", "period", "5"], ["KP_1", "KP_3", "KP_0", "KP_Decimal", "KP_1"]))
        # 12,5 and 130,1 with the comma, on a German layout whose keypad's decimal key types ",".
        comma = typed(program, work, "de", ["-layout", "de", "-option", "kpdl:comma"],
                      (["1", "2", "comma", "5"], ["KP_1", "KP_3", "KP_0", "KP_Separator", "KP_1"]))
        # The same request with the comma dropped, 125 and 1301, would look different. With a
        # carry of 180 that is a power over 100 %, whose refusal hides the window; 1800 keeps
        # it on the screen with its results.
        dropped = typed(program, work, "dropped", ["-layout", "us"],
                        (["1", "2", "5"], ["KP_1", "KP_3", "KP_0", "KP_1"]), carry="1800")
        # The request typed with the point by a user whose locale writes numbers with a comma.
        german = german_locale()
        in_german = typed(program, work, "locale", ["-layout", "us"],
                          (["1", "2", "period", "5"],
                           ["KP_1", "KP_3", "KP_0", "KP_Decimal", "KP_1"]), **german)
    if mismatches(point[1], dropped[1]) < 100 or mismatches(point[0], dropped[0]) < 20:
        fail("the request without its decimal points looks like the one with them: "
             f"{mismatches(point[0], dropped[0])} pixels of the distance box and "
             f"{mismatches(point[1], dropped[1])} of the results differ, expected at least 20 "
             "and 100")
    if point[0] != comma[0]:
        fail("the distance box typed with the comma differs from the one typed with the point "
             f"in {mismatches(point[0], comma[0])} pixels")
    if point[1] != comma[1]:
        fail("the results of the request typed with the comma differ in "
             f"{mismatches(point[1], comma[1])} pixels")
    if point != in_german:
        fail("the boxes or the results differ under the German locale %r: %d pixels of the "
             "distance box, %d of the results"
             % (german, mismatches(point[0], in_german[0]), mismatches(point[1], in_german[1])))
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
