#!/usr/bin/env bash
# CPU the game takes while it sits idle on its settings page, and what the X server spends
# drawing for it: starts an Xvfb of its own and the game on it, waits 2 s for start-up to end,
# then takes utime + stime from /proc/PID/stat of both over 10 s. Prints percent of one core.
#
# Usage: bench/idle_cpu.sh [BUILD_DIR] [SECONDS]     (defaults: build/release, 10)
set -euo pipefail

build_dir="${1:-build/release}"
seconds="${2:-10}"
game="$build_dir/tile-puzzle"
[ -x "$game" ] || {
    echo "idle_cpu.sh: $game is missing" >&2
    exit 1
}
command -v Xvfb >/dev/null || {
    echo "idle_cpu.sh: Xvfb is missing (package xvfb)" >&2
    exit 1
}

workdir="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
    # A program ended by SIGTERM reports 143 to wait; that is no failure of this script.
    set +e
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null
        wait "$game_pid" 2>/dev/null
    fi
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

unset QT_QPA_PLATFORM
"$game" >/dev/null 2>&1 &
game_pid=$!

# utime + stime in clock ticks: fields 14 and 15 of /proc/PID/stat, counted after the
# parenthesised command name, which may itself hold spaces.
ticks() {
    local stat
    stat="$(cat "/proc/$1/stat")"
    stat="${stat##*) }"
    awk '{ print $12 + $13 }' <<<"$stat"
}

sleep 2
kill -0 "$game_pid" 2>/dev/null || {
    echo "idle_cpu.sh: the game exited during start-up" >&2
    exit 1
}
hz="$(getconf CLK_TCK)"
g0="$(ticks "$game_pid")"
# Start-up's own CPU shows that the counters are read at all.
echo "Start-up used $(awk -v t="$g0" -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }') s of CPU in the game"
x0="$(ticks "$xvfb_pid")"
t0="$(date +%s.%N)"
sleep "$seconds"
g1="$(ticks "$game_pid")"
x1="$(ticks "$xvfb_pid")"
t1="$(date +%s.%N)"

awk -v g="$((g1 - g0))" -v x="$((x1 - x0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" 'BEGIN {
    wall = t1 - t0
    gp = 100 * g / hz / wall; xp = 100 * x / hz / wall
    printf "Idle CPU on the settings page over %.1f s (percent of one core, resolution %.2f %%)\n",
        wall, 100 / hz / wall
    printf "  %-18s %6.2f %%\n", "tile-puzzle", gp
    printf "  %-18s %6.2f %%\n", "X server (Xvfb)", xp
    printf "  %-18s %6.2f %%\n", "together", gp + xp
    # The target is the CPU of the game itself; the X server draws for every client it has.
    printf "  idle CPU of the game: %s the target of 2 %%\n", gp < 2 ? "within" : "OVER"
}'
