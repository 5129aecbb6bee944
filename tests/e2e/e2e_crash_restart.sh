#!/bin/sh
# The real program on a real X server, where a punch meets a crash or a file it cannot
# write: (a) SIGKILL the moment the punch line is in the log, and the next start shows
# the card red with its flag saved; (b) under a file-size limit the log is already at,
# the punch fails with a box, the program lives on and the log is untouched; (c) with a
# directory in the settings file's place, SIGTERM still ends the program with status 0
# and says once on standard error that the flags were not saved. Arguments: the
# quorvel binary, the folder for artefacts, the folder holding the two sound files.
set -eu
. "$(dirname "$0")/xvfb-session.sh"
take_arguments "$@"

top=$PWD
export SDL_AUDIODRIVER=disk
red='#FF0000'
green='#008000'
failures=0

# flunk <message>: a failed check; the other cases still run.
flunk() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# launch [blocks]: start_app with standard error kept apart in app.err and, when given,
# a file-size limit of that many ulimit blocks on the program alone.
launch() {
    (
        [ $# -eq 0 ] || ulimit -f "$1"
        QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 exec "$bin"
    ) >app.log 2>app.err &
    app_pid=$!
}

# started: waits for the main window and its first paint, card 1 drawn.
started() {
    wid=$(wait_role quorvelClock 20)
    [ -n "$wid" ] || { cat app.log app.err >&2; fail "no clock window was mapped"; }
    read_place "$wid" menu
    wait_until 10 card1_shown || true
}
card1_shown() {
    shot first.png
    [ "$(card1_colour first.png "$green")" -gt 0 ] || [ "$(card1_colour first.png "$red")" -gt 0 ]
}

flag1() {
    sed -n 's/^employee_1=//p' "$store" 2>/dev/null
}

entry='(1[0-2]|[1-9]):[0-5]\d:[0-5]\d [AP]M On ->    (1[0-2]|[1-9])/(3[01]|[12]\d|[1-9])/\d\d\r\n\r\n'

start_xvfb

# (a) The kill comes as soon as the line is in the log, which is where a punch can least
# afford one: the flags must already say what the log says.
crash_after_append() {
    new_round kill-after-append
    launch
    started
    punch1 "$wid"
    # A loop of shell builtins that sends the kill itself, so it follows the append
    # within microseconds.
    timeout 10 sh -c 'until [ -s time1.dat ]; do :; done; kill -s KILL "$1"' sh "$app_pid" || true
    kill -s KILL "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    [ -s time1.dat ] || { flunk "(a) no punch line in time1.dat within 10 s of the click"; return; }
    LC_ALL=C grep -Pzq "\\AAnn >> Clocked in at  $entry\\z" time1.dat ||
        { od -c time1.dat >&2; flunk "(a) time1.dat is not exactly one clock-in entry after the kill"; }

    launch
    started
    shot "$artefacts/crash-restart-card1.png"
    [ "$(card1_colour "$artefacts/crash-restart-card1.png" "$red")" -gt 0 ] &&
        [ "$(card1_colour "$artefacts/crash-restart-card1.png" "$green")" -eq 0 ] ||
        flunk "(a) card 1 is not red at the start after the kill, though its last log line is a clock-in"
    # Read before the stop below, which saves the flags anew.
    [ "$(flag1)" = 1 ] || flunk "(a) the settings file says employee_1='$(flag1)' after the kill and the restart"
    kill "$app_pid"
    wait_app_exit 10 || fail "(a) the restarted program did not end on SIGTERM"
}

# A box the program has opened.
box_open() {
    role_shown quorvelMessageBox
}
box_closed() {
    ! box_open
}

# (b) The log stands exactly at a file-size limit: the append must fail without SIGXFSZ
# ending the program halfway through a line.
log_at_size_limit() {
    new_round size-limit
    i=0
    while [ $i -lt 32 ]; do # 32 pairs of 128 bytes: 4096, a whole number of blocks in any shell
        printf 'Annabel Fisher >> Clocked in at  10:00:00 AM On ->    1/1/98\r\n\r\n'
        printf 'Annabel Fisher >> Clocked out at  9:00:00 PM On ->    1/1/98\r\n\r\n'
        i=$((i + 1))
    done >time1.dat
    cp time1.dat time1.before
    block=$( (ulimit -f 1 && awk '/^Max file size/ { print $4 }' /proc/self/limits))
    launch $(($(stat -c %s time1.dat) / block))
    started
    punch1 "$wid"
    wait_until 10 box_open || { flunk "(b) no box appeared within 10 s of a punch that cannot be logged"; return; }
    box=$(window_with_role quorvelMessageBox)
    wait_until 5 painted "$box" || flunk "(b) the box was not drawn"
    shot "$artefacts/size-limit-box.png"
    xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
        flunk "(b) the window that appeared is not a dialog"
    # No window manager hands the box the focus.
    timeout 5 xdotool windowfocus --sync "$box" || fail "(b) could not focus the box"
    xdotool key Return
    wait_until 5 box_closed || flunk "(b) the box stayed after Return"
    # The card travels back and comes to rest, green again.
    wait_until 10 card1_at_rest "$green" "$red" || true
    shot "$artefacts/size-limit-after.png"
    kill -0 "$app_pid" 2>/dev/null || { cat app.err >&2; flunk "(b) the program ended at the failed append"; return; }
    cmp -s time1.before time1.dat || { od -c time1.dat | tail -n 5 >&2; flunk "(b) time1.dat changed under the size limit"; }
    [ "$(card1_colour "$artefacts/size-limit-after.png" "$green")" -gt 0 ] &&
        [ "$(card1_colour "$artefacts/size-limit-after.png" "$red")" -eq 0 ] ||
        flunk "(b) card 1 is not green after a punch that was not recorded"
    [ "$(flag1)" != 1 ] || flunk "(b) the settings file holds employee_1=1 for a punch that was not recorded"
    kill "$app_pid"
    wait_app_exit 10 || fail "(b) the program did not end on SIGTERM"
}

# (c) Nothing can save the flags and no box can be shown: standard error says so once,
# and the stop is still a clean one.
stop_without_settings() {
    new_round settings-directory
    mkdir -p "$store"
    launch
    started
    kill -s TERM "$app_pid"
    wait_app_exit 10 || { flunk "(c) the program was still running 10 s after SIGTERM"; return; }
    [ "$app_status" -eq 0 ] || flunk "(c) SIGTERM ended the program with status $app_status"
    said=$(grep -c '^quorvel: The on-clock flags could not be saved' app.err || true)
    [ "$said" -eq 1 ] || { cat app.err >&2; flunk "(c) standard error says $said times that the flags were not saved"; }
    grep -qF "quorvel: The on-clock flags could not be saved in the settings file $store (" app.err ||
        flunk "(c) the line on standard error does not name $store and a reason"
    [ -d "$store" ] || flunk "(c) the directory in the settings file's place was replaced"
}

crash_after_append
log_at_size_limit
stop_without_settings
[ "$failures" -eq 0 ] || fail "$failures checks failed"
echo "kill after the append, log at a size limit and a stop with no settings file: all as expected"
