#!/bin/sh
# A kiosk PC runs the clock with no window manager, and only a keyboard: after every box
# and prompt the clock must take keys again by itself. File > Punch a Card is chosen by
# keyboard four times, each after another way out of the prompt: a free card (the
# prompt alone), Cancel (then the "Must be 1 - 10" box), card 1 confirmed with Yes (a
# punch). The keyboard is handed to the clock once, at start-up, and never again.
# Arguments: the quorvel binary, the folder for artefacts, the folder holding the two
# sound files.
set -eu
. "$(dirname "$0")/xvfb-session.sh"
. "$(dirname "$0")/manager-session.sh"
take_arguments "$@"

copy_sounds
printf 'Ann\r\n' >Emplee1.dat
export SDL_AUDIODRIVER=dummy

prompt_shown() { role_shown quorvelPrompt; }
prompt_gone() { ! prompt_shown; }
message_shown() { role_shown quorvelMessageBox; }
message_gone() { ! message_shown; }
# Who has the X keyboard focus, for the failure message.
who_has_keys() {
    f=$(xdotool getwindowfocus 2>/dev/null || echo none)
    echo "the X input focus is on window $f ($(xprop -id "$f" WM_NAME WM_WINDOW_ROLE 2>/dev/null | tr '\n' ' '))"
}

# open_prompt <after what>: File > Punch a Card by keyboard, with no focus given.
open_prompt() {
    xdotool key alt+f
    wait_until 5 menu_shown || fail "Alt+F opened no File menu after $1; $(who_has_keys)"
    xdotool key p
    wait_until 10 prompt_shown || fail "File > Punch a Card by keyboard showed no prompt after $1; $(who_has_keys)"
}

start_xvfb
start_app "$bin"
main=$(wait_role quorvelClock 20)
[ -n "$main" ] || { cat app.log >&2; fail "no clock window was mapped"; }
wait_until 10 painted "$main" || fail "the clock was not drawn"
focus "$main"
# Away from every window: keys must not reach the clock by way of the pointer.
xdotool mousemove 1279 1023

open_prompt "start-up"
wait_until 5 painted "$(window_with_role quorvelPrompt)" || fail "the prompt was not drawn"
shot "$artefacts/kiosk-prompt.png"
xdotool type 5
xdotool key Return
wait_until 10 prompt_gone || fail "the prompt stayed after Enter"

open_prompt "a free card's number"
xdotool key Escape
wait_until 10 message_shown || fail "Cancel in the prompt gave no box"
xdotool key Return
wait_until 10 message_gone || fail "the box stayed after Enter; $(who_has_keys)"

open_prompt "Cancel and its box"
xdotool type 1
xdotool key Return
wait_until 10 message_shown || fail "card 1 was not asked about"
xdotool key y
wait_until 15 grep -qs 'Ann >> Clocked in at' time1.dat || fail "Yes punched nobody in"

open_prompt "a punch"
wait_until 5 painted "$(window_with_role quorvelPrompt)" || fail "the prompt was not drawn"
shot "$artefacts/kiosk-prompt-again.png"
xdotool key Escape
wait_until 10 message_shown || fail "Cancel in the prompt gave no box"
xdotool key Return
wait_until 10 message_gone || fail "the last box stayed after Enter"
[ "$(grep -c 'Clocked' time1.dat)" -eq 1 ] || fail "the log does not hold exactly the one punch"
echo "the clock took the keyboard back after every prompt and box"
