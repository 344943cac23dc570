#!/usr/bin/env bash
# The DOS command menu end to end: Ctrl-F1 and 2 run a typed command line whose
# output shows on the cleared terminal with "Press any key..." after it, and
# the key (a function key too, taken whole) brings the screen back cell for
# cell, colours included; 1 runs the interactive shell with the free memory
# line and the prompt hint, and "exit" brings the screen back, also after a
# resize while the shell ran; under the Shell stand-in, its answer 0 comes back
# to the same screen, 1 is refused with a message and 2 ends the program with
# status 0 and the configuration written.
# Usage: dos_command_test.sh QUILLERY_BINARY MAKE_SAMPLES_BINARY
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_arguments "$@"

e2e_sample_drive
export COMSPEC=/bin/sh
unset QUILLERY_SHELL_GO PROMPT ENV

# The screen with its colours.
snap() { e2e_tmux capture-pane -t "$E2E_SESSION" -p -e -N 2>/dev/null; }

# Waits up to five seconds for the screen to equal the one kept in $before.
back_as_before() {
    local tries=50
    while [ "$tries" -gt 0 ]; do
        [ -n "$before" ] && [ "$(snap)" = "$before" ] && { echo same; return; }
        sleep 0.1
        tries=$((tries - 1))
    done
    echo different
    diff <(printf '%s\n' "$before") <(snap) | head -20 >&2
}

trimmed_row() { local r; r=$(e2e_row "$1"); echo "${r%"${r##*[! ]}"}"; }

e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\SAMPLES'
e2e_wait_text "descRiption;"
e2e_send Down Down Down Space
e2e_wait_text "Marked:"
before=$(snap)

# DOS Command: the output on the cleared terminal, then "Press any key...".
e2e_send C-F1
e2e_wait_text "1 Go to DOS; 2 DOS Command: 0"
e2e_send 2
e2e_wait_text "DOS Command:"
e2e_send -l "echo CHILD-SAYS-HELLO"
e2e_send Enter
e2e_wait_text "Press any key..."
e2e_check "the command's output at the top of the cleared terminal" "CHILD-SAYS-HELLO" "$(trimmed_row 1)"
e2e_check "Press any key... after it" "Press any key..." "$(trimmed_row 2)"
e2e_check "nothing of the program's screen is left" "" "$(e2e_screen | sed -n '3,25p' | tr -d ' \n')"
e2e_send x
e2e_check "after the key the screen is back cell for cell" same "$(back_as_before)"

# The key after "Press any key..." was taken whole: a function key leaves no
# letters behind for the list (F1 arrives as Esc, O, P: Other Dir and Print).
e2e_send C-F1
e2e_wait_text "1 Go to DOS; 2 DOS Command: 0"
e2e_send c
e2e_wait_text "DOS Command:"
e2e_send -l "true"
e2e_send Enter
e2e_wait_text "Press any key..."
e2e_send F1
e2e_check "a function key ends the pause and nothing of it reaches the list" same "$(back_as_before)"

# Go to DOS: the free memory line, the prompt hint, and exit comes back.
e2e_send C-F1
e2e_wait_text "1 Go to DOS; 2 DOS Command: 0"
e2e_send 1
e2e_wait_text "Enter 'EXIT' to return to Vellumark"
e2e_check "first line: the free memory" 1 \
    "$(trimmed_row 1 | grep -cE '^Approximately [1-9][0-9]*K bytes available$')"
e2e_check "the prompt hint on the next line" "Enter 'EXIT' to return to Vellumark" "$(trimmed_row 2)"
e2e_send -l "echo IN-DOS"
e2e_send Enter
e2e_wait_text "IN-DOS"
e2e_send -l "exit"
e2e_send Enter
e2e_check "exit brings the screen back without a key" same "$(back_as_before)"

# A resize while the shell runs (a shell with job control has the terminal's
# process group to itself, so only it hears of the resize): the screen after
# it fits the terminal as it is then, here the notice, and the size back gives
# the same screen.
e2e_send C-F1
e2e_wait_text "1 Go to DOS; 2 DOS Command: 0"
e2e_send 1
e2e_wait_text "Enter 'EXIT' to return to Vellumark"
e2e_resize 70 20
sleep 0.3
e2e_send -l "exit"
e2e_send Enter
e2e_wait_text "Please make this terminal at least 80 x 25 (it is 70 x 20)"
e2e_check "too small after the shell: the notice alone" \
    "Please make this terminal at least 80 x 25 (it is 70 x 20)" "$(trimmed_row 1)"
e2e_resize 80 25
e2e_check "the size back: the same screen" same "$(back_as_before)"

e2e_send F7
e2e_wait_text "Are you sure you wish to exit?"
e2e_send y
e2e_check "the program ends" 0 "$(e2e_wait_exit 10)"

# The Shell stand-in: its answer is the exit status of QUILLERY_SHELL_GO.
echo 0 > "$E2E_TMP/answer"
export QUILLERY_SHELL_CLIPBOARD="$E2E_TMP/clipboard" QUILLERY_SHELL_GO="exit \$(cat '$E2E_TMP/answer')"
rm -f "$QUILLERY_CONFIG"
e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\SAMPLES'
e2e_wait_text "descRiption;"
before=$(snap)
e2e_send C-F1
e2e_wait_text "1 Go to Shell; 2 DOS Command: 0"
e2e_send 1
e2e_check "answer 0: back to the same screen" same "$(back_as_before)"

echo 1 > "$E2E_TMP/answer"
e2e_send C-F1
e2e_wait_text "1 Go to Shell; 2 DOS Command: 0"
e2e_send g
e2e_wait_text "Unable to go to Shell.  Press any key..."
e2e_send Enter
e2e_check "answer 1: the message, then the same screen" same "$(back_as_before)"

echo 2 > "$E2E_TMP/answer"
e2e_send C-F1
e2e_wait_text "1 Go to Shell; 2 DOS Command: 0"
e2e_send 1
e2e_check "answer 2: the program ends with status 0" 0 "$(e2e_wait_exit 10)"
e2e_check "the exit routine wrote the configuration" 17 "$(wc -l < "$QUILLERY_CONFIG" 2>/dev/null | tr -d ' ')"

e2e_finish
