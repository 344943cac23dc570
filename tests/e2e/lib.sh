# Helpers for the end-to-end tests, sourced by each *_test.sh: the program runs
# in a detached tmux session on a tmux server of its own, keys are sent to it,
# and the screen is read back with its colours.
#
#   e2e_require_tmux                  without tmux: skip the test file (status 77), or fail
#                                     it where the end-to-end tests must run
#   e2e_sample_drive                  tmux and the sample maker required; the samples
#                                     made in $E2E_TMP/drive/SAMPLES, drive C: that folder,
#                                     a configuration of the test's own, a fixed clock
#   e2e_start COLS ROWS DIR CMD...    run CMD in DIR in a COLSxROWS window
#   e2e_send KEY...                   tmux send-keys names (F7, Enter, Escape, y ...)
#   e2e_wait_text TEXT [SECONDS]      wait until TEXT is on the screen
#   e2e_wait_exit [SECONDS]           wait for the program to end; prints its status
#   e2e_leave                         F7, the exit question answered Y; prints the status
#   e2e_row N                         text of screen row N (1-based), trailing blanks kept
#   e2e_cell_colour ROW COL           "FG/BG" SGR colours of one cell, e.g. "30/47"
#   e2e_check NAME EXPECTED ACTUAL    count a failure when they differ
#   e2e_finish                        report and exit with the test file's status
#
# Everything a test writes goes below $E2E_TMP, removed at exit.
#
# A missing tmux fails the tests when QUILLERY_REQUIRE_E2E is 1 (scripts/test.sh
# sets it and installs tmux), or when it is unset and CI is set (not 0 or
# false); elsewhere the tests are skipped with a message. E2E_TMUX names the
# tmux program (default tmux).

set -u
export LC_ALL=C.UTF-8

E2E_SOCKET="quillery-e2e-$$"
E2E_SESSION=quillery
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/quillery-e2e.XXXXXX")
E2E_FAILURES=0
E2E_TEST=$(basename "$0" .sh)

E2E_TMUX=${E2E_TMUX:-tmux}

e2e_tmux() { "$E2E_TMUX" -L "$E2E_SOCKET" -f /dev/null "$@"; }

e2e_cleanup() {
    e2e_tmux kill-server >/dev/null 2>&1 || true
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

e2e__required() {
    if [ -n "${QUILLERY_REQUIRE_E2E+set}" ]; then
        [ "$QUILLERY_REQUIRE_E2E" = 1 ]
    else
        case ${CI:-} in ""|0|false) return 1 ;; *) return 0 ;; esac
    fi
}

# The arguments every test takes: the program and the sample maker, kept as
# absolute paths in prog and samples (samples empty when not given).
e2e_absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
e2e_arguments() {
    prog=$(e2e_absolute "$1")
    samples=${2:+$(e2e_absolute "$2")}
}

# Skips a test that needs the sample maker when none was given.
e2e_require_samples() {
    [ -n "$samples" ] && return 0
    echo "SKIP $E2E_TEST: no make_samples binary given"
    exit 0
}

e2e_leave() {
    e2e_send F7
    e2e_wait_text "Are you sure you wish to exit?" 5 || return 1
    e2e_send y
    e2e_wait_exit 10
}

e2e_sample_drive() {
    e2e_require_tmux
    e2e_require_samples
    mkdir -p "$E2E_TMP/drive"
    "$samples" "$E2E_TMP/drive/SAMPLES" >/dev/null
    export QUILLERY_DRIVES="C=$E2E_TMP/drive" QUILLERY_CONFIG="$E2E_TMP/QUILLERY.CFG"
    export SOURCE_DATE_EPOCH=755082300 TZ=UTC
    unset QUILLERY_SHELL_CLIPBOARD NO_COLOR
}

e2e_require_tmux() {
    command -v "$E2E_TMUX" >/dev/null 2>&1 && return 0
    if e2e__required; then
        echo "FAIL $E2E_TEST: tmux is not installed, and the end-to-end tests must run here"
        exit 1
    fi
    [ "$E2E_FAILURES" -gt 0 ] && e2e_finish
    echo "SKIP $E2E_TEST: tmux is not installed (install it to run the end-to-end tests)"
    exit 77
}

# A terminfo entry without back-colour-erase, so that ncurses writes erased
# cells with their colours and the captured screen shows every background.
e2e_terminfo() {
    local dir="$E2E_TMP/terminfo"
    [ -d "$dir" ] && { echo "$dir"; return; }
    mkdir -p "$dir"
    if infocmp -x xterm-256color 2>/dev/null | sed 's/\bbce, //' > "$E2E_TMP/xterm.src" &&
        tic -x -o "$dir" "$E2E_TMP/xterm.src" >/dev/null 2>&1; then
        echo "$dir"
    else
        echo ""
    fi
}

e2e_start() {
    local cols=$1 rows=$2 dir=$3
    shift 3
    local terminfo
    terminfo=$(e2e_terminfo)
    rm -f "$E2E_TMP/status"
    {
        echo '#!/usr/bin/env bash'
        printf 'cd %q || exit 99\n' "$dir"
        echo 'export TERM=xterm-256color'
        [ -n "$terminfo" ] && printf 'export TERMINFO=%q\n' "$terminfo"
        printf '%q ' "$@"
        echo
        printf 'echo $? > %q\n' "$E2E_TMP/status"
    } > "$E2E_TMP/run.sh"
    chmod +x "$E2E_TMP/run.sh"
    e2e_tmux kill-server >/dev/null 2>&1 || true
    e2e_tmux new-session -d -s "$E2E_SESSION" -x "$cols" -y "$rows" "$E2E_TMP/run.sh"
}

e2e_send() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }

e2e_resize() { e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }

e2e_screen() { e2e_tmux capture-pane -t "$E2E_SESSION" -p -N 2>/dev/null; }

e2e_row() { e2e_screen | sed -n "${1}p"; }

# Polls every tenth of a second, for SECONDS, until CHECK ARGS... succeeds;
# on a timeout (or when the program has ended) shows the screen and fails.
e2e__poll_screen() {
    local seconds=$1 what=$2; shift 2
    local tries=$((seconds * 10))
    while [ "$tries" -gt 0 ]; do
        if "$@"; then return 0; fi
        [ -e "$E2E_TMP/status" ] && break
        sleep 0.1
        tries=$((tries - 1))
    done
    echo "-- timed out waiting for $what" >&2
    e2e_screen | sed 's/^/   | /' >&2
    return 1
}

e2e__screen_has() { e2e_screen | grep -qF -- "$1"; }
e2e__row_starts() { [ "$(e2e_row "$1" | cut -c1-${#2})" = "$2" ]; }

# Waits until TEXT shows anywhere on the screen.
e2e_wait_text() { e2e__poll_screen "${2:-10}" ": $1" e2e__screen_has "$1"; }
# Waits until row N shows TEXT from column 1 on.
e2e_wait_row() { e2e__poll_screen "${3:-10}" "row $1: $2" e2e__row_starts "$1" "$2"; }

e2e_wait_exit() {
    local seconds=${1:-10}
    local tries=$((seconds * 10))
    while [ "$tries" -gt 0 ]; do
        if [ -s "$E2E_TMP/status" ]; then
            cat "$E2E_TMP/status"
            return 0
        fi
        sleep 0.1
        tries=$((tries - 1))
    done
    echo "timeout"
    return 1
}

# Applies the codes of one SGR sequence ("30;47") to E2E_FG and E2E_BG.
e2e__sgr() {
    local codes=()
    IFS=';' read -ra codes <<< "$1"
    [ ${#codes[@]} -eq 0 ] && codes=(0)
    local k=0
    while [ "$k" -lt ${#codes[@]} ]; do
        local p=${codes[k]:-0}
        case $p in
            0) E2E_FG=39; E2E_BG=49 ;;
            3[0-7]|9[0-7]) E2E_FG=$p ;;
            39) E2E_FG=39 ;;
            4[0-7]|10[0-7]) E2E_BG=$p ;;
            49) E2E_BG=49 ;;
            38) E2E_FG="38;5;${codes[k+2]:-}"; k=$((k + 2)) ;;
            48) E2E_BG="48;5;${codes[k+2]:-}"; k=$((k + 2)) ;;
        esac
        k=$((k + 1))
    done
}

# Walks the SGR sequences of the captured screen (colours carry over from
# one row to the next) up to the cell.
e2e_cell_colour() {
    local row=$1 col=$2
    local screen
    screen=$(e2e_tmux capture-pane -t "$E2E_SESSION" -p -e -N 2>/dev/null)
    E2E_FG=39
    E2E_BG=49
    local seq
    if [ "$row" -gt 1 ]; then
        while read -r seq; do
            seq=${seq#$'\e['}
            e2e__sgr "${seq%m}"
        done < <(printf '%s\n' "$screen" | sed -n "1,$((row - 1))p" | grep -o $'\e\\[[0-9;]*m')
    fi
    local line
    line=$(printf '%s\n' "$screen" | sed -n "${row}p")
    local at=1 i=0 n=${#line} esc=$'\e'
    while [ "$i" -lt "$n" ]; do
        if [ "${line:i:1}" = "$esc" ] && [ "${line:i+1:1}" = "[" ]; then
            local rest=${line:i+2}
            local params=${rest%%m*}
            i=$((i + 2 + ${#params} + 1))
            e2e__sgr "$params"
            continue
        fi
        if [ "$at" -eq "$col" ]; then break; fi
        at=$((at + 1))
        i=$((i + 1))
    done
    echo "$E2E_FG/$E2E_BG"
}

e2e_check() {
    local name=$1 expected=$2 actual=$3
    if [ "$expected" = "$actual" ]; then
        echo "ok   $name"
    else
        echo "FAIL $name"
        echo "     expected: $(printf '%q' "$expected")"
        echo "     actual:   $(printf '%q' "$actual")"
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}

e2e_finish() {
    if [ "$E2E_FAILURES" -gt 0 ]; then
        echo "$E2E_TEST: $E2E_FAILURES check(s) failed"
        exit 1
    fi
    echo "$E2E_TEST: all checks passed"
    exit 0
}
