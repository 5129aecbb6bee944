#!/bin/sh
# Starts the clock in its working directory, putting the two sound files there first
# if they are absent. The program keeps all its data files in that directory.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
bin="${QUORVEL_BIN:-$top/build/app/quorvel}"
work="${XDG_DATA_HOME:-$HOME/.local/share}/Quorvel"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Quorvel needs a graphical display, and none is set (DISPLAY and WAYLAND_DISPLAY are empty): run it from a desktop session." >&2
    exit 1
fi
if [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xdpyinfo >/dev/null 2>&1 && ! xdpyinfo >/dev/null 2>&1; then
    echo "Quorvel needs a graphical display, and the display $DISPLAY cannot be reached: run it from a desktop session." >&2
    exit 1
fi

mkdir -p "$work"
for sound in cuckoo.wav sparkhit.wav; do
    [ -e "$work/$sound" ] || cp "$top/resources/sounds/$sound" "$work/$sound"
done
cd "$work"
exec "$bin"
