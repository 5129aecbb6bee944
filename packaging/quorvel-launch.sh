#!/bin/sh
# Starts the clock in its working directory, ${XDG_DATA_HOME:-$HOME/.local/share}/Quorvel,
# creating it and putting the two sound files there when they are missing: the program
# keeps every data file in the directory it runs in. It holds hours, names and addresses,
# so a directory made here is its owner's alone (0700, as is the data home when it has
# to be made); one that exists keeps its mode. Installed as /usr/bin/quorvel; the
# program itself and the sounds are found beside it (../lib/quorvel, ../share/quorvel)
# unless QUORVEL_BIN and QUORVEL_SOUNDS name them (as `make run` does).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin="${QUORVEL_BIN:-$here/../lib/quorvel/quorvel}"
sounds="${QUORVEL_SOUNDS:-$here/../share/quorvel}"
# Telling the version makes no folder.
[ "$#" -eq 1 ] && [ "$1" = --version ] && exec "$bin" --version
data="${XDG_DATA_HOME:-$HOME/.local/share}"
work="$data/Quorvel"

# -m applies to the last directory only, and never to one that already exists.
mkdir -p -m 700 "$data"
mkdir -p -m 700 "$work"
for sound in cuckoo.wav sparkhit.wav; do
    [ -e "$work/$sound" ] || cp "$sounds/$sound" "$work/$sound"
done
cd "$work"
exec "$bin" "$@"
