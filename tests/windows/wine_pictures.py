#!/usr/bin/python3
"""Pictures of shotcalc.exe's window under wine, on the display and in the prefix that DISPLAY
and WINEPREFIX name (tests/windows/wine_session.sh; scripts/screenshot-windows.sh):
start.png as it opens, request.png after the request 10 / 150 / 180 / 4 on the cell 30 degrees
up to the left typed with real keys and calculated, refusal.png the refusal box of an emptied
distance box, character.png the character window opened by its key.

  wine_pictures.py PROGRAM WINE_RUN OUTPUT_FOLDER
"""

import os
import subprocess
import sys
import time

from wine_program_test import (BOX_TITLE, MAIN_TITLE, Wine, type_request, wait_for, wait_window,
                               windows_of)


def save(window, path):
    dump = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True,
                          check=True).stdout
    subprocess.run(["convert", "xwd:-", path], input=dump, check=True)


def activate(window):
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                              capture_output=True, text=True, check=True).stdout
    width = int(geometry.split("WIDTH=")[1].split()[0])
    subprocess.run(["xdotool", "mousemove", "--window", window, str(width // 2), "8", "click",
                    "1"], check=True)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        sys.exit(2)
    program, wine_run, out = sys.argv[1:]
    wine = Wine(program, wine_run)
    try:
        process = wine.start()
        window = wait_window(process, MAIN_TITLE)
        time.sleep(1.0)  # painted
        save(window, os.path.join(out, "start.png"))
        type_request(window)
        # The focus goes back to the height box: the keyboard goes to the root window, so that
        # no caret blinks in the picture.
        info = subprocess.run(["xwininfo", "-root"], capture_output=True, text=True).stdout
        root = next(line.split()[3] for line in info.splitlines() if "Window id:" in line)
        subprocess.run(["xdotool", "windowfocus", "--sync", str(int(root, 16))], check=True)
        time.sleep(1.5)
        save(window, os.path.join(out, "request.png"))

        # The distance box emptied (the focus is in the height box), then calculate. Wine made
        # the window inactive when the keyboard went to the root window: a click on its title
        # makes it active again, as a user's would.
        activate(window)
        subprocess.run(["xdotool", "key", "--delay", "150", "Tab", "ctrl+a", "BackSpace", "Tab",
                        "Tab", "Tab", "Tab", "Tab", "space"], check=True)
        box = wait_window(process, BOX_TITLE)
        time.sleep(1.0)
        save(box, os.path.join(out, "refusal.png"))
        subprocess.run(["xdotool", "windowfocus", "--sync", box], check=True)
        subprocess.run(["xdotool", "key", "Return"], check=True)
        wait_for("the refusal box closed", lambda: not windows_of(process.pid, BOX_TITLE))
        window = wait_window(process, MAIN_TITLE)

        # The character window, by its key; its title is the program's name, as a box's.
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        subprocess.run(["xdotool", "key", "alt+c"], check=True)
        character = wait_window(process, BOX_TITLE)
        time.sleep(1.0)
        save(character, os.path.join(out, "character.png"))
    finally:
        wine.end_all()


if __name__ == "__main__":
    main()
