#!/bin/sh
# The real program on a real X server: a click on a number box punches the card in
# (log line, cuckoo, red card), File > Exit asks before leaving and keeps who is on the
# clock, and the next start shows the card red again. Arguments: the quorvel binary,
# the folder for artefacts, the folder holding the two sound files.
set -eu
. "$(dirname "$0")/xvfb-session.sh"
take_arguments "$@"

copy_sounds
printf 'Ann\r\n' >Emplee1.dat
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$PWD/sdl-audio.raw"
store="$XDG_CONFIG_HOME/Quorvel/Quorvel.ini"
rm -f "$store"

red='#FF0000'
green='#008000'
# The red "Name in Red means ON the clock!" reminder, inside its frame (5520, 0, 1545 x 735
# twips).
reminder_red() {
    count_colour "$1" $(($(px 5520) + 2)) 2 $(($(px 1545) - 4)) $(($(px 735) - 4)) "$red"
}

# A message box is a dialog window of its own role.
dialog_window() { role_shown quorvelMessageBox; }
no_dialog_window() {
    ! dialog_window
}

# File > Exit from the keyboard. With no window manager, nothing hands the focus back
# to the main window when a box closes, so give it first.
choose_exit() {
    timeout 5 xdotool windowfocus --sync "$wid" || fail "could not focus the main window"
    xdotool key alt+f
    wait_until 5 menu_shown || fail "Alt+F opened no File menu"
    xdotool key x
    wait_until 5 dialog_window || fail "File > Exit asked nothing"
}

# started: the clock's window, drawn; its id in wid, its place read.
started() {
    wid=$(wait_role quorvelClock 20)
    [ -n "$wid" ] || { cat app.log >&2; fail "$1 mapped no clock window"; }
    read_place "$wid" menu
    wait_until 10 card1_shown || fail "card 1 was not drawn ($1)"
}
card1_shown() {
    shot first.png
    [ "$(card1_colour first.png "$green")" -gt 0 ] || [ "$(card1_colour first.png "$red")" -gt 0 ]
}
# clock_alive: the clock is shown and still handles events, seen by its time label ticking.
clock_alive() {
    [ "$(window_with_role quorvelClock)" = "$wid" ] && clock_ticked
}

flag1() {
    sed -n 's/^employee_1=//p' "$store" 2>/dev/null
}

start_xvfb

# First run: Ann is off the clock, her card green.
start_app "$bin"
started "the first start"
shot before-punch.png
[ "$(card1_colour before-punch.png "$green")" -gt 0 ] || fail "card 1 is not green before the punch"
[ "$(card1_colour before-punch.png "$red")" -eq 0 ] || fail "card 1 is red before the punch"
[ "$(reminder_red before-punch.png)" -eq 0 ] || fail "the on-the-clock reminder shows before the punch"

audio_before=$(stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0)
punch1 "$wid"
wait_until 15 grep -qs 'Clocked' time1.dat || fail "no punch line in time1.dat after clicking numb1"
audio_after=$(stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0)
[ "$audio_after" -gt "$audio_before" ] || fail "the punch played no sound ($audio_before -> $audio_after bytes)"

# The card travels back and comes to rest in red.
wait_until 10 card1_at_rest "$red" "$green" || true
LC_ALL=C grep -Pzq '\AAnn >> Clocked in at  (1[0-2]|[1-9]):[0-5]\d:[0-5]\d [AP]M On ->    (1[0-2]|[1-9])/(3[01]|[12]\d|[1-9])/\d\d\r\n\r\n\z' time1.dat ||
    { od -c time1.dat >&2; fail "time1.dat is not exactly one clock-in entry"; }
shot "$artefacts/punch-card1-red.png"
[ "$(card1_colour "$artefacts/punch-card1-red.png" "$red")" -gt 0 ] || fail "card 1 is not red after the punch"
[ "$(card1_colour "$artefacts/punch-card1-red.png" "$green")" -eq 0 ] || fail "card 1 is still green after the punch"
[ "$(reminder_red "$artefacts/punch-card1-red.png")" -gt 1000 ] || fail "no on-the-clock reminder after the punch"

# Exit: the box warns that someone is on the clock; Yes ends the program.
choose_exit
wait_until 5 painted "$(window_with_role quorvelMessageBox)" || fail "the Exit box was not drawn"
shot "$artefacts/exit-still-on-clock.png"
xdotool key alt+y
wait_app_exit 10 || fail "the program did not end after Exit, Yes"
[ "$app_status" -eq 0 ] || fail "the program ended with status $app_status after Exit, Yes"
[ "$(flag1)" = 1 ] || { cat "$store" >&2; fail "the store does not hold employee_1=1 after Exit"; }
grep -qx '\[employees\]' "$store" || fail "the store has no [employees] section"

# Second run, same folders: the card comes up red from the store.
start_app "$bin"
started "the second start"
shot "$artefacts/restart-card1-red.png"
[ "$(card1_colour "$artefacts/restart-card1-red.png" "$red")" -gt 0 ] || fail "card 1 is not red at the second start"
[ "$(card1_colour "$artefacts/restart-card1-red.png" "$green")" -eq 0 ] || fail "card 1 is green at the second start"
[ "$(reminder_red "$artefacts/restart-card1-red.png")" -gt 1000 ] || fail "no on-the-clock reminder at the second start"

# Exit, No (Alt+N) and Exit, No (Escape): the program stays, and Exit has written the
# flags before asking.
for answer in alt+n Escape; do
    rm -f "$store"
    choose_exit
    xdotool key "$answer"
    wait_until 5 no_dialog_window || fail "the Exit box stayed after $answer"
    # A wrong Yes would end the program before the clock's next tick.
    note_time
    wait_until 5 clock_alive || true
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended after Exit, $answer"
    [ "$(window_with_role quorvelClock)" = "$wid" ] || fail "the window went away after Exit, $answer"
    [ "$(flag1)" = 1 ] || fail "Exit did not write employee_1=1 to a fresh store before asking ($answer)"
done

choose_exit
xdotool key alt+y
wait_app_exit 10 || fail "the program did not end after the second Exit, Yes"
[ "$app_status" -eq 0 ] || fail "the second run ended with status $app_status"
[ "$(flag1)" = 1 ] || fail "the store lost employee_1=1 at the second Exit"
[ "$(grep -c 'Clocked' time1.dat)" -eq 1 ] || fail "the log changed without a punch"
echo "punched in, left through Exit twice; screenshots in $artefacts"
