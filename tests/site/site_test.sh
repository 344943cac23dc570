#!/usr/bin/env bash
# A published site as a reader sees it: the pages are valid HTML (tidy reports
# no errors) and load in headless Chromium from disk: the index shows a row
# per macro, a link followed from it opens the macro's page, the filter given
# in the address (#filter=border) narrows the rows, and screenshots are saved
# for a person to look at.
#
# Usage: site_test.sh QUILLERY MAKE_SAMPLES OUTPUT_DIR
# Status 0 passed, 1 failed, 77 skipped (no tidy or chromium here). Without
# them the test fails where it must run: QUILLERY_REQUIRE_E2E=1, or CI set
# (not 0 or false) while QUILLERY_REQUIRE_E2E is unset. SITE_TIDY and
# SITE_CHROMIUM name the programs (default tidy and chromium).
set -u
export LC_ALL=C.UTF-8

prog=$1 samples=$2 out=$3
tidy=${SITE_TIDY:-tidy}
chromium=${SITE_CHROMIUM:-chromium}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/quillery-site.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0

required() {
    if [ -n "${QUILLERY_REQUIRE_E2E+set}" ]; then
        [ "$QUILLERY_REQUIRE_E2E" = 1 ]
    else
        case ${CI:-} in ""|0|false) return 1 ;; *) return 0 ;; esac
    fi
}
for tool in "$tidy" "$chromium"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        if required; then
            echo "FAIL site_test: $tool is not installed (scripts/install-deps.sh test installs it)"
            exit 1
        fi
        echo "SKIP site_test: $tool is not installed (scripts/install-deps.sh test installs it)"
        exit 77
    fi
done

check() {  # NAME EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "FAIL $1: expected [$2], got [$3]"
        failures=$((failures + 1))
    else
        echo "ok   $1"
    fi
}

# A fresh, empty profile for every load; the sandbox needs a user other than root.
browser() {
    local profile
    profile=$(mktemp -d "$tmp/profile.XXXXXX")
    local flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
                 --disable-component-update --disable-sync "--user-data-dir=$profile")
    [ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
    timeout 120 "$chromium" "${flags[@]}" "$@" 2>"$tmp/chromium.log"
}

# The macros: the test suite's samples, and the real ones when they are here.
"$samples" "$tmp/samples" >/dev/null || { echo "FAIL site_test: the sample maker failed"; exit 1; }
sources=("$tmp/samples" "$tmp/samples/LETTERS")
here=$(cd "$(dirname "$0")" && pwd)
real=${QUILLERY_REALDATA:-$here/../../../shared/realdata}
if [ -d "$real/macros" ]; then
    sources+=("$real/macros")
else
    echo "note: no real macros at $real; the site has the samples only"
fi
macros=$(for s in "${sources[@]}"; do ls "$s"; done | grep -c '\.[A-Z][A-Z]M$')

site=$tmp/site
SOURCE_DATE_EPOCH=755000000 "$prog" publish "${sources[@]}" -o "$site" --title="Macro collection" 2>"$tmp/publish.log"
check "publish exits 0" 0 "$?"

# Valid HTML: tidy's status is 2 for errors (1 for warnings).
for page in "$site"/index.html "$site"/macros/*/*/index.html; do
    "$tidy" -q -e "$page" >"$tmp/tidy.log" 2>&1
    status=$?
    if [ "$status" -ge 2 ]; then
        echo "FAIL tidy: $page"
        cat "$tmp/tidy.log"
        failures=$((failures + 1))
    fi
done
echo "ok   tidy checked $(ls "$site"/macros/*/*/index.html | wc -l) pages and the index"

# The index, as the browser builds it: a row per macro, all shown.
browser --dump-dom "file://$site/index.html" >"$tmp/index.dom"
check "index rows" "$macros" "$(grep -c '<tr data-order=' "$tmp/index.dom")"
check "index rows hidden" 0 "$(grep -c '<tr [^>]*hidden' "$tmp/index.dom")"
check "the script ran (the filter box shows)" 1 "$(grep -c '<form class="filter">' "$tmp/index.dom")"

# The filter in the address narrows the rows to those naming a border.
browser --dump-dom "file://$site/index.html#filter=border" >"$tmp/filtered.dom"
shown=$(grep '<tr data-order=' "$tmp/filtered.dom" | grep -v 'hidden' || true)
if [ -d "$real/macros" ]; then
    check "filtered rows" 3 "$(grep -c . <<<"$shown")"
else
    check "filtered rows" 0 "$(grep -c . <<<"$shown" || true)"
fi
# (An empty list is one empty line to grep: count only rows that are there.)
check "filtered rows all name a border" 0 "$(grep . <<<"$shown" | grep -vic 'border' || true)"
check "filter count" 1 "$(grep -c "<p id=\"shown\">[0-9]* of $macros macros shown</p>" "$tmp/filtered.dom")"

# A link followed from the index opens that macro's page.
link=$(grep -o 'href="[^"]*">LETTER.WPM</a>' "$tmp/index.dom" | head -1 | sed 's/href="\([^"]*\)".*/\1/')
check "index links LETTER.WPM" 1 "$(grep -c '^macros/[0-9a-f][0-9a-f]/LETTER.WPM/index.html$' <<<"$link")"
browser --dump-dom "file://$site/$link" >"$tmp/page.dom"
check "page title" 1 "$(grep -c '<h1>LETTER.WPM</h1>' "$tmp/page.dom")"
check "page line 1 anchored" 1 "$(grep -c 'id="L1"><a class="ln" href="#L1">1</a>' "$tmp/page.dom")"
check "page links its downloads" 1 "$(grep -c 'href="LETTER.WPM.txt"' "$tmp/page.dom")"

# Screenshots for a person to look at.
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out/site-index.png" "$out/site-page.png"
(cd "$out" && browser --window-size=1100,700 --hide-scrollbars --screenshot="$out/site-index.png" "file://$site/index.html" >/dev/null)
(cd "$out" && browser --window-size=1100,900 --hide-scrollbars --screenshot="$out/site-page.png" "file://$site/$link" >/dev/null)
for shot in site-index.png site-page.png; do
    if [ -s "$out/$shot" ] && [ "$(head -c 4 "$out/$shot" | od -An -tx1 | tr -d ' ')" = 89504e47 ]; then
        echo "ok   screenshot $out/$shot"
    else
        echo "FAIL screenshot $shot was not made"
        failures=$((failures + 1))
    fi
done

[ "$failures" -eq 0 ] && { echo "PASS site_test"; exit 0; }
echo "FAILED site_test: $failures checks"
exit 1
