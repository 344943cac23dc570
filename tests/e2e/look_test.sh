#!/usr/bin/env bash
# The macro viewer end to end on a copy of a real macro of six pages: L opens
# it under a header row with the file, its version and the revised stamp; PgDn
# pages to its end, each page holding the next 24 lines of the macro's text
# listing, with command names bright; Up then Down on the last page shows no
# line twice; PgUp goes back a page; Esc gives the list back. Skipped without
# the real macros.
# Usage: look_test.sh QUILLERY_BINARY [MAKE_SAMPLES_BINARY]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_arguments "$@"

e2e_require_tmux
realdata=${QUILLERY_REALDATA:-$here/../../../shared/realdata}
macro="WHIL&OUT.WPM"
if [ ! -f "$realdata/macros/$macro" ]; then
    echo "SKIP $E2E_TEST: $realdata/macros/$macro not found"
    exit 77
fi

# A copy, never the original, alone in its directory: the list holds ".",
# ".." and the macro, so End puts the bar on it.
mkdir -p "$E2E_TMP/drive/REAL"
cp "$realdata/macros/$macro" "$E2E_TMP/drive/REAL/"
chmod u+w "$E2E_TMP/drive/REAL/$macro"
export QUILLERY_DRIVES="C=$E2E_TMP/drive" QUILLERY_CONFIG="$E2E_TMP/QUILLERY.CFG" TZ=UTC
touch -d '1993-03-05 21:05' "$E2E_TMP/drive/REAL/$macro"
unset QUILLERY_SHELL_CLIPBOARD NO_COLOR

# The lines the viewer should show: the macro's text listing without line
# numbers (the same words, blanks shown as dots by the same setting), each cut
# to the 80 columns of a row, trailing blanks dropped. This macro's menus hold
# WordPerfect characters shown as PC bytes 1 to 4, none of them a line end;
# byte 1 (the smiling face) is the viewer's highlight switch and takes no cell.
"$prog" list --mode=text --line-numbers=off --tabs=off --stdout --utf8 "C:\\REAL\\$macro" |
    tr -d '\r\f' > "$E2E_TMP/listing.txt"
expected=()
while IFS= read -r line; do
    line=${line//☺/}
    line=${line:0:80}
    expected+=("${line%"${line##*[! ]}"}")
done < "$E2E_TMP/listing.txt"
lines=${#expected[@]}
e2e_check "the listing has more than five pages" 1 "$([ "$lines" -gt 120 ] && echo 1 || echo 0)"

trimmed_row() { local r; r=$(e2e_row "$1"); echo "${r%"${r##*[! ]}"}"; }

# Compares window rows 1-24 (screen rows 2-25) with the lines from top on.
check_window() {
    local name=$1 top=$2 row want got bad=0
    for row in $(seq 1 24); do
        want=""
        [ $((top + row - 1)) -le "$lines" ] && want=${expected[top + row - 2]}
        got=$(trimmed_row $((row + 1)))
        if [ "$want" != "$got" ]; then
            e2e_check "$name: window row $row" "$want" "$got"
            bad=1
            break
        fi
    done
    [ "$bad" -eq 0 ] && e2e_check "$name: 24 rows from line $top" ok ok
}

# Waits until window row 1 shows the given line.
wait_top() {
    local line=$1 tries=50
    while [ "$tries" -gt 0 ]; do
        [ "$(trimmed_row 2)" = "${expected[line - 1]}" ] && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 0
}

e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\REAL'
e2e_wait_text "descRiption;"
e2e_send End
sleep 0.3
list_screen=$(e2e_screen)
e2e_send l
e2e_wait_text "Revised:" 5
e2e_check "header row" \
    "$(printf 'File: %-20s%13s%-17sRevised: 03/05/93 09:05p' 'C:\REAL\WHIL&OUT.WPM' '' 'WP5.1')" "$(e2e_row 1)"
e2e_check "header row black on light grey" "30/47" "$(e2e_cell_colour 1 80)"
check_window "first page" 1

# A command name is bright white on blue, the text around it light grey.
name_row=0
for row in $(seq 2 25); do
    case $(e2e_row "$row") in "{"*) name_row=$row; break ;; esac
done
if [ "$name_row" -gt 0 ]; then
    e2e_check "a name's brace is bright" "97/44" "$(e2e_cell_colour "$name_row" 1)"
    e2e_check "the row's blank end is light grey on blue" "37/44" "$(e2e_cell_colour "$name_row" 80)"
else
    e2e_check "a row that starts with a name on the first page" "found" "none"
fi

# Page to the end: each PgDn goes on with the line after the last row.
top=1
while [ $((top + 24)) -le "$lines" ]; do
    e2e_send PageDown
    top=$((top + 24))
    wait_top "$top"
    check_window "PgDn" "$top"
done
e2e_send PageDown Down
sleep 0.3
check_window "PgDn and Down at the end do nothing" "$top"

# Up, then Down on the last page: the last line is not shown twice.
e2e_send Up
wait_top $((top - 1))
check_window "Up on the last page" $((top - 1))
e2e_send Down
sleep 0.3
check_window "Down after it shows nothing twice" $((top - 1))

e2e_send PageUp
wait_top $((top - 25))
check_window "PgUp" $((top - 25))

e2e_send Escape
e2e_wait_text "descRiption;" 5
e2e_check "the list and its header come back" "$list_screen" "$(e2e_screen)"
e2e_check "exit status" 0 "$(e2e_leave)"

e2e_finish
