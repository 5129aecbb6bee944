#!/bin/sh
# Builds what is missing and starts the clock in its working directory (the launcher
# puts the two sound files there first if they are absent).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
bin="${QUORVEL_BIN:-$top/build/app/quorvel}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Quorvel needs a graphical display, and none is set (DISPLAY and WAYLAND_DISPLAY are empty): run it from a desktop session." >&2
    exit 1
fi
# A local X display answers on its socket; anything else is asked with xdpyinfo.
local_x() {
    case "$DISPLAY" in
    :[0-9]*) [ -S "/tmp/.X11-unix/X$(echo "${DISPLAY#:}" | cut -d. -f1)" ] ;;
    *) return 1 ;;
    esac
}
if [ -z "${WAYLAND_DISPLAY:-}" ] && ! local_x && command -v xdpyinfo >/dev/null 2>&1 && ! xdpyinfo >/dev/null 2>&1; then
    echo "Quorvel needs a graphical display, and the display $DISPLAY cannot be reached: run it from a desktop session." >&2
    exit 1
fi

# Only now, with a display to show it on: install what is missing (one quick query
# when nothing is), configure once, and build the program alone.
if [ -z "${QUORVEL_BIN:-}" ]; then
    # BUILD_DIR may be absolute (bench/run.sh passes one) or relative to the source tree.
    build="${BUILD_DIR:-build}"
    case "$build" in /*) ;; *) build="$top/$build" ;; esac
    # The packages were found complete after the last change to the list.
    stamp="$build/.packages-checked"
    if [ ! -f "$stamp" ] || [ "$top/scripts/install-deps.sh" -nt "$stamp" ]; then
        "$top/scripts/install-deps.sh"
        mkdir -p "$build" && touch "$stamp"
    fi
    [ -f "$build/build.ninja" ] || cmake -S "$top" -B "$build" -G Ninja >/dev/null
    ninja -C "$build" --quiet quorvel
    bin="$build/app/quorvel"
fi

# The same launcher the package installs as /usr/bin/quorvel.
QUORVEL_BIN="$bin" QUORVEL_SOUNDS="$top/resources/sounds" exec "$top/packaging/quorvel-launch.sh"
