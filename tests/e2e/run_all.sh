#!/usr/bin/env bash
# Runs every end-to-end test (tests/e2e/*_test.sh) against the built program.
# Usage: run_all.sh QUILLERY_BINARY MAKE_SAMPLES_BINARY
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
status=0
for t in "$here"/*_test.sh; do
    [ -e "$t" ] || continue
    echo "== $(basename "$t")"
    if ! bash "$t" "$@"; then echo "FAILED: $(basename "$t")"; status=1; fi
done
exit $status
