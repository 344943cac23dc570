#!/usr/bin/env bash
# Times "quillery list --stdout" over many macros in one call against cat of
# the same files, and reports the peak memory of the listing for a tenth of
# the files and for all of them (it should not grow with the number of files).
# Aims: within 4x cat; peak resident memory below 20 MB and flat.
#
# Usage: scripts/bench_list_vs_cat.sh [COUNT] [SIZE]   (default 2000 files of 8192 bytes)
# BUILD_DIR (default build-bench) is configured Release with the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
count=${1:-2000}
size=${2:-8192}
build=${BUILD_DIR:-$root/build-bench}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLERY_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target quillery make_bench_macros >/dev/null

# An 8.3 directory name, so that the run measures listing rather than the
# resolution of a generated short alias for a long directory name.
work=$(mktemp -d "${TMPDIR:-/tmp}/QLBXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/macros" "$work/few"
"$build/bench/make_bench_macros" "$work/macros" "$count" "$size"
few=$(( count / 10 > 0 ? count / 10 : 1 ))
"$build/bench/make_bench_macros" "$work/few" "$few" "$size"
export QUILLERY_CONFIG="$work/none.cfg" SOURCE_DATE_EPOCH=755000000

cd "$work/macros"
files=(*.WPM)
cat "${files[@]}" >/dev/null  # into the page cache for both

best() {  # best of five wall-clock runs of a command, in milliseconds
    local best_ms= start end ms
    for _ in 1 2 3 4 5; do
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        ms=$(( (end - start) / 1000000 ))
        if [ -z "$best_ms" ] || [ "$ms" -lt "$best_ms" ]; then best_ms=$ms; fi
    done
    echo "$best_ms"
}

list_ms=$(best "$build/quillery" list --stdout --mode=text "${files[@]}")
cat_ms=$(best cat "${files[@]}")
bytes=$(cat "${files[@]}" | wc -c)
listed=$("$build/quillery" list --stdout --mode=text "${files[@]}" | wc -c)

peak_kb() {  # peak resident set size of one listing run, in KB
    /usr/bin/time -f %M "$build/quillery" list --stdout --mode=text "$@" 2>&1 >/dev/null | tail -n 1
}
peak_all=$(peak_kb "${files[@]}")
peak_few=$(cd "$work/few" && peak_kb *.WPM)

ratio=$(awk -v a="$list_ms" -v b="$cat_ms" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }')
echo "files:            $count of $size bytes ($bytes bytes in all; listing $listed bytes)"
echo "quillery list:    ${list_ms} ms"
echo "cat:              ${cat_ms} ms"
echo "ratio:            ${ratio}x (aim: at most 4x)"
echo "peak memory:      ${peak_all} KB for $count files, ${peak_few} KB for $few files (aim: below 20480 KB, flat)"
