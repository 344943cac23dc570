#!/usr/bin/env bash
# Runs a command, shows its output, and succeeds only when it ends with the
# given status and its output matches the pattern (grep -E).
# Usage: expect_status.sh STATUS PATTERN COMMAND...
expected=$1 pattern=$2
shift 2
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne "$expected" ]; then
    echo "expect_status: status $status, expected $expected" >&2
    exit 1
fi
if ! grep -qE -- "$pattern" <<<"$output"; then
    echo "expect_status: no output matches: $pattern" >&2
    exit 1
fi
