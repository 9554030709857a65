#!/usr/bin/env bash
# What the game costs a player who leaves it open, in three states, beside programs that show
# the floor for each:
#   settings   the settings page after start-up, the new-game glow pulsing;
#   tile page  the tile page during a game, nothing moving;
#   unmapped   the same game with its window unmapped, so that nothing of it can be seen;
#   reference  bench/pulse_reference.cpp: a 24 Hz timer repainting a 411x110 strip, the least a
#              Qt program can pay for 24 visible changes a second;
#   bare Qt    bench/bare_window.cpp sitting idle; and sgt-fifteen, if installed, idle too.
# Each is measured for SECONDS under one Xvfb of this script's own: the program's CPU over all
# its threads (their run time in /proc/PID/task/*/schedstat) in percent of one core, and its
# wakeups (voluntary context switches of /proc/PID/task/*/status, all threads) per second. The X
# server's CPU over the same seconds is shown beside them. The programs take turns, in an order
# that rotates every run, so that a change in the machine's load falls on all alike; the summary
# gives the median and the range over the runs, and the targets:
#   pulsing:            at most 1.2x the reference, on CPU and on wakeups;
#   tile page, unmapped: at most 0.1 % of a core and 2 wakeups/s.
# A busy machine coalesces timers and flatters every figure: measure when nothing else runs.
#
# Usage: bench/idle_cpu.sh [BUILD_DIR] [SECONDS] [RUNS] [OTHER_GAME]
#        (defaults: build/bench, 10, 3)
# OTHER_GAME: another build of the game, measured in the same runs in the same three states,
# e.g. the one before a change.
# Needs Xvfb (xvfb), xdotool, xwininfo (x11-utils) and import (imagemagick).
set -euo pipefail

build_dir="${1:-build/bench}"
seconds="${2:-10}"
runs="${3:-3}"
other="${4:-}"
game="$build_dir/tile-puzzle"
reference="$build_dir/bench/pulse-reference"
bare="$build_dir/bench/bare-window"
fifteen=/usr/games/sgt-fifteen

for f in "$game" "$reference" "$bare" ${other:+"$other"}; do
    [ -x "$f" ] || {
        echo "idle_cpu.sh: $f is missing; build with -DTILE_PUZZLE_BENCHMARKS=ON" >&2
        exit 1
    }
done
for tool in Xvfb xdotool xwininfo import; do
    command -v "$tool" >/dev/null || {
        echo "idle_cpu.sh: $tool is missing (scripts/setup.sh bench installs it)" >&2
        exit 1
    }
done
[ -x "$fifteen" ] || fifteen=""

workdir="$(mktemp -d)"
xvfb_pid=""
program_pid=""
stop_program() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
        program_pid=""
    fi
}
cleanup() {
    # A program ended by SIGTERM reports 143 to wait; that is no failure of this script.
    set +e
    stop_program
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$workdir"
}
trap cleanup EXIT

# Started here rather than through xvfb-run so that its process id is known for sure. Xvfb
# picks a free display number and writes it to the -displayfd descriptor once it is ready.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$workdir/display" \
    >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$workdir/display" ] && break
    sleep 0.05
done
[ -s "$workdir/display" ] || {
    echo "idle_cpu.sh: Xvfb did not start" >&2
    cat "$workdir/xvfb.log" >&2
    exit 1
}
DISPLAY=":$(head -n1 "$workdir/display")"
export DISPLAY
# Every program on the X11 platform at scale 1, whatever the caller's environment says.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_XCB_NO_MITSHM

# A process's counters, one line per thread: "TID cpu_ns wakeups", the CPU time the thread has
# run (the first field of /proc/PID/task/TID/schedstat, in nanoseconds: the clock ticks of
# /proc/PID/stat are 10 ms, a tenth of what a 10 s run of the pulse costs) and its voluntary
# context switches.
counters() {
    local task run n
    for task in /proc/"$1"/task/*; do
        read -r run _ <"$task/schedstat" 2>/dev/null || continue
        n="$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status" 2>/dev/null)" || continue
        echo "${task##*/} $run ${n:-0}"
    done
}

# "cpu_ns wakeups" between two readings of counters. A thread is counted from its first reading,
# or from 0 if it started since; a thread that ended since (Qt ends idle pool threads after 30 s)
# takes its figures with it, which loses nothing here: such a thread ran nothing in the interval.
difference() {
    awk 'FILENAME == ARGV[1] { cpu[$1] = $2; woke[$1] = $3; next }
         { ns += $2 - (($1 in cpu) ? cpu[$1] : 0); wakeups += $3 - (($1 in woke) ? woke[$1] : 0) }
         END { print ns + 0, wakeups + 0 }' "$1" "$2"
}

# Measures the running program for SECONDS; prints "cpu_percent wakeups_per_s xvfb_percent".
measure() {
    local c w x t0 t1
    kill -0 "$program_pid" 2>/dev/null || {
        echo "idle_cpu.sh: the program under measurement has exited" >&2
        exit 1
    }
    counters "$program_pid" >"$workdir/program0"
    counters "$xvfb_pid" >"$workdir/xvfb0"
    t0="$(date +%s.%N)"
    sleep "$seconds"
    counters "$program_pid" >"$workdir/program1"
    counters "$xvfb_pid" >"$workdir/xvfb1"
    t1="$(date +%s.%N)"
    read -r c w <<<"$(difference "$workdir/program0" "$workdir/program1")"
    read -r x _ <<<"$(difference "$workdir/xvfb0" "$workdir/xvfb1")"
    awk -v c="$c" -v w="$w" -v x="$x" -v t0="$t0" -v t1="$t1" 'BEGIN {
        wall = t1 - t0
        printf "%.3f %.1f %.2f\n", 100 * c / 1e9 / wall, w / wall, 100 * x / 1e9 / wall }'
}

# Starts a program and waits for its first visible window; sets program_pid and window.
start_program() {
    "$@" >/dev/null 2>&1 &
    program_pid=$!
    window="$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1)" || true
    [ -n "$window" ] || {
        echo "idle_cpu.sh: $1 showed no window" >&2
        exit 1
    }
    # Start-up and its first frames are over well within this.
    sleep 2
}

# The red component of the pixel at X Y of a window: red_at WINDOW X Y.
red_at() {
    import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*srgb(\([0-9]*\),.*/\1/p'
}

declare -A results=()
record() { results[$1]+="$2"$'\n'; }

# Measures the program now running and records the figures under KEY.
measure_as() {
    local line
    line="$(measure)"
    record "$1" "$line"
    printf '    %-29s %s\n' "$2" "$line"
}

# Measures a build of the game in its three states: run_game BINARY KEY_PREFIX LABEL_PREFIX.
run_game() {
    local red prefix="$2" label="$3"
    start_program "$1"
    # The left of the new-game button, clear of its caption: its turquoise face while the
    # settings page shows.
    red="$(red_at "$window" 40 110)"
    if [ -z "$red" ] || [ "$red" -ge 100 ]; then
        echo "idle_cpu.sh: the game did not start on its settings page (red $red at the new-game button)" >&2
        exit 1
    fi
    measure_as "${prefix}settings" "${label}settings page, glow pulsing"

    # A new game: the click starts it and slides to the tile page, which is at rest 2 s later.
    xdotool mousemove --window "$window" 40 110
    sleep 0.2
    xdotool click 1
    sleep 2
    red="$(red_at "$window" 40 110)"
    if [ -z "$red" ] || [ "$red" -le 150 ]; then
        echo "idle_cpu.sh: the new-game click did not bring the tile page (red $red)" >&2
        exit 1
    fi
    measure_as "${prefix}tile" "${label}tile page, nothing moving"

    xdotool windowunmap "$window"
    sleep 1
    xwininfo -id "$window" | grep -q "IsUnMapped" || {
        echo "idle_cpu.sh: the game's window is still mapped" >&2
        exit 1
    }
    measure_as "${prefix}unmapped" "${label}window unmapped"
    stop_program
}

run_other() {
    local key="$1" label="$2"
    shift 2
    start_program "$@"
    measure_as "$key" "$label"
    stop_program
}

subjects=(game reference bare)
[ -n "$other" ] && subjects+=(other)
[ -n "$fifteen" ] && subjects+=(fifteen)

echo "Idle cost: $runs runs of ${seconds} s per state; $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "  (each line: CPU % of one core, wakeups/s, X server CPU %)"
for ((run = 0; run < runs; run++)); do
    echo "  run $((run + 1))"
    n=${#subjects[@]}
    for ((k = 0; k < n; k++)); do
        case "${subjects[(run + k) % n]}" in
        game) run_game "$game" "" "" ;;
        other) run_game "$other" other_ "other: " ;;
        reference) run_other reference "reference (24 Hz strip)" "$reference" ;;
        bare) run_other bare "bare Qt window" "$bare" ;;
        fifteen) run_other fifteen "sgt-fifteen" "$fifteen" ;;
        esac
    done
done

# Column COLUMN of the lines recorded under KEY: "median min max".
stats() {
    printf '%s' "${results[$1]}" | awk -v c="$2" 'NF { print $c }' | sort -g |
        awk '{ v[NR] = $1 } END {
            m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            print m, v[1], v[NR] }'
}
# Median of the per-run ratios KEY / reference in column COLUMN: "median min max".
ratio_stats() {
    paste <(printf '%s' "${results[$1]}" | awk -v c="$2" 'NF { print $c }') \
        <(printf '%s' "${results[reference]}" | awk -v c="$2" 'NF { print $c }') |
        awk '{ print ($2 > 0 ? $1 / $2 : 0) }' | sort -g |
        awk '{ v[NR] = $1 } END {
            m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            print m, v[1], v[NR] }'
}

echo
echo "Idle CPU and wakeups, median [range] of $runs runs of ${seconds} s"
printf '  %-30s %22s %24s %20s\n' "state" "CPU % of a core" "wakeups/s" "X server CPU %"
row() {
    local key="$1" label="$2"
    [ -n "${results[$key]:-}" ] || return 0
    read -r cm cl ch <<<"$(stats "$key" 1)"
    read -r wm wl wh <<<"$(stats "$key" 2)"
    read -r xm xl xh <<<"$(stats "$key" 3)"
    printf '  %-30s %6.2f [%5.2f-%5.2f] %7.1f [%6.1f-%6.1f] %5.2f [%4.2f-%4.2f]\n' \
        "$label" "$cm" "$cl" "$ch" "$wm" "$wl" "$wh" "$xm" "$xl" "$xh"
}
row settings "game: settings page, pulsing"
row tile "game: tile page, nothing moves"
row unmapped "game: window unmapped"
row other_settings "other: settings page, pulsing"
row other_tile "other: tile page, nothing moves"
row other_unmapped "other: window unmapped"
row reference "reference: 24 Hz strip"
row bare "bare Qt window"
row fifteen "sgt-fifteen"

read -r rc rcl rch <<<"$(ratio_stats settings 1)"
read -r rw rwl rwh <<<"$(ratio_stats settings 2)"
read -r tc _ _ <<<"$(stats tile 1)"
read -r tw _ _ <<<"$(stats tile 2)"
read -r uc _ _ <<<"$(stats unmapped 1)"
read -r uw _ _ <<<"$(stats unmapped 2)"
awk -v rc="$rc" -v rcl="$rcl" -v rch="$rch" -v rw="$rw" -v rwl="$rwl" -v rwh="$rwh" \
    -v tc="$tc" -v tw="$tw" -v uc="$uc" -v uw="$uw" 'BEGIN {
    printf "  pulsing / reference: CPU %.2fx [%.2f-%.2f], wakeups %.2fx [%.2f-%.2f] (target: at most 1.2x each): %s\n",
        rc, rcl, rch, rw, rwl, rwh, (rc <= 1.2 && rw <= 1.2) ? "within" : "OVER"
    printf "  tile page, nothing moving: %.2f %%, %.1f wakeups/s (target: at most 0.1 %% and 2/s): %s\n",
        tc, tw, (tc <= 0.1 && tw <= 2) ? "within" : "OVER"
    printf "  window unmapped: %.2f %%, %.1f wakeups/s (target: at most 0.1 %% and 2/s): %s\n",
        uc, uw, (uc <= 0.1 && uw <= 2) ? "within" : "OVER"
}'
if [ -n "$other" ]; then
    read -r oc ocl och <<<"$(ratio_stats other_settings 1)"
    read -r ow owl owh <<<"$(ratio_stats other_settings 2)"
    printf '  other pulsing / reference: CPU %.2fx [%.2f-%.2f], wakeups %.2fx [%.2f-%.2f]\n' \
        "$oc" "$ocl" "$och" "$ow" "$owl" "$owh"
fi
echo "  load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
