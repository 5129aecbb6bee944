#!/bin/sh
# Starts the clock in its working directory, ${XDG_DATA_HOME:-$HOME/.local/share}/Quorvel,
# creating it and putting the two sound files there when they are missing: the program
# keeps every data file in the directory it runs in. Installed as /usr/bin/quorvel; the
# program itself and the sounds are found beside it (../lib/quorvel, ../share/quorvel)
# unless QUORVEL_BIN and QUORVEL_SOUNDS name them (as `make run` does).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin="${QUORVEL_BIN:-$here/../lib/quorvel/quorvel}"
sounds="${QUORVEL_SOUNDS:-$here/../share/quorvel}"
work="${XDG_DATA_HOME:-$HOME/.local/share}/Quorvel"

mkdir -p "$work"
for sound in cuckoo.wav sparkhit.wav; do
    [ -e "$work/$sound" ] || cp "$sounds/$sound" "$work/$sound"
done
cd "$work"
exec "$bin" "$@"
