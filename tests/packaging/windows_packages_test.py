#!/usr/bin/python3
"""The Windows downloads, used as a player would use them, under wine on a private Xvfb:

  the installer  msiexec /i /qn installs shotcalc.exe for the user with a Start menu shortcut
                 and an entry in the list of installed programs, and again changes nothing,
                 as does another build of the same version; the program starts from the
                 shortcut and shows its window; the newer version's installer upgrades it
                 in place, leaving one entry; the older one is then refused, with a box when
                 opened by double-click; an upgrade while the program runs leaves it running,
                 the program ends with the session, and a restart finishes the upgrade; a
                 removal while it runs leaves it running, and nothing that the next install
                 does not take back; msiexec /x /qn removes it and leaves no file, folder,
                 shortcut or registry key of it
  the zip        unpacked into a folder whose path has spaces and Japanese characters, the
                 program starts from there, shows its window and writes no file and no
                 registry key

The later versions' installers, and another build of the same version, are built here from the
same program with the next two version numbers, or the same one, and a marker after the end of
the exe. Pictures of both windows and of the refusal box are left in WORK/pictures, and the
prefix in WORK/prefix when a check failed. Every check prints PASS or
FAIL, and the run ends with the count. Uses Debian's wine64, Xvfb, xdotool, xwd and
ImageMagick's convert, and the installer library's Python bindings (gir1.2-libmsi-1.0).

  windows_packages_test.py --exe shotcalc.exe --packages build-package-windows --work DIR
"""

import argparse
import filecmp
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import programs  # noqa: E402

import gi  # noqa: E402

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WINE_RUN = os.path.join(SOURCE, "cmake", "wine-run.sh")
BUILD_PACKAGES = os.path.join(SOURCE, "packaging", "windows", "build_packages.py")
# The program's icon, which shotcalc.exe carries and the installer shows.
ICON = os.path.join(SOURCE, "packaging", "windows", "shotcalc.ico")
WINESERVER = "/usr/lib/wine/wineserver"
# A cold prefix on a loaded machine: wine takes up to 11 s to show a window even when idle.
WINDOW_TIMEOUT_S = 120.0
MSIEXEC_TIMEOUT_S = 300.0
# What Windows Installer returns when a launch condition refuses the install, and when a file
# it replaces is in use, so that the change is finished at the next restart, as a Linux exit
# status of eight bits carries them.
ERROR_INSTALL_FAILURE = 1603 % 256
ERROR_SUCCESS_REBOOT_REQUIRED = 3010 % 256
# Windows Installer's answer to a package of an installed product that is not the installed
# package: "Another version of this product is already installed."
ERROR_PRODUCT_VERSION = 1638 % 256
# Where the package installs, relative to the user's folder in the prefix.
INSTALL_FOLDER = "AppData/Local/Programs/shotcalc"
SHORTCUT = "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/shotcalc.lnk"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
# The folders of Windows Installer's own caches, which every Windows has: they are made at the
# first install and stay, empty, after the last removal.
INSTALLER_CACHES = {"drive_c/windows/Installer", "AppData/Roaming/Microsoft/Installer"}
PACKAGE = re.compile(r"^shotcalc-(\d+\.\d+\.\d+)-windows-x64\.(zip|msi)$")
# The zip is unpacked here, below WORK.
ZIP_FOLDER = os.path.join("ショット計算 テスト", "shotcalc 2.0")

passed, failed = [], []


def check(name, condition, detail=""):
    (passed if condition else failed).append(name)
    print(("PASS " if condition else "FAIL ") + name + ("" if condition else ": " + detail))
    return condition


class Wine:
    """A private prefix and X server; programs started in it are ended with the prefix."""

    def __init__(self, work):
        self.prefix = os.path.join(work, "prefix")
        shutil.rmtree(self.prefix, ignore_errors=True)
        self.server, self.display = programs.start_xvfb(1280, 1024)
        self.started = []
        # Japanese path names pass between Linux and the Windows program as UTF-8.
        # A player's Windows has none of the test command's Qt settings (offscreen).
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        self.env.update(WINEPREFIX=self.prefix, DISPLAY=self.display, LC_ALL="C.UTF-8",
                        LANGUAGE="")
        self.run(["wineboot", "--init"], timeout=MSIEXEC_TIMEOUT_S)
        # There is no window manager: wine draws the frames and title bars itself, as Windows
        # does, so that the pictures show them.
        self.run(["reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/d", "N",
                  "/f"])
        self.wait_idle()
        users = [u for u in os.listdir(os.path.join(self.prefix, "drive_c", "users"))
                 if u != "Public"]
        if len(users) != 1:
            raise RuntimeError(f"the prefix has users {users}, not one")
        self.user = users[0]

    def run(self, args, timeout=60.0):
        return subprocess.run([WINE_RUN] + args, env=self.env, capture_output=True, text=True,
                              timeout=timeout, stdin=subprocess.DEVNULL)

    def start(self, args, cwd=None):
        process = subprocess.Popen([WINE_RUN] + args, env=self.env, cwd=cwd,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.started.append(process)
        return process

    def wait_idle(self):
        """Until every Windows program of the prefix has ended and the wine server with them."""
        subprocess.run([WINESERVER, "-w"], env=self.env, timeout=MSIEXEC_TIMEOUT_S)

    def end_programs(self):
        subprocess.run([WINESERVER, "-k"], env=self.env, timeout=60)
        for process in self.started:
            process.wait(timeout=60)
        self.started = []
        self.wait_idle()

    def close(self):
        self.end_programs()
        programs.stop([], self.server)

    def user_path(self, relative):
        return os.path.join(self.prefix, "drive_c", "users", self.user, relative)

    def windows_path(self, relative):
        return "C:\\users\\" + self.user + "\\" + relative.replace("/", "\\")

    def host_path(self, windows):
        if not re.match(r"^[Cc]:\\", windows):
            return None
        return os.path.join(self.prefix, "drive_c", windows[3:].replace("\\", "/"))

    def files(self):
        """Every file and folder of drive C, relative to the user's folder where inside it."""
        root = os.path.join(self.prefix, "drive_c")
        home = "drive_c/users/" + self.user + "/"
        found = set()
        for folder, dirs, names in os.walk(root):
            for name in dirs + names:
                path = "drive_c/" + os.path.relpath(os.path.join(folder, name), root)
                found.add(path[len(home):] if path.startswith(home) else path)
        return found

    def reg_values(self, key):
        """The values of a registry key as {name: text}, or None when there is no such key."""
        out = self.run(["reg", "query", key])
        if out.returncode != 0:
            return None
        values = {}
        for line in out.stdout.splitlines():
            m = re.match(r"^ {4}(\S.*?) {4}REG_\w+ {4}(.*)$", line)
            if m:
                values[m.group(1)] = m.group(2).strip()
        return values

    def installed_programs(self):
        """The list of installed programs as wine's uninstaller shows it: [(code, name)]."""
        out = self.run(["uninstaller", "--list"])
        return [tuple(line.split("|||", 1)) for line in out.stdout.splitlines() if "|||" in line]

    def msiexec(self, action, package):
        """msiexec's exit code for /i or /x of a package, without any user interface."""
        windows = "Z:" + os.path.abspath(package).replace("/", "\\")
        return self.run(["msiexec", action, windows, "/qn"], timeout=MSIEXEC_TIMEOUT_S).returncode

    def restart(self):
        """What a restart of Windows does to the prefix: the renames and removals that Windows
        Installer left for it (files that were in use) are carried out."""
        self.run(["wineboot", "--restart"], timeout=MSIEXEC_TIMEOUT_S)
        self.wait_idle()

    def registry_keys(self):
        """Every key of the prefix's registry, as its files hold them once the server is gone."""
        self.wait_idle()
        keys = set()
        for name in ("system.reg", "user.reg", "userdef.reg"):
            path = os.path.join(self.prefix, name)
            if os.path.isfile(path):
                with open(path, encoding="utf-8", errors="replace") as f:
                    keys |= {line.split("]")[0] + "]" for line in f if line.startswith("[")}
        return keys

    def windows_titled(self, title):
        """The ids of the mapped top-level windows whose titles match the pattern title."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                               env=self.env, capture_output=True, text=True)
        return found.stdout.split()

    def window_shown(self):
        return bool(self.windows_titled("^shotcalc"))

    def wait_for_window(self, process, title="^shotcalc"):
        """The id of the first mapped top-level window whose title matches title, by default
        the program's, or None once process has failed or the time is up."""
        deadline = time.monotonic() + WINDOW_TIMEOUT_S
        while time.monotonic() < deadline:
            found = self.windows_titled(title)
            if found:
                return found[0]
            if process.poll() not in (None, 0):
                return None
            time.sleep(0.25)
        return None

    def picture(self, path):
        dump = subprocess.run(["xwd", "-silent", "-root"], env=self.env, capture_output=True,
                              check=True).stdout
        subprocess.run(["convert", "xwd:-", path], input=dump, check=True)


# --- what the files are ---------------------------------------------------------------------


def msi_summary_source(path):
    db = Libmsi.Database.new(path, Libmsi.DbFlags.READONLY, None)
    return Libmsi.SummaryInfo.new(db, 0).get_int(Libmsi.Property.SOURCE)


def msi_property(path, name):
    db = Libmsi.Database.new(path, Libmsi.DbFlags.READONLY, None)
    query = Libmsi.Query.new(db, f"SELECT `Value` FROM `Property` WHERE `Property` = '{name}'")
    query.execute(None)
    try:
        record = query.fetch()
    except gi.repository.GLib.Error:
        return None
    return record.get_string(1) if record else None


def check_msi_files(msi, newer):
    # Bit 3 of the summary's word count: the package needs no elevated rights.
    check("msi: installs without administrator rights",
          msi_summary_source(msi) & 8 and msi_property(msi, "ALLUSERS") is None,
          f"source flags {msi_summary_source(msi)}, ALLUSERS {msi_property(msi, 'ALLUSERS')}")
    codes = [(msi_property(p, "UpgradeCode"), msi_property(p, "ProductCode")) for p in (msi, newer)]
    check("msi: both versions share the upgrade code and have product codes of their own",
          bool(codes[0][0]) and codes[0][0] == codes[1][0] and codes[0][1] != codes[1][1],
          str(codes))


def read_link(path):
    """Target, working folder and icon of a Windows shell link (.lnk), as Windows paths."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"\x4c\x00\x00\x00":
        return None
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & 0x01:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if flags & 0x02:  # HasLinkInfo: the local base path, as ANSI text
        size = struct.unpack_from("<I", data, at)[0]
        base = at + struct.unpack_from("<I", data, at + 16)[0]
        target = data[base:data.index(b"\0", base)].decode("latin-1")
        at += size
    strings = {}
    for bit, name in ((0x04, "name"), (0x08, "relative"), (0x10, "folder"),
                      (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            # Wine counts the closing NUL as well.
            strings[name] = data[at + 2:at + 2 + 2 * count].decode("utf-16-le").rstrip("\0")
            at += 2 + 2 * count
    return {"target": target, "folder": strings.get("folder"), "icon": strings.get("icon")}


def same_bytes(path, original):
    return path is not None and os.path.isfile(path) and filecmp.cmp(path, original,
                                                                     shallow=False)


# --- the installer --------------------------------------------------------------------------


def installed_files(wine):
    folder = wine.user_path(INSTALL_FOLDER)
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def check_installed(wine, exe, version, product_code, step):
    installed = wine.user_path(INSTALL_FOLDER)
    check(f"{step}: shotcalc.exe and LICENSE, nothing else, in the user's programs folder",
          same_bytes(os.path.join(installed, "shotcalc.exe"), exe)
          and installed_files(wine) == ["LICENSE", "shotcalc.exe"],
          f"{installed} holds {installed_files(wine)}")

    link = read_link(wine.user_path(SHORTCUT)) if os.path.isfile(wine.user_path(SHORTCUT)) else None
    target = wine.windows_path(INSTALL_FOLDER + "/shotcalc.exe")
    check(f"{step}: the Start menu shortcut shotcalc starts the installed exe",
          link is not None and link["target"] == target, f"{SHORTCUT}: {link}")
    icon = wine.host_path(link["icon"]) if link and link["icon"] else None
    check(f"{step}: the shortcut carries the program's icon", same_bytes(icon, ICON),
          f"icon {link and link['icon']}")

    entries = [e for e in wine.installed_programs() if e[1] == "shotcalc"]
    check(f"{step}: one entry in the list of installed programs, {version}",
          [code for code, _ in entries] == ["{" + product_code + "}"], str(entries))
    values = wine.reg_values(UNINSTALL_KEY + "\\{" + product_code + "}") or {}
    check(f"{step}: the entry shows name, version and publisher",
          (values.get("DisplayName"), values.get("DisplayVersion"), values.get("Publisher"))
          == ("shotcalc", version, "Tsuyukusa-sha"), str(values))
    # Windows Installer keeps a per-user product under HKCU, with the icon its entry shows.
    product = wine.reg_values("HKCU\\Software\\Microsoft\\Installer\\Products\\" +
                              packed_code(product_code)) or {}
    check(f"{step}: installed for the user, the entry with the program's icon",
          same_bytes(wine.host_path(product.get("ProductIcon", "")), ICON), str(product))


def packed_code(code):
    """A product code as Windows Installer names its registry keys: each group reversed, the
    last two groups byte by byte."""
    groups = code.replace("{", "").replace("}", "").split("-")
    head = "".join(g[::-1] for g in groups[:3])
    tail = "".join(g[i:i + 2][::-1] for g in groups[3:] for i in range(0, len(g), 2))
    return head + tail


def run_and_look(wine, args, picture, name, cwd=None):
    process = wine.start(args, cwd=cwd)
    window = wine.wait_for_window(process)
    if check(name, window is not None, f"no window titled shotcalc in {WINDOW_TIMEOUT_S:.0f} s"):
        # The window is mapped; give it a moment to paint before the picture.
        time.sleep(1.0)
        wine.picture(picture)
    wine.end_programs()


def wait_until(condition, seconds=30.0):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.25)
    return True


def start_from_shortcut(wine):
    return wine.start(["start", "/wait", wine.windows_path(SHORTCUT)])


def check_installer(wine, versions, rebuilt, pictures):
    """versions: (msi, the exe it installs) of three versions, oldest first; rebuilt: the
    installer of another build of the oldest version."""
    (msi, exe), (newer, newer_exe), (newest, newest_exe) = versions
    old_version, new_version, newest_version = (msi_property(p, "ProductVersion")
                                                for p, _ in versions)
    old_code, new_code, newest_code = (msi_property(p, "ProductCode").strip("{}")
                                       for p, _ in versions)
    before = wine.files()

    check("install: msiexec /i /qn succeeds", wine.msiexec("/i", msi) == 0)
    check_installed(wine, exe, old_version, old_code, "install")
    # A second double-click of the same download changes nothing and adds no entry.
    check("the same version again: msiexec /i /qn succeeds", wine.msiexec("/i", msi) == 0)
    check_installed(wine, exe, old_version, old_code, "the same version again")
    # Another build of the same version is the same product: it is refused or changes
    # nothing, and never installs itself beside it.
    status = wine.msiexec("/i", rebuilt)
    check("another build of the same version: refused or without effect",
          status in (0, ERROR_PRODUCT_VERSION), f"exit status {status}")
    check_installed(wine, exe, old_version, old_code, "after another build of the same version")
    run_and_look(wine, ["start", "/wait", wine.windows_path(SHORTCUT)],
                 os.path.join(pictures, "installed.png"),
                 "install: the program started from its shortcut shows its window")

    check("upgrade: the newer version's msiexec /i /qn succeeds",
          wine.msiexec("/i", newer) == 0)
    check_installed(wine, newer_exe, new_version, new_code, "upgrade")
    check("upgrade: the older version's keys are gone",
          wine.reg_values(UNINSTALL_KEY + "\\{" + old_code + "}") is None)

    check("downgrade: the older version's installer is refused",
          wine.msiexec("/i", msi) == ERROR_INSTALL_FAILURE)
    check_downgrade_box(wine, msi, os.path.join(pictures, "downgrade.png"))
    check_installed(wine, newer_exe, new_version, new_code, "after the refused downgrade")

    check_while_running(wine, (newest, newest_exe), newest_version, newest_code)

    check("remove: msiexec /x /qn succeeds", wine.msiexec("/x", newest) == 0)
    wine.wait_idle()
    after = wine.files()
    # The program itself writes nothing (the zip's run checks that), so whatever is new came
    # with the package.
    left = sorted(after - before)
    caches_empty = all(not os.listdir(os.path.join(wine.prefix, p) if p.startswith("drive_c")
                                      else wine.user_path(p))
                       for p in INSTALLER_CACHES if p in after)
    check("remove: no file, folder or shortcut of it is left",
          set(left) <= INSTALLER_CACHES and caches_empty, f"left: {left}")
    check("remove: no entry and no registry key of it is left",
          not [e for e in wine.installed_programs() if e[1] == "shotcalc"]
          and wine.reg_values(r"HKCU\Software\Tsuyukusa-sha") is None
          and wine.reg_values(UNINSTALL_KEY + "\\{" + newest_code + "}") is None)


def check_downgrade_box(wine, msi, picture):
    """The older installer opened as a double-click opens it, with msiexec's own interface: the
    package has no dialogs, so the one window is the box that says why it is refused."""
    windows = "Z:" + os.path.abspath(msi).replace("/", "\\")
    process = wine.start(["msiexec", "/i", windows])
    box = wine.wait_for_window(process, title=".")
    if not check("downgrade, opened by double-click: a box says why it is refused",
                 box is not None, f"no window in {WINDOW_TIMEOUT_S:.0f} s"):
        wine.end_programs()
        return
    time.sleep(1.0)
    wine.picture(picture)
    # Its OK button has the focus. xdotool may report the window gone before the key's release.
    status = None
    for _ in range(5):
        subprocess.run(["xdotool", "key", "--window", box, "Return"], env=wine.env,
                       capture_output=True)
        try:
            status = process.wait(timeout=10)
            break
        except subprocess.TimeoutExpired:
            pass
    check("downgrade, opened by double-click: OK ends it, refused",
          status == ERROR_INSTALL_FAILURE, f"exit status {status}")
    wine.end_programs()


def check_while_running(wine, newest, version, code):
    """An upgrade and a removal while the program runs: the running program goes on, whatever
    was typed into it kept; the exe in use is replaced at the next restart, as msiexec's
    answer says; and a removal leaves nothing that the next install and removal do not take."""
    msi, exe = newest
    process = start_from_shortcut(wine)
    shown = wine.wait_for_window(process) is not None
    check("upgrade while it runs: the program runs", shown)
    status = wine.msiexec("/i", msi)
    check("upgrade while it runs: msiexec says that a restart finishes it",
          status == ERROR_SUCCESS_REBOOT_REQUIRED, f"exit status {status}")
    check("upgrade while it runs: the program goes on", shown and wine.window_shown())
    entries = [e for e in wine.installed_programs() if e[1] == "shotcalc"]
    check("upgrade while it runs: one entry, of the newer version",
          [c for c, _ in entries] == ["{" + code + "}"], str(entries))
    # Windows ends the session before it restarts, as its installer's Restart Manager does
    # when it closes a program: the program must let it go and end.
    ended = wine.run(["wineboot", "--end-session"], timeout=MSIEXEC_TIMEOUT_S)
    check("upgrade while it runs: the program ends with the session, for the restart",
          ended.returncode == 0 and wait_until(lambda: not wine.window_shown()),
          f"wineboot --end-session: exit status {ended.returncode}, window still shown: "
          f"{wine.window_shown()}")
    wine.end_programs()
    wine.restart()
    check_installed(wine, exe, version, code, "upgrade while it runs, after a restart")

    process = start_from_shortcut(wine)
    shown = wine.wait_for_window(process) is not None
    status = wine.msiexec("/x", msi)
    check("remove while it runs: the program goes on", shown and wine.window_shown())
    check("remove while it runs: no entry and no shortcut are left",
          not [e for e in wine.installed_programs() if e[1] == "shotcalc"]
          and not os.path.exists(wine.user_path(SHORTCUT)))
    # Windows Installer puts off what it cannot delete until the next restart; wine's leaves
    # it where it is and says nothing. Either way the next install takes the folder back.
    print(f"NOTE remove while it runs: msiexec's exit status {status}, left in the programs "
          f"folder: {installed_files(wine)}")
    wine.end_programs()
    wine.restart()
    check("reinstall after a removal while it ran: msiexec /i /qn succeeds",
          wine.msiexec("/i", msi) == 0)
    check_installed(wine, exe, version, code, "reinstall after a removal while it ran")


# --- the zip --------------------------------------------------------------------------------


def check_zip(wine, exe, path, version, work, pictures):
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        check("zip: holds shotcalc.exe, README.txt and LICENSE, no folder",
              sorted(names) == ["LICENSE", "README.txt", "shotcalc.exe"], str(names))
        readme = z.read("README.txt") if "README.txt" in names else b""
    text = readme.decode("utf-8-sig", errors="replace")
    check("zip: README.txt is UTF-8 with a byte order mark and CR LF line ends",
          readme.startswith(b"\xef\xbb\xbf") and b"\r\n" in readme
          and b"\n" not in readme.replace(b"\r\n", b""))
    check("zip: README.txt in Japanese and English: starting, what it writes, removing",
          all(heading in text for heading in ("起動", "書き込むもの", "削除", "Starting it",
                                              "What it writes", "Removing it"))
          and "SmartScreen" in text and f"shotcalc {version} " in text, text[:200])

    folder = os.path.join(work, ZIP_FOLDER)
    shutil.rmtree(os.path.join(work, ZIP_FOLDER.split(os.sep)[0]), ignore_errors=True)
    os.makedirs(folder)
    with zipfile.ZipFile(path) as z:
        z.extractall(folder)
    unpacked = os.path.join(folder, "shotcalc.exe")
    check("zip: shotcalc.exe is the built program", same_bytes(unpacked, exe))
    windows = "Z:" + unpacked.replace("/", "\\")
    files, keys = wine.files(), wine.registry_keys()
    run_and_look(wine, [windows], os.path.join(pictures, "zip.png"),
                 f"zip: started from {ZIP_FOLDER}, the program shows its window", cwd=folder)
    # Its lock is a mutex and its raise request a named pipe: neither is a file.
    new_files, new_keys = sorted(wine.files() - files), sorted(wine.registry_keys() - keys)
    check("zip: the program writes no file and no registry key",
          not new_files and not new_keys, f"new files {new_files}, new keys {new_keys}")


def later_installer(exe, version, steps, work):
    """The installer of a later version, steps patch versions on, as an upgrade would bring it
    (0: another build of the same version), and its exe: the same program with a few bytes
    more after its end, which Windows does not load, so that the upgrade can be seen to
    replace the file. (msi, exe)"""
    major, minor, patch = (int(n) for n in version.split("."))
    later = f"{major}.{minor}.{patch + steps}"
    folder = os.path.join(work, "later-" + later)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    later_exe = os.path.join(folder, "shotcalc.exe")
    with open(exe, "rb") as original, open(later_exe, "wb") as copy:
        copy.write(original.read() + f"\0version {later}\0".encode())
    subprocess.run([sys.executable, BUILD_PACKAGES, "--exe", later_exe, "--out", folder,
                    "--version", later], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(folder, f"shotcalc-{later}-windows-x64.msi"), later_exe


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", required=True, help="the shotcalc.exe the packages hold")
    parser.add_argument("--packages", required=True, help="the folder of the zip and the msi")
    parser.add_argument("--work", required=True, help="a scratch folder")
    args = parser.parse_args()
    exe, work = os.path.abspath(args.exe), os.path.abspath(args.work)
    found = sorted(n for n in os.listdir(args.packages) if PACKAGE.match(n))
    versions = {PACKAGE.match(n).group(1) for n in found}
    if len(versions) != 1 or len(found) != 2:
        sys.exit(f"{args.packages} should hold one zip and one msi of one version: {found}")
    version = versions.pop()
    base = os.path.join(os.path.abspath(args.packages), f"shotcalc-{version}-windows-x64")
    pictures = os.path.join(work, "pictures")
    os.makedirs(pictures, exist_ok=True)

    versions = [(base + ".msi", exe)] + [later_installer(exe, version, steps, work)
                                          for steps in (1, 2)]
    rebuilt, _ = later_installer(exe, version, 0, work)
    check_msi_files(base + ".msi", versions[1][0])
    wine = Wine(work)
    try:
        check_installer(wine, versions, rebuilt, pictures)
        check_zip(wine, exe, base + ".zip", version, work, pictures)
    finally:
        wine.close()
    # The prefix takes some 750 MB; it is kept only to look into a failure.
    if not failed:
        shutil.rmtree(wine.prefix)
    print(f"{len(passed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
