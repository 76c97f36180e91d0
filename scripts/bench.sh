#!/bin/bash
# Builds the benchmarks in Release (folder build-bench), runs them all and prints one table:
# each figure, its baseline measured in the same run, the ratio, the target and whether it
# is met. Needs libbenchmark-dev, xvfb and xauth (scripts/packages.txt).
#
#   bash scripts/bench.sh                   # 5 repetitions of each figure, interleaved
#   BENCH_REPETITIONS=9 bash scripts/bench.sh
#   BENCH_BUILD_DIR=/tmp/b bash scripts/bench.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
repetitions=${BENCH_REPETITIONS:-5}
results=$build/bench-results

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUIZZARIUM_BENCHMARKS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" \
    --target bench_editor bench_runner bench_presentation bench_startup bench_report >/dev/null

rm -rf "$results"
mkdir -p "$results"
# Repetitions of different benchmarks run in random order, so that a busy spell of the
# machine falls on figures and baselines alike; the table takes medians.
options=(--benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true
    --benchmark_report_aggregates_only=true --benchmark_out_format=json)
for program in editor runner presentation; do
    echo "running bench_$program ..." >&2
    QT_QPA_PLATFORM=offscreen "$build/bench/bench_$program" "${options[@]}" \
        --benchmark_out="$results/$program.json" >/dev/null 2>"$results/$program.log"
done
echo "running bench_startup under Xvfb ..." >&2
xvfb-run -a -s "-screen 0 1024x768x24" "$build/bench/bench_startup" "${options[@]}" \
    --benchmark_out="$results/startup.json" >/dev/null 2>"$results/startup.log"

echo >&2
"$build/bench/bench_report" "$results"/*.json
