#!/usr/bin/python3
"""scripts/install-deps.sh against stand-ins for dpkg-query, apt-get, sudo, id and the locale
tools: what it takes as installed, what each command installs, how it gets root, that it waits
for another package manager, and that the test command makes the German locale.

  install_deps_test.py SCRIPT

Uses the Python standard library only; nothing is installed.
"""

import os
import shutil
import subprocess
import sys
import tempfile

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)


# The stand-ins log each call as one line: the program's name and its arguments.
FAKES = {
    # Prints the state that FAKE_STATUS gives, or fails as for an unknown package.
    "dpkg-query": 'echo "dpkg-query $*" >>"$FAKE_LOG"\n'
                  '[ -n "$FAKE_STATUS" ] || exit 1\nprintf %s "$FAKE_STATUS"\n',
    # update fails FAKE_UPDATE_FAILS times first, as when another apt holds the lists' lock.
    "apt-get": 'echo "apt-get $*" >>"$FAKE_LOG"\n'
               'if [ "${*: -1}" = -qq ] && [ "$*" != "${*/update/}" ]; then\n'
               '  n=$(grep -c "^apt-get .*update" "$FAKE_LOG")\n'
               '  [ "$n" -gt "${FAKE_UPDATE_FAILS:-0}" ] || exit 100\nfi\n',
    "sudo": 'echo "sudo $*" >>"$FAKE_LOG"\nexec "$@"\n',
    "id": 'echo "$FAKE_UID"\n',
    "sleep": 'echo "sleep $*" >>"$FAKE_LOG"\n',
    # The locales that FAKE_LOCALES lists, one a line, then FAKE_MORE_LOCALES others.
    "locale": 'printf "%b" "$FAKE_LOCALES"\n'
              'for ((i = 0; i < FAKE_MORE_LOCALES; i++)); do echo "xx_$i.utf8"; done\n',
    "locale-gen": 'echo "locale-gen $*" >>"$FAKE_LOG"\n',
    # Never touch the machine's own /etc/locale.gen.
    "sed": 'echo "sed $*" >>"$FAKE_LOG"\n',
    "tee": 'cat >/dev/null\necho "tee $*" >>"$FAKE_LOG"\n',
}
WITH_COMMA = r"C\nC.utf8\nde_DE.utf8\nPOSIX\n"
WITHOUT_COMMA = r"C\nC.utf8\nPOSIX\n"
REAL = ("bash", "env", "seq", "cat", "grep")


def run(script, command, uid, status, with_sudo=True, update_fails=0, locales=WITH_COMMA,
        more_locales=0):
    with tempfile.TemporaryDirectory() as tmp:
        bin_dir = os.path.join(tmp, "bin")
        os.mkdir(bin_dir)
        for name, body in FAKES.items():
            if name == "sudo" and not with_sudo:
                continue
            path = os.path.join(bin_dir, name)
            with open(path, "w") as f:
                f.write("#!/bin/bash\n" + body)
            os.chmod(path, 0o755)
        for name in REAL:
            os.symlink(shutil.which(name), os.path.join(bin_dir, name))
        log = os.path.join(tmp, "log")
        open(log, "w").close()
        env = {"PATH": bin_dir, "FAKE_LOG": log, "FAKE_UID": str(uid), "FAKE_STATUS": status,
               "FAKE_UPDATE_FAILS": str(update_fails), "FAKE_LOCALES": locales,
               "FAKE_MORE_LOCALES": str(more_locales)}
        result = subprocess.run(["/bin/bash", script] + ([command] if command else []), env=env,
                                capture_output=True, text=True, timeout=60)
        with open(log) as f:
            calls = f.read().splitlines()
    return result, calls


def installs(calls):
    """The packages of the apt-get install call, or None."""
    for call in calls:
        words = call.split()
        if words[0] == "apt-get" and "install" in words:
            return [w for w in words[words.index("install") + 1:] if not w.startswith("-")]
    return None


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    script = sys.argv[1]

    for status in ("installed", "triggers-pending", "triggers-awaited", "unpacked",
                   "half-configured"):
        result, calls = run(script, "test", 0, status)
        check(result.returncode == 0 and not any(c.startswith("apt-get") for c in calls),
              "%s: taken as missing (%d, %r)" % (status, result.returncode, calls))

    for status in ("", "not-installed", "config-files"):
        result, calls = run(script, "run", 0, status)
        got = installs(calls) or []
        check(result.returncode == 0 and "qt6-base-dev" in got,
              "%r: not installed (%d, %r)" % (status, result.returncode, calls))

    # What each command installs: building and running only for the run command.
    _, calls = run(script, "run", 0, "not-installed")
    run_set = set(installs(calls) or [])
    _, calls = run(script, "package", 0, "not-installed")
    package_set = set(installs(calls) or [])
    _, calls = run(script, None, 0, "not-installed")
    test_set = set(installs(calls) or [])
    for needed in ("g++", "cmake", "ninja-build", "qt6-base-dev", "fonts-ipafont-gothic"):
        check(needed in run_set, "the run command lacks %s: %s" % (needed, sorted(run_set)))
    for test_only in ("libgtest-dev", "googletest", "clang", "xvfb", "lintian", "xdotool",
                      "dpkg-dev"):
        check(test_only not in run_set, "the run command installs %s" % test_only)
    check(run_set < package_set and {"dpkg-dev", "file"} <= package_set
          and "libgtest-dev" not in package_set,
          "the package command installs %s" % sorted(package_set - run_set))
    check(package_set < test_set and {"libgtest-dev", "lintian", "xvfb"} <= test_set,
          "the test command lacks test tools: %s" % sorted(test_set))

    # Root without sudo; a user with sudo; a user without.
    result, calls = run(script, "run", 0, "not-installed", with_sudo=False)
    check(result.returncode == 0 and not any(c.startswith("sudo") for c in calls),
          "as root: %d, %r" % (result.returncode, calls))
    result, calls = run(script, "run", 1000, "not-installed")
    apt_calls = [c for c in calls if "apt-get" in c]
    check(result.returncode == 0 and apt_calls
          and all(c.startswith("sudo ") for c in apt_calls if not c.startswith("apt-get")),
          "as a user with sudo: %d, %r" % (result.returncode, calls))
    check(sum(c.startswith("sudo ") for c in calls) == 2, "sudo not used for both apt calls")
    result, calls = run(script, "run", 1000, "not-installed", with_sudo=False)
    check(result.returncode == 1 and "qt6-base-dev" in result.stderr
          and not any(c.startswith("apt-get") for c in calls),
          "as a user without sudo: %d, %r, %r" % (result.returncode, result.stderr, calls))

    # The package manager's lock: waited for.
    result, calls = run(script, "run", 0, "not-installed", update_fails=2)
    updates = [c for c in calls if c.startswith("apt-get") and "update" in c]
    check(result.returncode == 0 and len(updates) == 3 and installs(calls),
          "a busy package manager: %d, %r" % (result.returncode, calls))
    check(all("DPkg::Lock::Timeout=" in c for c in calls if c.startswith("apt-get")),
          "apt-get without a lock timeout: %r" % calls)

    # The German locale: made for the test command alone, when it is missing, after the
    # packages (locales among them), through /etc/locale.gen and locale-gen as root.
    def generates(calls):
        return [c.strip() for c in calls if c.startswith(("locale-gen", "sudo locale-gen"))]
    result, calls = run(script, "test", 0, "installed", locales=WITHOUT_COMMA)
    check(result.returncode == 0 and generates(calls) == ["locale-gen"]
          and any(c.startswith("sed -i") and c.endswith("/etc/locale.gen") for c in calls)
          and not any(c.startswith("apt-get") for c in calls),
          "a missing comma locale with every package there: %d, %r" % (result.returncode,
                                                                         calls))
    result, calls = run(script, "test", 0, "not-installed", locales=WITHOUT_COMMA)
    order = [c.split()[0] for c in calls if c.startswith(("apt-get", "locale-gen"))]
    check(result.returncode == 0 and order[-1:] == ["locale-gen"] and installs(calls)
          and "locales" in installs(calls),
          "a new machine: the locale not made after the packages: %r" % calls)
    result, calls = run(script, "test", 0, "installed")
    check(result.returncode == 0 and not generates(calls),
          "the comma locale made again: %r" % calls)
    # A machine with many locales: the list goes on long after the German one, more than a
    # pipe holds, so a reader that stops at the German line leaves the rest unwritten.
    for uid, with_sudo in ((0, True), (1000, False)):
        result, calls = run(script, "test", uid, "installed", with_sudo=with_sudo,
                            more_locales=10000)
        check(result.returncode == 0 and not generates(calls),
              "as user %d, the comma locale taken as missing among many: %d, %r, %r"
              % (uid, result.returncode, result.stderr, calls))
    for command in ("run", "package"):
        result, calls = run(script, command, 0, "installed", locales=WITHOUT_COMMA)
        check(result.returncode == 0 and not generates(calls),
              "the %s command made the comma locale: %r" % (command, calls))
    result, calls = run(script, "test", 1000, "installed", locales=WITHOUT_COMMA)
    check(result.returncode == 0 and generates(calls) == ["sudo locale-gen", "locale-gen"],
          "as a user with sudo, the locale not made through sudo: %r" % calls)
    result, calls = run(script, "test", 1000, "installed", with_sudo=False,
                        locales=WITHOUT_COMMA)
    check(result.returncode == 1 and "de_DE.UTF-8" in result.stderr and not generates(calls),
          "as a user without sudo, the missing locale: %d, %r, %r"
          % (result.returncode, result.stderr, calls))

    result, _ = run(script, "nonsense", 0, "installed")
    check(result.returncode == 2, "an unknown command: %d" % result.returncode)

    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
