#!/usr/bin/env bash
# Copy and Move end to end on copies of the real macros: every file copied to
# another directory of the drive (bytes and stamps kept, the originals
# untouched), the originals moved to a second drive, then moved back from
# there to a host path typed at the prompt; the list follows each step.
# Usage: copy_move_test.sh QUILLERY_BINARY [MAKE_SAMPLES_BINARY]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_arguments "$@"
real=${QUILLERY_REALDATA:-$here/../../../shared/realdata}/macros

e2e_require_tmux
if ! ls "$real"/*.WPM >/dev/null 2>&1; then
    echo "SKIP $E2E_TEST: no real macros in $real"
    exit 77
fi

c="$E2E_TMP/c"
d="$E2E_TMP/d"
mkdir -p "$c/MACROS" "$c/OTHER" "$d" "$E2E_TMP/ref"
cp "$real"/*.WPM "$E2E_TMP/ref/"
chmod u+w "$E2E_TMP/ref"/*   # the shared copies may be read-only, which a move would rightly refuse to erase
touch -d '1993-12-01 08:30:00' "$E2E_TMP/ref"/*
cp -p "$E2E_TMP/ref"/* "$c/MACROS/"
count=$(ls "$E2E_TMP/ref" | wc -l)
export QUILLERY_DRIVES="C=$c;D=$d" QUILLERY_CONFIG="$E2E_TMP/QUILLERY.CFG"
unset QUILLERY_SHELL_CLIPBOARD NO_COLOR

# Every reference file in DIR, byte for byte and with its modification time.
same_as_reference() {
    local dir=$1 f bad=0
    [ "$(ls "$dir" | wc -l)" -eq "$count" ] || return 1
    for f in "$E2E_TMP/ref"/*; do
        cmp -s "$f" "$dir/$(basename "$f")" || bad=1
        [ "$(stat -c %Y "$f")" = "$(stat -c %Y "$dir/$(basename "$f")" 2>/dev/null)" ] || bad=1
    done
    [ "$bad" -eq 0 ]
}

files_line() { printf 'Files: %7s' "$1"; }

# C: mark every file (F5 is Alt-F5 on terminals without it), copy to C:\OTHER.
e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\MACROS'
e2e_wait_text "descRiption;"
e2e_send F5
e2e_wait_text "Marked:" 5
e2e_send c
e2e_wait_text "Copy marked files? No (Yes)" 5
e2e_send y
e2e_wait_text "Copy all marked files to:" 5
e2e_send -l 'C:\OTHER'
e2e_send Enter
e2e_wait_text "$(files_line $((count + 2)))" 10
e2e_check "C: the copies in C:\\OTHER, bytes and stamps" ok "$(same_as_reference "$c/OTHER" && echo ok)"
e2e_check "C: the originals untouched" ok "$(same_as_reference "$c/MACROS" && echo ok)"
e2e_check "C: no mark left" "" "$(e2e_row 2 | grep -o 'Marked:')"

# M across drives: the originals go to D:\ and leave the list.
e2e_send F5
e2e_wait_text "Marked:" 5
e2e_send m
e2e_wait_text "Move marked files? No (Yes)" 5
e2e_send y
e2e_wait_text "Move marked files to:" 5
e2e_send -l 'D:\'
e2e_send Enter
e2e_wait_text "$(files_line 2)" 10
e2e_check "M: the files on D:, bytes and stamps" ok "$(same_as_reference "$d" && echo ok)"
e2e_check "M: C:\\MACROS empty" 0 "$(ls "$c/MACROS" | wc -l)"
e2e_check "M: only . and .. listed" "" "$(e2e_row 6 | tr -d ' ')"
e2e_check "exit status" 0 "$(e2e_leave)"

# M back, from the list of D:\ to the host path of C:\MACROS typed at the prompt.
e2e_start 80 25 "$E2E_TMP" "$prog" 'D:\'
e2e_wait_text "descRiption;"
e2e_send F5
e2e_wait_text "Marked:" 5
e2e_send m y
e2e_wait_text "Move marked files to:" 5
e2e_send -l "$c/MACROS"
e2e_send Enter
e2e_wait_text "$(files_line 0)" 10
e2e_check "M back: the files in C:\\MACROS again, bytes and stamps" ok "$(same_as_reference "$c/MACROS" && echo ok)"
e2e_check "M back: D: empty" 0 "$(ls "$d" | wc -l)"
e2e_check "M back: the copies in C:\\OTHER still there" ok "$(same_as_reference "$c/OTHER" && echo ok)"
e2e_check "exit status" 0 "$(e2e_leave)"

e2e_finish
