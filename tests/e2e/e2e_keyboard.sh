#!/bin/sh
# The clock with the keyboard alone, in the real program on a real X server: Tab to the
# first number box and Space punches card 1; Tab on to the Master Control icon and
# Enter opens the gate; Enter there (no password set) opens the console; Alt+F, G goes
# back to the clock. Arguments: the quorvel binary, the folder for artefacts, the
# folder holding the two sound files.
set -eu
. "$(dirname "$0")/xvfb-session.sh"
. "$(dirname "$0")/manager-session.sh"
take_arguments "$@"

copy_sounds
printf 'Ann\r\n' >Emplee1.dat
export SDL_AUDIODRIVER=dummy

red='#FF0000'
green='#008000'
# Number box 1 with a margin of 3 pixels, where the focus mark is drawn.
numb1_area="$(($(px 5000) - 3)) $(($(px 1365) - 3)) $(($(px 270) + 6)) $(($(px 255) + 6))"
focus_marked() {
    shot focus.png
    crop_client focus.png $numb1_area numb1-now.png
    [ "$(differing_pixels numb1-unfocused.png numb1-now.png)" -gt 0 ]
}

start_xvfb
start_app "$bin"
main=$(wait_role quorvelClock 20)
[ -n "$main" ] || { cat app.log >&2; fail "no clock window was mapped"; }
read_place "$main" menu
focus "$main"

# The clock comes up with no focus mark; the first Tab goes to number box 1, Space punches.
shot "$artefacts/keyboard-start.png"
crop_client "$artefacts/keyboard-start.png" $numb1_area numb1-unfocused.png
xdotool key Tab
wait_until 5 focus_marked || fail "the first Tab put no focus mark on number box 1"
shot "$artefacts/keyboard-focus-numb1.png"
xdotool key space
wait_until 15 grep -qs 'Ann >> Clocked in at' time1.dat || fail "Space on number box 1 punched nobody in"
wait_until 10 card1_at_rest "$red" "$green" || fail "card 1 did not come to rest in red after the punch"

# Only card 1 is in use and Tab skips the free cards' boxes: the next Tab is Master Control.
xdotool key Tab
xdotool key Return
gate=$(wait_role quorvelGate)
[ -n "$gate" ] || { cat app.log >&2; fail "Enter on Master Control opened no gate"; }
focus "$gate"
xdotool key Return
console=$(wait_role quorvelConsole)
[ -n "$console" ] || fail "Enter on the gate opened no console"
wait_until 10 role_gone quorvelClock || fail "the clock stayed after the console opened"

focus "$console"
xdotool key alt+f
wait_until 5 menu_shown || fail "Alt+F opened no menu in the console"
xdotool key g
wait_until 10 role_shown quorvelClock || fail "Alt+F, G did not bring the clock back"
wait_until 10 role_gone quorvelConsole || fail "the console stayed after Go Back"
[ "$(grep -c 'Clocked' time1.dat)" -eq 1 ] || fail "the log does not hold exactly the one punch"
echo "punched, opened the console and went back with the keyboard alone"
