#!/bin/sh
# The program as a screen reader meets it: the real clock under Xvfb on a session bus of
# its own with at-spi2-core's accessibility bus, and an AT-SPI client outside the process
# (atspi_client.py, python3-pyatspi) that walks every window's tree (the clock, About,
# the gate, the console, the Add prompt, a message box, the records window and
# set-password) for controls without a name and neighbours with the same name, goes from
# window to window by the controls' own actions, and presses "Punch card 1": the punch
# line reaches time1.dat and the card label says it is on the clock, with the event
# that tells a screen reader. Arguments: the quorvel binary, the folder for artefacts,
# the folder holding the two sound files.
set -eu
. "$(dirname "$0")/xvfb-session.sh"
take_arguments "$@"
client="$(cd "$(dirname "$0")" && pwd)/atspi_client.py"

copy_sounds
printf 'Ann\r\n' >Emplee1.dat
export SDL_AUDIODRIVER=dummy
rm -f time1.dat

# The session bus and the accessibility bus; at-spi-bus-launcher ends with the session
# bus, taking its own bus and the registry with it.
bus_pid=""
launcher_pid=""
stop_buses() {
    set +e
    [ -z "$bus_pid" ] || { kill "$bus_pid" 2>/dev/null; wait "$bus_pid" 2>/dev/null; }
    if [ -n "$launcher_pid" ]; then
        wait_until 5 launcher_gone || kill "$launcher_pid" 2>/dev/null
        wait "$launcher_pid" 2>/dev/null
    fi
    return 0
}
launcher_gone() { ! kill -0 "$launcher_pid" 2>/dev/null; }
trap 'stop_all; stop_buses' EXIT

bus_address_written() { grep -q 'guid=' bus-address 2>/dev/null; }
# An accessibility bus named in the environment (a desktop's own) would be used in place
# of this one.
start_buses() {
    unset AT_SPI_BUS_ADDRESS
    : >bus-address
    dbus-daemon --session --nofork --print-address=3 3>bus-address 2>dbus.log &
    bus_pid=$!
    wait_until 10 bus_address_written || fail "the session bus did not start: $(cat dbus.log)"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 bus-address)
    export DBUS_SESSION_BUS_ADDRESS
    /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >launcher.log 2>&1 &
    launcher_pid=$!
}

# The client, with the program's id: it prints what it did, or its faults and fails. Its
# own waits end after 10 s; a call the program never answers ends it after 30 s.
atspi() { timeout 30 /usr/bin/python3 "$client" "$app_pid" "$@" || { tail -n 20 app.log >&2; fail "atspi_client.py $*"; }; }

start_xvfb
start_buses
# Qt speaks to the accessibility bus whether or not a screen reader said it runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_app "$bin"

# The clock, and About from its menu.
atspi walk Quorvel
atspi press Quorvel "About the Author"
atspi walk "About the Author "
atspi press "About the Author " OK
atspi gone "About the Author "

# The gate (no password set yet) and the console behind it.
atspi press Quorvel "Master Control"
atspi walk "Master Control password"
atspi press "Master Control password" Enter
atspi walk "Time Clock Manager"
shot "$artefacts/screen-reader-console.png"

# The Add prompt, cancelled; the question before the log is cleared, answered No.
atspi press "Time Clock Manager" "Add new employees"
atspi walk Quorvel
atspi press Quorvel Cancel
atspi gone Quorvel
atspi press "Time Clock Manager" "Delete old time records"
atspi walk Quorvel
atspi press Quorvel No
atspi gone Quorvel

# The records window and back; then back to the clock.
atspi press "Time Clock Manager" "Employee records"
atspi walk "Employee Records"
atspi press "Employee Records" Quit
atspi press "Time Clock Manager" "Go back to the time clock"
atspi gone "Time Clock Manager"

# Set-password in both its stages, left without a change.
atspi press Quorvel SetPass
atspi walk "Enter New Password"
atspi press "Enter New Password" "Enter the old password"
atspi walk "Enter New Password"
atspi press "Enter New Password" "Exit without changing anything"
atspi gone "Enter New Password"

# The punch, heard.
atspi punch Quorvel "Punch card 1" "on the clock"
logged() { grep -q '^Ann >> Clocked in at ' time1.dat 2>/dev/null; }
wait_until 10 logged || fail "the punch through the accessibility bus wrote no log line: $(cat time1.dat 2>/dev/null)"
echo "PASS"
