#!/usr/bin/python3
"""Start-up of shotcalc against two Qt Widgets floors, and the calculate press.

    run_bench.py --program BUILD/src/app/shotcalc --bare BUILD/bench/bench_bare \\
                 --label BUILD/bench/bench_label [--click BUILD/bench/bench_click] \\
                 [--runs 25] [--presses 1000] [--verbose] [--strict]

or simply `cmake --build BUILD --target bench`.

Start-up: the program and two floors built by the same build, the one-label window (a
QApplication with one QLabel showing a Japanese text in the window's font, as large as the main
window) and the bare window (a QApplication with one empty QWidget), are started in turn,
interleaved, the order rotating from round to round, each run under its own Xvfb, with a
discarded warm-up run of each first. Each run takes the time from just before exec to the first
paint of the window, which all three report through SHOTCALC_FIRST_PAINT_FD, and the peak
resident memory, ru_maxrss of wait4 once the window has been painted and the process ended.
The medians are printed with the ratios of the program to each floor. The targets are against
the one-label window, the floor for any window with Japanese text: at most 1.2 x the first
paint and 1.06 x the memory. The bare window draws no text; its ratios are shown for
comparison.

Calculate press (--click): bench_click under its own Xvfb, the median time from a press of the
calculate button to the result labels painted, over --presses presses.

The programs start without a session bus and with a runtime folder of their own, on a memory
file system (/dev/shm) as a desktop session's /run/user/UID is; nothing is written anywhere but
the standard output. Exit status 1 when a measurement failed; with --strict, 2 when a target is
missed; 0 otherwise.
"""

import argparse
import os
import resource
import selectors
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
from pipe_reading import read_line  # noqa: E402

FIRST_PAINT_FD = "SHOTCALC_FIRST_PAINT_FD"
PAINT_TIMEOUT_S = 30.0
# After the first paint the program runs on a little, so that the memory it takes straight
# after showing its window counts too.
SETTLE_S = 0.25
# Against the one-label window.
TIME_TARGET = 1.2
MEMORY_TARGET = 1.06
FRAME_MS = 16.7


class BenchError(Exception):
    pass


def now_ns():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC)


# --- Xvfb ------------------------------------------------------------------------------------


class Xvfb:
    """An X server of its own on a free display, for one run."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"], pass_fds=(write_end,), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        try:
            line = read_line(read_end, time.monotonic() + 30)
        finally:
            os.close(read_end)
        if not line or not line.strip().isdigit():
            self.stop()
            raise BenchError("Xvfb did not start")
        self.display = ":" + line.decode().strip()
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def memory_folder():
    """A folder on a memory file system, or None: a desktop session's runtime folder
    (/run/user/UID) is one, and the program syncs its lock file there."""
    try:
        with open("/proc/mounts") as mounts:
            for line in mounts:
                fields = line.split()
                if len(fields) > 2 and fields[1] == "/dev/shm" and fields[2] == "tmpfs":
                    return "/dev/shm"
    except OSError:
        pass
    return None


def runtime_folder():
    """A runtime folder of its own for one run, like the session's own in memory if it can."""
    return tempfile.TemporaryDirectory(prefix="shotcalc-bench-", dir=memory_folder())


# --- one start -------------------------------------------------------------------------------


def child_env(display, runtime):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM",
                        "DBUS_SESSION_BUS_ADDRESS", FIRST_PAINT_FD)}
    env["DISPLAY"] = display
    env["QT_QPA_PLATFORM"] = "xcb"
    env["XDG_RUNTIME_DIR"] = runtime
    return env


def spawn(exe, args, env, keep_fd, start_w, out_w):
    """Forks and executes exe; the child notes the time just before exec on start_w."""
    pid = os.fork()
    if pid != 0:
        return pid
    try:
        devnull = os.open(os.devnull, os.O_RDONLY)
        os.dup2(devnull, 0)
        os.dup2(out_w, 1)
        os.dup2(out_w, 2)
        keep = sorted((keep_fd, start_w))
        os.closerange(3, keep[0])
        os.closerange(keep[0] + 1, keep[1])
        os.closerange(keep[1] + 1, 1 << 16)
        os.set_inheritable(keep_fd, True)
        os.write(start_w, b"%d\n" % now_ns())
        os.close(start_w)
        os.execve(exe, [exe] + args, env)
    finally:
        os._exit(127)


def measure_start(exe):
    """One start of exe under its own Xvfb: (ms to first paint, peak RSS in MiB)."""
    with Xvfb() as xvfb, runtime_folder() as runtime:
        os.chmod(runtime, 0o700)
        paint_r, paint_w = os.pipe()
        start_r, start_w = os.pipe()
        out_r, out_w = os.pipe()
        env = child_env(xvfb.display, runtime)
        env[FIRST_PAINT_FD] = str(paint_w)
        pid = spawn(exe, [], env, paint_w, start_w, out_w)
        for fd in (paint_w, start_w, out_w):
            os.close(fd)
        output = bytearray()
        try:
            started = read_line(start_r, time.monotonic() + 10)
            if not started:
                raise BenchError("%s could not be started" % exe)
            report = wait_for_report(paint_r, out_r, output, time.monotonic() + PAINT_TIMEOUT_S)
            if report is None:
                ended, status = 0, 0
                give_up = time.monotonic() + 1.0
                while not ended and time.monotonic() < give_up:
                    ended, status = os.waitpid(pid, os.WNOHANG)
                    time.sleep(0.01)
                if ended:
                    pid = None
                    raise BenchError("%s ended (status %d) before its first paint" % (exe, status))
                raise BenchError("%s reported no first paint within %g s"
                                 % (exe, PAINT_TIMEOUT_S))
            settle_until = time.monotonic() + SETTLE_S
            while time.monotonic() < settle_until:
                drain(out_r, output, settle_until - time.monotonic())
            if os.waitpid(pid, os.WNOHANG) != (0, 0):
                pid = None
                raise BenchError("%s ended after its first paint" % exe)
            os.kill(pid, signal.SIGTERM)
            _, status, usage = os.wait4(pid, 0)
            pid = None
            if not (os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGTERM):
                raise BenchError("%s did not end by the signal (status %d)" % (exe, status))
        except BenchError as error:
            text = output.decode("utf-8", "replace").strip()
            raise BenchError(str(error) + ("\n--- its output:\n" + text if text else ""))
        finally:
            if pid is not None:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
            for fd in (paint_r, start_r, out_r):
                os.close(fd)
        painted = int(report)
        start = int(started)
        if not start < painted:
            raise BenchError("%s: first paint %d before the start %d" % (exe, painted, start))
        # ru_maxrss is in KiB on Linux.
        return (painted - start) / 1e6, usage.ru_maxrss / 1024.0


def drain(out_r, output, timeout):
    with selectors.DefaultSelector() as sel:
        sel.register(out_r, selectors.EVENT_READ)
        if sel.select(max(timeout, 0)):
            output.extend(os.read(out_r, 65536))


def wait_for_report(paint_r, out_r, output, deadline):
    """The first-paint line, meanwhile keeping the program's output from filling its pipe."""
    data = b""
    with selectors.DefaultSelector() as sel:
        sel.register(paint_r, selectors.EVENT_READ, "paint")
        sel.register(out_r, selectors.EVENT_READ, "out")
        while b"\n" not in data:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            for key, _ in sel.select(left):
                chunk = os.read(key.fd, 65536)
                if key.data == "out":
                    if chunk:
                        output.extend(chunk)
                    else:
                        sel.unregister(out_r)
                elif chunk:
                    data += chunk
                else:
                    return None
    text = data.decode("ascii", "replace").strip()
    return text if text.isdigit() else None


# --- the benchmarks --------------------------------------------------------------------------


def sanitized(exe):
    with open(exe, "rb") as f:
        return b"__asan_init" in f.read()


def startup_benchmark(program, label, bare, runs, verbose):
    programs = (program, label, bare)
    for exe in programs:
        if sanitized(exe):
            print("note: %s is a sanitizer build; its figures say little" % exe)
    names = {program: os.path.basename(program), label: "one-label window",
             bare: "bare window"}
    results = {exe: [] for exe in programs}
    # A warm-up start of each: the libraries and fonts into the page cache.
    for exe in programs:
        measure_start(exe)
    for i in range(runs):
        # Each program goes first, second and third equally often.
        shift = i % len(programs)
        for exe in programs[shift:] + programs[:shift]:
            ms, mib = measure_start(exe)
            results[exe].append((ms, mib))
            if verbose:
                print("  run %2d  %-18s %7.1f ms %7.1f MiB" % (i + 1, names[exe], ms, mib))

    def median(exe, i):
        return statistics.median(r[i] for r in results[exe])

    print("start-up, %d runs of each, interleaved, each under its own Xvfb" % runs)
    print("  %-22s %24s %18s" % ("", "first paint, ms", "peak RSS, MiB"))
    print("  %-22s %8s %7s %7s %18s" % ("", "median", "min", "max", "median"))
    for exe in programs:
        times = [r[0] for r in results[exe]]
        print("  %-22s %8.1f %7.1f %7.1f %18.1f"
              % (names[exe], median(exe, 0), min(times), max(times), median(exe, 1)))
    ratios = {}
    for floor in (label, bare):
        ratios[floor] = (median(program, 0) / median(floor, 0),
                         median(program, 1) / median(floor, 1))
        print("  %-22s %8.2f %34.2f" % ("program / " + names[floor].split()[0],
                                        ratios[floor][0], ratios[floor][1]))
    time_ratio, memory_ratio = ratios[label]
    missed = [what for what, ratio, target in (("time", time_ratio, TIME_TARGET),
                                               ("memory", memory_ratio, MEMORY_TARGET))
              if ratio > target]
    print("  target against the one-label window: at most %.2f x first paint, %.2f x memory: %s"
          % (TIME_TARGET, MEMORY_TARGET,
             "met" if not missed else "MISSED (%s)" % ", ".join(missed)))
    own = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
    if own >= 0.9 * min(median(exe, 1) for exe in programs):
        # A forked child counts the pages it shares with this script until it executes.
        print("note: this script's own %.1f MiB come close to the measured peaks" % own)
    return not missed


def click_benchmark(click, presses):
    with Xvfb() as xvfb, runtime_folder() as runtime:
        os.chmod(runtime, 0o700)
        result = subprocess.run([click, str(presses)], env=child_env(xvfb.display, runtime),
                                stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                timeout=600)
    if result.returncode != 0:
        raise BenchError("%s failed (%d):\n%s" % (click, result.returncode,
                                                  (result.stdout + result.stderr).strip()))
    print(result.stdout.rstrip())
    median = None
    for line in result.stdout.splitlines():
        words = line.split()
        if words[:1] == ["median"]:
            median = float(words[1])
    if median is None:
        raise BenchError("%s printed no median:\n%s" % (click, result.stdout))
    # Well inside one frame: a quarter of it leaves the rest to the toolkit and the screen.
    met = median <= FRAME_MS / 4
    print("  target: well inside one frame (at most %.1f ms): %s"
          % (FRAME_MS / 4, "met" if met else "MISSED"))
    return met


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the shotcalc executable")
    parser.add_argument("--bare", required=True, help="the bench_bare executable")
    parser.add_argument("--label", required=True, help="the bench_label executable")
    parser.add_argument("--click", help="the bench_click executable")
    parser.add_argument("--runs", type=int, default=25)
    parser.add_argument("--presses", type=int, default=1000)
    parser.add_argument("--verbose", action="store_true", help="print every run")
    parser.add_argument("--strict", action="store_true", help="exit with 2 when a target is missed")
    args = parser.parse_args()
    if args.runs < 1 or args.presses < 1:
        parser.error("--runs and --presses must be at least 1")
    for exe in (args.program, args.bare, args.label, args.click):
        if exe is not None and not os.access(exe, os.X_OK):
            parser.error("%s is no program" % exe)
    if shutil.which("Xvfb") is None:
        parser.error("Xvfb is not installed (Debian: xvfb)")
    try:
        met = startup_benchmark(os.path.abspath(args.program), os.path.abspath(args.label),
                                os.path.abspath(args.bare), args.runs, args.verbose)
        if args.click:
            met = click_benchmark(os.path.abspath(args.click), args.presses) and met
    except BenchError as error:
        print("run_bench: %s" % error, file=sys.stderr)
        return 1
    return 2 if args.strict and not met else 0


if __name__ == "__main__":
    sys.exit(main())
