#!/usr/bin/env bash
# Times "quillery publish" against "quillery list" on the same macros: a
# collection of COUNT macros (default 2,000: the test suite's samples and the
# real macros when present, copied under numbered names) is listed to DOS Text
# files in one run, then published with one job and with eight.
# Goals: publishing with one job within 2x the listing; eight jobs at least
# 4x faster than one. Run by hand: scripts/bench_publish.sh [BUILD_DIR] [COUNT]
# (TMPDIR chooses the disk the files go to; every file is fsynced.)
set -euo pipefail
build=${1:-build}
count=${2:-2000}
prog=$build/quillery
samples=$build/tools/make_samples
here=$(cd "$(dirname "$0")" && pwd)
real=${QUILLERY_REALDATA:-$here/../../shared/realdata}
work=$(mktemp -d "${TMPDIR:-/tmp}/quillery-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=755000000 QUILLERY_CONFIG=$work/QUILLERY.CFG

"$samples" "$work/samples" >/dev/null
seeds=("$work"/samples/*.WPM)
[ -d "$real/macros" ] && seeds+=("$real"/macros/*.WPM)
mkdir "$work/macros"
for ((i = 0; i < count; i++)); do
    cp "${seeds[i % ${#seeds[@]}]}" "$(printf '%s/macros/M%05d.WPM' "$work" "$i")"
done

seconds() {  # COMMAND...: the wall time in seconds
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

mkdir "$work/listings"
t_list=$(seconds "$prog" list --mode=text --force --output-dir="$work/listings" "$work"/macros/*.WPM)
t_one=$(seconds "$prog" publish "$work/macros" -o "$work/site1" --jobs=1)
t_eight=$(seconds "$prog" publish "$work/macros" -o "$work/site8" --jobs=8)
diff -r "$work/site1" "$work/site8" >/dev/null && same=yes || same=NO

printf 'macros                      %d (from %d seeds), files in %s\n' "$count" "${#seeds[@]}" "${TMPDIR:-/tmp}"
printf 'list --mode=text to files   %6.2f s\n' "$t_list"
printf 'publish --jobs=1            %6.2f s   %.2fx the listing (goal: at most 2x)\n' "$t_one" "$(echo "$t_one / $t_list" | bc -l)"
printf 'publish --jobs=8            %6.2f s   %.2fx faster than one job (goal: at least 4x)\n' "$t_eight" "$(echo "$t_one / $t_eight" | bc -l)"
printf 'same bytes with 1 and 8 jobs: %s\n' "$same"
