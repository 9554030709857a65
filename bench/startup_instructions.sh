#!/usr/bin/env bash
# The work the game does from exec to its first painted window, counted in instructions under
# callgrind, beside the bare Qt window of the same size (bench/bare_window.cpp). Unlike a time,
# an instruction count hardly moves with the machine's load (well under 1 % between runs), so
# it shows what a change to start-up saves even on a busy machine; bench/startup.sh gives the
# times themselves. Each program runs under one Xvfb, with first-paint-probe ending it once its
# window is painted.
#
# Usage: bench/startup_instructions.sh [BUILD_DIR] [OTHER_GAME]    (default: build/bench)
# OTHER_GAME: another build of the game counted beside, e.g. the one before a change.
# Needs xvfb-run (xvfb) and valgrind. Takes about half a minute per program.
set -euo pipefail

build_dir="${1:-build/bench}"
other="${2:-}"

if [ -z "${TILE_STARTUP_UNDER_XVFB:-}" ]; then
    for tool in xvfb-run valgrind; do
        command -v "$tool" >/dev/null || {
            echo "startup_instructions.sh: $tool is missing (scripts/setup.sh bench installs it)" >&2
            exit 1
        }
    done
    TILE_STARTUP_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" \
        "$0" "$build_dir" "$other"
fi
unset QT_QPA_PLATFORM QT_SCALE_FACTOR

probe="$build_dir/bench/first-paint-probe"
game="$build_dir/tile-puzzle"
bare="$build_dir/bench/bare-window"
for f in "$probe" "$game" "$bare" ${other:+"$other"}; do
    [ -x "$f" ] || {
        echo "startup_instructions.sh: $f is missing; build with -DTILE_PUZZLE_BENCHMARKS=ON" >&2
        exit 1
    }
done

workdir="$(mktemp -d)"
trap 'rm -rf "$workdir"' EXIT

# Instructions of PROGRAM (window TITLE) up to the end of its first flush of the backing store
# to the window, the first frame: callgrind writes its counts so far at that moment (part 1).
# What the program does after that is not counted, however late the probe ends it.
count() {
    local out="$workdir/callgrind.out"
    rm -f "$out"*
    "$probe" --settle-ms 0 --timeout-ms 120000 "$1" \
        valgrind --tool=callgrind --dump-after='QBackingStore::flush*' \
        --callgrind-out-file="$out" "$2" >/dev/null
    [ -s "$out.1" ] || {
        echo "startup_instructions.sh: callgrind saw no flush of $2's window" >&2
        exit 1
    }
    awk '/^summary:/ { print $2 }' "$out.1"
}

g="$(count "Tile" "$game")"
b="$(count "Bare window" "$bare")"
echo "Start-up work, instructions from exec to the first frame flushed to the window (callgrind)"
awk -v g="$g" -v b="$b" 'BEGIN {
    printf "  %-13s %8.1f M\n", "tile-puzzle", g / 1e6
    printf "  %-13s %8.1f M\n", "bare-window", b / 1e6
    printf "  game / bare Qt: %.2fx\n", g / b
}'
if [ -n "$other" ]; then
    o="$(count "Tile" "$other")"
    awk -v g="$g" -v o="$o" 'BEGIN {
        printf "  %-13s %8.1f M\n", "other game", o / 1e6
        printf "  game / other game: %.3fx (%+.1f M)\n", g / o, (g - o) / 1e6
    }'
fi
