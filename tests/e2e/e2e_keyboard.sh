#!/bin/sh
# The clock with the keyboard alone, in the real program on a real X server: Tab to the
# first number box and Space punches card 1; Tab on to the Master Control icon and
# Enter opens the gate; Enter there (no password set) opens the console; Alt+F, G goes
# back to the clock. Arguments: the quorvel binary, the folder for artefacts, the
# folder holding the two sound files.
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

start_xvfb
start_app "$bin"
main=$(wait_window Quorvel)
[ -n "$main" ] || { cat app.log >&2; fail "no window titled Quorvel was mapped"; }
sleep 0.5
focus "$main"

# The clock comes up with no focus mark; the first Tab goes to number box 1, Space punches.
import -display "$DISPLAY" -window root "$artefacts/keyboard-start.png"
xdotool key Tab
sleep 0.2
import -display "$DISPLAY" -window root "$artefacts/keyboard-focus-numb1.png"
xdotool key space
wait_until 15 grep -qs 'Ann >> Clocked in at' time1.dat || fail "Space on number box 1 punched nobody in"
sleep 2 # the card travels back

# Nine more Tabs pass the other number boxes; the next is Master Control.
i=0
while [ $i -lt 10 ]; do
    xdotool key Tab
    i=$((i + 1))
done
xdotool key Return
wait_until 10 gate_shown || { cat app.log >&2; fail "Enter on Master Control opened no gate"; }
gate=$(window_sized 303 141)
focus "$gate"
xdotool key Return
wait_until 10 titled "Time Clock Manager" || fail "Enter on the gate opened no console"
wait_until 10 not_titled Quorvel || fail "the clock stayed after the console opened"

console=$(xdotool search --onlyvisible --name '^Time Clock Manager$' | head -n 1)
focus "$console"
xdotool key alt+f
sleep 0.3
xdotool key g
wait_until 10 titled Quorvel || fail "Alt+F, G did not bring the clock back"
wait_until 10 not_titled "Time Clock Manager" || fail "the console stayed after Go Back"
[ "$(grep -c 'Clocked' time1.dat)" -eq 1 ] || fail "the log does not hold exactly the one punch"
echo "punched, opened the console and went back with the keyboard alone"
