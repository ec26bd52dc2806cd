"""The web page's size and first paint, against an empty page, in headless Chromium.

    /usr/bin/python3 bench/web_bench.py build-web/web [--runs 25]

Size: every file the page fetches on its first visit, raw and as gzip -9 would send it, and the
whole folder, which the service worker fetches once more into its cache (from the browser's
HTTP cache where the server lets it). First paint: the page and an
empty page (the same head, a body with nothing in it but the page's background colour) loaded
alternately over HTTP from this process with the browser's cache off, each time in a fresh tab;
the medians of Chromium's first paint after the start of the navigation, and for the page also
of the moment its window is built and ready for input.
"""

import argparse
import gzip
import os
import pathlib
import statistics
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser  # noqa: E402

EMPTY = """<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>empty</title></head>
<body style="margin:0;background:#D4D4D4"></body></html>
"""

TIMES = """
const nav = performance.getEntriesByType("navigation")[0];
const paint = performance.getEntriesByName("first-paint")[0];
const ready = Number(document.body.dataset.readyAt || NaN);
return [paint ? paint.startTime : null, ready, nav ? nav.startTime : 0,
        performance.getEntriesByType("resource").map((r) => r.name)];
"""


def load(driver, url, ready):
    driver.switch_to.new_window("tab")
    driver.get(url)
    if ready:
        browser.wait_for("the window", lambda: driver.execute_script(
            "return document.body.dataset.ready"))
    browser.wait_for("the first paint", lambda: driver.execute_script(
        "return performance.getEntriesByName('first-paint').length > 0"))
    times = driver.execute_script(TIMES)
    handle = driver.current_window_handle
    driver.close()
    driver.switch_to.window(driver.window_handles[0])
    assert handle not in driver.window_handles
    return times


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", help="the page's folder (build-web/web)")
    parser.add_argument("--runs", type=int, default=25)
    args = parser.parse_args()
    folder = pathlib.Path(args.page).resolve()

    with tempfile.TemporaryDirectory() as empty_folder:
        pathlib.Path(empty_folder, "index.html").write_text(EMPTY, encoding="utf-8")
        with browser.served(str(folder)) as (_, page_url), \
                browser.served(empty_folder) as (_, empty_url), browser.chromium() as driver:
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            # Once first: the files of the first visit, and a warm browser for the runs.
            _, _, _, fetched = load(driver, page_url + "index.html?first", True)
            page, ready, empty = [], [], []
            for _ in range(args.runs):
                paint, built, _, _ = load(driver, page_url + "index.html", True)
                page.append(paint)
                ready.append(built)
                empty.append(load(driver, empty_url + "index.html", False)[0])

    names = ["index.html"] + sorted({url.rsplit("/", 1)[-1].split("?")[0] for url in fetched
                                     if url.startswith(page_url)} - {"index.html"})
    print(f"files of the first visit ({len(names)}):")
    raw_total = gz_total = 0
    for name in names:
        data = (folder / name).read_bytes()
        packed = len(gzip.compress(data, compresslevel=9))
        raw_total += len(data)
        gz_total += packed
        print(f"  {name:24} {len(data):9,d} bytes {packed:9,d} gzipped")
    print(f"  {'total':24} {raw_total:9,d} bytes {gz_total:9,d} gzipped")
    everything = [p for p in sorted(folder.iterdir()) if p.is_file()]
    folder_raw = sum(len(p.read_bytes()) for p in everything)
    folder_gz = sum(len(gzip.compress(p.read_bytes(), compresslevel=9)) for p in everything)
    print(f"the whole folder, which the service worker keeps ({len(everything)} files): "
          f"{folder_raw:,d} bytes, {folder_gz:,d} gzipped")
    print(f"first paint, median of {args.runs}: page {statistics.median(page):.1f} ms, "
          f"empty page {statistics.median(empty):.1f} ms, ratio "
          f"{statistics.median(page) / statistics.median(empty):.2f} x")
    print(f"window built and ready, median: {statistics.median(ready):.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
