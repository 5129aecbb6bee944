#!/bin/sh
# Builds what is missing and starts the clock in its working directory (the launcher
# puts the two sound files there first if they are absent).
set -eu
# Every program started here delays the window: the shell's own expansions stand in for
# dirname and cut, and the launcher is read into this shell rather than started.
case "$0" in */*) top=${0%/*}/.. ;; *) top=.. ;; esac
top=$(cd "$top" && pwd)
bin="${QUORVEL_BIN:-$top/build/app/quorvel}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Quorvel needs a graphical display, and none is set (DISPLAY and WAYLAND_DISPLAY are empty): run it from a desktop session." >&2
    exit 1
fi
# A local X display answers on its socket; anything else is asked with xdpyinfo.
local_x() {
    case "$DISPLAY" in
    :[0-9]*)
        n=${DISPLAY#:}
        [ -S "/tmp/.X11-unix/X${n%%.*}" ]
        ;;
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
    bin="$build/app/quorvel"
    # Ninja's own check that nothing is to be done reads its whole graph and every file's
    # time (25 ms). It is skipped when none of the clock's sources (the folders its program
    # and modules are built from, two levels deep, and each folder itself, whose time moves
    # when a file in it is added, removed or renamed), the build's configuration or the
    # installed packages changed since the last build that succeeded. The shell's own test
    # does it: starting find would cost more than the look itself. The mark is taken before
    # that build, so a change made while it ran is seen next time.
    built="$build/.built-for-run"
    changed() {
        [ ! -x "$bin" ] || [ ! -f "$built" ] && return 0
        for f in "$build/build.ninja" /var/lib/dpkg/status "$top"/CMakeLists.txt "$top"/cmake "$top"/cmake/* \
            "$top"/packaging/quorvel.svg "$top"/resources "$top"/resources/* "$top"/resources/*/*; do
            [ "$f" -nt "$built" ] && return 0
        done
        for d in app clock access console records ui platform core; do
            for f in "$top/$d" "$top/$d"/* "$top/$d"/*/*; do
                [ "$f" -nt "$built" ] && return 0
            done
        done
        return 1
    }
    if changed; then
        touch "$built.new"
        ninja -C "$build" --quiet quorvel
        mv -f "$built.new" "$built"
    fi
fi

# The same launcher the package installs as /usr/bin/quorvel, read into this shell: it
# ends by starting the program in place of the shell.
export QUORVEL_BIN="$bin" QUORVEL_SOUNDS="$top/resources/sounds"
. "$top/packaging/quorvel-launch.sh"
