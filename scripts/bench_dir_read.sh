#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs the directory reread beside its
# floor. Usage: scripts/bench_dir_read.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLERY_BENCH=ON >/dev/null
cmake --build "$build" -j8 --target dir_read_bench >/dev/null
"$build/bench/dir_read_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
