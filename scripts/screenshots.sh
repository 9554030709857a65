#!/usr/bin/env bash
# Takes the README's pictures of the game again, after a change to how it looks:
#
#   scripts/screenshots.sh      (what `make screenshots` runs, after installing Xvfb and pngquant)
#
# Builds the release preset's tree with the screenshot driver (scripts/screenshots/), runs it on
# a virtual X display at scale 2, and writes docs/settings.png (the settings page, its new-game
# button glowing), docs/game.png (a game a few moves in) and docs/won.png (the solved board with
# its glows). The driver plays a fixed game on animation time moved by hand, so an unchanged game
# gives the same bytes again. A picture over 150 KB is stored with a palette instead (pngquant).
set -euo pipefail
cd "$(dirname "$0")/.."

limit=$((150 * 1024))

cmake --preset release >/dev/null
cmake --build --preset release --target screenshot-driver

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# Nothing of the caller's desktop decides how the game looks: a bare X display at 96 dpi, Qt's
# own style, and scale 2 whatever the screen.
status=0
env -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME -u QT_FONT_DPI -u QT_SCREEN_SCALE_FACTORS \
    -u QT_ENABLE_HIGHDPI_SCALING -u QT_SCALE_FACTOR_ROUNDING_POLICY -u QT_USE_PHYSICAL_DPI \
    -u QT_DEVICE_PIXEL_RATIO -u QT_AUTO_SCREEN_SCALE_FACTOR \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 \
    xvfb-run -a -s "-screen 0 1600x1200x24 -dpi 96" \
    build/release/scripts/screenshots/screenshot-driver "$work" 2>"$work/stderr" || status=$?
# Anything the game says (a Qt warning) may show in the pictures: look before keeping them.
if [ "$status" -ne 0 ] || [ -s "$work/stderr" ]; then
    cat "$work/stderr" >&2
    echo "screenshots.sh: the driver ended with status $status; docs/ left as it was" >&2
    exit 1
fi

mkdir -p docs
for name in settings game won; do
    picture=$work/$name.png
    if [ "$(stat -c %s "$picture")" -gt "$limit" ]; then
        pngquant --force --strip --output "$picture.small" -- "$picture"
        mv "$picture.small" "$picture"
    fi
    size=$(stat -c %s "$picture")
    if [ "$size" -gt "$limit" ]; then
        echo "screenshots.sh: $name.png is $size bytes even with a palette, over $limit" >&2
        exit 1
    fi
    cp "$picture" "docs/$name.png"
    # Width and height from the PNG's header.
    echo "docs/$name.png: $(od -An -tu4 --endian=big -j16 -N8 "$picture" | awk '{ print $1 "x" $2 }'), $size bytes"
done
