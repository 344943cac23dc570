#!/usr/bin/env bash
# Times "quillery list --stdout --mode=text" over many macros in one call
# against cat of the same files (medians of RUNS runs each, taken in turn),
# and reports the peak memory of the listing for a tenth of the files and for
# all of them (it should not grow with the number of files).
# Aims: within 1.5x cat; peak resident memory below 20 MB and flat.
#
# Usage: scripts/bench_list_vs_cat.sh [COUNT] [SIZE]   (default 2000 files of 8192 bytes)
# BUILD_DIR (default build-bench) is configured Release with the benchmarks;
# RUNS (default 21) runs are timed of each; QUILLERY (default the built
# program) is the program timed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
count=${1:-2000}
size=${2:-8192}
build=${BUILD_DIR:-$root/build-bench}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLERY_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target quillery make_bench_macros >/dev/null

runs=${RUNS:-21}
quillery=${QUILLERY:-$build/quillery}

# A lower-case host directory, as Linux directories usually are.
work=$(mktemp -d "${TMPDIR:-/tmp}/qlistbench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/macros" "$work/few"
"$build/bench/make_bench_macros" "$work/macros" "$count" "$size"
few=$(( count / 10 > 0 ? count / 10 : 1 ))
"$build/bench/make_bench_macros" "$work/few" "$few" "$size"
export QUILLERY_CONFIG="$work/none.cfg" SOURCE_DATE_EPOCH=755000000

cd "$work/macros"
files=(*.WPM)
cat "${files[@]}" >/dev/null  # into the page cache for both

ms_of() {  # wall-clock milliseconds of one run of a command, output discarded
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

list_times=() cat_times=()
for _ in $(seq "$runs"); do  # in turn, so that both see the same machine
    list_times+=("$(ms_of "$quillery" list --stdout --mode=text "${files[@]}")")
    cat_times+=("$(ms_of cat "${files[@]}")")
done
list_ms=$(printf '%s\n' "${list_times[@]}" | median)
cat_ms=$(printf '%s\n' "${cat_times[@]}" | median)
bytes=$(cat "${files[@]}" | wc -c)
listed=$("$quillery" list --stdout --mode=text "${files[@]}" | wc -c)

peak_kb() {  # peak resident set size of one listing run, in KB
    /usr/bin/time -f %M "$quillery" list --stdout --mode=text "$@" 2>&1 >/dev/null | tail -n 1
}
peak_all=$(peak_kb "${files[@]}")
peak_few=$(cd "$work/few" && peak_kb *.WPM)

ratio=$(awk -v a="$list_ms" -v b="$cat_ms" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
echo "files:            $count of $size bytes ($bytes bytes in all; listing $listed bytes)"
echo "quillery list:    ${list_ms} ms (median of $runs)"
echo "cat:              ${cat_ms} ms (median of $runs)"
echo "ratio:            ${ratio}x (aim: at most 1.5x)"
echo "peak memory:      ${peak_all} KB for $count files, ${peak_few} KB for $few files (aim: below 20480 KB, flat)"
