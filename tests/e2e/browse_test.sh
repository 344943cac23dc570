#!/usr/bin/env bash
# Browsing end to end: the sample directory in a real terminal, its rows and
# colours, the layout toggle, marking with the space bar, the name search,
# entering a subdirectory and coming back through "..", leaving with F7 and Y,
# the header after a long path is left and after a reread that finds nothing;
# then copies of the real macros (names with & and ^) when they are at hand.
# Usage: browse_test.sh QUILLERY_BINARY MAKE_SAMPLES_BINARY
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_arguments "$@"

e2e_sample_drive

# The list row (4-22) under the cursor bar: black or bright white on light grey.
bar_row() {
    local row
    for row in $(seq 4 22); do
        case $(e2e_cell_colour "$row" 3) in
            */47) echo "$row"; return ;;
        esac
    done
    echo none
}

e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\SAMPLES'
e2e_wait_text "descRiption;"
# 15 macros, the LETTERS directory, "." and ".."; README.TXT is not listed.
e2e_check "header directory" "Directory C:\\SAMPLES\\*.*" "$(e2e_row 1 | cut -c28-51)"
e2e_check "header totals" "Files:      18" "$(e2e_row 2 | cut -c65-78)"
e2e_check "README.TXT is not listed" "" "$(e2e_screen | grep README)"
e2e_check "first entry, a directory under the bar: bright white on light grey" "97/47" "$(e2e_cell_colour 4 3)"
e2e_check "a file off the bar: light grey on blue" "37/44" "$(e2e_cell_colour 22 3)"
e2e_check "the bar ends with the short item" "37/44" "$(e2e_cell_colour 4 42)"
e2e_check "a file line" 1 "$(e2e_screen | grep -c '^  BOXES   \.DRM       129 [0-9][0-9]/[0-9][0-9]/[0-9][0-9] [0-9][0-9]:[0-9][0-9][ap]')"

# S: the Long layout sorted by description; the first file after the three
# directories is "Ask for a name ...".
e2e_send s
e2e_wait_row 7 " Ask for a name and greet"
e2e_check "long line with description and name" \
    " Ask for a name and greet ({TEXT}, {IF})  ASKNAME .WPM       250" "$(e2e_row 7 | cut -c1-64)"
e2e_check "Please Wait erased" "             " "$(e2e_row 23 | cut -c1-13)"
e2e_check "encrypted macro" 1 "$(e2e_screen | grep -c 'Macro is encrypted')"
# S again: the Short layout by extension.
e2e_send s
e2e_wait_row 4 "  "
e2e_wait_text "ASKNAME .WPM" 5
e2e_check "short layout again" "" "$(e2e_screen | grep 'Ask for a name')"

# Space marks the last entry and the totals show it.
e2e_send End Space
e2e_wait_text "Marked:      1" 5
e2e_check "marked count" "Marked:      1" "$(e2e_row 2 | cut -c65-78)"
e2e_check "mark symbol on the last entry" "*" "$(e2e_row 21 | cut -c2)"

# N M E M: the search text on row 25 and the cursor on MEMO; Z matches
# nothing, ends the search and brings the menu line back.
e2e_send n M E M
e2e_wait_text "Search String: MEM" 5
row=$(bar_row)
e2e_check "search finds MEMO" "MEMO    .WPM" "$(e2e_row "$row" | cut -c3-14)"
e2e_send Z
e2e_wait_text "Name Search;" 5
e2e_check "menu line back after the search" "Name Search; Edit;" "$(e2e_row 25 | cut -c1-18)"
e2e_check "cursor stays on MEMO" "$row" "$(bar_row)"

# Into LETTERS through the search (Enter ends it and enters), back with "..".
e2e_send n L E T T E R S Enter
e2e_wait_text "Directory C:\\SAMPLES\\LETTERS\\*.*" 5
e2e_check "entered LETTERS" "Directory C:\\SAMPLES\\LETTERS\\*.*" "$(e2e_row 1 | cut -c28-59)"
e2e_check "marks are gone after the read" "Files: " "$(e2e_row 2 | cut -c65-71)"
e2e_send n . . Enter
e2e_wait_text "Directory C:\\SAMPLES\\*.*  " 5
e2e_check "back in SAMPLES" "Files:      18" "$(e2e_row 2 | cut -c65-78)"

e2e_check "exit status after F7 and Y" 0 "$(e2e_leave)"
e2e_check "configuration: sorted by extension" "3" "$(sed -n 15p "$QUILLERY_CONFIG" | tr -d '\r')"
e2e_check "configuration: Short layout" "1" "$(sed -n 17p "$QUILLERY_CONFIG" | tr -d '\r')"

# The layout of the last S is what the configuration keeps.
e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\SAMPLES'
e2e_wait_text "descRiption;"
e2e_send s
e2e_wait_row 7 " Ask for a name and greet"
e2e_check "exit status" 0 "$(e2e_leave)"
e2e_check "configuration: sorted by description" "6" "$(sed -n 15p "$QUILLERY_CONFIG" | tr -d '\r')"
e2e_check "configuration: Long layout" "2" "$(sed -n 17p "$QUILLERY_CONFIG" | tr -d '\r')"
rm -f "$QUILLERY_CONFIG"

# A long directory path entered and left: row 1 keeps nothing of the longer
# mask at column 80.
deep="DEEP/AAAAAAAA/BBBBBBBB/CCCCCCCC"
mkdir -p "$E2E_TMP/drive/$deep/DDDDDDDD"
cp "$E2E_TMP/drive/SAMPLES/MEMO.WPM" "$E2E_TMP/drive/$deep/DDDDDDDD/"
e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\DEEP\AAAAAAAA\BBBBBBBB\CCCCCCCC'
e2e_wait_text "descRiption;"
e2e_send n D D Enter
e2e_wait_text "MEMO    .WPM" 5
e2e_check "the long mask reaches column 80" "D" "$(e2e_row 1 | cut -c80)"
e2e_send n . . Enter
e2e_wait_text "DDDDDDDD." 5
e2e_check "back: the directory field" "Directory C:\\DEEP\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\*.*" "$(e2e_row 1 | cut -c28-75)"
e2e_check "back: column 80 blank" " " "$(e2e_row 1 | cut -c80)"
e2e_check "exit status" 0 "$(e2e_leave)"

# A reread that finds nothing (the directory went away) shows Used 0 and
# Files 0 over the empty list, not the totals from before.
mkdir -p "$E2E_TMP/drive/GONE"
cp "$E2E_TMP/drive/SAMPLES/MEMO.WPM" "$E2E_TMP/drive/GONE/"
e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\GONE'
e2e_wait_text "descRiption;"
e2e_check "before: three entries" "Files:       3" "$(e2e_row 2 | cut -c65-78)"
rm -rf "$E2E_TMP/drive/GONE"
e2e_send s
e2e_wait_text "Path not found" 5
e2e_check "after: no bytes" "Used:          0" "$(e2e_row 2 | cut -c44-59)"
e2e_check "after: no files" "Files:       0" "$(e2e_row 2 | cut -c65-78)"
e2e_send Space
e2e_check "exit status" 0 "$(e2e_leave)"
rm -f "$QUILLERY_CONFIG"

# Copies of the real macros, never the originals.
realdata=${QUILLERY_REALDATA:-$here/../../../shared/realdata}
if [ -d "$realdata/macros" ]; then
    mkdir -p "$E2E_TMP/drive/REAL"
    cp "$realdata/macros/"*.WPM "$E2E_TMP/drive/REAL/"
    count=$(ls "$E2E_TMP/drive/REAL" | wc -l)
    e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\REAL'
    e2e_wait_text "descRiption;"
    e2e_check "real macros and the two dots" "Files: $(printf '%7s' $((count + 2)))" "$(e2e_row 2 | cut -c65-78)"
    e2e_check "a name with &" 1 "$(e2e_screen | grep -c 'WHIL&OUT.WPM')"
    e2e_check "a name with ^" 1 "$(e2e_screen | grep -c 'WHIL^OUT.WPM')"
    e2e_send n W H I L '^'
    e2e_wait_text "Search String: WHIL^" 5
    e2e_check "search with ^" "WHIL^OUT.WPM" "$(e2e_row "$(bar_row)" | cut -c3-14)"
    e2e_send Z s
    e2e_wait_text "WhileOut: Screen Saver" 5
    e2e_check "real description in the Long layout" 1 "$(e2e_screen | grep -c 'WhileOut: Screen Saver & Message Taker')"
    e2e_check "exit status" 0 "$(e2e_leave)"
else
    echo "skip real macros: $realdata/macros not found"
fi

e2e_finish
