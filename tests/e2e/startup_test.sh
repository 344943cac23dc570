#!/usr/bin/env bash
# Startup end to end: the main screen's rows and colours, leaving with F7, the
# configuration file written at exit, the start directory argument, the notice
# on a small terminal, bad usage, a start directory that is none, no terminal,
# a pipe as the configuration file and dir into a full output.
# Usage: startup_test.sh QUILLERY_BINARY [MAKE_SAMPLES_BINARY]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_arguments "$@"

# Bad usage needs no terminal.
"$prog" --no-such-option >/dev/null 2>"$E2E_TMP/usage.err"
e2e_check "unknown option exits 2" 2 $?
grep -q "unknown option --no-such-option" "$E2E_TMP/usage.err"
e2e_check "unknown option is named on standard error" 0 $?

dir="$E2E_TMP/macros"
mkdir -p "$dir"
if [ -n "$samples" ]; then "$samples" "$dir" >/dev/null 2>&1 || true; fi

# A start directory that is none is bad usage before any screen; without a
# terminal the full-screen program refuses. Neither writes to standard output
# or waits (timeout guards against a hang: 124 would be its status).
timeout 10 "$prog" frobnicate </dev/null >"$E2E_TMP/usage.out" 2>"$E2E_TMP/usage.err"
e2e_check "missing start directory exits 2" 2 $?
e2e_check "missing start directory is named with the reason" \
    "quillery: frobnicate: no such directory" "$(cat "$E2E_TMP/usage.err")"
e2e_check "nothing on standard output" 0 "$(wc -c < "$E2E_TMP/usage.out")"
timeout 10 "$prog" "$dir" </dev/null 2>"$E2E_TMP/usage.err" | cat >"$E2E_TMP/usage.out"
e2e_check "no terminal exits 1" 1 "${PIPESTATUS[0]}"
grep -q "standard input is not a terminal" "$E2E_TMP/usage.err"
e2e_check "no terminal is said on standard error" 0 $?
e2e_check "no escape codes into the pipe" 0 "$(wc -c < "$E2E_TMP/usage.out")"

# A pipe at QUILLERY_CONFIG gives the defaults; nothing waits for a writer.
mkfifo "$E2E_TMP/fifo.cfg"
QUILLERY_CONFIG="$E2E_TMP/fifo.cfg" timeout 10 "$prog" dir "$dir" >"$E2E_TMP/dir.out" 2>&1
e2e_check "dir with a pipe as the configuration" 0 $?
# dir into a full output fails with the reason.
if [ -w /dev/full ]; then
    QUILLERY_CONFIG="$E2E_TMP/none.cfg" "$prog" dir "$dir" >/dev/full 2>"$E2E_TMP/dir.err"
    e2e_check "dir into a full output exits 1" 1 $?
    e2e_check "dir into a full output says why" \
        "quillery dir: writing to standard output failed: disk full" "$(cat "$E2E_TMP/dir.err")"
fi

e2e_require_tmux

cfg="$E2E_TMP/QUILLERY.CFG"
export QUILLERY_CONFIG="$cfg" SOURCE_DATE_EPOCH=755082300 TZ=UTC
unset QUILLERY_SHELL_CLIPBOARD NO_COLOR

# F7 leaves; when the exit question shows, Y answers it.
leave() {
    e2e_send F7
    local tries=50
    while [ "$tries" -gt 0 ]; do
        [ -s "$E2E_TMP/status" ] && break
        if e2e_screen | grep -qF "Are you sure you wish to exit?"; then
            e2e_send y
            break
        fi
        sleep 0.1
        tries=$((tries - 1))
    done
    e2e_wait_exit 10
}

# The main screen.
e2e_start 80 25 "$E2E_TMP" env QUILLERY_CONFIG="$cfg" "$prog" "$dir"
e2e_wait_text "descRiption;"
e2e_check "date and time on row 1" "12/05/93  09:05a" "$(e2e_row 1 | cut -c1-16)"
e2e_check "title on row 2" " Vellumark 1.5" "$(e2e_row 2 | cut -c1-14)"
e2e_check "row 1 black on light grey at column 1" "30/47" "$(e2e_cell_colour 1 1)"
e2e_check "row 1 black on light grey at column 80" "30/47" "$(e2e_cell_colour 1 80)"
e2e_check "row 2 black on light grey at column 40" "30/47" "$(e2e_cell_colour 2 40)"
e2e_check "row 3 bright white on blue" "97/44" "$(e2e_cell_colour 3 1)"
e2e_check "menu line on row 24" "Short/Long Display; Other Dir" "$(e2e_row 24 | cut -c1-29)"
header_with_argument=$(e2e_row 1)
e2e_check "exit status after F7" 0 "$(leave)"

expected_cfg=$'60\r\n\r\nED.EXE\r\n\r\n\r\n2\r\n2\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n3\r\n1\r\n1\r\n'
printf '%s' "$expected_cfg" > "$E2E_TMP/expected.cfg"
cmp -s "$E2E_TMP/expected.cfg" "$cfg"
e2e_check "configuration file holds the defaults byte for byte" 0 $?

# The same directory with a trailing slash, and as the working directory
# without an argument, shows the same header.
e2e_start 80 25 "$E2E_TMP" env QUILLERY_CONFIG="$cfg" "$prog" "$dir/"
e2e_wait_text "descRiption;"
e2e_check "argument with a trailing slash" "$header_with_argument" "$(e2e_row 1)"
e2e_check "exit status" 0 "$(leave)"

e2e_start 80 25 "$dir" env QUILLERY_CONFIG="$cfg" "$prog"
e2e_wait_text "descRiption;"
e2e_check "no argument lists the working directory" "$header_with_argument" "$(e2e_row 1)"
e2e_check "exit status" 0 "$(leave)"

# A clipboard mode without the Shell is stored as WP Doc.
printf '%s' "${expected_cfg/$'\r\n2\r\n2\r\n1\r\n'/$'\r\n2\r\n5\r\n0\r\n'}" > "$cfg"
e2e_start 80 25 "$E2E_TMP" env QUILLERY_CONFIG="$cfg" "$prog" "$dir"
e2e_wait_text "descRiption;"
e2e_check "exit status without the question" 0 "$(leave)"
e2e_check "clipboard mode stored as WP Doc" "2" "$(sed -n 7p "$cfg" | tr -d '\r')"
e2e_check "verifyExit kept off" "0" "$(sed -n 8p "$cfg" | tr -d '\r')"

# In a terminal too, a start directory that is none ends before the screen
# starts (its message kept in a file: the pane closes with the program).
e2e_start 80 25 "$E2E_TMP" sh -c 'exec "$0" frobnicate 2>"$1"' "$prog" "$E2E_TMP/tty.err"
e2e_check "missing start directory in a terminal exits 2" 2 "$(e2e_wait_exit 10)"
e2e_check "its message" "quillery: frobnicate: no such directory" "$(cat "$E2E_TMP/tty.err")"

# A terminal smaller than 80 x 25 shows the notice until it is resized.
e2e_start 60 20 "$E2E_TMP" env QUILLERY_CONFIG="$cfg" "$prog" "$dir"
e2e_wait_text "80 x 25"
e2e_check "notice on a small terminal" 0 $?
e2e_resize 80 25
e2e_wait_text "descRiption;"
e2e_check "main screen after the resize" 0 $?
e2e_check "exit status after the resize" 0 "$(leave)"

e2e_finish
