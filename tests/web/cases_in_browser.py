"""Runs the browser build of shot_cases in headless Chromium with the arguments given and
prints what it printed, byte for byte; exits with its exit status.

    /usr/bin/python3 tests/web/cases_in_browser.py BUILD/tools/shot_cases/page --print cases/x.tsv
"""

import pathlib
import sys
import urllib.parse

import browser


def main():
    page = pathlib.Path(sys.argv[1]).resolve() / "cases.html"
    query = urllib.parse.urlencode([("args", a) for a in sys.argv[2:]])
    with browser.chromium() as driver:
        driver.get(page.as_uri() + "?" + query)
        status = browser.wait_for("the runner to end", lambda: driver.execute_script(
            "return document.body.dataset.status"), seconds=120)
        printed = driver.execute_script("return window.printed")
    sys.stdout.buffer.write(printed.encode("utf-8"))
    sys.stdout.flush()
    return int(status)


if __name__ == "__main__":
    sys.exit(main())
