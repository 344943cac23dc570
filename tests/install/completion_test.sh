#!/usr/bin/env bash
# The bash completion, run as bash runs it for a line typed up to the cursor:
# command words, options and their values (also after "=", which bash breaks
# words at), macro files with blanks in their names, directories.
# Usage: completion_test.sh COMPLETION_FILE
set -u
file=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
tmp=$(mktemp -d "${TMPDIR:-/tmp}/quillery-completion.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/work/sub dir" "$tmp/work/macros"
touch "$tmp/work/A.WPM" "$tmp/work/macros/B C.WPM"
cd "$tmp/work" || exit 1

# shellcheck source=/dev/null
. "$file"
complete -p quillery >/dev/null || { echo "FAIL no completion for quillery"; exit 1; }

# Each case: the line up to the cursor, then what is offered (sorted, one "|" after each).
cases=(
    "quillery |describe|dir|list|macros|sub dir|"
    "quillery d|describe|dir|"
    "quillery --|--|--help|--mono|--no-mouse|--version|"
    "quillery list --mo|--mode=|"
    "quillery list --mode=|clip-append|clip-save|presentation|printer|text|wpdoc|"
    "quillery list --mode=p|presentation|printer|"
    "quillery list --xref=|off|on|"
    "quillery list --header-font=s|small|"
    "quillery list --output-dir=s|sub dir|"
    "quillery list --stdout ma|macros|"
    "quillery list macros/|macros/B C.WPM|"
    "quillery describe -|--|--set|--set-from=|"
    "quillery describe --set |"
    "quillery describe --set-from |A.WPM|macros|sub dir|"
    "quillery describe --set-from=A|A.WPM|"
    "quillery dir --sort=d|date|desc|"
    "quillery dir --s|--short|--sort=|"
    "quillery dir |macros|sub dir|"
)
failures=0
for case in "${cases[@]}"; do
    line=${case%%|*}
    expected="|${case#*|}"
    COMP_LINE=$line COMP_POINT=${#line} COMPREPLY=()
    _quillery
    actual="|$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort | tr '\n' '|')"
    if [ "$actual" = "$expected" ]; then
        echo "ok   '$line'"
    else
        echo "FAIL '$line': expected $expected, got $actual"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "completion_test: all cases passed"
