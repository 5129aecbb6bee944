#!/bin/sh
# The real program on a real X server, stopped by a signal as a log-off, a shut-down or
# a plain kill would stop it: it ends by itself with status 0 and the store keeps who is
# on the clock, also when the signal comes while a card is still travelling. Arguments:
# the quorvel binary, the folder for artefacts, the folder holding the two sound files.
set -eu
. "$(dirname "$0")/xvfb-session.sh"
take_arguments "$@"

top=$PWD
export SDL_AUDIODRIVER=disk

entry='(1[0-2]|[1-9]):[0-5]\d:[0-5]\d [AP]M On ->    (1[0-2]|[1-9])/(3[01]|[12]\d|[1-9])/\d\d\r\n\r\n'
one_clock_in() {
    LC_ALL=C grep -Pzq "\\AAnn >> Clocked in at  $entry\\z" time1.dat
}

# green_at_home <png>: how many pixels of card 1's green text lie where the card rests
# at start-up (5445, 1275, 1305 x 384 twips).
green_at_home() {
    count_colour "$1" "$(px 5445)" "$(px 1275)" "$(px 1305)" "$(px 384)" '#008000'
}
home_shown() {
    shot home.png
    [ "$(green_at_home home.png)" -gt 0 ]
}
left_home() {
    shot home.png
    [ "$(green_at_home home.png)" -eq 0 ]
}

# start_clock: the clock's window, drawn with card 1 green at home.
start_clock() {
    start_app "$bin"
    wid=$(wait_role quorvelClock 20)
    [ -n "$wid" ] || { cat app.log >&2; fail "no clock window was mapped"; }
    read_place "$wid" menu
    wait_until 10 home_shown || true
}

# stop_with <signal>: sends it and waits for the program to end by itself, cleanly.
stop_with() {
    kill -s "$1" "$app_pid"
    wait_app_exit 10 || fail "the program was still running 10 s after SIG$1"
    [ "$app_status" -eq 0 ] || { cat app.log >&2; fail "SIG$1 ended the program with status $app_status"; }
}

flag1() {
    sed -n 's/^employee_1=//p' "$store" 2>/dev/null
}

start_xvfb

# Ann has clocked in; the signal comes while her card travels back.
for sig in TERM INT HUP; do
    new_round "after-punch-$sig"
    start_clock
    punch1 "$wid"
    wait_until 15 grep -qs 'Clocked' time1.dat || fail "no punch line in time1.dat before SIG$sig"
    stop_with "$sig"
    [ "$(flag1)" = 1 ] || { cat "$store" >&2; fail "the store does not hold employee_1=1 after SIG$sig"; }
    one_clock_in || { od -c time1.dat >&2; fail "time1.dat is not exactly one clock-in entry after SIG$sig"; }
done

# The signal comes on the card's way to the slot, before or about when it is punched:
# whatever the program did, the store and the log must tell the same story.
new_round travelling
start_clock
shot before-punch.png
[ "$(green_at_home before-punch.png)" -gt 0 ] || fail "card 1 is not green at home before the click"
punch1 "$wid"
# The signal follows the card's first steps away from home.
wait_until 5 left_home || true
shot "$artefacts/stop-signal-travelling.png"
stop_with TERM
# The card had left home (or turned red): the click was taken, so this round cannot
# pass on a punch that never began.
[ "$(green_at_home "$artefacts/stop-signal-travelling.png")" -eq 0 ] || fail "card 1 had not moved 5 s after the click"
if [ -s time1.dat ]; then
    one_clock_in || { od -c time1.dat >&2; fail "time1.dat is not exactly one clock-in entry"; }
    [ "$(flag1)" = 1 ] || fail "the log holds Ann's clock-in but the store says employee_1=$(flag1)"
    echo "SIGTERM while travelling: punched and kept"
else
    [ "$(flag1)" = 0 ] || fail "no punch was logged but the store says employee_1=$(flag1)"
    echo "SIGTERM while travelling: no punch, flag 0"
fi
echo "SIGTERM, SIGINT and SIGHUP each ended the program with status 0 and employee_1 kept"
