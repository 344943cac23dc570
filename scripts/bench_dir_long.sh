#!/usr/bin/env bash
# Times "quillery dir --long" of 635 macros, as a whole process, beside a
# floor program that only reads the directory, stats each entry and reads
# one 512-byte block of each macro the list keeps (bench/dir_floor.cpp).
# The directory's host path is in lower case, as usual on Linux.
# Aim: quillery within 1.3 times the floor.
#
# Usage: scripts/bench_dir_long.sh [COUNT] [RUNS]   (default 635 macros, 30 runs)
# BUILD_DIR (default build-bench) is configured Release with the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
count=${1:-635}
runs=${2:-30}
build=${BUILD_DIR:-$root/build-bench}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLERY_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target quillery make_bench_macros dir_floor >/dev/null

work=$(printf '%s' "${TMPDIR:-/tmp}/quillery-dir-long-$$" | tr '[:upper:]' '[:lower:]')
mkdir -p "$work/macros"
trap 'rm -rf "$work"' EXIT
"$build/bench/make_bench_macros" "$work/macros" "$count" 2048
export QUILLERY_CONFIG="$work/none.cfg"
cd "$work"

quillery=("$build/quillery" dir --long "$work/macros")
floor=("$build/bench/dir_floor" "$work/macros" 450)
cat "$work"/macros/* >/dev/null  # into the page cache for both
# The list holds 450 entries in the Long layout: quillery reports "Too many
# files" and exits 1 here, which is expected.

if command -v hyperfine >/dev/null; then
    hyperfine -N -i --warmup 3 --runs "$runs" --export-json "$work/times.json" \
        -n quillery "${quillery[*]}" -n floor "${floor[*]}" >&2
    read -r q f < <(python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"];
print(r[0]["median"]*1e3, r[1]["median"]*1e3)' "$work/times.json")
else
    median_ms() {  # the median of RUNS wall-clock runs of a command, in milliseconds
        local times=() start end
        for _ in $(seq "$runs"); do
            start=$(date +%s%N)
            "$@" >/dev/null 2>&1 || true
            end=$(date +%s%N)
            times+=($(( end - start )))
        done
        printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] / 1e6 }'
    }
    q=$(median_ms "${quillery[@]}")
    f=$(median_ms "${floor[@]}")
fi
ratio=$(awk -v a="$q" -v b="$f" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
printf 'macros:              %s in a lower-case directory (the Long list keeps 450)\n' "$count"
printf 'quillery dir --long: %.2f ms (median of %s)\n' "$q" "$runs"
printf 'floor:               %.2f ms\n' "$f"
printf 'ratio:               %sx (aim: at most 1.3x)\n' "$ratio"
