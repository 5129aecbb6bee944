#!/bin/sh
# Starts the clock in its working directory, ${XDG_DATA_HOME:-$HOME/.local/share}/Quorvel,
# creating it and putting the two sound files there when they are missing: the program
# keeps every data file in the directory it runs in. It holds hours, names and addresses,
# so a directory made here is its owner's alone (0700, as is the data home when it has
# to be made); one that exists keeps its mode. Installed as /usr/bin/quorvel; the
# program itself and the sounds are found beside it (../lib/quorvel, ../share/quorvel)
# unless QUORVEL_BIN and QUORVEL_SOUNDS name them (as `make run` does).
set -eu
# `make run` reads this file into its own shell with both set, so $0 is not this file there.
if [ -z "${QUORVEL_BIN:-}" ] || [ -z "${QUORVEL_SOUNDS:-}" ]; then
    case "$0" in */*) here=${0%/*} ;; *) here=. ;; esac
    here=$(cd "$here" && pwd)
fi
bin="${QUORVEL_BIN:-$here/../lib/quorvel/quorvel}"
sounds="${QUORVEL_SOUNDS:-$here/../share/quorvel}"
# Telling the version makes no folder.
[ "$#" -eq 1 ] && [ "$1" = --version ] && exec "$bin" --version
data="${XDG_DATA_HOME:-$HOME/.local/share}"
work="$data/Quorvel"

# Folders made here are 0700 whatever the umask; one that exists keeps its mode.
[ -d "$work" ] || (umask 077 && mkdir -p "$work")
# The sounds missing there; both at once on a first start.
if [ ! -e "$work/cuckoo.wav" ] && [ ! -e "$work/sparkhit.wav" ]; then
    cp "$sounds/cuckoo.wav" "$sounds/sparkhit.wav" "$work/"
else
    for sound in cuckoo.wav sparkhit.wav; do
        [ -e "$work/$sound" ] || cp "$sounds/$sound" "$work/$sound"
    done
fi
cd "$work"
exec "$bin" "$@"
