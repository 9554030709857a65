#!/usr/bin/env bash
# The work the game does from exec to its first painted window, counted in instructions under
# callgrind, beside the bare Qt window of the same size (bench/bare_window.cpp). Unlike a time,
# an instruction count hardly moves with the machine's load (well under 1 % between runs), so
# it shows what a change to start-up saves even on a busy machine; bench/startup.sh gives the
# times themselves. Each program runs under one Xvfb, with first-paint-probe ending it as soon
# as its window is painted.
#
# Usage: bench/startup_instructions.sh [BUILD_DIR] [OTHER_GAME]    (default: build/release)
# OTHER_GAME: another build of the game counted beside, e.g. the one before a change.
# Needs xvfb-run (xvfb) and valgrind. Takes about half a minute per count, three counts per program.
set -euo pipefail

build_dir="${1:-build/release}"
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

# Instructions of PROGRAM (window TITLE) up to its first paint.
count() {
    local out="$workdir/callgrind.out"
    rm -f "$out"
    "$probe" --settle-ms 0 --timeout-ms 120000 "$1" \
        valgrind --tool=callgrind --callgrind-out-file="$out" "$2" >/dev/null
    # The program is killed by the probe; give valgrind a moment to write its counts.
    for _ in $(seq 100); do
        grep -q '^totals:' "$out" 2>/dev/null && break
        sleep 0.1
    done
    awk '/^totals:/ { print $2 }' "$out"
}

# Three counts of each, taking turns: the probe ends a program a moment after its first paint,
# and on a busy machine that moment can stretch and let some later work in. The lowest count is
# the work up to the paint; the range shows how far the rest strayed.
names=(game bare)
titles=("Tile" "Bare window")
programs=("$game" "$bare")
if [ -n "$other" ]; then
    names+=(other)
    titles+=("Tile")
    programs+=("$other")
fi
declare -A counts=()
for _ in 1 2 3; do
    for k in "${!names[@]}"; do
        counts[${names[k]}]+="$(count "${titles[k]}" "${programs[k]}") "
    done
done
# "lowest highest" of the numbers given.
low_high() { printf '%s\n' $1 | sort -g | awk 'NR == 1 { l = $1 } { h = $1 } END { print l, h }'; }

echo "Start-up work, instructions from exec to the first painted window (callgrind; lowest of 3 [highest])"
labels=([0]=tile-puzzle [1]=bare-window [2]="other game")
for k in "${!names[@]}"; do
    read -r l h <<<"$(low_high "${counts[${names[k]}]}")"
    printf '  %-13s %8.1f M [%.1f]\n' "${labels[k]}" "$(awk -v v="$l" 'BEGIN { print v / 1e6 }')" \
        "$(awk -v v="$h" 'BEGIN { print v / 1e6 }')"
done
read -r g _ <<<"$(low_high "${counts[game]}")"
read -r b _ <<<"$(low_high "${counts[bare]}")"
awk -v g="$g" -v b="$b" 'BEGIN { printf "  game / bare Qt: %.2fx\n", g / b }'
if [ -n "$other" ]; then
    read -r o _ <<<"$(low_high "${counts[other]}")"
    awk -v g="$g" -v o="$o" 'BEGIN { printf "  game / other game: %.3fx (%+.1f M)\n", g / o, (g - o) / 1e6 }'
fi
