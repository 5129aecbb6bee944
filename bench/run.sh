#!/usr/bin/env bash
# Takes the figures of bench/ by hand (never run by the tests):
#   1. one punch of the main window without its pauses and its cue, beside a plain
#      open/write/fsync/close of the same bytes;
#   2. a punch's flag save into the settings file, beside a plain synced replace of the
#      same bytes (ROUNDS=n rounds, default 200);
#   3. the start of build/app/quorvel until its window is mapped under Xvfb, and the
#      shared objects it has mapped by then, beside a plain Qt program with the main
#      window's kinds of widgets (menu bar, labels, SVG pictures, a timer);
#   4. loading the sound and the printing module at the first cue and print.
# Usage: bench/run.sh [BUILD_DIR]   (default: build; relative to the source tree)
# STARTS=n sets the number of timed starts of each program (default 10).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
[[ $build = /* ]] || build=$top/$build
starts=${STARTS:-10}
began=$(date +%s.%N)

fail() {
    echo "bench: $*" >&2
    exit 1
}

# --- build ---------------------------------------------------------------------------
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target quorvel_bench >/dev/null || fail "the bench targets did not build"
bench=$build/bench
[ -x "$bench/quorvel_bench_mapwatch" ] || fail "no Xlib development files (pkg-config x11): cannot time the start-up"

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-bench.XXXXXX")
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
minmax() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "min %.1f ms  max %.1f ms", lo, hi }'; }

echo "nproc: $(nproc)"
echo "temporary directory on: $(df --output=fstype "${TMPDIR:-/tmp}" | tail -n 1)"
echo

# --- 1. the punch ----------------------------------------------------------------------
mkdir -p "$work/punch/config" "$work/punch/data"
XDG_CONFIG_HOME="$work/punch/config" XDG_DATA_HOME="$work/punch/data" XDG_RUNTIME_DIR="$work/punch" \
    QT_QPA_PLATFORM=offscreen TMPDIR="$work/punch" "$bench/quorvel_bench_punch" 2>"$work/punch.log" ||
    { cat "$work/punch.log" >&2; fail "the punch bench failed"; }
echo

# --- 2. the flag save ------------------------------------------------------------------
mkdir -p "$work/settings/config"
XDG_CONFIG_HOME="$work/settings/config" "$bench/quorvel_bench_settings" 2>"$work/settings.log" ||
    { cat "$work/settings.log" >&2; fail "the settings bench failed"; }
echo

# --- 3. the start-up -------------------------------------------------------------------
displayfile="$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$displayfile" ] && break
    sleep 0.1
done
[ -s "$displayfile" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$displayfile")"

# start <program>: one timed start in a fresh working directory with private settings.
start() {
    local dir
    dir=$(mktemp -d "$work/start.XXXXXX")
    mkdir -p "$dir/config" "$dir/data" "$dir/cwd"
    (cd "$dir/cwd" && XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir" \
        QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 SDL_AUDIODRIVER=dummy "$bench/quorvel_bench_mapwatch" "$@") ||
        { cat "$dir/cwd/app.log" >&2 2>/dev/null; fail "no window mapped for $1"; }
}

app=$build/app/quorvel
bare=$bench/quorvel_bench_bare_widget
# One start of each untimed, so neither pays alone for cold caches; then in turns.
start "$app" >/dev/null
start "$bare" >/dev/null
app_ms=() bare_ms=() app_stop=() bare_stop=() app_so=() bare_so=()
for _ in $(seq "$starts"); do
    read -r map stop objects <<<"$(start "$app")"
    app_ms+=("$map") app_stop+=("$stop") app_so+=("$objects")
    read -r map stop objects <<<"$(start "$bare")"
    bare_ms+=("$map") bare_stop+=("$stop") bare_so+=("$objects")
done
app_median=$(printf '%s\n' "${app_ms[@]}" | median)
bare_median=$(printf '%s\n' "${bare_ms[@]}" | median)
echo "start-up to MapNotify under Xvfb, $starts starts each (after one untimed start each):"
printf '  quorvel       median %7.1f ms   %s\n' "$app_median" "$(printf '%s\n' "${app_ms[@]}" | minmax)"
printf '  bare Qt       median %7.1f ms   %s\n' "$bare_median" "$(printf '%s\n' "${bare_ms[@]}" | minmax)"
awk -v a="$app_median" -v b="$bare_median" 'BEGIN { printf "  ratio quorvel/bare (medians): %.2f   goal: under 1.15\n", a / b }'
echo "shared objects mapped at MapNotify (median):"
printf '  quorvel       %s   goal: at most 90\n' "$(printf '%s\n' "${app_so[@]}" | median)"
printf '  bare Qt       %s\n' "$(printf '%s\n' "${bare_so[@]}" | median)"
echo
# The same starts, stopped with SIGTERM once idle: quorvel saves the flags on the way out.
app_stop_median=$(printf '%s\n' "${app_stop[@]}" | median)
bare_stop_median=$(printf '%s\n' "${bare_stop[@]}" | median)
echo "SIGTERM to exit, the same $starts starts each:"
printf '  quorvel       median %7.1f ms   %s\n' "$app_stop_median" "$(printf '%s\n' "${app_stop[@]}" | minmax)"
printf '  bare Qt       median %7.1f ms   %s\n' "$bare_stop_median" "$(printf '%s\n' "${bare_stop[@]}" | minmax)"
awk -v a="$app_stop_median" -v b="$bare_stop_median" 'BEGIN { printf "  ratio quorvel/bare (medians): %.2f   goal: under 2\n", a / b }'
echo
# make run on this built tree, against starting the binary itself (both to MapNotify).
# make runs in the source tree with this build directory; the program still gets a
# fresh working directory through XDG_DATA_HOME.
run_ms=() bin_ms=()
for _ in $(seq "$starts"); do
    read -r map _ <<<"$(MAPWATCH_ANY_PID=1 start make -s -C "$top" BUILD_DIR="$build" run)"
    run_ms+=("$map")
    read -r map _ <<<"$(start "$app")"
    bin_ms+=("$map")
done
run_median=$(printf '%s\n' "${run_ms[@]}" | median)
bin_median=$(printf '%s\n' "${bin_ms[@]}" | median)
echo "make run on a built tree, to MapNotify, $starts starts each:"
printf '  make run      median %7.1f ms   %s\n' "$run_median" "$(printf '%s\n' "${run_ms[@]}" | minmax)"
printf '  binary        median %7.1f ms   %s\n' "$bin_median" "$(printf '%s\n' "${bin_ms[@]}" | minmax)"
awk -v a="$run_median" -v b="$bin_median" 'BEGIN { printf "  ratio make run/binary (medians): %.2f   goal: under 1.3\n", a / b }'
echo
# --- 4. the modules at first use --------------------------------------------------------
# Each in a fresh process: loading the module (the first use's extra delay), then the
# first and a second cue (SDL's dummy driver) or print (into a PDF).
for kind in sound print; do
    load=() first=() second=()
    for _ in $(seq "$starts"); do
        if [ "$kind" = sound ]; then
            target=$top/resources/sounds/sparkhit.wav
        else
            target=$work/module.pdf
        fi
        out=$(cd "$work" && SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" \
            "$bench/quorvel_bench_modules" "$kind" "$target" 2>"$work/modules.log") ||
            { cat "$work/modules.log" >&2; fail "the $kind module bench failed"; }
        read -r l f s <<<"$out"
        load+=("$l") first+=("$f") second+=("$s")
    done
    printf 'the %s module, %s fresh processes: load median %.1f ms (%s)   goal: at most 30 ms\n' "$kind" "$starts" \
        "$(printf '%s\n' "${load[@]}" | median)" "$(printf '%s\n' "${load[@]}" | minmax)"
    printf '  then first use median %.1f ms, second %.1f ms\n' "$(printf '%s\n' "${first[@]}" | median)" \
        "$(printf '%s\n' "${second[@]}" | median)"
done
echo
awk -v s="$began" -v e="$(date +%s.%N)" 'BEGIN { printf "whole run: %.1f s\n", e - s }'
