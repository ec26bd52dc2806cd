#!/usr/bin/python3
"""What shotcalc.exe carries and needs: it imports only DLLs that come with Windows, and its
resources hold the application icon (each PNG size, byte for byte), the manifest (the common
controls 6, per-monitor DPI awareness V2) and the version information of the project's version.

  exe_contents_test.py EXE OBJDUMP ICON_DIR APP_ID VERSION

Uses the Python standard library and MinGW-w64's objdump.
"""

import re
import subprocess
import sys
from pathlib import Path

# The DLLs of Windows 10 and 11 that the static Qt and the C and C++ runtimes may import; the
# README lists them. A Qt, compiler or other DLL would have to be shipped beside the exe.
SYSTEM_DLLS = {
    "advapi32.dll", "authz.dll", "bcrypt.dll", "comdlg32.dll", "crypt32.dll", "d3d9.dll",
    "d3d11.dll", "dwmapi.dll", "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll",
    "iphlpapi.dll", "kernel32.dll", "msvcrt.dll", "netapi32.dll", "ole32.dll", "oleaut32.dll",
    "secur32.dll", "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "userenv.dll",
    "uxtheme.dll", "version.dll", "winhttp.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll",
    "api-ms-win-core-synch-l1-2-0.dll", "api-ms-win-core-winrt-l1-1-0.dll",
    "api-ms-win-core-winrt-string-l1-1-0.dll",
}
ICON_SIZES = (16, 32, 48, 64, 128)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def utf16(text):
    return text.encode("utf-16-le")


def main():
    if len(sys.argv) != 6:
        print(__doc__)
        sys.exit(2)
    exe, objdump, icons, app_id, version = sys.argv[1:]
    headers = subprocess.run([objdump, "-p", exe], capture_output=True, text=True,
                             check=True).stdout
    imports = {line.split("DLL Name:")[1].strip().lower() for line in headers.splitlines()
               if "DLL Name:" in line}
    if not imports or "kernel32.dll" not in imports:
        fail(f"no import table read from {exe}")
    if imports - SYSTEM_DLLS:
        fail(f"imports DLLs that Windows does not bring: {sorted(imports - SYSTEM_DLLS)}")
    print(f"{len(imports)} DLLs imported, every one of Windows's own")

    data = Path(exe).read_bytes()
    for size in ICON_SIZES:
        png = (Path(icons) / f"{size}x{size}" / f"{app_id}.png").read_bytes()
        if png not in data:
            fail(f"the {size}x{size} icon is not in the exe")
    for text in ("Microsoft.Windows.Common-Controls", 'version="6.0.0.0"',
                 "<dpiAwareness", "PerMonitorV2</dpiAwareness>", "true/pm</dpiAware>",
                 'level="asInvoker"'):
        if text.encode() not in data:
            fail(f"the manifest lacks {text}")
    major, minor, _ = version.split(".")
    shown = f"{major}.{int(minor):02d}"
    for name, value in (("FileVersion", shown), ("ProductVersion", shown),
                        ("ProductName", "shotcalc"), ("OriginalFilename", "shotcalc.exe")):
        # The name, its end and the padding to four bytes, then the value and its end.
        entry = re.escape(utf16(name)) + b"\0\0(\0\0)?" + re.escape(utf16(value)) + b"\0\0"
        if not re.search(entry, data):
            fail(f"the version information has no {name} {value}")
    print(f"the icon's {len(ICON_SIZES)} sizes, the manifest and the version {shown} are in it")


if __name__ == "__main__":
    main()
