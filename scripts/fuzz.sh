#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, in build-fuzz-long) and runs every one
# of them for SECONDS (default 60), side by side on the cores, each from the
# seeds of the sample maker and the kept regression inputs, into a corpus of
# its own. Then reports per target the executions, executions per second and
# new findings (crash, leak and timeout files, kept in the target's findings
# directory). Status 1 when any target found something.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build-fuzz-long"
jobs=$(nproc)

"$root/scripts/install-deps.sh" test >/dev/null
CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLERY_FUZZ=ON \
    -DQUILLERY_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_programs make_samples >/dev/null

targets=()
for t in "$build"/fuzz/fuzz_*; do [ -f "$t" ] && [ -x "$t" ] && targets+=("$(basename "$t")"); done
seeds="$build/seeds"
rm -rf "$seeds" && "$build/tools/make_samples" --seeds "$seeds" >/dev/null
cp "$root/data/QUILLERY.HLP" "$seeds/help/"

# The targets' files live in memory where there is such a place: a sync then
# costs nothing. Each target has a temporary directory of its own, so that no
# target looks up its paths among another's files, and all are removed at the end.
scratch_parent=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_parent=/dev/shm
scratch=$(mktemp -d "$scratch_parent/quillery-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The cores are shared out among the targets: each runs that many workers.
workers=$(( jobs / ${#targets[@]} )); [ "$workers" -ge 1 ] || workers=1
pids=()
for name in "${targets[@]}"; do
    kind=${name#fuzz_}
    corpus="$build/corpus/$name"; findings="$build/findings/$name"; logs="$build/logs/$name"
    rm -rf "$findings" "$logs"; mkdir -p "$corpus" "$findings" "$logs"
    extra=()
    [ -d "$root/fuzz/regressions/$kind" ] && extra+=("$root/fuzz/regressions/$kind")
    mkdir "$scratch/$name"
    (cd "$logs" && TMPDIR="$scratch/$name" "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" "$seeds/$kind" "${extra[@]}" >"$logs/run.log" 2>&1) &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

status=0
printf '%-15s %14s %10s %9s\n' target executions execs/s findings
for name in "${targets[@]}"; do
    log="$build/logs/$name/run.log"
    # The fork mode's last status line: "#N: cov: ... exec/s R ..."
    execs=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#' || true)
    rate=$(grep -oE 'exec/s:? [0-9]+' "$log" | tail -n 1 | grep -oE '[0-9]+' || true)
    found=$(find "$build/findings/$name" -type f | wc -l)
    [ "$found" -eq 0 ] || status=1
    printf '%-15s %14s %10s %9s\n' "$name" "${execs:-?}" "${rate:-?}" "$found"
done
[ "$status" -eq 0 ] || echo "findings are in $build/findings/"
exit "$status"
