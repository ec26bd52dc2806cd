#!/usr/bin/python3
"""Checks of shotcalc's desktop files and of its Debian package.

  sources   the .desktop entry, the metainfo and the icons in the source tree name one
            another and the program's version
  build     cpack builds the package; it is unpacked with dpkg-deb -x into WORK/root
  files     the package holds exactly the files of a desktop application, in their standard
            places, as they are in the source tree; its control fields and dependencies; the
            changelog, the copyright file and the manual page as Debian has them
  lintian   lintian on the package reports no tag: no error, warning, information or pedantic
            note, but those named by --expect-tag, which it must report
  start     the unpacked program, offscreen, paints its main window and keeps running
  start-x   the same under its own Xvfb: the window is mapped with the class the entry names

Uses only the Python standard library and Debian's tools (dpkg-deb, desktop-file-validate,
appstreamcli, Xvfb, xdotool). Nothing is installed into the system.
"""

import argparse
import configparser
import gzip
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import programs  # noqa: E402
from pipe_reading import read_line  # noqa: E402

# The environment variable through which the program reports its first paint: the number of an
# open file descriptor, to which it writes the CLOCK_MONOTONIC time of the main window's first
# paint in nanoseconds, as decimal text and a newline, once, then closes it.
FIRST_PAINT_FD = "SHOTCALC_FIRST_PAINT_FD"
# How long the program may take to paint (sanitizer builds are slow) and must then keep running.
PAINT_TIMEOUT_S = 60.0
STAYS_ALIVE_S = 2.0

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def check(condition, message):
    if not condition:
        fail(message)
    return condition


def run(cmd, **kwargs):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kwargs)


# --- the source files -----------------------------------------------------------------------


def read_desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # keys are case-sensitive
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    return parser["Desktop Entry"]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(33)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    width, height, depth, colour = struct.unpack(">IIBB", head[16:26])
    return width, height, depth, colour


def check_desktop_files(share, app_id, version, sizes, exe_dir=None):
    """The entry, the metainfo and the icons under share (a .../share folder) agree."""
    entry_path = os.path.join(share, "applications", app_id + ".desktop")
    meta_path = os.path.join(share, "metainfo", app_id + ".metainfo.xml")
    entry = read_desktop_entry(entry_path)
    check(entry.get("Type") == "Application", "the entry is not of an application")
    check(entry.get("Icon") == app_id, "Icon= is %r, not the application id" % entry.get("Icon"))
    exec_line = entry.get("Exec", "")
    check(exec_line == "shotcalc", "Exec= is %r, not the bare program name" % exec_line)
    check("SingleMainWindow" not in entry, "SingleMainWindow is not known to the validator")
    check(entry.get("Name[ja]") or entry.get("GenericName[ja]"), "the entry has no Japanese name")
    check(entry.get("Comment[ja]"), "the entry has no Japanese comment")
    if exe_dir is not None:
        exe = os.path.join(exe_dir, exec_line)
        check(os.path.isfile(exe) and os.access(exe, os.X_OK), "Exec= names no program in bin")

    root = ET.parse(meta_path).getroot()
    check(root.tag == "component" and root.get("type") == "desktop-application",
          "the metainfo is not of a desktop application")
    check(root.findtext("id") == app_id, "the metainfo id is %r" % root.findtext("id"))
    launchable = root.find("launchable")
    check(launchable is not None and launchable.get("type") == "desktop-id"
          and launchable.text == app_id + ".desktop", "the metainfo launches no such entry")
    check(root.findtext("provides/binary") == exec_line, "the metainfo provides another binary")
    check(root.findtext("developer_name"), "the metainfo names no developer")
    releases = [r.get("version") for r in root.findall("releases/release")]
    check(releases[:1] == [version],
          "the newest release in the metainfo is %r, the program is %s" % (releases[:1], version))
    names = {n.get("{http://www.w3.org/XML/1998/namespace}lang"): n.text
             for n in root.findall("name")}
    check(names.get(None) == entry.get("Name"), "the metainfo and the entry differ in name")
    check(any(p.get("{http://www.w3.org/XML/1998/namespace}lang") == "ja"
              for p in root.findall("description/p")), "the description has no Japanese text")

    icons = os.path.join(share, "icons", "hicolor")
    svg = os.path.join(icons, "scalable", "apps", app_id + ".svg")
    if check(os.path.isfile(svg), "no scalable icon"):
        svg_root = ET.parse(svg).getroot()
        check(svg_root.tag == "{http://www.w3.org/2000/svg}svg"
              and svg_root.get("viewBox") == "0 0 32 32", "the SVG icon is not drawn on 32 x 32")
    for size in sizes:
        png = os.path.join(icons, "%dx%d" % (size, size), "apps", app_id + ".png")
        if check(os.path.isfile(png), "no %d px icon" % size):
            # 8-bit RGBA: colour type 6, so the background can be transparent.
            check(png_size(png) == (size, size, 8, 6),
                  "%s is %r, not %d x %d RGBA" % (png, png_size(png), size, size))


def cmd_sources(args):
    # Lay the source files out as they are installed, by link, and check them there.
    with tempfile.TemporaryDirectory() as tmp:
        share = os.path.join(tmp, "share")
        for sub in ("applications", "metainfo"):
            os.makedirs(os.path.join(share, sub))
        os.symlink(os.path.join(args.source, args.app_id + ".desktop"),
                   os.path.join(share, "applications", args.app_id + ".desktop"))
        os.symlink(os.path.join(args.source, args.app_id + ".metainfo.xml"),
                   os.path.join(share, "metainfo", args.app_id + ".metainfo.xml"))
        hicolor = os.path.join(share, "icons", "hicolor")
        os.makedirs(os.path.join(hicolor, "scalable", "apps"))
        os.symlink(os.path.join(args.source, "icons", args.app_id + ".svg"),
                   os.path.join(hicolor, "scalable", "apps", args.app_id + ".svg"))
        for size in args.icon_sizes:
            name = "%dx%d" % (size, size)
            os.makedirs(os.path.join(hicolor, name, "apps"))
            os.symlink(os.path.join(args.source, "icons", name, args.app_id + ".png"),
                       os.path.join(hicolor, name, "apps", args.app_id + ".png"))
        check_desktop_files(share, args.app_id, args.version, args.icon_sizes)


# --- the package ----------------------------------------------------------------------------


def deb_path(work):
    debs = [f for f in os.listdir(os.path.join(work, "cpack")) if f.endswith(".deb")]
    if len(debs) != 1:
        raise SystemExit("expected one .deb in %s/cpack, found %r" % (work, debs))
    return os.path.join(work, "cpack", debs[0])


def cmd_build(args):
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    result = subprocess.run([args.cpack, "--config", args.cpack_config,
                             "-B", os.path.join(args.work, "cpack")],
                            capture_output=True, text=True)
    if result.returncode != 0:
        print(result.stdout + result.stderr)
        raise SystemExit("cpack failed")
    deb = deb_path(args.work)
    run(["dpkg-deb", "-x", deb, os.path.join(args.work, "root")])
    print("built and unpacked " + os.path.basename(deb))


# Files made from a source file at build time: compressed (gzip -9n), with the version put in.
GZ = "gzip of "


def expected_files(app_id, sizes):
    """Path in the package -> (mode, source file relative to packaging/ or None)."""
    files = {
        "usr/bin/shotcalc": (0o755, None),
        "usr/share/doc/shotcalc/copyright": (0o644, "debian/copyright"),
        "usr/share/doc/shotcalc/changelog.gz": (0o644, GZ + "debian/changelog"),
        "usr/share/man/man1/shotcalc.1.gz": (0o644, GZ + "shotcalc.1.in"),
        "usr/share/applications/%s.desktop" % app_id: (0o644, app_id + ".desktop"),
        "usr/share/metainfo/%s.metainfo.xml" % app_id: (0o644, app_id + ".metainfo.xml"),
        "usr/share/icons/hicolor/scalable/apps/%s.svg" % app_id:
            (0o644, "icons/%s.svg" % app_id),
    }
    for size in sizes:
        name = "%dx%d" % (size, size)
        files["usr/share/icons/hicolor/%s/apps/%s.png" % (name, app_id)] = (
            0o644, "icons/%s/%s.png" % (name, app_id))
    return files


def listed_files(deb):
    """The regular files that the package's file list holds: path -> (mode, owner)."""
    listed = {}
    for line in run(["dpkg-deb", "--contents", deb]).stdout.splitlines():
        fields = line.split(None, 5)
        perms, owner, path = fields[0], fields[1], fields[5]
        if perms.startswith("-"):
            mode = 0
            for i, c in enumerate(perms[1:10]):
                if c != "-":
                    mode |= 1 << (8 - i)
            listed[path[2:] if path.startswith("./") else path] = (mode, owner)
        else:
            check(perms[0] == "d", "%s is neither a file nor a folder" % path)
    return listed


def unpacked_files(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def depends_names(field):
    names = set()
    for alternatives in field.split(","):
        for alt in alternatives.split("|"):
            names.add(alt.strip().split(" ")[0])
    return names


def cmd_files(args):
    deb = deb_path(args.work)
    root = os.path.join(args.work, "root")
    expected = expected_files(args.app_id, args.icon_sizes)

    listed = listed_files(deb)
    check(set(listed) == set(expected),
          "the package holds %s and lacks %s" % (sorted(set(listed) - set(expected)),
                                                 sorted(set(expected) - set(listed))))
    check(unpacked_files(root) == set(listed),
          "unpacked files differ from the package's file list")
    for path, (mode, source) in sorted(expected.items()):
        if path not in listed:
            continue
        got_mode, owner = listed[path]
        check(got_mode == mode, "%s has mode %o, not %o" % (path, got_mode, mode))
        check(owner == "root/root", "%s belongs to %s" % (path, owner))
        on_disk = os.path.join(root, path)
        if source is None:
            with open(on_disk, "rb") as f:
                check(f.read(4) == b"\x7fELF", "%s is not an ELF program" % path)
        elif source.startswith(GZ):
            check_compressed(on_disk, os.path.join(args.source, source[len(GZ):]), args.version)
        else:
            with open(on_disk, "rb") as a, open(os.path.join(args.source, source), "rb") as b:
                check(a.read() == b.read(), "%s differs from packaging/%s" % (path, source))

    fields = {}
    for name in ("Package", "Version", "Architecture", "Depends", "Recommends", "Section",
                 "Maintainer", "Description"):
        fields[name] = run(["dpkg-deb", "--field", deb, name]).stdout.strip()
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    check(fields["Package"] == "shotcalc", "Package: %r" % fields["Package"])
    check(fields["Version"] == args.version, "Version: %r" % fields["Version"])
    check(fields["Architecture"] == arch, "Architecture: %r" % fields["Architecture"])
    check(fields["Maintainer"] and fields["Description"], "no Maintainer or Description")
    depends = depends_names(fields["Depends"])
    # The font by hand; the C and C++ runtime and Qt's libraries from the program's own links.
    for needed in ("fonts-ipafont-gothic", "libc6", "libstdc++6", "libqt6core6",
                   "libqt6gui6", "libqt6widgets6"):
        check(needed in depends, "Depends lacks %s: %r" % (needed, fields["Depends"]))
    # Qt's Wayland platform, so that the window runs natively on a Wayland desktop.
    check("qt6-wayland" in depends_names(fields["Recommends"]),
          "Recommends lacks qt6-wayland: %r" % fields["Recommends"])

    check(re.fullmatch(r"[^<>]+ <[^@<>\s]+@[^@<>\s]+\.[a-z]+>", fields["Maintainer"]),
          "Maintainer %r is not a name with an address" % fields["Maintainer"])
    for line in fields["Description"].splitlines():
        check(len(line) <= 80, "Description line of %d characters: %r" % (len(line), line))
    check_changelog(os.path.join(root, "usr/share/doc/shotcalc/changelog.gz"), args.version,
                    fields["Maintainer"])
    check_copyright(os.path.join(root, "usr/share/doc/shotcalc/copyright"),
                    os.path.join(args.source, "..", "LICENSE"))

    share = os.path.join(root, "usr", "share")
    check_desktop_files(share, args.app_id, args.version, args.icon_sizes,
                        exe_dir=os.path.join(root, "usr", "bin"))
    # The validators on the installed tree: the entry, and metainfo, entry and icons together.
    for cmd in (["desktop-file-validate",
                 os.path.join(share, "applications", args.app_id + ".desktop")],
                ["appstreamcli", "validate-tree", "--no-net", "--pedantic", root]):
        result = subprocess.run(cmd, capture_output=True, text=True)
        output = (result.stdout + result.stderr).strip()
        findings = [line for line in output.splitlines() if line[:3] in ("I: ", "W: ", "E: ",
                                                                         "P: ")]
        check(result.returncode == 0 and not findings
              and (cmd[0] != "desktop-file-validate" or not output),
              "%s on the unpacked tree: %s" % (cmd[0], output))


def check_compressed(path, source, version):
    """path is source, with the version put in, compressed without name or time stamp."""
    with open(path, "rb") as f:
        head = f.read(10)
    # Flags byte 3: no file name (bit 3); bytes 4-7: no modification time.
    check(head[:3] == b"\x1f\x8b\x08" and not head[3] & 0x08 and head[4:8] == b"\0\0\0\0",
          "%s is not compressed as gzip -n does" % path)
    with gzip.open(path, "rt", encoding="utf-8") as f:
        text = f.read()
    with open(source, encoding="utf-8") as f:
        expected = f.read().replace("@PROJECT_VERSION@", version)
    check(text == expected, "%s is not %s" % (path, source))


def check_changelog(path, version, maintainer):
    """The newest entry is of this version and signed by the package's maintainer."""
    with gzip.open(path, "rt", encoding="utf-8") as f:
        lines = f.read().splitlines()
    check(lines and re.fullmatch(r"shotcalc \(%s\) \S+; urgency=\w+" % re.escape(version),
                                 lines[0]),
          "the changelog's newest entry is %r, not of version %s" % (lines[:1], version))
    trailer = next((line for line in lines if line.startswith(" -- ")), "")
    check(trailer.startswith(" -- %s  " % maintainer),
          "the newest entry is signed %r, the package's maintainer is %r" % (trailer, maintainer))


def check_copyright(path, license_path):
    """Machine-readable, and its licence text is the project's LICENSE."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    check(text.startswith("Format: https://www.debian.org/doc/packaging-manuals/"
                          "copyright-format/1.0/\n"), "the copyright file is not machine-readable")
    with open(license_path, encoding="utf-8") as f:
        license_text = f.read()
    # From the permission notice on, a paragraph at a time, as both files wrap it.
    def paragraphs(t):
        t = t[t.index("Permission is hereby granted"):]
        return [" ".join(p.split()) for p in re.split(r"\n\s*\.?\s*\n", t) if p.strip()]
    check(paragraphs(text) == paragraphs(license_text),
          "the copyright file's licence text is not that of LICENSE")
    holder = re.search(r"^Copyright \(c\) (.+)$", license_text, re.M)
    check(holder and ("Copyright: " + holder.group(1)) in text,
          "the copyright file does not name LICENSE's holder")


def cmd_lintian(args):
    result = subprocess.run(["lintian", "--display-info", "--pedantic", "--tag-display-limit",
                             "0", deb_path(args.work)], capture_output=True, text=True)
    tags = [line for line in (result.stdout + result.stderr).splitlines()
            if re.match(r"[EWIPXO]: ", line)]
    # A tag that this build must show (an unoptimised build's missing checked functions) is
    # reported by lintian, and it alone: finding it also shows that lintian looked.
    for name in args.expect_tag:
        pattern = re.compile(r"[EWIPXO]: \S+: %s( |$)" % re.escape(name))
        found = [tag for tag in tags if pattern.match(tag)]
        check(found, "lintian did not report %s, which this build must show" % name)
        tags = [tag for tag in tags if tag not in found]
    for tag in tags:
        fail("lintian: " + tag)
    check(result.returncode == 0, "lintian ended with %d: %s" % (result.returncode,
                                                                 result.stderr.strip()))
    if not tags:
        print("lintian: no tags")


# --- starting the unpacked program ----------------------------------------------------------


def start_program(exe, env, stderr_file):
    """Starts exe with the first-paint report on a pipe; returns (process, read end, start)."""
    read_end, write_end = os.pipe()
    os.set_inheritable(write_end, True)
    env = dict(env)
    env[FIRST_PAINT_FD] = str(write_end)
    started = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
    proc = subprocess.Popen([exe], env=env, pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                            stdout=stderr_file, stderr=stderr_file)
    os.close(write_end)
    return proc, read_end, started


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def await_first_paint(proc, read_end, started, stderr_file):
    """The program reports one first paint, after its start, and keeps running."""
    report = read_line(read_end, time.monotonic() + PAINT_TIMEOUT_S)
    if not check(report is not None and report.endswith(b"\n"),
                 "no first-paint report within %g s (got %r, exit code %r)"
                 % (PAINT_TIMEOUT_S, report, proc.poll())):
        return False
    text = report.decode("ascii", "replace").strip()
    now = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
    if not check(text.isdigit() and started < int(text) < now,
                 "first paint at %r is not a monotonic time between the start %d and now %d"
                 % (text, started, now)):
        return False
    print("first paint %.1f ms after the start" % ((int(text) - started) / 1e6))
    # Once: the report is all that comes, and the descriptor is closed while the program runs.
    rest = read_line(read_end, time.monotonic() + STAYS_ALIVE_S)
    check(rest == b"", "the descriptor was not closed after one report (then %r)" % rest)
    time.sleep(STAYS_ALIVE_S)
    return check(proc.poll() is None, "the program ended (%r) after painting" % proc.poll())


def program_env(runtime):
    env = dict(os.environ)
    # Its own runtime folder: the single-instance lock must meet no other running copy.
    env["XDG_RUNTIME_DIR"] = runtime
    env.pop(FIRST_PAINT_FD, None)
    return env


def show_output(stderr_file):
    stderr_file.seek(0)
    text = stderr_file.read().decode("utf-8", "replace")
    if text:
        print("--- the program's output:\n" + text)


def cmd_start(args):
    exe = os.path.join(args.work, "root", "usr", "bin", "shotcalc")
    with tempfile.TemporaryDirectory() as runtime, tempfile.TemporaryFile() as out:
        os.chmod(runtime, 0o700)
        env = program_env(runtime)
        env["QT_QPA_PLATFORM"] = "offscreen"
        proc, read_end, started = start_program(exe, env, out)
        try:
            await_first_paint(proc, read_end, started, out)
        finally:
            stop(proc)
            os.close(read_end)
        if failures:
            show_output(out)


def start_xvfb():
    try:
        return programs.start_xvfb(1280, 1024)
    except RuntimeError as error:
        raise SystemExit("Xvfb did not start") from error


def cmd_start_x(args):
    root = os.path.join(args.work, "root")
    exe = os.path.join(root, "usr", "bin", "shotcalc")
    entry = read_desktop_entry(os.path.join(root, "usr", "share", "applications",
                                            args.app_id + ".desktop"))
    wm_class = entry.get("StartupWMClass")
    check(wm_class, "the entry has no StartupWMClass")
    xvfb, display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as runtime, tempfile.TemporaryFile() as out:
            os.chmod(runtime, 0o700)
            env = program_env(runtime)
            env["QT_QPA_PLATFORM"] = "xcb"
            env["DISPLAY"] = display
            env.pop("XAUTHORITY", None)
            proc, read_end, started = start_program(exe, env, out)
            try:
                if await_first_paint(proc, read_end, started, out):
                    # The main window is mapped under the class that the entry names.
                    found = subprocess.run(
                        ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(proc.pid),
                         "--class", "^%s$" % wm_class], env=env, capture_output=True, text=True)
                    windows = found.stdout.split()
                    if check(len(windows) == 1, "%d visible windows of class %r: %s"
                             % (len(windows), wm_class, found.stderr.strip())):
                        title = run(["xdotool", "getwindowname", windows[0]], env=env).stdout
                        check(title.startswith(entry.get("Name")),
                              "the window's title %r does not begin with the entry's name"
                              % title.strip())
            finally:
                stop(proc)
                os.close(read_end)
            if failures:
                show_output(out)
    finally:
        stop(xvfb)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command",
                        choices=("sources", "build", "files", "lintian", "start", "start-x"))
    parser.add_argument("--source", required=True, help="the packaging/ source folder")
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--version")
    parser.add_argument("--icon-sizes", type=lambda s: [int(x) for x in s.split(";")],
                        default=[])
    parser.add_argument("--work", help="scratch folder of the package tests")
    parser.add_argument("--cpack")
    parser.add_argument("--cpack-config")
    parser.add_argument("--expect-tag", action="append", default=[],
                        help="a lintian tag this build must show (lintian only)")
    args = parser.parse_args()
    {"sources": cmd_sources, "build": cmd_build, "files": cmd_files, "lintian": cmd_lintian,
     "start": cmd_start, "start-x": cmd_start_x}[args.command](args)
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
