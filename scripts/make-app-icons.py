#!/usr/bin/env python3
"""Writes the application icon for Windows (resources/windows/app-icon.ico) and macOS
(resources/macos/app-icon.icns) from the SVG drawings. Both are committed, because the
platforms' own tools read them at build time; rerun this after changing app-icon.svg or
app-icon-16.svg:

    cmake --build --preset asan --target render-svg
    python3 scripts/make-app-icons.py [path/to/render-svg]

The pictures come from render-svg, the game's own SVG renderer, and are stored as PNG inside
both containers (Windows Vista and later, and macOS 10.7 and later, read PNG entries). Uses
only the Python standard library.
"""

import struct
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LARGE = ROOT / "resources" / "app-icon.svg"
SMALL = ROOT / "resources" / "app-icon-16.svg"  # drawn pixel by pixel for 16x16

ICO_SIZES = (16, 24, 32, 48, 64, 128, 256)
# Apple's PNG icon types and the pixel size each holds (the @2x types share sizes).
ICNS_TYPES = (
    (b"icp4", 16), (b"icp5", 32), (b"ic11", 32), (b"icp6", 64), (b"ic12", 64),
    (b"ic07", 128), (b"ic08", 256), (b"ic13", 256), (b"ic09", 512), (b"ic14", 512),
    (b"ic10", 1024),
)


def find_renderer():
    if len(sys.argv) > 1:
        return Path(sys.argv[1])
    found = sorted((ROOT / "build").glob("*/resources/render-svg"))
    if not found:
        sys.exit("no render-svg found: build it (cmake --build --preset asan --target "
                 "render-svg) or pass its path")
    return found[0]


def render_all(renderer, sizes, folder):
    pngs = {}
    for size in sorted(set(sizes)):
        drawing = SMALL if size == 16 else LARGE
        out = folder / f"{size}.png"
        subprocess.run([str(renderer), str(drawing), str(out), str(size)], check=True,
                       env={"ASAN_OPTIONS": "detect_leaks=0"})
        pngs[size] = out.read_bytes()
    return pngs


def ico(pngs):
    """An ICO file: a header, one directory entry per picture, then the PNG data."""
    header = struct.pack("<HHH", 0, 1, len(ICO_SIZES))
    offset = len(header) + 16 * len(ICO_SIZES)
    entries, data = b"", b""
    for size in ICO_SIZES:
        png = pngs[size]
        side = 0 if size == 256 else size  # 0 stands for 256 in the one-byte fields
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
        data += png
    return header + entries + data


def icns(pngs):
    """An ICNS file: a big-endian length-prefixed list of typed PNG chunks."""
    chunks = b"".join(kind + struct.pack(">I", 8 + len(pngs[size])) + pngs[size]
                      for kind, size in ICNS_TYPES)
    return b"icns" + struct.pack(">I", 8 + len(chunks)) + chunks


def main():
    renderer = find_renderer()
    with tempfile.TemporaryDirectory() as folder:
        pngs = render_all(renderer, list(ICO_SIZES) + [s for _, s in ICNS_TYPES], Path(folder))
    outputs = {
        ROOT / "resources" / "windows" / "app-icon.ico": ico(pngs),
        ROOT / "resources" / "macos" / "app-icon.icns": icns(pngs),
    }
    for path, data in outputs.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        print(f"{path.relative_to(ROOT)}: {len(data)} bytes")


if __name__ == "__main__":
    main()
