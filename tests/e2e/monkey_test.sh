#!/usr/bin/env bash
# A monkey test of the screen program: thousands of random keys from a fixed
# seed (every key of the main screen and its dialogues, tests/e2e/monkey/keys.txt)
# on a scratch copy of the sample directory. Drive C is that copy and nothing
# else; the command processor, the shell, the editor and the Shell stand-in's
# go command are a stub that logs its arguments; the printer and the clipboard
# are files in the scratch directory. After every key the program must still
# run (a leave with status 0 starts it again); every few keys the screen must
# be 25 rows of 80 cells, nothing may have been written outside the scratch
# directory and the program's standard error (where the sanitizers report)
# must be empty; every hundred keys Esc must bring the main screen back, each
# Esc answered within a second. A failure prints the seed and the keys;
# tests/e2e/monkey/replay.sh plays them again.
#
# QUILLERY_MONKEY_SEED  the seed (default 20261231); QUILLERY_MONKEY_KEYS the
# number of keys (default 2000); QUILLERY_MONKEY_TRACE=1 prints every key.
# Usage: monkey_test.sh QUILLERY_BINARY MAKE_SAMPLES_BINARY
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_arguments "$@"

e2e_require_tmux
e2e_require_samples

seed=${QUILLERY_MONKEY_SEED:-20261231}
count=${QUILLERY_MONKEY_KEYS:-2000}
trace=${QUILLERY_MONKEY_TRACE:-0}
answer_seconds=1
case $seed$count in *[!0-9]*|"") echo "FAIL $E2E_TEST: seed and key count must be numbers"; exit 1 ;; esac

# The scratch directory: the drive, a home, the configuration, the printer,
# the clipboard and the log of the stub, each in a folder of its own, so that
# anything else that appears below $E2E_TMP was written where no key may reach.
scratch="$E2E_TMP/scratch"
drive="$scratch/drive"
mkdir -p "$drive/BIN" "$scratch/home/.config" "$scratch/cfg" "$scratch/prn" "$scratch/clip" \
    "$scratch/log" "$scratch/stubs"
"$samples" "$drive/SAMPLES" >/dev/null
stub="$scratch/stubs/stub"
cp "$here/monkey/stub.sh" "$stub"
cp "$here/monkey/stub.sh" "$drive/BIN/EDSTUB"
chmod +x "$stub" "$drive/BIN/EDSTUB"
# The 17 settings lines, with the editor at C:\BIN\EDSTUB.
printf '%s\r\n' 60 'C:\SAMPLES\' EDSTUB 'C:\BIN\' '' 2 2 1 1 1 1 1 1 0 3 1 1 > "$scratch/cfg/QUILLERY.CFG"
stderr_log="$scratch/log/stderr"
stub_log="$scratch/log/stub"
: > "$stderr_log"

{
    echo '#!/usr/bin/env bash'
    printf 'export HOME=%q XDG_CONFIG_HOME=%q\n' "$scratch/home" "$scratch/home/.config"
    printf 'export QUILLERY_DRIVES=%q QUILLERY_CONFIG=%q\n' "C=$drive" "$scratch/cfg/QUILLERY.CFG"
    printf 'export QUILLERY_PRN=%q QUILLERY_SHELL_CLIPBOARD=%q\n' "$scratch/prn/PRN" "$scratch/clip/CLIP"
    printf 'export COMSPEC=%q SHELL=%q QUILLERY_SHELL_GO=%q MONKEY_STUB_LOG=%q\n' "$stub" "$stub" "$stub" "$stub_log"
    # Every other start is without the Shell stand-in, so that the DOS menu
    # offers the DOS shell in place of the Shell.
    echo '[ "${1:-}" = without-shell ] && unset QUILLERY_SHELL_CLIPBOARD QUILLERY_SHELL_GO'
    echo 'export SOURCE_DATE_EPOCH=755082300 TZ=UTC'
    echo 'unset QUILLERY_SHELL_LEAVE NO_COLOR'
    printf 'exec %q %q 2>>%q\n' "$prog" 'C:\SAMPLES' "$stderr_log"
} > "$E2E_TMP/launch.sh"
chmod +x "$E2E_TMP/launch.sh"

# Places outside the scratch directory where a stray write would land: the
# tops of the trees a typed host path or a lost drive mapping leads to, the
# program's own directory and the per-user configuration. Only names the
# program could have made count (DOS names are upper case), so that other
# programs writing there meanwhile do not.
outside_dirs=(/ /tmp /root /home /work "$(dirname "$prog")" /root/.config/quillery)
dos_name='.*/[A-Z0-9_$&#@!%^~{}()-]{1,8}(\.[A-Z0-9_$&#@!%^~{}()-]{0,3})?'
e2e_terminfo >/dev/null
marker="$E2E_TMP/marker"
sleep 1   # a second between the setup's writes and the marker's time
touch "$marker"

keys=()
sent=0
restarts=0
probes=0

# The generator: a linear congruential one in shell arithmetic, so that a
# seed gives the same keys under every bash.
rng=$seed
next_random() { rng=$(( (rng * 1103515245 + 12345) & 0x7fffffff )); R=$(( rng >> 8 )); }

names=()
weights=()
total=0
while read -r weight name; do
    case $weight in ''|'#'*) continue ;; esac
    total=$((total + weight))
    names+=("$name")
    weights+=("$total")
done < "$here/monkey/keys.txt"

specials=('..' '\' 'C:\' 'C:\SAMPLES' 'C:\BIN\' 'LETTERS' '*.WPM' 'MEMO.WPM' 'A.B.C' '/' '/tmp'
    '/root' '/tmp/MONKEY' 'C:..\..\X' 'NUL' 'CON' 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789' '????????.???')
alphabet=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789
# A typed word: mostly letters and digits, sometimes a path or a name that
# reaches for the edges.
word_for() {
    next_random
    if [ $((R % 4)) -eq 0 ]; then
        next_random
        W=${specials[R % ${#specials[@]}]}
        return
    fi
    next_random
    local n=$((R % 8 + 1)) i
    W=
    for ((i = 0; i < n; i++)); do
        next_random
        W+=${alphabet:R % ${#alphabet}:1}
    done
}

pick_key() {
    next_random
    local x=$((R % total)) i
    for ((i = 0; i < ${#weights[@]}; i++)); do
        if [ "$x" -lt "${weights[i]}" ]; then K=${names[i]}; return; fi
    done
}

fail() {
    echo "FAIL $E2E_TEST: $1"
    echo "     seed $seed, after $sent of $count keys (and the Esc of $probes probes), $restarts restarts"
    echo "     replay: tests/e2e/monkey/replay.sh $seed $sent"
    echo "-- keys"
    printf '%s\n' "${keys[*]}" | fold -s -w 100 | sed 's/^/   /'
    echo "-- screen"
    e2e_screen | sed 's/^/   | /'
    if [ -s "$stderr_log" ]; then echo "-- standard error"; sed 's/^/   /' "$stderr_log" | head -60; fi
    if [ -s "$stub_log" ]; then echo "-- stub calls (last 10)"; tail -n 10 "$stub_log" | sed 's/^/   /'; fi
    exit 1
}

start_program() {
    local shell=with-shell
    [ $((restarts % 2)) -eq 1 ] && shell=without-shell
    e2e_start 80 25 "$drive" "$E2E_TMP/launch.sh" "$shell"
    e2e_wait_text "descRiption;" 10 >/dev/null 2>&1 || fail "the program did not show its main screen"
}

main_screen_shown() {
    local screen
    screen=$(e2e_screen)
    [[ $screen == *"Short/Long Display;"*"Name Search;"* ]]
}

pane_format='#{pane_dead} #{pane_width}x#{pane_height}'

# Sends a key and prints the pane's state, in one call of tmux.
send_and_look() { e2e_tmux send-keys -t "$E2E_SESSION" "$@" \; display -p -t "$E2E_SESSION" "$pane_format" 2>/dev/null; }

# The program still runs (ARG: the pane's state when already asked), or it ended with status 0 (a leave) and runs again.
check_alive() {
    if [ -e "$E2E_TMP/status" ]; then
        local status
        status=$(e2e_wait_exit 5)
        [ "$status" = 0 ] || fail "the program ended with status $status"
        [ -s "$stderr_log" ] && fail "the program wrote to standard error"
        restarts=$((restarts + 1))
        start_program
        return
    fi
    local pane=${1-$(e2e_tmux display -p -t "$E2E_SESSION" "$pane_format" 2>/dev/null)}
    if [ -z "$pane" ]; then
        sleep 0.2
        [ -e "$E2E_TMP/status" ] && { check_alive ""; return; }
        fail "the tmux pane is gone without an exit status"
    fi
    [ "$pane" = "0 80x25" ] || fail "pane state '$pane'"
}

# 25 rows of 80 cells; nothing on standard error; nothing new outside.
check_screen() {
    local rows=0 line screen
    screen=$(e2e_screen)
    # While a child has the terminal, the pane shows the console with the
    # program's "Press any key..." under the child's output, not the screen.
    if [[ $screen == *"Press any key..."* ]] && ! [[ $(head -n 1 <<<"$screen") =~ ^.{80}$ ]]; then
        screen=
    fi
    while IFS= read -r line; do
        rows=$((rows + 1))
        [ "${#line}" -eq 80 ] || fail "row $rows is ${#line} cells wide"
    done < <([ -n "$screen" ] && printf '%s\n' "$screen")
    if [ -n "$screen" ] && [ "$rows" -ne 25 ]; then
        # The program may have just ended: then the pane is gone, not short.
        [ -e "$E2E_TMP/status" ] && return
        fail "the screen has $rows rows"
    fi
    [ -s "$stderr_log" ] && fail "the program wrote to standard error"
    local stray
    stray=$(find "$E2E_TMP" -cnewer "$marker" \
        ! -path "$scratch/drive" ! -path "$scratch/drive/*" ! -path "$scratch/home" ! -path "$scratch/home/*" \
        ! -path "$scratch/cfg/*" ! -path "$scratch/prn/*" ! -path "$scratch/clip/*" ! -path "$scratch/log/*" \
        ! -path "$scratch/cfg" ! -path "$scratch/prn" ! -path "$scratch/clip" ! -path "$scratch/log" \
        ! -path "$E2E_TMP" ! -path "$E2E_TMP/run.sh" ! -path "$E2E_TMP/status" -print 2>/dev/null)
    [ -n "$stray" ] && fail "written outside the drive: $stray"
}

check_outside() {
    local stray
    stray=$(find "${outside_dirs[@]}" -maxdepth 1 -xdev -cnewer "$marker" -regextype posix-extended \
        -regex "$dos_name" -print 2>/dev/null | sort -u)
    [ -n "$stray" ] && fail "written outside the scratch directory: $stray"
}

# Waits until the screen holds still (keys still queued are worked off).
settle() {
    local a b tries=50
    a=$(e2e_screen)
    while [ "$tries" -gt 0 ]; do
        sleep 0.1
        b=$(e2e_screen)
        [ "$a" = "$b" ] && return
        a=$b
        tries=$((tries - 1))
    done
}

# Esc until the main screen shows: each Esc must change the screen (or end
# the program) within a second, and six must be enough.
probe() {
    probes=$((probes + 1))
    check_alive
    settle
    local tries=6 before polls
    while [ "$tries" -gt 0 ]; do
        before=$(e2e_screen)
        e2e_send Escape
        keys+=("Escape")
        polls=$((answer_seconds * 20))
        while [ "$polls" -gt 0 ]; do
            sleep 0.05
            [ -e "$E2E_TMP/status" ] && break
            [ "$(e2e_screen)" != "$before" ] && break
            polls=$((polls - 1))
        done
        [ "$polls" -eq 0 ] && fail "no answer to Esc within $answer_seconds s"
        check_alive
        settle
        main_screen_shown && return
        tries=$((tries - 1))
    done
    fail "six Esc did not bring the main screen back"
}

echo "monkey: seed $seed, $count keys (QUILLERY_MONKEY_SEED, QUILLERY_MONKEY_KEYS)"
began=$SECONDS
start_program
while [ "$sent" -lt "$count" ]; do
    pick_key
    if [ "$K" = TEXT ]; then
        word_for
        keys+=("TEXT:$W")
        [ "$trace" = 1 ] && echo "key $sent: text $W"
        pane=$(send_and_look -l -- "$W")
    else
        keys+=("$K")
        [ "$trace" = 1 ] && echo "key $sent: $K"
        pane=$(send_and_look "$K")
    fi
    sent=$((sent + 1))
    check_alive "$pane"
    sleep 0.02
    [ $((sent % 10)) -eq 0 ] && check_screen
    [ $((sent % 100)) -eq 0 ] && probe
done
probe
check_screen
check_outside
e2e_check "keys answered, screen intact, nothing written outside" ok ok
echo "monkey: $count keys, $restarts restarts, $probes Esc probes, $((SECONDS - began)) s," \
    "$(cat "$stub_log" 2>/dev/null | wc -l) stub calls"
e2e_finish
