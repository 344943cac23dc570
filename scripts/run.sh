#!/usr/bin/env bash
# Builds Quillery and runs it on a directory (default: the sample macros).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
"$root/build/tests/make_samples" "$root/build/samples" >/dev/null
dir=${1:-"$root/build/samples"}
[ $# -gt 0 ] && shift
exec "$root/build/quillery" "$@" "$dir"
