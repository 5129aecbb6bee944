#!/bin/sh
# The real program on a real X server, one clock per folder: a second start in the
# folder of a running clock brings that clock forward and ends with status 1, touching
# no data file, and the first clock goes on punching once per click; when the lock is
# held by something it cannot ask, the second start says so in a box and ends with
# status 1; a killed clock leaves the lock free for the next start. Arguments: the
# quorvel binary, the folder for artefacts, the folder holding the two sound files.
set -eu
. "$(dirname "$0")/xvfb-session.sh"
. "$(dirname "$0")/manager-session.sh"
take_arguments "$@"

top=$PWD
export SDL_AUDIODRIVER=disk

# The data files and the store, with size and time of change; the logs and the audio
# capture of the running clock are left out.
snapshot() {
    find . -type f ! -name '*.log' ! -name sdl-audio.raw -printf '%p %s %T@ %m\n' | sort
}

second_pid=""
second_gone() {
    ! kill -0 "$second_pid" 2>/dev/null
}
# second_start: starts another clock in this folder and waits for it to end; its exit
# status goes into second_status.
second_start() {
    QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 "$bin" >second.log 2>&1 &
    second_pid=$!
}
second_ended() {
    wait_until "$1" second_gone || { kill -s KILL "$second_pid"; fail "the second start did not end ($2)"; }
    second_status=0
    wait "$second_pid" || second_status=$?
}
# Which of the clock and the cover is higher: xwininfo lists the top-level windows from
# the top down.
uppermost() {
    xwininfo -root -children | awk '/^ +0x/ { print $1 }' | while read -r id; do printf '%d\n' "$id"; done |
        grep -xE "$wid|$cover" | head -n 1
}
clock_on_top() { [ "$(uppermost)" = "$wid" ]; }
cover_on_top() { [ "$(uppermost)" = "$cover" ]; }

start_xvfb

# A clock is running, another program's window over it.
new_round running
start_app "$bin"
wid=$(wait_role quorvelClock 20)
[ -n "$wid" ] || { cat app.log >&2; fail "no clock window was mapped"; }
read_place "$wid" menu
wait_until 10 grep -qx " *$app_pid" quorvel.lock || fail "quorvel.lock does not hold the clock's id $app_pid"
xmessage -geometry 1000x800+0+0 cover >/dev/null 2>&1 &
cover_pid=$!
cover=$(wait_window xmessage)
[ -n "$cover" ] || fail "the covering window did not come"
wait_until 5 cover_on_top || fail "the covering window is not over the clock"
before=$(snapshot)

second_start
second_ended 15 "clock running"
[ "$second_status" -eq 1 ] || { cat second.log >&2; fail "the second start ended with status $second_status, not 1"; }
wait_until 5 clock_on_top || fail "the running clock was not brought forward"
kill "$cover_pid"
[ "$(windows_with_role quorvelClock | wc -l)" -eq 1 ] || fail "a second clock window is shown"
after=$(snapshot)
[ "$before" = "$after" ] || { printf '%s\n---\n%s\n' "$before" "$after" >&2; fail "the second start touched a file"; }

# The first clock goes on: one click, one line.
punch1 "$wid"
wait_until 15 grep -qs 'employee_1=1' "$store" || fail "the punch after the second start saved no flag"
[ "$(grep -c 'Clocked in' time1.dat)" -eq 1 ] || { od -c time1.dat >&2; fail "time1.dat does not hold exactly one punch"; }
shot "$artefacts/single-instance-punch.png"

# Killed, it frees the lock: the next start is the clock.
kill -s KILL "$app_pid"
wait "$app_pid" 2>/dev/null || true
start_app "$bin"
wid=$(wait_role quorvelClock 20)
[ -n "$wid" ] || { cat app.log >&2; fail "no clock came up after the first was killed"; }
wait_until 10 grep -qx " *$app_pid" quorvel.lock || fail "the restarted clock does not hold the lock"
kill "$app_pid"
wait_app_exit 10 || fail "the restarted clock did not end on SIGTERM"

# The lock held by another program: nothing to ask, so a box says the clock is running.
new_round held
# The sleep itself holds the lock, so ending it frees the lock.
(exec 9>>quorvel.lock && flock 9 && exec sleep 60) </dev/null >/dev/null 2>&1 &
holder=$!
wait_until 5 sh -c '[ -e quorvel.lock ] && ! flock -n quorvel.lock true' || fail "the other program took no lock"
before=$(snapshot)
second_start
app_pid=$second_pid # the session helpers look for its windows by class; stop_all ends it
wait_until 15 box_shown || { cat second.log >&2; kill "$holder"; fail "no box came from the second start"; }
box=$(box_window)
xprop -id "$box" WM_NAME | grep -q '"Quorvel"' || fail "the box is not titled Quorvel"
wait_until 5 painted "$box" || fail "the box was not drawn"
shot "$artefacts/single-instance-box.png"
focus "$box"
xdotool key Return
second_ended 10 "after the box"
app_pid=""
kill "$holder"
[ "$second_status" -eq 1 ] || fail "the start refused by the box ended with status $second_status, not 1"
[ "$before" = "$(snapshot)" ] || fail "the start refused by the box touched a file"
[ ! -e time1.dat ] && [ ! -e "$store" ] || fail "the refused start made a data file"
echo "one clock per folder: the second start ended with status 1; screenshots in $artefacts"
