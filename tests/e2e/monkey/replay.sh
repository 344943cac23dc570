#!/usr/bin/env bash
# Plays a monkey run again: the keys of SEED (the first COUNT of them, default
# 2000), printed one by one as they are sent.
# Usage: replay.sh SEED [COUNT]
# QUILLERY_BINARY and MAKE_SAMPLES_BINARY name the programs (default: the
# plain build, build/quillery and build/tools/make_samples).
set -u
[ $# -ge 1 ] || { echo "usage: $0 SEED [COUNT]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
QUILLERY_MONKEY_SEED=$1 QUILLERY_MONKEY_KEYS=${2:-2000} QUILLERY_MONKEY_TRACE=1 \
    exec bash "$here/../monkey_test.sh" "${QUILLERY_BINARY:-$root/build/quillery}" \
    "${MAKE_SAMPLES_BINARY:-$root/build/tools/make_samples}"
