#!/usr/bin/env bash
# The Debian package CPack makes: its control fields, the six installed files
# under /usr, a changelog signed by the maintainer for this version, and a
# program unpacked from it that runs from where it lands.
# Usage: package_test.sh CPACK CPACK_CONFIG MAINTAINER VERSION
set -u
cpack=$1 config=$2 maintainer=$3 version=$4
tmp=$(mktemp -d "${TMPDIR:-/tmp}/quillery-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
check() {  # check NAME EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then echo "ok   $1"; else
        echo "FAIL $1"; echo "     expected: $2"; echo "     actual:   $3"
        failures=$((failures + 1))
    fi
}

"$cpack" --config "$config" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
debs=("$tmp"/out/*.deb)
check "one package made" 1 "${#debs[@]}"
deb=${debs[0]}
[ -f "$deb" ] || exit 1

check "package name" quillery "$(dpkg-deb -f "$deb" Package)"
check "package version" "$version" "$(dpkg-deb -f "$deb" Version)"
check "maintainer from the build setting" "$maintainer" "$(dpkg-deb -f "$deb" Maintainer)"
dpkg-deb -f "$deb" Depends | grep -q "libncursesw"
check "depends on the wide-character curses library" 0 $?
check "suggests bash-completion" bash-completion "$(dpkg-deb -f "$deb" Suggests)"

dpkg-deb -c "$deb" >"$tmp/listing"
awk '$1 !~ /^d/ { print $6 }' "$tmp/listing" | sort >"$tmp/files"
printf '%s\n' ./usr/bin/quillery ./usr/share/bash-completion/completions/quillery \
    ./usr/share/doc/quillery/changelog.gz ./usr/share/doc/quillery/copyright \
    ./usr/share/man/man1/quillery.1.gz ./usr/share/quillery/QUILLERY.HLP >"$tmp/expected"
check "the package holds the six installed files and nothing else" \
    "$(cat "$tmp/expected")" "$(cat "$tmp/files")"
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/quillery$' "$tmp/listing"
check "the program is executable and owned by root" 0 $?

dpkg-deb -x "$deb" "$tmp/root"
changelog=$(gzip -dc "$tmp/root/usr/share/doc/quillery/changelog.gz")
check "the changelog's entry is this version's" "quillery ($version) unstable; urgency=medium" \
    "$(head -n 1 <<<"$changelog")"
check "the changelog is signed by the maintainer" " -- $maintainer" \
    "$(grep '^ -- ' <<<"$changelog" | sed 's/  .*//')"
check "the unpacked program runs" "Quillery 1.5" "$("$tmp/root/usr/bin/quillery" --version)"

[ "$failures" -eq 0 ] || { echo "package_test: $failures check(s) failed"; exit 1; }
echo "package_test: all checks passed"
