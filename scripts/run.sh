#!/usr/bin/env bash
# Builds Quillery and runs it on a directory (default: the sample macros,
# written into build/samples). Options go to the program, before or after the
# directory: scripts/run.sh --mono ~/macros, scripts/run.sh ~/macros --mono.
# Installs only what building and running need.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

options=()
dirs=()
more_options=1
for arg in "$@"; do
    if [ "$more_options" = 1 ] && [ "$arg" = "--" ]; then
        more_options=0
    elif [ "$more_options" = 1 ] && [ "${arg#-}" != "$arg" ] && [ "$arg" != "-" ]; then
        options+=("$arg")
    else
        dirs+=("$arg")
    fi
done

"$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$(nproc 2>/dev/null || echo 2)" --target quillery make_samples

if [ ${#dirs[@]} -eq 0 ]; then
    "$root/build/tools/make_samples" "$root/build/samples" >/dev/null
    dirs=("$root/build/samples")
fi
exec "$root/build/quillery" "${options[@]}" -- "${dirs[@]}"
