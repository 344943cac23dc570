#!/usr/bin/env bash
# A child program and the terminal, end to end, with Quillery started from an
# interactive shell that has job control: Ctrl-Z while a DOS command runs
# stops the command and Quillery as one job, and fg gives the command its
# console back (Quillery's screen is not painted over it) until it ends;
# after a DOS command, and after the Shell stand-in ends the program, the
# terminal is clear when Quillery has ended (the child's console does not show
# again).
# Usage: child_terminal_test.sh QUILLERY_BINARY MAKE_SAMPLES_BINARY
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_arguments "$@"

e2e_sample_drive
export COMSPEC=/bin/sh
unset QUILLERY_SHELL_GO PROMPT ENV

trimmed_row() { local r; r=$(e2e_row "$1"); echo "${r%"${r##*[! ]}"}"; }
# The screen without its blank lines.
inked() { e2e_screen | grep -v '^ *$'; }

# An interactive shell with job control in the pane; Quillery is started from it.
start_from_shell() {
    e2e_start 80 25 "$E2E_TMP" env PS1='$ ' bash --norc --noprofile -i
    e2e_wait_text '$'
    e2e_send -l "$(printf '%q ' "$@")"
    e2e_send Enter
}

start_from_shell "$prog" 'C:\SAMPLES'
e2e_wait_text "descRiption;"

# Ctrl-Z while a DOS command reads a line.
e2e_send C-F1
e2e_wait_text "1 Go to DOS; 2 DOS Command: 0"
e2e_send 2
e2e_wait_text "DOS Command:"
e2e_send -l 'echo READING; read x; echo GOT-$x'
e2e_send Enter
e2e_wait_text "READING"
e2e_send C-z
e2e_wait_text "Stopped"
e2e_check "the shell has the terminal: the job is stopped" 1 "$(inked | grep -c 'Stopped')"
e2e_send -l "fg"
e2e_send Enter
sleep 0.5
e2e_check "after fg the command's console shows, not Quillery's screen" 0 "$(inked | grep -c 'descRiption;')"
e2e_send -l "again"
e2e_send Enter
e2e_wait_text "Press any key..."
e2e_check "the command read its line after fg" 1 "$(inked | grep -c '^GOT-again$')"
e2e_send x
e2e_wait_text "descRiption;"
e2e_check "after the key Quillery's screen is back" "descRiption;" "$(trimmed_row 25 | grep -o 'descRiption;')"

# Leaving after a DOS command: the terminal is clear, the shell prompt at the top.
e2e_send F7
e2e_wait_text "Are you sure you wish to exit?"
e2e_send y
e2e_wait_text '$'
sleep 0.3
e2e_check "nothing of the command's console is left" 0 "$(inked | grep -c 'GOT-again\|READING')"
e2e_check "the shell's prompt on the first row" '$' "$(trimmed_row 1)"

# The Shell stand-in whose answer ends the program: its output is gone too.
e2e_send -l "$(printf '%q ' env QUILLERY_SHELL_CLIPBOARD="$E2E_TMP/clipboard" \
    QUILLERY_SHELL_GO='echo SHELL-WAS-HERE; exit 2' "$prog" 'C:\SAMPLES')"
e2e_send Enter
e2e_wait_text "descRiption;"
e2e_send C-F1
e2e_wait_text "1 Go to Shell; 2 DOS Command: 0"
e2e_send 1
e2e_wait_text '$'
sleep 0.3
e2e_check "the Shell ended the program on a clear terminal" 0 "$(inked | grep -c 'SHELL-WAS-HERE\|descRiption;')"

e2e_finish
