"""Headless Chromium driven by Selenium through Debian's chromium-driver, at a desktop size or
as a phone (390 x 844 CSS pixels, touch), with a fresh profile of its own each time, and the
page's folder served over HTTP from this process."""

import contextlib
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import waiting  # noqa: E402

DESKTOP = "desktop"
PHONE = "phone"
PHONE_METRICS = {"width": 390, "height": 844, "pixelRatio": 3, "touch": True}
PHONE_AGENT = ("Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) "
               "Chrome/120.0 Mobile Safari/537.36")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(folder, port=0):
    """The folder on http://127.0.0.1:<port>/ until the block ends, on a free port unless
    one is named (the same port again is the same site to the browser)."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield server, f"http://127.0.0.1:{server.server_address[1]}/"
    finally:
        server.shutdown()
        server.server_close()
        thread.join()


@contextlib.contextmanager
def chromium(size=DESKTOP):
    profile = tempfile.mkdtemp(prefix="shotcalc-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    flags = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--disable-dev-shm-usage", f"--user-data-dir={profile}", "--lang=ja"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
    for flag in flags:
        options.add_argument(flag)
    if size == PHONE:
        options.add_experimental_option(
            "mobileEmulation", {"deviceMetrics": PHONE_METRICS, "userAgent": PHONE_AGENT})
    else:
        options.add_argument("--window-size=800,700")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def wait_for(what, condition, seconds=20):
    """condition() once it is true, or AssertionError naming what was awaited."""
    waited = waiting.wait_for(condition, bool, seconds, poll=0.05)
    if not waited:
        raise AssertionError(f"timed out waiting for {what}")
    return waited.last


def wait_equal(what, read, expected, seconds=20):
    """Waits until read() gives expected; when the time runs out, fails with what, the value
    expected and the one read last."""
    waited = waiting.wait_for(read, lambda value: value == expected, seconds, poll=0.05)
    if not waited:
        raise AssertionError(
            waiting.expected_and_seen(what, repr(expected), repr(waited.last), seconds))
    return waited.last
