#!/bin/sh
# Takes the store screenshots named in the metainfo from the real program under Xvfb:
# the clock face with a few names on cards, and the manager's console. Run by hand from
# the source tree after a build, inside the tests' private world so no real data or
# settings are touched:
#   tests/run-isolated.sh packaging/take-screenshots.sh build/app/quorvel packaging/screenshots
set -eu
bin=$(realpath "$1")
out=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/e2e/xvfb-session.sh"
. "$here/../tests/e2e/manager-session.sh"

cp "$here/../resources/sounds/cuckoo.wav" "$here/../resources/sounds/sparkhit.wav" .
n=1
for name in "Ann Baker" "Carlos Diaz" "Mei Chen" "Olu Adeyemi"; do
    printf '%s\r\n' "$name" >"Emplee$n.dat"
    n=$((n + 1))
done
export SDL_AUDIODRIVER=dummy
start_xvfb
start_app "$bin"
main=$(wait_role quorvelClock 20)
[ -n "$main" ] || { cat app.log >&2; fail "no clock window was mapped"; }
wait_until 10 painted "$main" || fail "the clock was not drawn"
sleep 1
import -display "$DISPLAY" -window "$main" "$out/clock.png"
open_console
sleep 1
import -display "$DISPLAY" -window "$console" "$out/console.png"
echo "screenshots in $out"
