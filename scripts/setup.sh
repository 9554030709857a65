#!/usr/bin/env bash
# Installs whatever the build, the tests, the benchmarks, the package, the side-effect check or
# the screenshots need and is not yet on this Debian 12 machine. Safe to run any number of times: it only calls apt-get when a package is
# missing, and uses sudo only when not already root.
set -euo pipefail

profile="${1:-build}"

# What the game alone needs: `make build` and `make run`.
packages=(
    g++ cmake ninja-build make
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libgl-dev
)
# What cpack needs for the .deb: dpkg-shlibdeps reads the game's libraries, file finds the
# programs among the installed files.
package=(dpkg-dev file)
case "$profile" in
build) ;;
# qt6-base-private-dev: the accessibility test switches Qt's accessibility on itself, as a
# screen reader would, through Qt's platform interface. desktop-file-utils and appstream check
# the installed tree, lintian the package; clang-format and python3 run the source checks. The
# Wayland check plays the game on qt6-wayland under weston, which shows its output on a private
# xvfb display (with an xauth cookie), where xdotool clicks and types and imagemagick takes the
# pictures. The suite builds every benchmark program and runs each once (libbenchmark-dev), and
# the start-up measurement's X client with them (libx11-dev, libxdamage-dev), so none goes stale.
# The tests that measure text run once more with a CJK font as the desktop's first choice, as on
# a Japanese desktop: fonts-noto-cjk.
test) packages+=(libgtest-dev libgmock-dev qt6-base-private-dev desktop-file-utils appstream
    "${package[@]}" lintian clang-format python3 weston qt6-wayland imagemagick xvfb xauth
    xdotool libbenchmark-dev libx11-dev libxdamage-dev fonts-noto-cjk) ;;
# The idle and start-up scripts drive the game with xdotool, read window states with x11-utils
# and pixels with imagemagick, count instructions with valgrind, and compare with sgt-puzzles.
bench) packages+=(libbenchmark-dev xvfb xauth libx11-dev libxdamage-dev jq xdotool x11-utils
    imagemagick valgrind sgt-puzzles) ;;
package) packages+=("${package[@]}") ;;
side-effects) packages+=(xvfb xauth xdotool strace python3) ;;
# The README's pictures are taken on a virtual display; pngquant stores one that is too large with
# a palette.
screenshots) packages+=(xvfb xauth pngquant) ;;
# The screen reader, the accessibility bus it listens on and a window manager to give the game the
# focus; Orca runs without a speech server and only logs what it says.
screen-reader) packages+=(xvfb xauth xdotool python3 orca at-spi2-core dbus openbox) ;;
*)
    echo "usage: $0 [build|test|bench|package|side-effects|screen-reader|screenshots]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
