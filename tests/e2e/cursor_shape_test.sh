#!/usr/bin/env bash
# The cursor of a text entry in a real terminal: the line cursor while
# inserting and the block while overtyping (Ins switches), sent as DECSCUSR
# since the terminal has it, and the terminal's own cursor put back when the
# program ends.
# Usage: cursor_shape_test.sh QUILLERY_BINARY MAKE_SAMPLES_BINARY
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_arguments "$@"

e2e_sample_drive

log="$E2E_TMP/output"
# The cursor styles the program sent so far, one a line: 4 line, 2 block.
styles() { LC_ALL=C grep -ao $'\e\\[[0-9] q' "$log" | tr -dc '0-9\n'; }

e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\SAMPLES'
e2e_tmux pipe-pane -o -t "$E2E_SESSION" "cat >> '$log'"
e2e_wait_text "descRiption;"
: > "$log"
e2e_send C-F1
e2e_wait_text "1 Go to DOS; 2 DOS Command: 0"
e2e_send 2
e2e_wait_text "DOS Command:"
sleep 0.3
e2e_check "the entry starts inserting: the line cursor" 4 "$(styles | tail -1)"
e2e_send IC
sleep 0.3
e2e_check "Ins: overtype, the block cursor" 2 "$(styles | tail -1)"
e2e_send IC
sleep 0.3
e2e_check "Ins again: the line cursor" 4 "$(styles | tail -1)"
e2e_send Escape
e2e_wait_text "descRiption;"
e2e_send F7
e2e_wait_text "Are you sure you wish to exit?"
: > "$log"
e2e_send y
e2e_check "the program ends" 0 "$(e2e_wait_exit 10)"
sleep 0.3
e2e_check "the terminal's own cursor is put back at the end" 1 "$(styles | grep -c .)"

e2e_finish
