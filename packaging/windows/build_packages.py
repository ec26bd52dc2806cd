#!/usr/bin/python3
"""Builds shotcalc's two Windows downloads from a built shotcalc.exe:

  shotcalc-VERSION-windows-x64.zip  shotcalc.exe, LICENSE and README.txt, to run from any folder
  shotcalc-VERSION-windows-x64.msi  the per-user installer that shotcalc.wxs describes (wixl)

The same inputs give the same bytes: every time stamp in both files is SOURCE_DATE_EPOCH (by
default the time of the checkout's last commit), and every code that wixl would draw at random
is derived instead: the product code from the version, the package code from the package.

  packaging/windows/build_packages.py --exe build-windows-gui/src/app/shotcalc.exe --out DIR
      [--version 2.0.1]   a version other than the project's (the upgrade test's newer build)
"""

import argparse
import datetime
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import uuid
import xml.etree.ElementTree as ET
import zipfile

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
WXS = os.path.join(HERE, "shotcalc.wxs")
WIX_NS = "{http://schemas.microsoft.com/wix/2006/wi}"
# Windows counts time in 100 ns steps from 1601; Unix in seconds from 1970.
FILETIME_1970 = 116444736000000000
# Windows Installer takes the first three fields of a version, each within these bounds.
VERSION = re.compile(r"^(\d{1,3})\.(\d{1,3})\.(\d{1,5})$")


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r"^project\(shotcalc VERSION (\S+)", f.read(), re.MULTILINE)
    if not found:
        sys.exit("build_packages.py: no project(shotcalc VERSION ...) in CMakeLists.txt")
    return found.group(1)


def source_date_epoch():
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        out = subprocess.run(["git", "-C", SOURCE, "log", "-1", "--format=%ct"], check=True,
                             capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        sys.exit("build_packages.py: not a git checkout; set SOURCE_DATE_EPOCH")
    return int(out.strip())


def upgrade_code():
    """The one code that all versions share, as shotcalc.wxs has it."""
    product = ET.parse(WXS).getroot().find(WIX_NS + "Product")
    return uuid.UUID(product.get("UpgradeCode"))


def product_code(version):
    """Each version's own product code; the same version always gets the same one."""
    return str(uuid.uuid5(upgrade_code(), "shotcalc " + version + " x64")).upper()


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def windows_text(path):
    """A text file as Windows' Notepad reads it everywhere: CR LF line ends, UTF-8 with a byte
    order mark when it holds anything but ASCII (an older Notepad takes Shift JIS otherwise)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    data = text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")
    return data if data.isascii() else b"\xef\xbb\xbf" + data


def stage(folder, exe, version, epoch):
    """The files of both downloads, each with the time stamp epoch; the ones of the zip."""
    files = {
        "shotcalc.exe": read_bytes(exe),
        "LICENSE": windows_text(os.path.join(SOURCE, "LICENSE")),
        "README.txt": windows_text(os.path.join(HERE, "README.txt")).replace(
            b"@VERSION@", version.encode()),
    }
    # The installer's own copy of the program's icon, for its entry and its shortcut.
    icon = read_bytes(os.path.join(HERE, "shotcalc.ico"))
    for name, data in list(files.items()) + [("shotcalc.ico", icon)]:
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data)
        os.utime(path, (epoch, epoch))
    return files


def write_zip(path, files, epoch):
    # Zip keeps local time without a zone: the time stamp is written as UTC. Entries are
    # marked as made on Windows, without Unix permissions.
    stamp = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc).timetuple()[:6]
    with zipfile.ZipFile(path + ".part", "w") as z:
        for name in ("shotcalc.exe", "README.txt", "LICENSE"):
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.create_system = 0
            info.external_attr = 0x20  # FILE_ATTRIBUTE_ARCHIVE
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, files[name], compresslevel=9)
    os.replace(path + ".part", path)


def set_summary(msi, package_code, epoch):
    db = Libmsi.Database.new(msi, Libmsi.DbFlags.TRANSACT, None)
    info = Libmsi.SummaryInfo.new(db, 3)
    info.set_string(Libmsi.Property.UUID, "{" + package_code + "}")
    filetime = FILETIME_1970 + epoch * 10_000_000
    info.set_filetime(Libmsi.Property.CREATED_TM, filetime)
    info.set_filetime(Libmsi.Property.LASTSAVED_TM, filetime)
    info.persist()
    db.commit()




def write_msi(path, folder, version, epoch):
    part = os.path.abspath(path + ".part")
    # wixl looks for the files in the folder it runs in, then in the .wxs file's folder: both
    # are the staging folder, so that no other file of the same name is taken.
    shutil.copyfile(WXS, os.path.join(folder, "shotcalc.wxs"))
    subprocess.run(
        ["wixl", "--arch", "x64", "--output", part,
         "--define", "Version=" + version,
         "--define", "ProductCode=" + product_code(version), "shotcalc.wxs"],
        check=True, cwd=folder)
    # wixl stamps the build's own time and a random package code. The package code names
    # one package: it is made from the package itself, built first with a nil code.
    set_summary(part, str(uuid.UUID(int=0)).upper(), epoch)
    code = str(uuid.uuid5(upgrade_code(), hashlib.sha256(read_bytes(part)).hexdigest())).upper()
    set_summary(part, code, epoch)
    os.replace(part, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", required=True, help="the built shotcalc.exe")
    parser.add_argument("--out", required=True, help="folder for the zip and the msi")
    parser.add_argument("--version", default=None, help="default: project(VERSION)")
    args = parser.parse_args()

    version = args.version or project_version()
    if not VERSION.match(version):
        sys.exit(f"build_packages.py: {version!r} is no version Windows Installer takes "
                 "(major.minor.patch)")
    epoch = source_date_epoch()
    os.makedirs(args.out, exist_ok=True)
    base = os.path.join(args.out, f"shotcalc-{version}-windows-x64")
    with tempfile.TemporaryDirectory(prefix="shotcalc-windows-") as folder:
        files = stage(folder, args.exe, version, epoch)
        write_zip(base + ".zip", files, epoch)
        write_msi(base + ".msi", folder, version, epoch)
    print(base + ".zip")
    print(base + ".msi")


if __name__ == "__main__":
    main()
