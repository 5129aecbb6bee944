#!/usr/bin/env bash
# The console on years of punches, each figure beside a floor taken in the same run:
#   1. viewing a log of ENTRIES punch entries (default 1,000,000): from the View Time
#      Records menu item to the text painted, and the resident memory, against a bare
#      QPlainTextEdit program that reads, decodes and setPlainText's the same file;
#   2. clearing that log (backup copy with its sync and rename, removal, fresh header),
#      against `cp time1.dat time1.bak` and a sync of the copy (and of everything).
# Usage: bench/console_bench.sh [BUILD_DIR]   (default: build; relative to the source tree)
# ENTRIES=n, VIEWS=n (timed views of each side, default 5), CLEARS=n (default 7).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
[[ $build = /* ]] || build=$top/$build
entries=${ENTRIES:-1000000}
views=${VIEWS:-5}
clears=${CLEARS:-7}

fail() {
    echo "console bench: $*" >&2
    exit 1
}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target quorvel_bench_console_figures >/dev/null || fail "the bench targets did not build"
console=$build/bench/quorvel_bench_console
bare=$build/bench/quorvel_bench_view_bare

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-console-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
minmax() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "min %.1f  max %.1f", lo, hi }'; }
now_ns() { date +%s%N; }
mb() { awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }

echo "nproc: $(nproc)   working directory on: $(df --output=fstype "$work" | tail -n 1)"
mkdir -p "$work/view" "$work/clear"
bytes=$(cd "$work/view" && "$console" make-log "$entries" 2>/dev/null) || fail "could not make the log"
cp "$work/view/time1.dat" "$work/log.dat"
echo "log: $entries punch entries, $bytes bytes (punchLineText + Windows-1252, each with its empty line)"
echo

# --- 1. view ---------------------------------------------------------------------------
# view PROGRAM [ARGS]: one run in the log's directory; prints "ms peak_kb rss_kb".
view() { (cd "$work/view" && "$@" 2>/dev/null) || fail "a view run failed: $*"; }
view "$console" view >/dev/null # one untimed run of each, so neither pays alone for cold caches
view "$bare" >/dev/null
q_ms=() q_peak=() q_rss=() b_ms=() b_peak=() b_rss=()
for _ in $(seq "$views"); do
    read -r ms peak rss <<<"$(view "$console" view)"
    q_ms+=("$ms") q_peak+=("$peak") q_rss+=("$rss")
    read -r ms peak rss <<<"$(view "$bare")"
    b_ms+=("$ms") b_peak+=("$peak") b_rss+=("$rss")
done
read -r d_ms d_peak d_rss <<<"$(view "$bare" --qt-defaults)"
qm=$(printf '%s\n' "${q_ms[@]}" | median) bm=$(printf '%s\n' "${b_ms[@]}" | median)
qp=$(printf '%s\n' "${q_peak[@]}" | median) bp=$(printf '%s\n' "${b_peak[@]}" | median)
qr=$(printf '%s\n' "${q_rss[@]}" | median) br=$(printf '%s\n' "${b_rss[@]}" | median)
echo "view, menu item to text painted (offscreen), $views runs each, medians:"
printf '  quorvel   %8.1f ms (%s)   peak %5s MB   resident when shown %5s MB\n' "$qm" \
    "$(printf '%s\n' "${q_ms[@]}" | minmax)" "$(mb "$qp")" "$(mb "$qr")"
printf '  bare      %8.1f ms (%s)   peak %5s MB   resident when shown %5s MB\n' "$bm" \
    "$(printf '%s\n' "${b_ms[@]}" | minmax)" "$(mb "$bp")" "$(mb "$br")"
awk -v a="$qm" -v b="$bm" -v p="$qp" -v q="$bp" -v r="$qr" -v s="$br" 'BEGIN {
    printf "  ratio quorvel/bare: time %.2f (goal: at most 1.5)   peak memory %.2f, resident %.2f (goal: at most 2)\n",
        a / b, p / q, r / s }'
printf '  (bare with Qt'"'"'s own defaults, once: %.1f ms, peak %s MB: its scroll bars shown as needed cost more)\n' \
    "$d_ms" "$(mb "$d_peak")"
echo

# --- 2. clear --------------------------------------------------------------------------
# Every run starts from the same files: the log and a backup as large, all on the disk.
fresh() {
    cp "$work/log.dat" "$work/clear/time1.dat"
    cp "$work/log.dat" "$work/clear/time1.bak"
    sync
}
c_ms=() f_ms=() s_ms=()
for _ in $(seq "$clears"); do
    fresh
    c_ms+=("$(cd "$work/clear" && "$console" clear 2>/dev/null)") || fail "a clear run failed"
    fresh
    start=$(now_ns)
    (cd "$work/clear" && cp time1.dat time1.bak && sync time1.bak)
    f_ms+=("$(awk -v s="$start" -v e="$(now_ns)" 'BEGIN { printf "%.1f", (e - s) / 1e6 }')")
    fresh
    start=$(now_ns)
    (cd "$work/clear" && cp time1.dat time1.bak && sync)
    s_ms+=("$(awk -v s="$start" -v e="$(now_ns)" 'BEGIN { printf "%.1f", (e - s) / 1e6 }')")
done
cm=$(printf '%s\n' "${c_ms[@]}" | median) fm=$(printf '%s\n' "${f_ms[@]}" | median)
sm=$(printf '%s\n' "${s_ms[@]}" | median)
echo "clear (Delete old time records from the menu, boxes answered at once), $clears runs each, medians:"
printf '  quorvel             %8.1f ms (%s)\n' "$cm" "$(printf '%s\n' "${c_ms[@]}" | minmax)"
printf '  cp + sync the copy  %8.1f ms (%s)\n' "$fm" "$(printf '%s\n' "${f_ms[@]}" | minmax)"
printf '  cp + sync           %8.1f ms (%s)\n' "$sm" "$(printf '%s\n' "${s_ms[@]}" | minmax)"
awk -v a="$cm" -v b="$fm" -v c="$sm" 'BEGIN {
    printf "  ratio quorvel/(cp + sync the copy): %.2f   quorvel/(cp + sync): %.2f   goal: at most 1.5\n", a / b, a / c }'
