#!/usr/bin/python3
"""The program and the run command on a terminal: --help, --version, -h, -v, and no display.

  command_line_test.py CASE PROGRAM VERSION SOURCE_DIR

  version       --version and -v print "shotcalc VERSION" to standard output and end with 0,
                without a display
  help          --help and -h print the usage in Japanese and English and end with 0, without a
                display
  no_display    with neither DISPLAY nor WAYLAND_DISPLAY, one line in Japanese and English on
                standard error and the exit code 1, not Qt's abort
  display_gone  the same with DISPLAY naming an X server that is not there (any more)
  run_script    scripts/run.sh with no display says it needs one and ends non-zero before it
                installs or builds anything

Uses the Python standard library only.
"""

import os
import subprocess
import sys
import tempfile
import time

TIMEOUT_S = 60.0


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def no_display_env(runtime):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["XDG_RUNTIME_DIR"] = runtime
    return env


def run(cmd, env):
    started = time.monotonic()
    result = subprocess.run(cmd, env=env, capture_output=True, stdin=subprocess.DEVNULL,
                            timeout=TIMEOUT_S)
    print(f"{cmd[-1]}: exit {result.returncode} after {time.monotonic() - started:.1f} s")
    return result


def answers(program, env, arg):
    result = run([program, arg], env)
    if result.returncode != 0:
        fail(f"{arg} ended with {result.returncode}: {result.stderr!r}")
    if result.stderr:
        fail(f"{arg} wrote to standard error: {result.stderr!r}")
    return result.stdout.decode("utf-8")


def refuses_without_display(program, env):
    result = run([program], env)
    if result.returncode != 1:
        fail(f"ended with {result.returncode}, not 1 (a negative code is a signal)")
    lines = result.stderr.decode("utf-8").splitlines()
    if len(lines) != 1:
        fail(f"said {len(lines)} lines, not one: {lines!r}")
    line = lines[0]
    if not any("\u3040" <= c <= "\u30ff" for c in line) or "display" not in line:
        fail(f"the line is not in Japanese and English: {line!r}")
    if "DISPLAY" not in line or "WAYLAND_DISPLAY" not in line:
        fail(f"the line does not name what is missing: {line!r}")
    if result.stdout:
        fail(f"wrote to standard output: {result.stdout!r}")


def gone_display():
    """A display number with no server: far above those that X servers here pick for
    themselves from 0 upwards, so that no other test's server takes it meanwhile."""
    for number in range(61000, 62000):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and \
                not os.path.exists("/tmp/.X%d-lock" % number):
            return ":%d" % number
    fail("no free display number")


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    case, program, version, source = sys.argv[1:]
    with tempfile.TemporaryDirectory(prefix="shotcalc-cli.") as runtime:
        os.chmod(runtime, 0o700)
        env = no_display_env(runtime)
        if case == "version":
            for arg in ("--version", "-v"):
                out = answers(program, env, arg)
                if out != f"shotcalc {version}\n":
                    fail(f"{arg} printed {out!r}")
        elif case == "help":
            out = answers(program, env, "--help")
            for part in ("使い方: shotcalc", "Usage: shotcalc", "-h, --help", "-v, --version",
                         "DISPLAY"):
                if part not in out:
                    fail(f"--help does not say {part!r}: {out!r}")
            short = answers(program, env, "-h")
            if short != out:
                fail(f"-h printed {short!r}, not what --help prints")
        elif case == "no_display":
            refuses_without_display(program, env)
        elif case == "display_gone":
            env["DISPLAY"] = gone_display()
            refuses_without_display(program, env)
        elif case == "run_script":
            result = run([os.path.join(source, "scripts", "run.sh")], env)
            said = result.stderr.decode("utf-8")
            if result.returncode == 0 or "DISPLAY" not in said or "WAYLAND_DISPLAY" not in said:
                fail(f"run.sh ended with {result.returncode} saying {said!r}")
            if result.stdout:
                fail(f"run.sh went on: {result.stdout!r}")
        else:
            print(__doc__)
            return 2
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
