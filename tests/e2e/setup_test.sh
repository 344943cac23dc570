#!/usr/bin/env bash
# Setup end to end on the sample directory: Shift-F1 opens the Setup menu; on
# Setup: Macro Printer the output mode becomes DOS Text, line numbers are
# turned off and the output directory is typed as a host path, shown in its
# DOS form; leaving gives the main screen back as it was. P on a sample macro
# then lists it as those settings say, and the configuration file written at
# exit holds them.
# Usage: setup_test.sh QUILLERY_BINARY MAKE_SAMPLES_BINARY
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_arguments "$@"

e2e_require_tmux
e2e_require_samples

dir="$E2E_TMP/drive/SAMPLES"
out="$E2E_TMP/drive/OUT"
mkdir -p "$E2E_TMP/drive" "$out"
"$samples" "$dir" >/dev/null
export QUILLERY_DRIVES="C=$E2E_TMP/drive" QUILLERY_CONFIG="$E2E_TMP/QUILLERY.CFG"
export SOURCE_DATE_EPOCH=755082300 TZ=UTC   # Sunday, 5 December 1993, 09:05 UTC
unset QUILLERY_SHELL_CLIPBOARD NO_COLOR
touch -d '1993-12-01 08:30' "$dir"/* "$dir"/LETTERS

trimmed_row() { e2e_row "$1" | sed 's/ *$//'; }

e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\SAMPLES'
e2e_wait_text "descRiption;"
before=$(e2e_screen)

e2e_send S-F1
e2e_wait_text "Selection: 0" 5
e2e_check "menu title" "Setup" "$(trimmed_row 1)"
e2e_check "menu item 2" "    2 - Macro Printer" "$(trimmed_row 5)"
e2e_check "menu title bright white on blue" "97/44" "$(e2e_cell_colour 1 1)"
e2e_check "menu text light grey on blue" "37/44" "$(e2e_cell_colour 5 6)"
e2e_check "menu hot letter bright" "97/44" "$(e2e_cell_colour 5 15)"

e2e_send p
e2e_wait_text "Setup: Macro Printer" 5
e2e_check "output mode before" "    1 - Output Mode                         WP Doc" "$(trimmed_row 3)"
e2e_send o
e2e_wait_text "4 Printer: 0" 5
e2e_check "output-mode menu without the Shell" "1 DOS Text; 2 WP Doc; 3 Presentation; 4 Printer: 0" \
    "$(trimmed_row 25)"
e2e_send d
e2e_wait_text "Selection: 0" 5
e2e_check "output mode after" "    1 - Output Mode                         DOS Text" "$(trimmed_row 3)"
e2e_send 2
e2e_wait_text "Yes (No)" 5
e2e_send n
e2e_wait_text "Selection: 0" 5
e2e_check "line numbers off" "    2 - Use Line Numbers                    No" "$(trimmed_row 5)"
e2e_send i
e2e_send -l "$out"
e2e_send Enter
e2e_wait_text 'C:\OUT\' 5
e2e_check "output directory in its DOS form" '    9 - Output Directory                    C:\OUT\' "$(trimmed_row 19)"
e2e_send Escape
e2e_wait_text "3 - Macro Editor" 5
e2e_send Escape
e2e_wait_text "descRiption;" 5
e2e_check "main screen back as it was" "$before" "$(e2e_screen)"

# N M E M Z puts the cursor on MEMO.WPM (Z ends the search); P lists it.
e2e_send n M E M Z
e2e_wait_text "Name Search;" 5
e2e_send p
e2e_wait_text 'Print C:\SAMPLES\MEMO.WPM? No (Yes)' 5
e2e_send y
e2e_wait_text "1 file(s) printed.  Press any key..." 10
e2e_check "the mode on the progress window" "Print Mode:  DOS Text" "$(trimmed_row 7)"
e2e_check "the listing's name" 'Output File: C:\OUT\MEMO.LST' "$(trimmed_row 6)"
e2e_send Enter
e2e_wait_text "descRiption;" 5
e2e_send F7
e2e_wait_text "Are you sure you wish to exit?" 5
e2e_send y
e2e_check "exit status" 0 "$(e2e_wait_exit 10)"

# The reference listing comes from the default settings with the two changes
# given as options, so it owes nothing to the file setup wrote.
QUILLERY_CONFIG="$E2E_TMP/none.cfg" "$prog" list --stdout --mode=text --line-numbers=off \
    'C:\SAMPLES\MEMO.WPM' > "$E2E_TMP/MEMO.expected"
cmp -s "$E2E_TMP/MEMO.expected" "$out/MEMO.LST"
e2e_check "MEMO.LST follows the settings" 0 $?
QUILLERY_CONFIG="$E2E_TMP/none.cfg" "$prog" list --stdout --mode=text 'C:\SAMPLES\MEMO.WPM' \
    > "$E2E_TMP/MEMO.numbered"
cmp -s "$E2E_TMP/MEMO.numbered" "$out/MEMO.LST"
e2e_check "a numbered listing differs" 1 $?
e2e_check "lines end in CR LF" "$(wc -l < "$out/MEMO.LST")" "$(grep -c $'\r$' "$out/MEMO.LST")"
e2e_check "nothing written beside the macro" "" "$(cd "$dir" && ls -- *.LST 2>/dev/null)"
e2e_check "configuration: output directory, editor, mode" $'C:\\OUT\\\nED.EXE\n1' \
    "$(tr -d '\r' < "$QUILLERY_CONFIG" | sed -n '2,3p;7p')"
e2e_check "configuration: line numbers off" 0 "$(tr -d '\r' < "$QUILLERY_CONFIG" | sed -n '10p')"

e2e_finish
