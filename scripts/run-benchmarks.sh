#!/usr/bin/env bash
# Runs every benchmark program of a build, then the start-up and idle-CPU measurements, and
# ends with a summary of the medians against their targets.
#
# Usage: scripts/run-benchmarks.sh BUILD_DIR      (a build configured with -DTILE_PUZZLE_BENCHMARKS=ON)
set -euo pipefail

build_dir="${1:?usage: $0 BUILD_DIR}"
root="$(cd "$(dirname "$0")/.." && pwd)"
[ -d "$build_dir/bench" ] || {
    echo "run-benchmarks.sh: $build_dir/bench is missing; configure with -DTILE_PUZZLE_BENCHMARKS=ON" >&2
    exit 1
}

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# The machine is shared: what else runs changes every figure below, so say how busy it was.
echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
echo

# The build lists its benchmark programs; each must have been built.
list="$build_dir/bench/benchmark-programs.txt"
[ -s "$list" ] || {
    echo "run-benchmarks.sh: $list is missing; re-run the configure step" >&2
    exit 1
}
programs=()
while read -r name; do
    [ -n "$name" ] || continue
    [ -x "$build_dir/bench/$name" ] || {
        echo "run-benchmarks.sh: $build_dir/bench/$name has not been built" >&2
        exit 1
    }
    programs+=("$build_dir/bench/$name")
done <"$list"

for program in "${programs[@]}"; do
    name="$(basename "$program")"
    echo "== $name"
    QT_QPA_PLATFORM=offscreen "$program" --benchmark_repetitions=9 \
        --benchmark_report_aggregates_only=true \
        --benchmark_out="$out/$name.json" --benchmark_out_format=json 2>&1 |
        grep -v 'XDG_RUNTIME_DIR'
    echo
done

echo "== start-up"
"$root/bench/startup.sh" "$build_dir" 9 | tee "$out/startup.txt"
echo
"$root/bench/startup_instructions.sh" "$build_dir" | tee "$out/startup-work.txt"
echo
echo "== idle CPU"
"$root/bench/idle_cpu.sh" "$build_dir" 10 3 | tee "$out/idle.txt"
echo

# Targets for the micro-benchmarks, in microseconds of wall time per iteration (median).
declare -A target_us=(
    [BM_ShuffleTiles_Records]=100
    [BM_StartNewGame_Window]=2000
    [BM_TileSlideFrame/w:1920/h:1080]=4000
    [BM_WholeWindowFrame/w:1920/h:1080]=4000
)

echo "== Summary (medians of 9 repetitions; wall time, and CPU time of this process)"
printf '  %-42s %12s %12s %10s\n' "benchmark" "wall" "CPU" "target"
for json in "$out"/*.json; do
    jq -r '.benchmarks[] | select(.aggregate_name == "median")
        | [.run_name, .real_time, .cpu_time, .time_unit] | @tsv' "$json"
done | while IFS=$'\t' read -r name wall cpu unit; do
    factor=1
    case "$unit" in
    ns) factor=0.001 ;;
    ms) factor=1000 ;;
    s) factor=1000000 ;;
    esac
    wall_us="$(awk -v v="$wall" -v f="$factor" 'BEGIN { printf "%.1f", v * f }')"
    cpu_us="$(awk -v v="$cpu" -v f="$factor" 'BEGIN { printf "%.1f", v * f }')"
    verdict=""
    if [ -n "${target_us[$name]:-}" ]; then
        verdict="$(awk -v w="$wall_us" -v t="${target_us[$name]}" \
            'BEGIN { printf "%s %g us", (w <= t ? "within" : "OVER"), t }')"
    fi
    printf '  %-42s %9s us %9s us   %s\n' "$name" "$wall_us" "$cpu_us" "$verdict"
done
for json in "$out"/*.json; do
    jq -r '.benchmarks[] | select(.error_occurred == true)
        | "  ERROR in \(.name): \(.error_message)"' "$json"
done
echo
sed -n '/^Start-up, median/,$p' "$out/startup.txt" | sed 's/^/  /'
sed 's/^/  /' "$out/startup-work.txt"
sed -n '/^Idle CPU and wakeups/,$p' "$out/idle.txt" | sed 's/^/  /'
echo
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
