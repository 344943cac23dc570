#!/usr/bin/env bash
# An archive as a read-only drive end to end: "quillery COLLECT.ZIP" maps it
# to a free letter and starts there; the list shows the members with their
# descriptions, L views one, P lists one into the output directory, Shift-F7
# prints the list; Delete, Move, Attrib, descRiption, Edit, Other Dir to a
# new folder and Copy onto the archive are all refused, and the archive is
# unchanged; Copy from it to a real folder keeps the member's stamp.
# Usage: archive_drive_test.sh QUILLERY_BINARY MAKE_SAMPLES_BINARY
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_arguments "$@"

e2e_require_tmux
e2e_require_samples
if ! command -v bsdtar >/dev/null; then
    echo "SKIP $E2E_TEST: bsdtar (libarchive-tools) is not installed"
    exit 77
fi

c="$E2E_TMP/c"
mkdir -p "$c/OUT" "$E2E_TMP/samples"
"$samples" "$E2E_TMP/samples" >/dev/null
touch -d '1993-12-01 08:30' "$E2E_TMP/samples"/* "$E2E_TMP/samples"/LETTERS
(cd "$E2E_TMP/samples" && bsdtar --format zip -cf "$E2E_TMP/COLLECT.ZIP" -- *)
sum_before=$(cksum < "$E2E_TMP/COLLECT.ZIP")
# The configuration's 17 lines, with C:\OUT for the listings and C:\ED.EXE
# for the editor (which leaves a mark when it runs).
printf '#!/bin/sh\ntouch "%s/edited"\n' "$E2E_TMP" > "$c/ED.EXE"
chmod +x "$c/ED.EXE"
printf '60\r\nC:\\OUT\r\nED.EXE\r\nC:\\\r\n\r\n2\r\n2\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n3\r\n1\r\n1\r\n' \
    > "$E2E_TMP/QUILLERY.CFG"
export QUILLERY_DRIVES="C=$c" QUILLERY_CONFIG="$E2E_TMP/QUILLERY.CFG" QUILLERY_PRN="$E2E_TMP/PRN.OUT"
unset QUILLERY_SHELL_CLIPBOARD NO_COLOR

# Refused: the command's keys, then the message it must end with.
refused() {
    local name=$1 message=$2
    shift 2
    e2e_send "$@"
    e2e_check "$name refused" ok "$(e2e_wait_text "$message" 5 >/dev/null && echo ok)"
    e2e_send Space
}

before=$(ls "$E2E_TMP" | grep -Ev '^(status|terminfo|xterm.src|PRN.OUT|run.sh)$')
e2e_start 80 25 "$E2E_TMP" "$prog" COLLECT.ZIP
e2e_wait_text 'Directory Z:\*.*'
e2e_check "the archive is drive Z: with no free space" ok "$(e2e_row 2 | grep -q 'Free: *0 ' && echo ok)"
e2e_send s
e2e_wait_text "Business letter: date, address, closing" 5
e2e_check "the folder inside" ok "$(e2e_screen | grep -q 'LETTERS .  *<Dir>' && echo ok)"

# L views the member; Escape comes back.
e2e_send End l
e2e_wait_text 'File: Z:\NUMLIST.WPM' 5
e2e_send Escape
e2e_wait_text "descRiption;" 5

# P lists it into the output directory.
e2e_send p
e2e_wait_text 'Print Z:\NUMLIST.WPM? No (Yes)' 5
e2e_send y
e2e_wait_text "1 file(s) printed." 10
e2e_send Space
e2e_check "P: the listing in C:\\OUT" ok "$([ -s "$c/OUT/NUMLIST.LST" ] && echo ok)"

# Shift-F7 prints the list.
e2e_send S-F7
for _ in $(seq 50); do grep -q "Directory Z:" "$E2E_TMP/PRN.OUT" 2>/dev/null && break; sleep 0.1; done
e2e_check "Shift-F7: the list printed" ok "$(grep -q 'NUMLIST .WPM' "$E2E_TMP/PRN.OUT" && echo ok)"

# Every change is refused: nothing is written.
refused "D" 'Unable to erase Z:\NUMLIST.WPM.' d y
refused "M" 'Unable to rename file.' m C-y 'Z:\MOVED.WPM' Enter
refused "A" 'Unable to change NUMLIST.WPM' a 2 y
refused "R" 'An error has occured while writing Z:\NUMLIST.WPM' r y C-y 'New text' Enter
refused "E" 'Unable to edit Z:\NUMLIST.WPM on a write-protected drive' e y
e2e_check "E: the editor never ran" no "$([ -e "$E2E_TMP/edited" ] && echo yes || echo no)"
refused "O" 'Unable to make Z:\NEWDIR.' o C-y 'Z:\NEWDIR' Enter y

# C from the archive to a real folder keeps the stamp; C back onto it is refused.
e2e_send c C-y 'C:\' Enter
for _ in $(seq 50); do [ -s "$c/NUMLIST.WPM" ] && break; sleep 0.1; done
e2e_check "C: the copy's bytes" ok "$(cmp -s "$E2E_TMP/samples/NUMLIST.WPM" "$c/NUMLIST.WPM" && echo ok)"
e2e_check "C: the member's stamp" "$(stat -c %Y "$E2E_TMP/samples/NUMLIST.WPM")" "$(stat -c %Y "$c/NUMLIST.WPM")"
e2e_send o C-y 'C:\' Enter
e2e_wait_text 'Directory C:\*.*' 5
e2e_send End
refused "C onto the archive" 'Unable to copy C:\NUMLIST.WPM  Z:\NUMLIST.WPM.' c C-y 'Z:\' Enter y

e2e_check "the archive unchanged" "$sum_before" "$(cksum < "$E2E_TMP/COLLECT.ZIP")"
e2e_check "nothing new beside the archive" "$before" "$(ls "$E2E_TMP" | grep -Ev '^(status|terminfo|xterm.src|PRN.OUT|run.sh)$')"
e2e_check "exit status" 0 "$(e2e_leave)"
e2e_finish
