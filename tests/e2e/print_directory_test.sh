#!/usr/bin/env bash
# The directory printout end to end: Shift-F7 on the sample directory sends
# the list to a printer file (QUILLERY_PRN), its bytes checked in the Short
# layout and its lines in the Long; a printer that cannot be opened shows its
# message on the bottom row until Enter, with the rest of the screen still.
# Usage: print_directory_test.sh QUILLERY_BINARY MAKE_SAMPLES_BINARY
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_arguments "$@"

e2e_require_tmux
e2e_require_samples

dir="$E2E_TMP/drive/SAMPLES"
mkdir -p "$E2E_TMP/drive"
"$samples" "$dir" >/dev/null
export QUILLERY_DRIVES="C=$E2E_TMP/drive" QUILLERY_CONFIG="$E2E_TMP/QUILLERY.CFG"
export SOURCE_DATE_EPOCH=755082300 TZ=UTC   # Sunday, 5 December 1993, 09:05 UTC
export QUILLERY_PRN="$E2E_TMP/PRN.OUT"
unset QUILLERY_SHELL_CLIPBOARD NO_COLOR
touch -d '1993-12-01 08:30' "$dir"/* "$dir"/LETTERS

# Waits until the printer file ends with a form feed.
wait_for_page_end() {
    local tries=100
    while [ "$tries" -gt 0 ]; do
        [ -s "$QUILLERY_PRN" ] && [ "$(tail -c 1 "$QUILLERY_PRN" | od -An -tx1 | tr -d ' ')" = "0c" ] && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    echo "-- timed out waiting for the form feed in $QUILLERY_PRN" >&2
    return 1
}

# The Short entry text of a sample file: name, extension, size, date and time.
file_entry() {
    local name=$1 size
    size=$(stat -c %s "$dir/$name")
    printf '%-8s.%-3s%10s 12/01/93 08:30a' "${name%.*}" "${name##*.}" "$size"
}

# A first run writes the configuration; the list is then sorted by name, so
# the order of the printout is known.
e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\SAMPLES'
e2e_wait_text "descRiption;"
e2e_leave >/dev/null
sed -i '15s/^[0-9]*/2/' "$QUILLERY_CONFIG"

e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\SAMPLES'
e2e_wait_text "descRiption;"
e2e_send S-F7
wait_for_page_end
e2e_wait_text "Name Search;" 5
e2e_check "menu line back after the printout" "Name Search; Edit;" "$(e2e_row 25 | cut -c1-18)"

used=0
for f in "$dir"/*.WPM "$dir"/*.DRM "$dir"/*.EDM "$dir"/*.SHM "$dir"/*.PLM; do
    used=$((used + $(stat -c %s "$f")))
done
entries=(
    ".    Current     <Dir>                "
    "..    Parent     <Dir>                "
    "LETTERS .        <Dir> 12/01/93 08:30a"
)
for name in ASKNAME.WPM BACKUP.WPM BOXES.DRM BUDGET.PLM CLIPDIR.SHM COUNTER.WPM HEADER.EDM \
            LETTER.WPM MEMO.WPM MENU.WPM NUMLIST.WPM SAVEALL.WPM SECRET.WPM STAMP.WPM SYMBOLS.WPM; do
    entries+=("$(file_entry "$name")")
done
{
    printf '\r12/05/93  09:05a          Directory C:\\SAMPLES\\*.*\r\n'
    printf 'Used: %10s  Files:      18\r\n\r\n' "$(printf '%d' "$used" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta')"
    for ((i = 0; i < 18; i += 2)); do
        printf '%s \263 %s\r\n' "${entries[i]}" "${entries[i + 1]}"
    done
    printf '\f'
} > "$E2E_TMP/expected.prn"
cmp "$E2E_TMP/expected.prn" "$QUILLERY_PRN" >/dev/null
e2e_check "Short printout: bytes" 0 $?
if ! cmp -s "$E2E_TMP/expected.prn" "$QUILLERY_PRN"; then
    diff <(od -c "$E2E_TMP/expected.prn") <(od -c "$QUILLERY_PRN") | head -20
fi

# The Long layout: one entry a line, each 79 characters after the description.
e2e_send s
e2e_wait_text "Ask for a name and greet" 5
rm -f "$QUILLERY_PRN"
e2e_send S-F7
wait_for_page_end
tr -d '\f' < "$QUILLERY_PRN" | sed 's/\r$//' > "$E2E_TMP/long.txt"
e2e_check "Long printout: heading, empty line and 18 entries" 21 "$(wc -l < "$E2E_TMP/long.txt")"
e2e_check "Long printout: every entry line is 79 wide" 18 \
    "$(sed -n '4,$p' "$E2E_TMP/long.txt" | LC_ALL=C awk 'length($0) == 79' | wc -l)"
e2e_check "Long printout: a line with its description" 1 \
    "$(grep -cxF "$(printf '%-41s%s' 'Ask for a name and greet ({TEXT}, {IF})' "$(file_entry ASKNAME.WPM)")" "$E2E_TMP/long.txt")"
e2e_check "Long printout: no separator" 0 "$(grep -c $'\263' "$E2E_TMP/long.txt")"
e2e_check "Long printout: one form feed, at the end" "1 0c" \
    "$(tr -cd '\f' < "$QUILLERY_PRN" | wc -c) $(tail -c 1 "$QUILLERY_PRN" | od -An -tx1 | tr -d ' ')"
e2e_check "exit status" 0 "$(e2e_leave)"

# A printer that cannot be opened: the message waits for Enter on row 25.
export QUILLERY_PRN="$E2E_TMP/no/such/dir/PRN.OUT"
e2e_start 80 25 "$E2E_TMP" "$prog" 'C:\SAMPLES'
e2e_wait_text "descRiption;"
header=$(e2e_row 1)
e2e_send S-F7
e2e_wait_text "Failed to init printer. Status = 2" 5
e2e_send x Escape
sleep 0.3
e2e_check "the message stays until Enter" "Failed to init printer. Status = 2" "$(e2e_row 25 | cut -c1-34)"
e2e_check "row 24 blank under the message" "" "$(e2e_row 24 | tr -d ' ')"
e2e_check "nothing scrolled: the header stays on row 1" "$header" "$(e2e_row 1)"
e2e_send Enter
e2e_wait_text "Name Search;" 5
e2e_check "menu lines back" "Short/Long Display;" "$(e2e_row 24 | cut -c1-19)"
e2e_check "no printer file made" "no" "$([ -e "$E2E_TMP/no" ] && echo yes || echo no)"
e2e_check "exit status" 0 "$(e2e_leave)"

e2e_finish
