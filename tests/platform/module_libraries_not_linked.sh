#!/usr/bin/env bash
# The clock's binary, and everything it loads at start, leaves out libcups, Qt's printing,
# SDL2 and libsndfile: those come with the printing and sound modules at first use. The
# modules must sit beside it, where the clock looks for them, and carry what it asks for.
# Usage: module_libraries_not_linked.sh <path to quorvel>
set -euo pipefail
app=$1
dir=$(dirname "$app")
status=0

loaded=$(ldd "$app") || { echo "ldd failed on $app" >&2; exit 1; }
for lib in libcups libQt6PrintSupport libSDL2 libsndfile; do
    if grep -q "$lib" <<<"$loaded"; then
        echo "$app loads $lib at start:" >&2
        grep "$lib" <<<"$loaded" >&2
        status=1
    fi
done

# module file, a library it needs, the entry point the clock resolves
check_module() {
    local file=$dir/$1
    if [ ! -f "$file" ]; then
        echo "no $1 beside $app" >&2
        status=1
        return
    fi
    readelf -d "$file" | grep -q "NEEDED.*$2" || { echo "$1 does not link $2" >&2; status=1; }
    nm -D --defined-only "$file" | grep -qw "$3" || { echo "$1 does not export $3" >&2; status=1; }
}
check_module libquorvel-print.so libcups quorvelPrintText
check_module libquorvel-sound.so libSDL2 quorvelSoundOutput
check_module libquorvel-sound.so libsndfile quorvelSoundOutput
exit $status
