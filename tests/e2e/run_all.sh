#!/usr/bin/env bash
# Runs every end-to-end test (tests/e2e/*_test.sh) against the built program.
# Status 0 when they pass, 1 when one fails, 77 when every one was skipped.
# Usage: run_all.sh QUILLERY_BINARY MAKE_SAMPLES_BINARY
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
failed=0
passed=0
for t in "$here"/*_test.sh; do
    [ -e "$t" ] || continue
    echo "== $(basename "$t")"
    rc=0
    bash "$t" "$@" || rc=$?
    case $rc in
        0) passed=$((passed + 1)) ;;
        77) ;;
        *) echo "FAILED: $(basename "$t")"; failed=1 ;;
    esac
done
[ "$failed" -ne 0 ] && exit 1
[ "$passed" -eq 0 ] && exit 77
exit 0
