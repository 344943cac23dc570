#!/usr/bin/env bash
# The installed program: `cmake --install` with DESTDIR puts the program, its
# help file, manual page, bash completion, copyright and changelog in place,
# the program with its symbols, stripped with --strip; the staged program
# runs --version and list as the built one does, and keeps its configuration
# per user. Under tmux, F3 shows the help file of its own tree, both staged
# with DESTDIR and installed under a prefix other than the configured one.
# Usage: install_test.sh CMAKE BUILD_DIR PREFIX BINDIR DATADIR MANDIR DOCDIR QUILLERY MAKE_SAMPLES
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/lib.sh"

cmake=$1 build=$2 prefix=$3 bindir=$4 datadir=$5 mandir=$6 docdir=$7 built=$8 samples=$9

# install_into [CMAKE-INSTALL-ARGS...]: the output goes to a log that a
# failure shows.
install_into() {
    "$cmake" --install "$build" "$@" >"$E2E_TMP/install.log" 2>&1 || { cat "$E2E_TMP/install.log"; return 1; }
}

stage="$E2E_TMP/stage"
DESTDIR="$stage" install_into
e2e_check "cmake --install with DESTDIR succeeds" 0 $?
tree="$stage$prefix"
for file in "$bindir/quillery" "$datadir/quillery/QUILLERY.HLP" "$mandir/man1/quillery.1.gz" \
            "$datadir/bash-completion/completions/quillery" "$docdir/copyright" "$docdir/changelog.gz"; do
    [ -f "$tree/$file" ]
    e2e_check "installed $file" 0 $?
done
[ -x "$tree/$bindir/quillery" ]
e2e_check "the installed program is executable" 0 $?
[ -e "$tree/$bindir/QUILLERY.HLP" ]
e2e_check "no help file beside the installed program" 1 $?
prog="$tree/$bindir/quillery"

e2e_check "--version of the installed program" "Quillery 1.5" "$("$prog" --version)"

# list gives the bytes the built program gives, with the same (default) settings.
mkdir -p "$E2E_TMP/macros"
"$samples" "$E2E_TMP/macros" >/dev/null
macro=$(ls "$E2E_TMP"/macros/*.WPM | head -n 1)
export QUILLERY_CONFIG="$E2E_TMP/none.cfg" SOURCE_DATE_EPOCH=755082300 TZ=UTC
"$built" list --mode=text --stdout "$macro" >"$E2E_TMP/built.lst"
"$prog" list --mode=text --stdout "$macro" >"$E2E_TMP/installed.lst"
e2e_check "list of the installed program exits 0" 0 $?
[ -s "$E2E_TMP/built.lst" ] && cmp -s "$E2E_TMP/built.lst" "$E2E_TMP/installed.lst"
e2e_check "list of the installed program gives the built program's bytes" 0 $?
unset QUILLERY_CONFIG

# A second tree under another prefix, as a package moved elsewhere would be.
moved="$E2E_TMP/elsewhere"
install_into --prefix "$moved"
e2e_check "cmake --install under another prefix succeeds" 0 $?

# has_symbols PROGRAM: the program keeps its symbol table.
has_symbols() { readelf -S --wide "$1" | grep -q ' \.symtab '; }
has_symbols "$prog"
e2e_check "cmake --install keeps the program's symbols" 0 $?
install_into --strip --prefix "$E2E_TMP/stripped"
e2e_check "cmake --install --strip succeeds" 0 $?
has_symbols "$E2E_TMP/stripped/$bindir/quillery"
e2e_check "cmake --install --strip installs a stripped program" 1 $?
e2e_check "the stripped program runs" "Quillery 1.5" "$("$E2E_TMP/stripped/$bindir/quillery" --version)"

e2e_require_tmux

# The help windows are told apart by a mark in each installed file's titles.
leave() {
    e2e_send F7
    local tries=50
    while [ "$tries" -gt 0 ]; do
        [ -s "$E2E_TMP/status" ] && break
        e2e_screen | grep -qF "Are you sure you wish to exit?" && { e2e_send y; break; }
        sleep 0.1
        tries=$((tries - 1))
    done
    e2e_wait_exit 10
}
# help_from NAME TREE: F3 in the program of TREE shows that tree's help file;
# the configuration is written to $XDG_CONFIG_HOME, never beside the program.
help_from() {
    local name=$1 program=$2/$bindir/quillery
    local hlp="$2/$datadir/quillery/QUILLERY.HLP"
    sed -i "s/^\(@@topic [0-9]* .*\)\$/\1 [$name]/" "$hlp"
    local xdg="$E2E_TMP/xdg-$name"
    e2e_start 80 25 "$E2E_TMP/macros" env -u QUILLERY_CONFIG XDG_CONFIG_HOME="$xdg" "$program"
    e2e_wait_text "descRiption;"
    e2e_send F3
    e2e_wait_text "[$name]"
    e2e_check "F3 in the $name program shows its own help file" 0 $?
    e2e_send Escape
    # A key within the escape delay after Esc would be that key with Alt.
    sleep 0.2
    e2e_check "the $name program ends with 0" 0 "$(leave)"
    [ -f "$xdg/quillery/QUILLERY.CFG" ]
    e2e_check "the $name program keeps its configuration under XDG_CONFIG_HOME" 0 $?
    [ -e "${program%/*}/QUILLERY.CFG" ]
    e2e_check "the $name program writes no configuration beside itself" 1 $?
}
help_from staged "$tree"
help_from moved "$moved"

e2e_finish
