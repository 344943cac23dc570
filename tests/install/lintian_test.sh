#!/usr/bin/env bash
# Debian's package checker on the package CPack makes: no error and no
# warning. When HARDENED is ON (the build uses the distribution's flags), no
# hardening tag of the kinds those flags prevent either (lintian only informs
# of them), and the packaged program calls the stack protector's check, which
# lintian does not look for.
# Without lintian the test is skipped (status 77), or fails when
# QUILLERY_REQUIRE_E2E is 1 (scripts/test.sh installs it).
# Usage: lintian_test.sh CPACK CPACK_CONFIG HARDENED
set -u
cpack=$1 config=$2 hardened=$3
if ! command -v lintian >/dev/null; then
    echo "lintian is not installed"
    [ "${QUILLERY_REQUIRE_E2E:-}" = 1 ] && exit 1
    exit 77
fi
tmp=$(mktemp -d "${TMPDIR:-/tmp}/quillery-lintian.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

"$cpack" --config "$config" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
debs=("$tmp"/out/*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL no package made"; exit 1; }

# lintian warns on stderr that it runs as root (CI does); that line is no finding.
lintian --display-info "${debs[0]}" >"$tmp/lintian.log" 2>&1
status=$?
grep -v '^running with root privileges' "$tmp/lintian.log"
failures=0
if grep -q '^[EW]: ' "$tmp/lintian.log"; then
    echo "FAIL lintian reports errors or warnings"; failures=$((failures + 1))
fi
if [ "$hardened" = ON ]; then
    if grep -qE '^[EWI]: .*hardening-no-(fortify-functions|relro|pie)' "$tmp/lintian.log"; then
        echo "FAIL the program is built without the distribution's hardening flags"; failures=$((failures + 1))
    fi
    dpkg-deb -x "${debs[0]}" "$tmp/root"
    if ! readelf --dyn-syms --wide "$tmp/root/usr/bin/quillery" | grep -q ' __stack_chk_fail'; then
        echo "FAIL the program is built without the stack protector"; failures=$((failures + 1))
    fi
    verdict="no errors, no warnings, hardened"
else
    verdict="no errors, no warnings (a build without the distribution's flags: hardening not checked)"
fi
if [ "$status" -ne 0 ] && [ "$failures" -eq 0 ]; then
    echo "FAIL lintian ended with status $status"; failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "lintian_test: $verdict"
