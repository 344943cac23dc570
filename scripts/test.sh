#!/usr/bin/env bash
# Builds Quillery and runs every test: the unit and end-to-end suites in a plain
# build and under AddressSanitizer/UndefinedBehaviorSanitizer, then each fuzz
# target for a short bounded time. Makes the Debian package of the plain build. Installs missing Debian packages first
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

echo "== sanitized build and tests"
build "$root/build-san" -DQUILLERY_SANITIZE=ON
(cd "$root/build-san" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure --no-tests=error -j "$jobs")

echo "== fuzz targets"
fuzz_seconds=${QUILLERY_FUZZ_SECONDS:-20}
CXX=clang++ configure "$root/build-fuzz" -DQUILLERY_FUZZ=ON
cmake --build "$root/build-fuzz" -j "$jobs" --target fuzz_describe fuzz_list make_samples
for target in "$root"/build-fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="$root/build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    "$root/build-fuzz/tools/make_samples" --seeds "$corpus" >/dev/null
    echo "-- $name for ${fuzz_seconds}s"
    "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 "$corpus" 2>&1 | tail -n 3
done
echo "== all tests passed"
