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

# The two are timed in alternating rounds, so that a change in the machine's
# load during the run weighs on both alike.
rounds=6
per_round=$(( (runs + rounds - 1) / rounds ))
: >"$work/q.times"
: >"$work/f.times"
if command -v hyperfine >/dev/null; then
    for r in $(seq "$rounds"); do
        hyperfine -N -i --warmup 2 --runs "$per_round" --export-json "$work/round.json" \
            -n quillery "${quillery[*]}" -n floor "${floor[*]}" >/dev/null 2>&1
        python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"]
open(sys.argv[2],"a").writelines("%f\n" % (t*1e3) for t in r[0]["times"])
open(sys.argv[3],"a").writelines("%f\n" % (t*1e3) for t in r[1]["times"])' \
            "$work/round.json" "$work/q.times" "$work/f.times"
    done
else
    ms_of() {  # one wall-clock run of a command, in milliseconds
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        awk -v d=$(( end - start )) 'BEGIN { printf "%f\n", d / 1e6 }'
    }
    for _ in $(seq $(( per_round * rounds ))); do
        ms_of "${quillery[@]}" >>"$work/q.times"
        ms_of "${floor[@]}" >>"$work/f.times"
    done
fi
median() { sort -n "$1" | awk '{ t[NR] = $1 } END { printf "%.3f", (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'; }
q=$(median "$work/q.times")
f=$(median "$work/f.times")
runs=$(wc -l <"$work/q.times")
ratio=$(awk -v a="$q" -v b="$f" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
printf 'macros:              %s in a lower-case directory (the Long list keeps 450)\n' "$count"
printf 'quillery dir --long: %.2f ms (median of %s runs, %s)\n' "$q" "$runs" "$(command -v hyperfine >/dev/null && echo hyperfine || echo date)"
printf 'floor:               %.2f ms\n' "$f"
printf 'ratio:               %sx (aim: at most 1.3x)\n' "$ratio"
