#!/usr/bin/env bash
# The mouse end to end, under tmux: the program asks for SGR mouse reporting,
# a click moves the list's cursor bar to an entry, the wheel moves it three
# entries, a double click on a file opens it in the viewer; leaving switches
# the reporting off again, and --no-mouse never asks for it. The reports are
# typed into the pane as a terminal sends them.
# Usage: mouse_test.sh QUILLERY_BINARY MAKE_SAMPLES_BINARY
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_arguments "$@"

e2e_sample_drive
unset QUILLERY_NO_MOUSE

mouse_flags() { e2e_tmux display-message -p -t "$E2E_SESSION" '#{mouse_standard_flag}#{mouse_sgr_flag}'; }

# A press and a release of the left button at ROW COL, in the SGR form.
click() { e2e_send -l $'\e'"[<0;$2;$1M"$'\e'"[<0;$2;$1m"; }
wheel_down() { e2e_send -l $'\e'"[<65;$2;$1M"; }

# The screen row and column of the entry NAME (its first cell).
entry_at() {
    e2e_screen | awk -v name="$1" 'NR >= 4 && NR <= 22 {
        i = index($0, name); if (i > 0) { print NR, i; exit } }'
}

# The row and the column (3 or 43) of the cursor bar: light grey behind.
bar_at() {
    local row col
    for row in $(seq 4 22); do
        for col in 3 43; do
            case $(e2e_cell_colour "$row" "$col") in
                */47) echo "$row $col"; return ;;
            esac
        done
    done
    echo none
}
bar_is() { [ "$(bar_at)" = "$1" ]; }

# The program run by a shell that stays until Enter after it, so that the
# pane's mouse flags can be read once the program has ended.
e2e_start 80 25 "$E2E_TMP" sh -c '"$0" "$1"; echo "ENDED $?"; read -r _' "$prog" 'C:\SAMPLES'
e2e_wait_text "descRiption;"
e2e_check "SGR mouse reporting asked for" "11" "$(mouse_flags)"

# The Short layout fills its columns top down (19 rows): three entries on
# from HEADER is three rows down.
read -r row col <<< "$(entry_at HEADER)"
click "$row" "$((col + 4))"
e2e__poll_screen 5 "the bar on HEADER" bar_is "$row $col"
e2e_check "a click moves the bar to the entry" "$row $col" "$(bar_at)"

wheel_down 12 60
e2e__poll_screen 5 "the bar three entries on" bar_is "$((row + 3)) $col"
e2e_check "the wheel moves the bar three entries" "$((row + 3)) $col" "$(bar_at)"

# A double click on MEMO opens it in the viewer; Esc goes back.
read -r row col <<< "$(entry_at MEMO)"
click "$row" "$col"
click "$row" "$col"
e2e_wait_text 'File: C:\SAMPLES\MEMO.WPM' 5
e2e_check "a double click views the macro" 'File: C:\SAMPLES\MEMO.WPM' "$(e2e_row 1 | cut -c1-25)"
e2e_send Escape
e2e_wait_text "descRiption;" 5

e2e_send F7
e2e_wait_text "Are you sure you wish to exit?" 5
e2e_send y
e2e_wait_text "ENDED 0" 5
e2e_check "exit status" "ENDED 0" "$(e2e_screen | grep -o 'ENDED [0-9]*')"
e2e_check "reporting switched off at the end" "00" "$(mouse_flags)"
e2e_send Enter
e2e_wait_exit 10 >/dev/null

e2e_start 80 25 "$E2E_TMP" "$prog" --no-mouse 'C:\SAMPLES'
e2e_wait_text "descRiption;"
e2e_check "--no-mouse asks for no reporting" "00" "$(mouse_flags)"
e2e_send F7
e2e_wait_text "Are you sure you wish to exit?" 5
e2e_send y
e2e_check "exit status with --no-mouse" 0 "$(e2e_wait_exit 10)"

e2e_finish
