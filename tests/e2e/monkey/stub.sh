#!/bin/sh
# Stands in for every outside program the screen program may start (command
# processor, shell, editor): writes its name and arguments, one line, to the
# log named by MONKEY_STUB_LOG and ends at once without reading a key.
{
    printf '%s' "$0"
    for a in "$@"; do printf ' [%s]' "$a"; done
    printf '\n'
} >> "${MONKEY_STUB_LOG:-/dev/null}"
exit 0
