#!/usr/bin/python3
"""Packs the committed PNG icons into the Windows icon file that shotcalc.exe carries.

    make-ico.py ICONS_DIR APP_ID OUT.ico          writes the icon file
    make-ico.py --check ICONS_DIR APP_ID FILE.ico  fails unless FILE.ico holds exactly them

Each size goes in as its PNG, byte for byte (Windows reads PNG icons since Vista), so the
Windows icon is the very picture the Linux menu shows. Run it by hand after render-png.sh and
commit the result: building needs no image tools.
"""
import struct
import sys
from pathlib import Path

SIZES = (16, 32, 48, 64, 128)


def png_size(data: bytes) -> tuple[int, int]:
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG")
    return struct.unpack(">II", data[16:24])


def ico_bytes(pngs: list[bytes]) -> bytes:
    header = struct.pack("<HHH", 0, 1, len(pngs))
    entries, images = b"", b""
    offset = len(header) + 16 * len(pngs)
    for data in pngs:
        width, height = png_size(data)
        # 0 stands for 256 in the one-byte width and height.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data),
                               offset + len(images))
        images += data
    return header + entries + images


def main(argv: list[str]) -> int:
    check = argv[:1] == ["--check"]
    if check:
        argv = argv[1:]
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    icons, app_id, out = Path(argv[0]), argv[1], Path(argv[2])
    pngs = [(icons / f"{s}x{s}" / f"{app_id}.png").read_bytes() for s in SIZES]
    for size, data in zip(SIZES, pngs):
        if png_size(data) != (size, size):
            print(f"the {size}x{size} icon is {png_size(data)}", file=sys.stderr)
            return 1
    wanted = ico_bytes(pngs)
    if not check:
        out.write_bytes(wanted)
        return 0
    if out.read_bytes() != wanted:
        print(f"{out} does not hold the PNG icons of {icons}: run {sys.argv[0]} again",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
