#!/usr/bin/env bash
# Start-up cost of the game beside a bare Qt window of the same size (bench/bare_window.cpp) and
# beside the fifteen game of sgt-puzzles (GTK 3): the time from exec to the first painted main
# window, and the peak resident memory, over RUNS rounds. Beside the elapsed time it gives the
# CPU time each program spent up to its first paint, which a busy machine disturbs far less.
# Prints the median and the range of each, and the ratios against the targets:
#   game / bare Qt window:  at most 1.2x, on time and on peak RSS;
#   game / sgt-fifteen:     at most 1.0x on time.
#
# All run under one Xvfb, one after another in each round, in an order that rotates every
# round so that a change in the machine's load falls on all alike. One untimed round first
# fills the file cache and the font cache, as a player's second start would find them.
#
# sgt-fifteen runs with GDK_GL=disable: under Xvfb, GTK would otherwise load Mesa's software
# OpenGL driver at start-up (about 250 ms and 55 MB more here), which no player with a real
# display pays in that form. Without it the peer is at its cheapest and the comparison strict.
#
# "First painted" is taken from the X server by first-paint-probe: it hears of the window's
# creation and mapping through SubstructureNotify on the root window, and of the drawing into
# it through a DAMAGE object on that window; the window is painted once the drawn rectangles
# cover it, which a Qt program does with one full-window copy of its backing store. Event
# driven, so accurate to well under a millisecond on an idle machine. Peak RSS is the kernel's
# VmHWM, read 300 ms after the first paint, just before the program is sent SIGTERM.
#
# Usage: bench/startup.sh [BUILD_DIR] [RUNS] [OTHER_GAME]    (defaults: build/bench, 9)
# OTHER_GAME: another build of the game, measured in the same rounds, e.g. the one before a
# change. Needs xvfb-run (xvfb) and sgt-fifteen (sgt-puzzles).
set -euo pipefail

build_dir="${1:-build/bench}"
runs="${2:-9}"
other="${3:-}"

if [ -z "${TILE_STARTUP_UNDER_XVFB:-}" ]; then
    command -v xvfb-run >/dev/null || {
        echo "startup.sh: xvfb-run is missing (package xvfb)" >&2
        exit 1
    }
    TILE_STARTUP_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" \
        "$0" "$build_dir" "$runs" "$other"
fi

# Every program on the X11 platform at scale 1, whatever the caller's environment says.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR

probe="$build_dir/bench/first-paint-probe"
game="$build_dir/tile-puzzle"
bare="$build_dir/bench/bare-window"
fifteen=/usr/games/sgt-fifteen
for f in "$probe" "$game" "$bare" ${other:+"$other"}; do
    [ -x "$f" ] || {
        echo "startup.sh: $f is missing; build with -DTILE_PUZZLE_BENCHMARKS=ON" >&2
        exit 1
    }
done
[ -x "$fifteen" ] || {
    echo "startup.sh: $fifteen is missing (package sgt-puzzles; scripts/setup.sh bench)" >&2
    exit 1
}
if [ "$runs" -lt 7 ]; then
    echo "startup.sh: at least 7 runs each, got $runs" >&2
    exit 2
fi

# name, window title, command
names=(game bare fifteen)
titles=("Tile" "Bare window" "Fifteen")
commands=("$game" "$bare" "env GDK_GL=disable $fifteen")
if [ -n "$other" ]; then
    names+=(other)
    titles+=("Tile")
    commands+=("$other")
fi
declare -A ms=() cpu=() kb=()

# Runs entry K under the probe; prints "ms cpu_ms kb".
measure() {
    local k="$1" line
    # shellcheck disable=SC2086 # the command is words on purpose
    line="$("$probe" "${titles[k]}" ${commands[k]})"
    local colours="${line#*distinct_colours=}"
    if [ "${colours%% *}" -le 1 ]; then
        echo "startup.sh: ${commands[k]}'s window was one flat colour when counted as painted" >&2
        exit 1
    fi
    awk '{ for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
           print v["first_paint_ms"], v["cpu_ms"], v["peak_rss_kb"] }' <<<"$line"
}

echo "Start-up: $runs rounds; $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for k in "${!names[@]}"; do
    measure "$k" >/dev/null
done

n=${#names[@]}
for ((i = 0; i < runs; i++)); do
    printf '  run %d:' "$((i + 1))"
    for ((j = 0; j < n; j++)); do
        k=$(((i + j) % n))
        read -r m c r <<<"$(measure "$k")"
        ms[${names[k]}]+="$m "
        cpu[${names[k]}]+="$c "
        kb[${names[k]}]+="$r "
        printf '  %s %.1f ms (CPU %.1f) %.1f MB' "${names[k]}" "$m" "$c" \
            "$(awk -v k="$r" 'BEGIN { print k / 1024 }')"
    done
    echo
done

# "median min max" of the numbers given, as one word-split list.
# shellcheck disable=SC2086
stats() {
    printf '%s\n' $1 | sort -g | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR] }'
}
# "median-ratio min max" of two lists of one value per round: the ratio of the medians, and the
# range of the ratios within a round.
# shellcheck disable=SC2086
ratio() {
    local a b
    read -r a _ _ <<<"$(stats "$1")"
    read -r b _ _ <<<"$(stats "$2")"
    paste <(printf '%s\n' $1) <(printf '%s\n' $2) | awk '{ print $1 / $2 }' | sort -g |
        awk -v a="$a" -v b="$b" '{ v[NR] = $1 } END { print a / b, v[1], v[NR] }'
}

echo
echo "Start-up, median [range] of $runs runs (exec to first painted window; CPU to it; peak RSS)"
printf '  %-13s %24s %24s %22s\n' "program" "first paint ms" "CPU ms" "peak RSS MB"
labels=([0]=tile-puzzle [1]=bare-window [2]=sgt-fifteen [3]="other game")
for k in "${!names[@]}"; do
    read -r mm ml mh <<<"$(stats "${ms[${names[k]}]}")"
    read -r cm cl ch <<<"$(stats "${cpu[${names[k]}]}")"
    read -r km kl kh <<<"$(stats "${kb[${names[k]}]}")"
    printf '  %-13s %7.1f [%6.1f-%6.1f] %7.1f [%6.1f-%6.1f] %6.1f [%5.1f-%5.1f]\n' "${labels[k]}" \
        "$mm" "$ml" "$mh" "$cm" "$cl" "$ch" \
        "$(awk -v k="$km" 'BEGIN { print k / 1024 }')" "$(awk -v k="$kl" 'BEGIN { print k / 1024 }')" \
        "$(awk -v k="$kh" 'BEGIN { print k / 1024 }')"
done
read -r tb tbl tbh <<<"$(ratio "${ms[game]}" "${ms[bare]}")"
read -r cb cbl cbh <<<"$(ratio "${cpu[game]}" "${cpu[bare]}")"
read -r rb rbl rbh <<<"$(ratio "${kb[game]}" "${kb[bare]}")"
read -r tf tfl tfh <<<"$(ratio "${ms[game]}" "${ms[fifteen]}")"
read -r cf cfl cfh <<<"$(ratio "${cpu[game]}" "${cpu[fifteen]}")"
awk -v tb="$tb" -v tbl="$tbl" -v tbh="$tbh" -v cb="$cb" -v cbl="$cbl" -v cbh="$cbh" \
    -v rb="$rb" -v rbl="$rbl" -v rbh="$rbh" -v tf="$tf" -v tfl="$tfl" -v tfh="$tfh" \
    -v cf="$cf" -v cfl="$cfl" -v cfh="$cfh" 'BEGIN {
    printf "  game / bare Qt:     time %.2fx [%.2f-%.2f], peak RSS %.2fx [%.2f-%.2f] (target: at most 1.2x each): %s;   CPU %.2fx [%.2f-%.2f]\n",
        tb, tbl, tbh, rb, rbl, rbh, (tb <= 1.2 && rb <= 1.2) ? "within" : "OVER", cb, cbl, cbh
    printf "  game / sgt-fifteen: time %.2fx [%.2f-%.2f] (target: at most 1.0x): %s;   CPU %.2fx [%.2f-%.2f]\n",
        tf, tfl, tfh, (tf <= 1.0) ? "within" : "OVER", cf, cfl, cfh
}'
if [ -n "$other" ]; then
    read -r to tol toh <<<"$(ratio "${ms[game]}" "${ms[other]}")"
    read -r co col coh <<<"$(ratio "${cpu[game]}" "${cpu[other]}")"
    read -r ro rol roh <<<"$(ratio "${kb[game]}" "${kb[other]}")"
    printf '  game / other game:  time %.2fx [%.2f-%.2f], CPU %.2fx [%.2f-%.2f], peak RSS %.2fx [%.2f-%.2f]\n' \
        "$to" "$tol" "$toh" "$co" "$col" "$coh" "$ro" "$rol" "$roh"
fi
echo "  load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
