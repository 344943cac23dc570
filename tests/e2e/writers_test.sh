#!/usr/bin/env bash
# The writers end to end, as a user meets them: a listing run ended by
# SIGINT, SIGTERM or SIGHUP ends with that signal and leaves no hidden
# temporary in the output folder; a FIFO clipboard is refused at once instead
# of hanging "quillery list"; and a FIFO printer that nobody reads makes
# Shift-F7 report the printer status instead of hanging the screen.
# Usage: writers_test.sh QUILLERY_BINARY MAKE_SAMPLES_BINARY
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_arguments "$@"
e2e_require_samples

dir="$E2E_TMP/drive/SAMPLES"
mkdir -p "$E2E_TMP/drive"
"$samples" "$dir" >/dev/null
export QUILLERY_DRIVES="C=$E2E_TMP/drive" QUILLERY_CONFIG="$E2E_TMP/QUILLERY.CFG"
unset QUILLERY_SHELL_CLIPBOARD NO_COLOR

# Many macros, so that a signal sent once the first listings are in place
# finds the run still writing one (each is synced before it is put in place).
many="$E2E_TMP/drive/MANY"
mkdir -p "$many"
for i in $(seq 1 600); do cp "$dir/LETTER.WPM" "$many/L$i.WPM"; done

# Waits (up to 10 seconds) until the run has put a few listings in place.
wait_for_listings() {
    local tries=200
    while [ "$tries" -gt 0 ]; do
        [ "$(find "$many" -name '*.LST' | head -5 | wc -l)" -ge 5 ] && return 0
        sleep 0.05
        tries=$((tries - 1))
    done
    return 1
}

for signal in INT TERM HUP; do
    rm -f "$many"/*.LST
    # A shell's background job ignores SIGINT; the listing is given the default back.
    env --default-signal="$signal" "$prog" list --mode=text --force "$many"/*.WPM 2>/dev/null &
    pid=$!
    wait_for_listings
    kill -s "$signal" "$pid"
    wait "$pid" 2>/dev/null
    status=$?
    e2e_check "SIG$signal: the list ends by the signal" "$((128 + $(kill -l "$signal")))" "$status"
    e2e_check "SIG$signal: no temporary left" "" "$(find "$many" -name '.*qtmp-*' -printf '%f ')"
done

mkfifo "$E2E_TMP/CLIP.FIFO"
out=$(QUILLERY_SHELL_CLIPBOARD="$E2E_TMP/CLIP.FIFO" timeout 10 "$prog" list --mode=clip-save "$dir/LETTER.WPM" 2>&1)
status=$?
e2e_check "a FIFO clipboard: refused, not waited for" 1 "$status"
e2e_check "a FIFO clipboard: the reason" 1 "$(grep -c 'is not a regular file' <<< "$out")"

e2e_require_tmux
mkfifo "$E2E_TMP/PRN.FIFO"
export QUILLERY_PRN="$E2E_TMP/PRN.FIFO"
e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\SAMPLES'
e2e_wait_text "descRiption;"
e2e_send S-F7
e2e_wait_text "Failed to init printer. Status = 5" 5
e2e_check "a FIFO printer nobody reads: its status" "Failed to init printer. Status = 5" "$(e2e_row 25 | cut -c1-34)"
e2e_send Enter
e2e_wait_text "Name Search;" 5
e2e_send F7
e2e_wait_text "Are you sure you wish to exit?" 5
e2e_send y
e2e_check "exit status" 0 "$(e2e_wait_exit 10)"

e2e_finish
