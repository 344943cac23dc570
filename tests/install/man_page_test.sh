#!/usr/bin/env bash
# The manual page renders without a warning, and names every command word and
# option that `quillery --help` lists (so the two do not drift apart).
# Usage: man_page_test.sh MAN_PAGE QUILLERY
set -u
page=$1 prog=$2
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"
if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns: $warnings"
fi

# The page's text as a reader sees it, without hyphenation or adjustment.
text=$(groff -man -Tutf8 -P-cbou -rHY=0 -dAD=l "$page" 2>/dev/null | tr -s ' \n' ' ')
names=$("$prog" --help | grep -oE -- '--[a-z0-9-]+=?|^ *quillery [a-z]+' | sed 's/^ *quillery //' | sort -u)
[ -n "$names" ] || fail "quillery --help names nothing"
for name in $names; do
    grep -qF -- "$name" <<<"$text" || fail "the page does not name $name"
done
for section in NAME SYNOPSIS DESCRIPTION COMMANDS "SCREEN KEYS" ENVIRONMENT FILES "EXIT STATUS"; do
    grep -q "^\.SH \"\?$section\"\?\$" "$page" || fail "no section $section"
done

[ "$failures" -eq 0 ] || exit 1
echo "man_page_test: the page renders cleanly and names all $(wc -w <<<"$names") words of --help"
