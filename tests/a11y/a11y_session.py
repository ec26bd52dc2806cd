"""A private desktop session for a screen reader's view of shotcalc: fresh HOME and XDG folders,
its own session bus (the caller runs under dbus-run-session, see in_private_bus), its own X
server, and the program started with Qt's accessibility bridge on. Shared by the AT-SPI test
and the Orca check."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import programs  # noqa: E402

START_TIMEOUT_S = 60.0  # sanitizer builds start slowly on a loaded machine
_MARK = "SHOTCALC_A11Y_SESSION"


def in_private_bus():
    """Runs this script again inside its own session bus and private folders, unless it
    already does. Returns only inside; the outer run ends with the inner one's code."""
    if os.environ.get(_MARK):
        return
    work = tempfile.mkdtemp(prefix="shotcalc-a11y.")
    try:
        env = dict(os.environ)
        for name in ("home", "config", "data", "cache", "runtime"):
            os.mkdir(os.path.join(work, name), 0o700)
        env.update(HOME=os.path.join(work, "home"),
                   XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_DATA_HOME=os.path.join(work, "data"),
                   XDG_CACHE_HOME=os.path.join(work, "cache"),
                   XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
                   GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="0")
        env[_MARK] = work
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY",
                     "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        # dbus-daemon says on stderr that it may not raise its file limit: not ours to fix.
        code = subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv],
                              env=env, stderr=subprocess.PIPE, text=True)
        for line in code.stderr.splitlines():
            if "dbus-daemon" not in line and "SpiRegistry daemon" not in line:
                print(line, file=sys.stderr)
        sys.exit(code.returncode)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def work_folder():
    return os.environ[_MARK]


class Desktop:
    """An X server of its own and the programs started on it."""

    def __init__(self):
        self.server, os.environ["DISPLAY"] = programs.start_xvfb(1280, 1024)
        self.programs = []

    def start(self, program):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        process = subprocess.Popen([program], env=env)
        self.programs.append(process)
        return process

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], capture_output=True, text=True,
                              check=True).stdout

    def window_of(self, process, title):
        deadline = time.monotonic() + START_TIMEOUT_S
        while time.monotonic() < deadline:
            if process.poll() is not None:
                raise RuntimeError(f"the program ended with {process.returncode}")
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(process.pid), "--name", title],
                                   capture_output=True, text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.1)
        raise RuntimeError(f"no window {title!r} within {START_TIMEOUT_S} s")

    def close(self):
        programs.stop(self.programs, self.server)
