#!/usr/bin/env bash
# The Print command end to end on copies of real macros: P on three marked
# files with the second cancelled (1 then C) at its overwrite question, the
# first and third listed exactly as "quillery list" lists them, the old
# listing of the second kept, the summary on the progress window and the
# main screen back unmarked; then P on one file in WP Doc mode, written under
# a new name typed at the overwrite question, which wpd2text reads. Skipped
# when the real macros are not at hand.
# Usage: print_test.sh QUILLERY_BINARY [MAKE_SAMPLES_BINARY]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_arguments "$@"

e2e_require_tmux
real="${QUILLERY_REALDATA:-$here/../../../shared/realdata}/macros"
names=(BORDER.WPM MOUSERAN.WPM 'WHIL&OUT.WPM')
for name in "${names[@]}"; do
    if [ ! -r "$real/$name" ]; then
        echo "SKIP $E2E_TEST: the real macros are not at hand ($real)"
        exit 77
    fi
done

dir="$E2E_TMP/drive/MACROS"
mkdir -p "$dir"
for name in "${names[@]}"; do cp "$real/$name" "$dir/" && chmod u+w "$dir/$name"; done
export QUILLERY_DRIVES="C=$E2E_TMP/drive" QUILLERY_CONFIG="$E2E_TMP/QUILLERY.CFG"
export SOURCE_DATE_EPOCH=755082300 TZ=UTC   # Sunday, 5 December 1993, 09:05 UTC
export QUILLERY_PRN="$E2E_TMP/PRN.OUT"
unset QUILLERY_SHELL_CLIPBOARD NO_COLOR
touch -d '1993-12-01 08:30' "$dir"/*

# A first run writes the configuration; then the list is sorted by name and
# the output mode set (line 7: 1 DOS Text, 2 WP Doc).
e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\MACROS'
e2e_wait_text "descRiption;"
e2e_leave >/dev/null
sed -i -e '15s/^[0-9]*/2/' -e '7s/^[0-9]*/1/' "$QUILLERY_CONFIG"

printf 'old listing\r\n' > "$dir/MOUSERAN.LST"
e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\MACROS'
e2e_wait_text "descRiption;"
before=$(e2e_screen)
e2e_send F5
e2e_wait_text "Marked:      3" 5
e2e_send p
e2e_wait_text "Print selected files? No (Yes)" 5
e2e_send y
# The second file stops at its overwrite question; the keys after the answer
# are already waiting when its listing starts, so 1 then C cancel it.
e2e_wait_text 'Replace C:\MACROS\MOUSERAN.LST? No (Yes)' 10
e2e_send -l 'y1C'
e2e_wait_text "2 file(s) printed.  Press any key..." 10
e2e_check "progress window: title" "Printing Macro Files" "$(e2e_row 1 | sed 's/ *$//')"
e2e_check "progress window: the last input file" 'Input File:  C:\MACROS\WHIL&OUT.WPM' "$(e2e_row 5 | sed 's/ *$//')"
e2e_check "progress window: its output file" 'Output File: C:\MACROS\WHIL&OUT.LST' "$(e2e_row 6 | sed 's/ *$//')"
e2e_check "progress window: the mode" "Print Mode:  DOS Text" "$(e2e_row 7 | sed 's/ *$//')"
e2e_check "summary" " 2 file(s) printed.  Press any key..." "$(e2e_row 25 | sed 's/ *$//')"
e2e_send Enter
e2e_wait_text "Files:       5" 5
e2e_check "main screen back as it was, nothing marked" "$before" "$(e2e_screen)"

for name in BORDER 'WHIL&OUT'; do
    "$prog" list --stdout --mode=text "C:\\MACROS\\$name.WPM" > "$E2E_TMP/$name.expected" 2>&1
    cmp -s "$E2E_TMP/$name.expected" "$dir/$name.LST"
    e2e_check "$name.LST is the listing" 0 $?
done
e2e_check "the cancelled file's old listing is kept" "old listing" "$(tr -d '\r' < "$dir/MOUSERAN.LST")"
e2e_check "no other files written" "BORDER.LST MOUSERAN.LST WHIL&OUT.LST" \
    "$(cd "$dir" && ls -- *.LST | tr '\n' ' ' | sed 's/ $//')"
e2e_check "no temporary files left" "6" "$(ls -A "$dir" | wc -l)"
e2e_check "exit status" 0 "$(e2e_leave)"

# WP Doc from the screen: the current file only, written under a new name.
sed -i '7s/^[0-9]*/2/' "$QUILLERY_CONFIG"
e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\MACROS'
e2e_wait_text "descRiption;"
e2e_send End
e2e_send p
e2e_wait_text 'Print C:\MACROS\WHIL&OUT.WPM? No (Yes)' 5
e2e_send y
e2e_wait_text 'Replace C:\MACROS\WHIL&OUT.LST? No (Yes)' 5
e2e_send n
e2e_wait_text 'New file name = C:\MACROS\WHIL&OUT.LST' 5
e2e_send C-y
e2e_send -l 'C:\MACROS\WHILOUT.DOC'
e2e_send Enter
e2e_wait_text "1 file(s) printed.  Press any key..." 10
e2e_check "the new name is shown" 'Output File: C:\MACROS\WHILOUT.DOC' "$(e2e_row 6 | sed 's/ *$//')"
e2e_send Enter
e2e_wait_text "Name Search;" 5
e2e_check "exit status" 0 "$(e2e_leave)"

mkdir -p "$E2E_TMP/drive/OUT"
"$prog" list --mode=wpdoc --output-dir='C:\OUT' 'C:\MACROS\WHIL&OUT.WPM'
cmp -s "$E2E_TMP/drive/OUT/WHIL&OUT.LST" "$dir/WHILOUT.DOC"
e2e_check "the WP Doc is the listing" 0 $?
cmp -s "$E2E_TMP/WHIL&OUT.expected" "$dir/WHIL&OUT.LST"
e2e_check "the old name is untouched" 0 $?
if command -v wpd2text >/dev/null 2>&1; then
    text=$(wpd2text "$dir/WHILOUT.DOC" 2>&1)
    e2e_check "wpd2text reads the WP Doc" 0 $?
    e2e_check "wpd2text finds a line of the macro" 1 \
        "$(printf '%s\n' "$text" | grep -c '^{IF}"{VARIABLE}Call~"="W&O"~{ASSIGN}Call~~$')"
else
    echo "skip wpd2text is not installed"
fi

e2e_finish
