#!/usr/bin/env python3
"""Reads the Wayland screen for check-wayland.sh: where the compositor shows the windows, and
where the game's controls are in a window, so that the check can click them. It asks Weston for
its scene graph (weston-debug, which needs Weston's --debug) and takes pictures of the X display
Weston shows its output on (ImageMagick's import).

    wayland-screen.py windows
        One line per top-level window, the topmost first: its title, a tab, then its drawn
        area and its content area as "LEFT TOP RIGHT BOTTOM LEFT TOP RIGHT BOTTOM" (right and
        bottom exclusive). The content area is what the window draws opaque: all of it but the
        title bar and the frame that Qt draws around it, or all of it, full screen.

    wayland-screen.py find WHAT TITLE
        Prints where WHAT is in the window, or nothing when it is not there, or not yet still:
        the same, give or take two pixels, must be found in two pictures taken a moment apart,
        so that nothing is read half-way through a page's slide or a tile's.
        settings  "X Y": the middle of the new-game button, when the settings page is on show
                  (its turquoise face fills more than 8 % of the page; the tile page has only
                  its tool bar's thin line of it).
        board     "ROW COLUMN X1 X2 X3 X4 Y1 Y2 Y3 Y4": the empty square's row and column
                  (0 to 3) and the middles of the board's columns and rows, when the tile page
                  shows a board of fifteen numbers and one empty square.
        footer    "X Y": the middle of the lowest line of text on the page, the footer.
        buttons   "X Y X Y ...": the middles of the buttons in the window's title bar, right to
                  left (close first).

A control is found by its shape on the page: text and the tiles' numbers are what is darker than
the page. The pointer must be elsewhere: the compositor draws it into the picture.
"""
import re
import subprocess
import sys
import time


def windows():
    """(title, drawn area, content area) of each top-level window, the topmost first."""
    scene = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True,
                           timeout=30).stdout.splitlines()
    found = []
    title = None
    for line in scene:
        view = re.search(r"role xdg_toplevel, .*top-level window '(.*)' of ", line)
        if view:
            title, drawn = view.group(1), None
            continue
        if title is None:
            continue
        area = re.search(r"\((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", line)
        if "position:" in line and area:
            drawn = tuple(map(int, area.groups()))
        elif "opaque:" in line and area:
            found.append((title, drawn, tuple(map(int, area.groups()))))
            title = None
        elif ("[not opaque]" in line or "[fully opaque]" in line) and drawn:
            found.append((title, drawn, drawn))
            title = None
    return found


class Shot:
    def __init__(self, left, top, right, bottom):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                              capture_output=True, check=True, timeout=30).stdout
        fields, i = [], 0
        while len(fields) < 4:
            while data[i : i + 1].isspace():
                i += 1
            j = i
            while not data[j : j + 1].isspace():
                j += 1
            fields.append(data[i:j])
            i = j
        if fields[0] != b"P6" or fields[3] != b"255":
            sys.exit("the screenshot is not an 8-bit binary PPM")
        width = int(fields[1])
        pixels = memoryview(data)[i + 1 :]
        self.left, self.top, self.right, self.bottom = left, top, right, bottom
        # Luminance, 0 to 255, and turquoise or not, for each pixel of the area, row by row.
        self.luma, self.turquoise = [], []
        for y in range(top, bottom):
            row = pixels[3 * (y * width + left) : 3 * (y * width + right)]
            pixel = list(zip(row[0::3], row[1::3], row[2::3]))
            self.luma.append([(299 * r + 587 * g + 114 * b) // 1000 for r, g, b in pixel])
            self.turquoise.append(
                [r < 100 and g > 150 and b > 150 and abs(g - b) < 40 for r, g, b in pixel])

    def marks(self, darker_than, rows=None, skip_turquoise=False):
        """(x, y) of the pixels darker than a share of white, in screen coordinates."""
        limit = darker_than * 255
        found = []
        for dy in rows if rows is not None else range(len(self.luma)):
            for dx, value in enumerate(self.luma[dy]):
                if value < limit and not (skip_turquoise and self.turquoise[dy][dx]):
                    found.append((self.left + dx, self.top + dy))
        return found


def runs(values, gap=1):
    """Runs of sorted values no more than `gap` apart, as (first, last) pairs."""
    found = []
    for v in values:
        if found and v - found[-1][1] <= gap:
            found[-1][1] = v
        else:
            found.append([v, v])
    return [tuple(r) for r in found]


def middle(run):
    return (run[0] + run[1]) // 2


def settings(shot):
    spots = [(shot.left + dx, shot.top + dy) for dy, row in enumerate(shot.turquoise)
             for dx, t in enumerate(row) if t]
    if len(spots) < 0.08 * (shot.right - shot.left) * (shot.bottom - shot.top):
        return None
    # The bulk of the turquoise is the button's face; its glow reaches a little further.
    xs = sorted(x for x, _ in spots)
    ys = sorted(y for _, y in spots)
    return xs[len(xs) // 2], ys[len(ys) // 2]


def board(shot):
    # The tool bar is the dark stretch at the top of the page; the board is below it.
    first = 0
    for dy in range(len(shot.luma) // 4):
        row = shot.luma[dy]
        if sum(v < 128 for v in row) > len(row) // 2:
            first = dy + 1
    dark = shot.marks(0.45, range(first, len(shot.luma)))
    # The digits of a number stand a few pixels apart, the numbers of two cells dozens.
    rows = runs(sorted({y for _, y in dark}), gap=12)
    cols = runs(sorted({x for x, _ in dark}), gap=12)
    if len(rows) != 4 or len(cols) != 4:
        return None

    def index(value, bands):
        return next(i for i, b in enumerate(bands) if b[0] <= value <= b[1])

    numbered = {(index(y, rows), index(x, cols)) for x, y in dark}
    empty = [(r, c) for r in range(4) for c in range(4) if (r, c) not in numbered]
    if len(empty) != 1:
        return None
    return (*empty[0], *map(middle, cols), *map(middle, rows))


def footer(shot):
    text = shot.marks(0.75, skip_turquoise=True)
    lines = runs(sorted({y for _, y in text}))
    if not lines:
        return None
    last = lines[-1]
    xs = [x for x, y in text if last[0] <= y <= last[1]]
    return (min(xs) + max(xs)) // 2, middle(last)


def buttons(shot):
    # The buttons are the marks in the right quarter of the bar, the title is in the middle; the
    # bar's rounded corners show the desktop behind, and its top and bottom fifth are left out.
    height = len(shot.luma)
    marks = shot.marks(0.5, range(height // 5, height - height // 5))
    quarter = shot.right - (shot.right - shot.left) // 4
    found = runs(sorted({x for x, _ in marks if x >= quarter}), gap=3)
    if not found:
        return None
    y = shot.top + height // 2
    return tuple(v for run in reversed(found) for v in (middle(run), y))


def find(what, title):
    finders = {"settings": settings, "board": board, "footer": footer, "buttons": buttons}
    seen = []
    for _ in range(2):
        if seen:
            time.sleep(0.3)
        place = next(((drawn, content) for t, drawn, content in windows() if t == title), None)
        if place is None:
            return None
        drawn, content = place
        if what == "buttons":
            shot = Shot(drawn[0], drawn[1], drawn[2], content[1])
        else:
            shot = Shot(*content)
        seen.append(finders[what](shot))
    # A pixel or two apart is still: the new-game button's glow pulses.
    first, second = seen
    if first is None or second is None or len(first) != len(second):
        return None
    return first if all(abs(a - b) <= 2 for a, b in zip(first, second)) else None


def main():
    if sys.argv[1] == "windows":
        for title, drawn, content in windows():
            print(title + "\t" + " ".join(map(str, drawn + content)))
    elif sys.argv[1] == "find":
        found = find(sys.argv[2], sys.argv[3])
        if found is not None:
            print(*found)
    else:
        sys.exit("unknown: " + sys.argv[1])


main()
