#!/usr/bin/env bash
# Times the program against its floors and prints one line per ratio: each
# pair of commands runs in turn RUNS times (bench/pair_time.cpp) and the
# ratio shown is the median of the ratios pair by pair, with the 25th-75th
# percentile spread of those ratios beside it and the aim.
#
#   paths    one name in a big folder against the same in a 10-entry folder
#   dir      dir --long against the floor that reads only what it must
#   decode   list --stdout against cat of the same files
#   compile  compile against list of the same macros (CPU time)
#   start    quillery --version against a trivial C program
#   write    listing files into a folder against a floor that writes them safely
#   screen   the full-screen program's first screen of a 10,000-entry folder
#            against a bare curses program's, both on a pseudo-terminal
#   archive  dir --long of a ZIP of 635 macros against bsdtar -tvf of it (both read
#            the central directory; quillery also reads each member's start)
#   reread   the directory list's reread beside its floor (Google Benchmark), not
#            in the default set
#
# Usage: scripts/bench.sh [SECTION...]   (default: every section)
# BUILD_DIR (default build-rel) is configured Release with the benchmarks;
# RUNS (default 15) pairs per ratio; QUILLERY (default the built program).
# The folders live below TMPDIR in a lower-case path, as usual on Linux.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-rel}
runs=${RUNS:-15}
sections=("$@")
[ ${#sections[@]} -gt 0 ] || sections=(paths dir decode compile start write screen archive)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLERY_BENCH=ON >/dev/null
cmake --build "$build" -j 4 --target quillery make_samples make_bench_macros dir_floor write_floor pair_time \
    first_screen screen_floor >/dev/null
q=${QUILLERY:-$build/quillery}
pair_time=$build/bench/pair_time
macros=$build/bench/make_bench_macros

work=$(printf '%s' "${TMPDIR:-/tmp}/qbench-$$" | tr '[:upper:]' '[:lower:]')
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
export QUILLERY_CONFIG="$work/none.cfg" SOURCE_DATE_EPOCH=755000000
unset QUILLERY_DRIVES

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; $runs pairs per ratio"
printf '%-58s %9s %9s %7s %13s  %s\n' measure "first ms" "second ms" ratio "spread" aim

# ratio LABEL AIM [pair_time options] FIRST... -- SECOND...
ratio() {
    local label=$1 aim=$2
    shift 2
    local opts=()
    while [ "$1" = --cpu ] || [ "$1" = --before ]; do
        if [ "$1" = --cpu ]; then opts+=(--cpu); shift; else opts+=(--before "$2"); shift 2; fi
    done
    read -r a b r lo hi < <("$pair_time" "${opts[@]}" "$runs" "$@")
    printf '%-58s %9s %9s %6sx %5s-%5sx  %s\n' "$label" "$a" "$b" "$r" "$lo" "$hi" "$aim"
}

# fill DIR COUNT: COUNT empty files with long lower-case names, as in a
# crowded download or build folder.
fill() {
    python3 -c 'import os,sys
d=sys.argv[1]
for i in range(int(sys.argv[2])): os.close(os.open("%s/%06d-entry.txt" % (d, i), os.O_CREAT | os.O_WRONLY, 0o644))' "$1" "$2"
}

# Folders of 10, 10,000 and 100,000 entries, each holding the macros M0000.WPM
# ... (635 of them past the smallest) and a subfolder sub with one macro.
make_folders() {
    [ -d "$work/e100000" ] && return
    local n
    for n in 10 10000 100000; do
        mkdir -p "$work/e$n/sub"
        if [ "$n" -eq 10 ]; then
            "$macros" "$work/e$n" 9 2048
        else
            "$macros" "$work/e$n" 635 2048
            fill "$work/e$n" $(( n - 636 ))
        fi
        "$macros" "$work/e$n/sub" 1 2048
    done
}

for section in "${sections[@]}"; do
    case $section in
    paths)
        make_folders
        for n in 10000 100000; do
            big=$work/e$n small=$work/e10
            ratio "list --stdout M0000.WPM, $n entries / 10" "1.5x" \
                "$q" list --stdout --mode=text "$big/M0000.WPM" -- "$q" list --stdout --mode=text "$small/M0000.WPM"
            ratio "describe M0000.WPM, $n entries / 10" "1.5x" \
                "$q" describe "$big/M0000.WPM" -- "$q" describe "$small/M0000.WPM"
            ratio "dir of a one-file subfolder, parent $n entries / 10" "1.5x" \
                "$q" dir "$big/sub" -- "$q" dir "$small/sub"
        done
        # Twenty listings compiled into the 10,000-entry folder, and alone in a folder.
        mkdir -p "$work/sources" "$work/c20"
        "$macros" "$work/sources" 20 2048
        for f in "$work"/sources/M*.WPM; do mv "$f" "$work/sources/C${f##*/M}"; done
        for d in e10000 c20; do
            "$q" list --mode=text --utf8 --force --output-dir="$work/$d" "$work"/sources/*.WPM >/dev/null
        done
        ratio "compile 20 macros into 10000 entries / alone (CPU)" "1.5x" --cpu \
            --before "rm -f '$work'/e10000/C*.WPM '$work'/c20/C*.WPM" \
            "$q" compile "$work"/e10000/C*.LST -- "$q" compile "$work"/c20/C*.LST
        ;;
    dir)
        make_folders
        for n in 635 10000 100000; do
            d=$work/e$n
            [ "$n" -eq 635 ] && { d=$work/d635; mkdir -p "$d"; "$macros" "$d" 635 2048; }
            cat "$d"/*.WPM >/dev/null
            ratio "dir --long, $n entries / d_type floor" "1.5x" \
                "$q" dir --long "$d" -- "$build/bench/dir_floor" "$d" 450
        done
        ;;
    decode)
        corpus=$work/corpus
        mkdir -p "$corpus/samples" "$corpus/big"
        "$build/tools/make_samples" "$corpus/samples" >/dev/null
        "$macros" "$corpus/big" 20 65536
        mixed=("$corpus"/samples/*.[Ww][Pp][Mm] "$corpus"/big/*.WPM)
        # The real macros, where they are, read in place.
        realdata=$root/../shared/realdata
        [ -d "$realdata" ] && while IFS= read -r -d '' f; do mixed+=("$f"); done \
            < <(find "$realdata" -type f -iname '*.wpm' -print0)
        mkdir -p "$work/b200"
        "$macros" "$work/b200" 200 65536
        peak_kb() { /usr/bin/time -f %M "$q" list --stdout --mode=text "$@" 2>&1 >/dev/null | tail -n 1; }
        echo "peak memory of list --stdout: $(peak_kb "$work"/b200/*.WPM) KB for 200 macros of 64 KB," \
             "$(peak_kb "$work"/b200/M000?.WPM) KB for 10 (aim: below 20480 KB, flat)"
        for mode in text wpdoc; do
            ratio "list --stdout --mode=$mode, mixed corpus (${#mixed[@]}) / cat" "1.5x" \
                "$q" list --stdout --mode=$mode "${mixed[@]}" -- cat "${mixed[@]}"
            ratio "list --stdout --mode=$mode, 200 macros of 64 KB / cat" "1.5x" \
                "$q" list --stdout --mode=$mode "$work"/b200/*.WPM -- cat "$work"/b200/*.WPM
        done
        ;;
    compile)
        mkdir -p "$work/cm"
        "$macros" "$work/cm" 200 8192
        "$q" list --mode=text --utf8 --force --output-dir="$work/cm" "$work"/cm/*.WPM >/dev/null
        # Both write their 200 files the safe way, list into a folder of its own.
        mkdir -p "$work/cm-out"
        ratio "compile 200 listings / list of the same macros (CPU)" "1.0x" --cpu \
            "$q" compile --force "$work"/cm/*.LST -- \
            "$q" list --mode=text --utf8 --force --output-dir="$work/cm-out" "$work"/cm/*.WPM
        ;;
    start)
        printf '#include <stdio.h>\nint main(void) { puts("quillery 0"); return 0; }\n' >"$work/trivial.c"
        cc -O2 -o "$work/trivial" "$work/trivial.c"
        ratio "quillery --version / trivial C program" "1.3x" "$q" --version -- "$work/trivial"
        ;;
    write)
        mkdir -p "$work/w"
        "$macros" "$work/w" 2000 2048
        out=$work/wout
        ratio "list 2000 files into an empty folder / floor" "1.3x" --before "rm -rf '$out' && mkdir '$out'" \
            "$q" list --mode=text --output-dir="$out" "$work"/w/*.WPM -- "$build/bench/write_floor" "$out" "$work"/w/*.WPM
        ratio "list 2000 files over their listings / floor" "1.3x" --before "mkdir -p '$out'" \
            "$q" list --mode=text --force --output-dir="$out" "$work"/w/*.WPM -- "$build/bench/write_floor" "$out" "$work"/w/*.WPM
        ;;
    screen)
        # 400 macros among 10,000 entries: the list keeps what a screen list
        # can hold. Each run ends once a macro's row has been written.
        s10k=$work/s10000
        if [ ! -d "$s10k" ]; then
            mkdir -p "$s10k"
            "$macros" "$s10k" 400 2048
            fill "$s10k" 9600
        fi
        ratio "first screen, 10000 entries / bare curses program" "2x" \
            "$build/bench/first_screen" .WPM "$q" "$s10k" -- \
            "$build/bench/first_screen" .WPM "$build/bench/screen_floor"
        ;;
    archive)
        mkdir -p "$work/zip635"
        "$macros" "$work/zip635" 635 2048
        (cd "$work/zip635" && bsdtar --format zip -cf "$work/collect.zip" -- *.WPM)
        ratio "dir --long, ZIP of 635 macros / bsdtar -tvf" "2.0x" \
            "$q" dir --long "$work/collect.zip" -- bsdtar -tvf "$work/collect.zip"
        ;;
    reread)
        cmake --build "$build" -j 4 --target dir_read_bench >/dev/null
        "$build/bench/dir_read_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
        ;;
    *) echo "unknown section: $section" >&2; exit 2 ;;
    esac
done
