#!/usr/bin/env python3
"""Writes the Japanese UI font the game embeds: resources/fonts/PokorisSansJP-{Regular,Bold}.otf.

A full Noto Sans CJK face is 16 MB; the game needs a few hundred characters, so it carries a
subset holding printable ASCII and the accented letters English asks for, a little Japanese
punctuation, and every non-ASCII character that appears in the game's sources (ui/, widgets/,
app/, the style sheets anywhere under resources/) or in resources/strings-extra.txt. Rerun this
after adding Japanese text, and commit the fonts:

    python3 scripts/make-font-subset.py

The subset is renamed "Pokoris Sans JP" so that it never stands in for, or is shadowed by, a
full Noto Sans CJK JP installed on the same machine, and because a modified font should not
carry the original's name. Needs fontTools (Debian: python3-fonttools) and fonts-noto-cjk.
"""

import sys
import unicodedata
from pathlib import Path

try:
    from fontTools import subset
    from fontTools.ttLib import TTCollection
except ImportError:
    sys.exit("make-font-subset.py needs fontTools: apt-get install python3-fonttools")

ROOT = Path(__file__).resolve().parent.parent
SOURCE_DIR = Path("/usr/share/fonts/opentype/noto")
JAPANESE = 0  # index of Noto Sans CJK JP inside each .ttc collection
FAMILY = "Pokoris Sans JP"
WEIGHTS = ("Regular", "Bold")

# Always present, whether or not the sources use them yet. The accented Latin letters complete
# what fontconfig asks of a font before it counts it as covering English; Qt then takes the font
# as Latin and lets one font engine per size serve the Japanese scripts too, where otherwise it
# opens one engine per script (Common, Katakana, Han): 14 engines at start-up instead of 6,
# each about 1.2 million instructions of fontconfig matching.
BASE_TEXT = (
    "".join(chr(c) for c in range(0x20, 0x7F))
    + "ÀÇÈÉÊËÏÑÔÖàçèéêëïñôö"
    + "：・×—"
    + "　、。「」（）！？ー～〜…"  # U+3000 ideographic space first
)
SCANNED = [("ui", ("*.cpp", "*.h")), ("widgets", ("*.cpp", "*.h")), ("app", ("*.cpp", "*.h")),
           ("resources", ("*.qss",))]
EXTRA = ROOT / "resources" / "strings-extra.txt"
DEBIAN_COPYRIGHT = Path("/usr/share/doc/fonts-noto-cjk/copyright")


def wanted_characters():
    text = BASE_TEXT
    files = [EXTRA]
    for folder, patterns in SCANNED:
        for pattern in patterns:
            files.extend(sorted((ROOT / folder).rglob(pattern)))
    for path in files:
        text += path.read_text(encoding="utf-8")
    # Control characters (line breaks, tabs, a byte order mark) have no glyphs to keep.
    return sorted({c for c in text if unicodedata.category(c) not in ("Cc", "Cf")})


def rename(font, weight):
    """Gives the subset its own family name, keeping the copyright and licence records."""
    name = font["name"]
    version = name.getDebugName(5).split(";")[0]
    ps_name = FAMILY.replace(" ", "") + "-" + weight
    name.names = [r for r in name.names if r.nameID in (0, 8, 9, 10, 11, 12, 13, 14)]
    for name_id, value in (
        (1, FAMILY),
        (2, weight),
        (3, f"{version};{ps_name}"),
        (4, f"{FAMILY} {weight}"),
        (5, f"{version}; subset of Noto Sans CJK JP {weight}"),
        (6, ps_name),
    ):
        name.setName(value, name_id, 3, 1, 0x409)
    cff = font["CFF "].cff
    cff.fontNames = [ps_name]
    top = cff.topDictIndex[0]
    top.FullName = f"{FAMILY} {weight}"
    top.FamilyName = FAMILY


def make(weight, characters, output_dir):
    source = SOURCE_DIR / f"NotoSansCJK-{weight}.ttc"
    font = TTCollection(str(source)).fonts[JAPANESE]
    font.recalcTimestamp = False  # the same input gives the same bytes, so git sees no churn
    missing = [c for c in characters if ord(c) not in font.getBestCmap()]
    if missing:
        print(f"warning: {source.name} has no glyph for: {''.join(missing)}", file=sys.stderr)

    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.desubroutinize = True  # smaller both as a file and once the resource compiler zips it
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    rename(font, weight)

    output = output_dir / f"{FAMILY.replace(' ', '')}-{weight}.otf"
    font.save(str(output))
    return output


def licence_text():
    """The SIL Open Font License as the fonts-noto-cjk package ships it."""
    lines = DEBIAN_COPYRIGHT.read_text(encoding="utf-8").splitlines()
    # The licence text is the stanza whose "License:" line is followed by indented lines.
    start = next(i + 1 for i, line in enumerate(lines)
                 if line == "License: SIL-1.1" and lines[i + 1].startswith(" "))
    text = []
    for line in lines[start:]:
        if not line.startswith(" "):
            break
        text.append("" if line == " ." else line[1:])
    return "\n".join(text).strip("\n") + "\n"


def write_licence(output_dir, source_font):
    name = source_font["name"]
    header = (
        f"The fonts in this folder ({FAMILY} Regular and Bold) are subsets of Noto Sans\n"
        f"CJK JP Regular and Bold, {name.getDebugName(5).split(';')[0]}, from Debian's "
        "fonts-noto-cjk package, renamed.\nscripts/make-font-subset.py makes them.\n"
        "\n"
        f"Copyright: {name.getDebugName(0)}\n"
        "Licence: SIL Open Font License, Version 1.1, as follows.\n"
        "\n"
    )
    (output_dir / "LICENSE-OFL.txt").write_text(header + licence_text(), encoding="utf-8")


def main():
    characters = wanted_characters()
    output_dir = ROOT / "resources" / "fonts"
    output_dir.mkdir(parents=True, exist_ok=True)
    for weight in WEIGHTS:
        output = make(weight, characters, output_dir)
        print(f"{output.relative_to(ROOT)}: {output.stat().st_size} bytes, "
              f"{len(characters)} characters")
    write_licence(output_dir, TTCollection(str(SOURCE_DIR / "NotoSansCJK-Regular.ttc"),
                                           lazy=True).fonts[JAPANESE])


if __name__ == "__main__":
    main()
