#!/usr/bin/env bash
# descRiption and Delete end to end on copies of the real macros: R gives one
# macro a new description, which "quillery describe" then reads back with the
# body unchanged; D rings the bell, asks with the full path and erases the file.
# Skipped when the real macros are not at hand.
# Usage: describe_delete_test.sh QUILLERY_BINARY [MAKE_SAMPLES_BINARY]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_arguments "$@"

e2e_require_tmux
realdata=${QUILLERY_REALDATA:-$here/../../../shared/realdata}
if [ ! -d "$realdata/macros" ]; then
    echo "SKIP $E2E_TEST: $realdata/macros not found"
    exit 77
fi

# Copies of the real macros, never the originals.
drive="$E2E_TMP/drive"
mkdir -p "$drive/REAL"
cp "$realdata/macros/"*.WPM "$drive/REAL/"
chmod u+w "$drive/REAL/"*.WPM
export QUILLERY_DRIVES="C=$drive" QUILLERY_CONFIG="$E2E_TMP/QUILLERY.CFG"
export SOURCE_DATE_EPOCH=755082300 TZ=UTC
unset QUILLERY_SHELL_CLIPBOARD NO_COLOR

# Everything the program writes to the terminal, for its bells.
bells() { tr -cd '\a' < "$E2E_TMP/output" | wc -c; }

e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\REAL'
e2e_wait_text "descRiption;"
: > "$E2E_TMP/output"
e2e_tmux pipe-pane -t "$E2E_SESSION" -o "cat >> '$E2E_TMP/output'"

# R on BORDER50.WPM, whose packet holds only the NUL: the field starts empty.
e2e_send n B O R D E R 5 '#'
e2e_send r
e2e_wait_text "Modify C:\\REAL\\BORDER50.WPM? No (Yes)" 5
e2e_send y
e2e_wait_row 25 "BORDER50.WPM: " 5
e2e_check "the field starts empty" "BORDER50.WPM:" "$(e2e_row 25 | sed 's/ *$//')"
e2e_send -l "Edited on screen"
e2e_send Enter
e2e_wait_text "descRiption;" 5
sleep 0.3
e2e_check "describe reads the new text" "$drive/REAL/BORDER50.WPM	Edited on screen" \
    "$("$prog" describe "$drive/REAL/BORDER50.WPM")"
e2e_check "the body moved whole" "same" \
    "$(cmp -s <(tail -c +58 "$realdata/macros/BORDER50.WPM") <(tail -c +74 "$drive/REAL/BORDER50.WPM") && echo same)"
e2e_check "no temporary left" "" "$(ls -A "$drive/REAL" | grep qtmp)"

# D on MP.WPM: the bell, the question with the full path, then the file is gone.
e2e_send n M P '#'
before=$(bells)
e2e_send d
e2e_wait_text "Delete C:\\REAL\\MP.WPM No (Yes Quit)" 5
sleep 0.2
e2e_check "Delete rings the bell once" "$((before + 1))" "$(bells)"
e2e_send y
e2e_wait_text "descRiption;" 5
sleep 0.3
e2e_check "the file is erased" "no" "$([ -e "$drive/REAL/MP.WPM" ] && echo yes || echo no)"
e2e_check "the entry left the list" 0 "$(e2e_screen | grep -c 'MP      \.WPM')"

e2e_send F7
e2e_wait_text "Are you sure you wish to exit?" 5
e2e_send y
e2e_check "exit status" 0 "$(e2e_wait_exit 10)"
e2e_finish
