#!/usr/bin/env bash
# docs/FILES.md is what tools/files_map.py prints for the files git tracks: a
# file added, removed or given a new opening comment without the map made
# again fails here, with the difference. Outside a git checkout, or without
# python3, the test is skipped (status 77).
# Usage: files_map_test.sh SOURCE_DIR
set -u
source_dir=$1
if ! command -v python3 >/dev/null || ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "SKIP files_map_test: needs python3 and a git checkout"
    exit 77
fi
tmp=$(mktemp -d "${TMPDIR:-/tmp}/quillery-files-map.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
python3 "$source_dir/tools/files_map.py" >"$tmp/FILES.md" || { echo "FAIL tools/files_map.py failed"; exit 1; }
if ! diff -u "$source_dir/docs/FILES.md" "$tmp/FILES.md"; then
    echo "FAIL docs/FILES.md is stale: run tools/files_map.py > docs/FILES.md"
    exit 1
fi
echo "files_map_test: docs/FILES.md is up to date"
