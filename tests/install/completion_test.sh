#!/usr/bin/env bash
# The bash completion, run as bash runs it for a line typed up to the cursor:
# command words, options and their values (also after "=", which bash breaks
# words at), macro files by their five extensions in any case, other files
# only where any file is taken, names with blanks typed quoted or escaped,
# directories; and every command word and option `quillery --help` names is
# offered, and nothing it does not name.
# Usage: completion_test.sh COMPLETION_FILE QUILLERY
set -u
file=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
prog=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
tmp=$(mktemp -d "${TMPDIR:-/tmp}/quillery-completion.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/work/sub dir" "$tmp/work/macros"
touch "$tmp/work/"{A.WPM,b.drm,c.Edm,D.shm,E.PLM,notes.txt,wpm,-n.wpm} "$tmp/work/macros/B C.WPM"
cd "$tmp/work" || exit 1

# shellcheck source=/dev/null
. "$file"
complete -p quillery >/dev/null || { echo "FAIL no completion for quillery"; exit 1; }

# offered LINE: what the completion offers for LINE typed up to the cursor,
# sorted, with one "|" after each.
offered() {
    COMP_LINE=$1 COMP_POINT=${#1} COMPREPLY=()
    _quillery
    printf '|'
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort | tr '\n' '|'
}

macros='-n.wpm|A.WPM|D.shm|E.PLM|b.drm|c.Edm|macros|sub dir|'
# Each case: the line up to the cursor, then what is offered.
cases=(
    "quillery |compile|describe|dir|edit|list|macros|publish|sub dir|"
    "quillery d|describe|dir|"
    "quillery c|compile|"
    "quillery --|--|--help|--mono|--no-mouse|--version|"
    "quillery --mono |macros|sub dir|"
    "quillery list |$macros"
    "quillery list --mo|--mode=|"
    "quillery list --mode=|clip-append|clip-save|html|presentation|printer|text|wpdoc|"
    "quillery list --mode=p|presentation|printer|"
    "quillery list --xref=|off|on|"
    "quillery list --header-font=s|small|"
    "quillery list --output-dir=s|sub dir|"
    "quillery list --stdout ma|macros|"
    "quillery list macros/|macros/B C.WPM|"
    "quillery list macros/B\\ |macros/B C.WPM|"
    "quillery list 'macros/B |macros/B C.WPM|"
    "quillery list \"macros/B C|macros/B C.WPM|"
    "quillery list -- -|-n.wpm|"
    "quillery describe -|--|--help|--set|--set-from=|"
    "quillery describe --set |"
    "quillery describe --set 'a text' |$macros"
    "quillery describe --set-from |-n.wpm|A.WPM|D.shm|E.PLM|b.drm|c.Edm|macros|notes.txt|sub dir|wpm|"
    "quillery describe --set-from=n|notes.txt|"
    "quillery describe E|E.PLM|"
    "quillery dir --sort=d|date|desc|"
    "quillery dir --s|--short|--sort=|"
    "quillery dir |macros|sub dir|"
    "quillery compile -|--|--description=|--force|--max-errors=|--product=|--strict|-o|"
    "quillery compile --product=|dr|editor|planperfect|shell|wp|"
    "quillery compile --description=|"
    "quillery compile n|notes.txt|"
    "quillery compile -o |$macros"
    "quillery compile -o X.WPM n|notes.txt|"
    "quillery edit |$macros"
    "quillery edit A.WPM |"
    "quillery publish -|--|--force|--help|--jobs=|--title=|-o|"
    "quillery publish -o |macros|sub dir|"
    "quillery publish macros -o site |$macros"
)
failures=0
for case in "${cases[@]}"; do
    line=${case%%|*}
    expected="|${case#*|}"
    actual=$(offered "$line")
    if [ "$actual" = "$expected" ]; then
        echo "ok   '$line'"
    else
        echo "FAIL '$line': expected $expected, got $actual"
        failures=$((failures + 1))
    fi
done

# The words of --help against the words offered: the command words after
# "quillery ", the options after "quillery -" and after each command's "-".
help=$("$prog" --help | grep -oE -- '--[a-z0-9-]+=?|^ *quillery [a-z]+' | sed 's/^ *quillery //' | sort -u)
known=$({
    offered "quillery " | tr '|' '\n'
    for command in "" list describe dir compile edit publish; do
        offered "quillery $command${command:+ }-" | tr '|' '\n'
    done
} | grep -vxE -- '|--|-o|macros|sub dir' | sort -u)
[ -n "$help" ] || { echo "FAIL quillery --help names nothing"; failures=$((failures + 1)); }
for word in $(comm -23 <(echo "$help") <(echo "$known")); do
    echo "FAIL quillery --help names $word, which is not offered"; failures=$((failures + 1))
done
for word in $(comm -13 <(echo "$help") <(echo "$known")); do
    echo "FAIL $word is offered, but quillery --help does not name it"; failures=$((failures + 1))
done

[ "$failures" -eq 0 ] || exit 1
echo "completion_test: all ${#cases[@]} cases passed, and the $(wc -l <<<"$help") words of --help are offered"
