#!/usr/bin/env bash
# Builds Quillery and runs every test: the unit and end-to-end suites in a plain
# build and under AddressSanitizer/UndefinedBehaviorSanitizer, then each fuzz
# target for a short bounded time. Makes the Debian package of the plain build
# and checks that two builds make the same package. Installs missing Debian packages first
# (tmux among them: here the end-to-end tests fail rather than skip without it).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/install-deps.sh" test
export QUILLERY_REQUIRE_E2E=1

configure() {  # configure DIR CMAKE-ARGS...
    local dir=$1; shift
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLERY_TESTS=ON "$@" >/dev/null
}
build() {  # build DIR CMAKE-ARGS...
    configure "$@"
    cmake --build "$1" -j "$jobs"
}

echo "== plain build and tests"
build "$root/build"
(cd "$root/build" && ctest --output-on-failure --no-tests=error -j "$jobs")

echo "== Debian package"
(cd "$root/build" && cpack -G DEB -B "$root/build/package" >/dev/null)
ls "$root"/build/package/*.deb
echo "== reproducible package: two builds in other directories, the same bytes"
"$root/tests/install/reproducible_package_test.sh" "$root" $(( (jobs + 1) / 2 ))

echo "== sanitized build and tests"
build "$root/build-san" -DQUILLERY_SANITIZE=ON
(cd "$root/build-san" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure --no-tests=error -j "$jobs")

echo "== fuzz targets"
# Every target side by side for a short time, from the seeds and the kept
# findings; any crash fails the stage (the full runs are scripts/fuzz.sh).
fuzz_seconds=${QUILLERY_FUZZ_SECONDS:-15}
CXX=clang++ configure "$root/build-fuzz" -DQUILLERY_FUZZ=ON
cmake --build "$root/build-fuzz" -j "$jobs" --target fuzz_programs make_samples
fuzz_names=()
for program in "$root"/build-fuzz/fuzz/fuzz_*; do
    [ -f "$program" ] && [ -x "$program" ] && fuzz_names+=("$(basename "$program")")
done
seeds="$root/build-fuzz/seeds"
rm -rf "$seeds" && "$root/build-fuzz/tools/make_samples" --seeds "$seeds" >/dev/null
cp "$root/data/QUILLERY.HLP" "$seeds/help/"
# Each target has a temporary directory of its own, removed afterwards.
fuzz_scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillery-fuzz.XXXXXX")
trap 'rm -rf "$fuzz_scratch"' EXIT
fuzz_pids=()
for name in "${fuzz_names[@]}"; do
    kind=${name#fuzz_}
    corpus="$root/build-fuzz/corpus/$name" log="$root/build-fuzz/$name.log"
    mkdir -p "$corpus"
    inputs=("$corpus" "$seeds/$kind")
    [ -d "$root/fuzz/regressions/$kind" ] && inputs+=("$root/fuzz/regressions/$kind")
    mkdir "$fuzz_scratch/$name"
    TMPDIR="$fuzz_scratch/$name" "$root/build-fuzz/fuzz/$name" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$root/build-fuzz/$name-" "${inputs[@]}" >"$log" 2>&1 &
    fuzz_pids+=($!)
done
fuzz_failed=0
for i in "${!fuzz_names[@]}"; do
    name=${fuzz_names[$i]}
    if wait "${fuzz_pids[$i]}"; then
        echo "-- $name: $(grep -E '^Done [0-9]+ runs' "$root/build-fuzz/$name.log" || echo done)"
    else
        echo "-- $name FAILED:"; tail -n 40 "$root/build-fuzz/$name.log"; fuzz_failed=1
    fi
done
[ "$fuzz_failed" -eq 0 ]
echo "== all tests passed"
