#!/usr/bin/python3
"""Pictures of shotcalc.exe's window under wine, on the display and in the prefix that DISPLAY
and WINEPREFIX name (tests/windows/wine_session.sh; scripts/screenshot-windows.sh):
start.png as it opens, request.png after the request 10 / 150 / 180 / 4 on the cell 30 degrees
up to the left typed with real keys and calculated.

  wine_pictures.py PROGRAM WINE_RUN OUTPUT_FOLDER
"""

import os
import subprocess
import sys
import time

from wine_program_test import MAIN_TITLE, Wine, type_request, wait_window


def save(window, path):
    dump = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True,
                          check=True).stdout
    subprocess.run(["convert", "xwd:-", path], input=dump, check=True)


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
    finally:
        wine.end_all()


if __name__ == "__main__":
    main()
