#!/bin/sh
# The manager's way in and out, in the real program on a real X server: Master Control
# opens the gate, the empty password (none set yet) opens the console and the clock
# goes, Go Back brings the clock again; SetPass sets a password through its window, and
# afterwards the gate refuses the empty box and takes the new password. Arguments: the
# quorvel binary, the folder for artefacts, the folder holding the two sound files.
set -eu
bin=$1
artefacts=$2
sounds=$3
. "$(dirname "$0")/xvfb-session.sh"
. "$(dirname "$0")/manager-session.sh"

mkdir -p "$artefacts"
cp "$sounds/cuckoo.wav" "$sounds/sparkhit.wav" .
printf 'Ann\r\n' >Emplee1.dat
export SDL_AUDIODRIVER=dummy
store="$XDG_CONFIG_HOME/Quorvel/Quorvel.ini"
rm -f "$store"

start_xvfb
start_app "$bin"
main=$(wait_window Quorvel)
[ -n "$main" ] || { cat app.log >&2; fail "no window titled Quorvel was mapped"; }
sleep 0.5

# No password yet: Enter on the empty box opens the console, the clock goes.
master_control
sleep 0.3
import -display "$DISPLAY" -window root "$artefacts/gate.png"
focus "$gate"
xdotool key Return
wait_until 10 titled "Time Clock Manager" || { cat app.log >&2; fail "the right password opened no console"; }
wait_until 10 gate_gone || fail "the gate stayed after the right password"
wait_until 10 not_titled Quorvel || fail "the clock stayed after the console opened"
console=$(wait_window "Time Clock Manager")

# Help on from the menu, then the pointer over the add-employee icon shows its text.
choose_item "$console" h
sleep 0.3
xdotool mousemove --window "$console" "$(($(px 3120) + $(px 852) / 2))" "$(($(px 486) + 24))"
sleep 0.5
import -display "$DISPLAY" -window root "$artefacts/console-help-on.png"

# Go Back from the menu: the clock again, the console gone.
choose_item "$console" g
wait_until 10 titled Quorvel || fail "Go Back did not bring the clock back"
wait_until 10 not_titled "Time Clock Manager" || fail "the console stayed after Go Back"

# SetPass: the empty old password gets to stage 2, the new one is typed and stored.
main=$(wait_window Quorvel)
choose_item "$main" s
setpass=$(wait_window "Enter New Password")
[ -n "$setpass" ] || fail "SetPass showed no window"
sleep 0.3
import -display "$DISPLAY" -window root "$artefacts/setpassword-stage1.png"
focus "$setpass"
xdotool key Return
sleep 0.5
xdotool mousemove --window "$setpass" "$(($(px 480) + $(px 3735) / 2))" "$(($(px 2640) + $(px 615) / 2))" click 1
xdotool type --delay 30 'Tk9x'
import -display "$DISPLAY" -window root "$artefacts/setpassword-stage2.png"
xdotool key Return
answer_box Return "after the new password"
wait_until 10 not_titled "Enter New Password" || fail "the set-password window stayed open"
grep -qx '\[password\]' "$store" || { cat "$store" >&2; fail "no [password] section in the store"; }
grep -q '^master="\?\$argon2id\$' "$store" || fail "the store holds no password record"
grep -q 'Tk9x' "$store" && fail "the password stands in the settings file in the clear"

# The gate now refuses the empty box...
master_control
focus "$gate"
xdotool key Return
answer_box Return "after the empty password"
wait_until 10 gate_gone || fail "the gate stayed after a wrong password"
titled "Time Clock Manager" && fail "a wrong password opened the console"
titled Quorvel || fail "the clock is not in front after a wrong password"

# ...and takes the new password.
master_control
focus "$gate"
xdotool type --delay 30 'Tk9x'
xdotool key Return
wait_until 10 titled "Time Clock Manager" || fail "the new password did not open the console"
wait_until 10 not_titled Quorvel || fail "the clock stayed after the new password"

kill -0 "$app_pid" 2>/dev/null || fail "the program ended on the way"
echo "gate, console, Go Back and SetPass work; screenshots in $artefacts"
