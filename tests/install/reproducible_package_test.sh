#!/usr/bin/env bash
# Two builds of the same sources with the same SOURCE_DATE_EPOCH make the same
# Debian package, byte for byte, though the sources and the build trees lie in
# different directories. The sources are the files of the tree that git does
# not ignore, as they stand; the time is that of its last commit. Only the packaged files are built.
# Usage: reproducible_package_test.sh SOURCE_DIR [JOBS-PER-BUILD]
set -euo pipefail
source_dir=$(cd "$1" && pwd) jobs=${2:-2}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/quillery-reproducible.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct)
export SOURCE_DATE_EPOCH

# package SOURCE BUILD: copies the tracked files to SOURCE, builds in BUILD
# and leaves the package as BUILD/quillery.deb; the log is shown on a failure.
package() {
    local source=$1 build=$2
    mkdir -p "$source"
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 sh -c 'for f; do [ -e "$f" ] && cp --parents -P "$f" "$0"; done' "$source")
    {
        cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLERY_TESTS=OFF &&
        cmake --build "$build" -j "$jobs" --target quillery quillery_package_files &&
        (cd "$build" && cpack -G DEB -B "$build/out") &&
        mv "$build"/out/*.deb "$build/quillery.deb"
    } >"$build.log" 2>&1 || { cat "$build.log"; return 1; }
}
package "$tmp/one/source" "$tmp/one/build" &
first=$!
package "$tmp/second/sources-elsewhere" "$tmp/second/b" &
second=$!
built=0
wait "$first" || built=1
wait "$second" || built=1
[ "$built" -eq 0 ] || { echo "FAIL a build failed"; exit 1; }

if cmp "$tmp/one/build/quillery.deb" "$tmp/second/b/quillery.deb"; then
    echo "reproducible_package_test: both packages are the same $(stat -c %s "$tmp/one/build/quillery.deb") bytes" \
         "(sha256 $(sha256sum <"$tmp/one/build/quillery.deb" | cut -c1-16)...)"
else
    echo "FAIL the two packages differ"
    for deb in "$tmp/one/build/quillery.deb" "$tmp/second/b/quillery.deb"; do
        dpkg-deb -c "$deb" | sed "s|^|$(basename "$(dirname "$deb")"): |"
        dpkg-deb -x "$deb" "$deb.root" && (cd "$deb.root" && find . -type f -exec md5sum {} +)
    done
    exit 1
fi
