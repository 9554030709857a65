#!/usr/bin/env bash
# Start-up cost of the game against a bare Qt window of the same size: the median time from exec
# to the first painted main window, and the median peak resident memory, over RUNS runs of each.
# Beside the elapsed time it gives the CPU time the program spent up to its first paint, which a
# busy machine disturbs far less.
#
# Both programs run under one Xvfb, interleaved (the order alternates each round) so that a
# change in the machine's load falls on both alike. One untimed round first fills the file
# cache and the font cache, as a player's second start would find them.
#
# "First painted" is taken from the X server by first-paint-probe: it hears of the window's
# creation and mapping through SubstructureNotify on the root window, and of the drawing into
# it through a DAMAGE object on that window; the window is painted once the drawn rectangles
# cover it, which a Qt program does with one full-window copy of its backing store. Event
# driven, so accurate to well under a millisecond on an idle machine. Peak RSS is the kernel's
# VmHWM, read 300 ms after the first paint, just before the program is sent SIGTERM.
#
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]     (defaults: build/release, 9)
set -euo pipefail

build_dir="${1:-build/release}"
runs="${2:-9}"

if [ -z "${TILE_STARTUP_UNDER_XVFB:-}" ]; then
    command -v xvfb-run >/dev/null || {
        echo "startup.sh: xvfb-run is missing (package xvfb)" >&2
        exit 1
    }
    TILE_STARTUP_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" \
        "$0" "$build_dir" "$runs"
fi

# Both programs must take the X11 platform, whatever the caller's environment says.
unset QT_QPA_PLATFORM

probe="$build_dir/bench/first-paint-probe"
game="$build_dir/tile-puzzle"
bare="$build_dir/bench/bare-window"
for f in "$probe" "$game" "$bare"; do
    [ -x "$f" ] || {
        echo "startup.sh: $f is missing; build with -DTILE_PUZZLE_BENCHMARKS=ON" >&2
        exit 1
    }
done
if [ "$runs" -lt 7 ]; then
    echo "startup.sh: at least 7 runs each, got $runs" >&2
    exit 2
fi

game_ms=()
game_cpu=()
game_kb=()
bare_ms=()
bare_cpu=()
bare_kb=()

# Runs one program under the probe; prints "ms cpu_ms kb".
measure() {
    local title="$1" program="$2" line
    line="$("$probe" "$title" "$program")"
    local ms="${line#*first_paint_ms=}"
    ms="${ms%% *}"
    local cpu="${line#*cpu_ms=}"
    cpu="${cpu%% *}"
    local kb="${line#*peak_rss_kb=}"
    kb="${kb%% *}"
    local colours="${line#*distinct_colours=}"
    if [ "${colours%% *}" -le 1 ]; then
        echo "startup.sh: $program's window was one flat colour when counted as painted" >&2
        exit 1
    fi
    echo "$ms $cpu $kb"
}

measure "Tile" "$game" >/dev/null
measure "Bare window" "$bare" >/dev/null

for ((i = 1; i <= runs; i++)); do
    if ((i % 2)); then
        game_line="$(measure "Tile" "$game")"
        bare_line="$(measure "Bare window" "$bare")"
    else
        bare_line="$(measure "Bare window" "$bare")"
        game_line="$(measure "Tile" "$game")"
    fi
    read -r gm gc gk <<<"$game_line"
    read -r bm bc bk <<<"$bare_line"
    game_ms+=("$gm")
    game_cpu+=("$gc")
    game_kb+=("$gk")
    bare_ms+=("$bm")
    bare_cpu+=("$bc")
    bare_kb+=("$bk")
    printf '  run %d: game %7.1f ms (CPU %6.1f ms) %5.1f MB   bare %7.1f ms (CPU %6.1f ms) %5.1f MB\n' \
        "$i" "$gm" "$gc" "$(awk -v k="$gk" 'BEGIN { print k / 1024 }')" \
        "$bm" "$bc" "$(awk -v k="$bk" 'BEGIN { print k / 1024 }')"
done

median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
        END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

gm="$(median "${game_ms[@]}")"
bm="$(median "${bare_ms[@]}")"
gc="$(median "${game_cpu[@]}")"
bc="$(median "${bare_cpu[@]}")"
gk="$(median "${game_kb[@]}")"
bk="$(median "${bare_kb[@]}")"

echo
echo "Start-up, median of $runs runs each (exec to first painted window; peak RSS)"
awk -v gm="$gm" -v bm="$bm" -v gc="$gc" -v bc="$bc" -v gk="$gk" -v bk="$bk" 'BEGIN {
    printf "  %-12s %10s %14s %12s\n", "program", "median ms", "peak RSS MB", "CPU ms"
    printf "  %-12s %10.1f %14.1f %12.1f\n", "tile-puzzle", gm, gk / 1024, gc
    printf "  %-12s %10.1f %14.1f %12.1f\n", "bare-window", bm, bk / 1024, bc
    rt = gm / bm; rm = gk / bk
    printf "  %-12s %9.2fx %13.2fx %11.2fx   (target: at most 1.30x on ms and MB)\n", "game/bare", rt, rm, gc / bc
    verdict = (rt <= 1.3 && rm <= 1.3) ? "within" : "OVER"
    printf "  start-up: %s target\n", verdict
}'
