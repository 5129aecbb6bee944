#!/bin/sh
# The gate over the settings file as a person edits or breaks it, in the real program
# on a real X server: a password record under [PASSWORD] / MASTER, written by hand, is
# found (the empty box is refused, the password opens the console); a settings file
# that is a FIFO keeps the gate and the set-password window shut with a stop box and
# stays a FIFO; a start in a folder whose lock another program holds says in a box that
# the clock is already running. Screenshots of the three boxes are kept. Arguments: the
# quorvel binary, the folder for artefacts, the folder holding the two sound files.
set -eu
. "$(dirname "$0")/xvfb-session.sh"
. "$(dirname "$0")/manager-session.sh"
take_arguments "$@"

top=$PWD
export SDL_AUDIODRIVER=dummy

message_box_up() { role_shown quorvelMessageBox; }
# wait_message_box <what>: waits for the program's message box, gives it the keyboard
# and puts its id in box.
wait_message_box() {
    wait_until 10 message_box_up || { cat app.log >&2; fail "no message box came ($1)"; }
    box=$(window_with_role quorvelMessageBox)
    focus "$box"
    wait_until 5 painted "$box" || fail "the message box was not drawn ($1)"
}
# close_message_box <what>: Enter takes the box away.
close_message_box() {
    xdotool key Return
    wait_until 10 box_closed || fail "the box stayed after Enter ($1)"
}
# set_password_window: SetPass from the clock's menu; its id goes into setpass.
set_password_window() {
    choose_item "$main" s
    setpass=$(wait_role quorvelSetPassword)
    [ -n "$setpass" ] || fail "SetPass showed no window"
    focus "$setpass"
}
start_clock() {
    start_app "$bin"
    main=$(wait_role quorvelClock 20)
    [ -n "$main" ] || { cat app.log >&2; fail "no clock window was mapped"; }
    read_place "$main" menu
}

start_xvfb

# The names in capitals, as an editor may leave them: the record is the program's own
# (made through SetPass), then the file is written anew by hand.
new_round capitals
start_clock
set_password_window
# The empty old password opens the second stage, whose box takes the keys that follow.
xdotool key Return
xdotool type --delay 30 'Tk9x'
xdotool key Return
answer_box Return "after the new password"
wait_until 10 role_gone quorvelSetPassword || fail "the set-password window stayed open"
record=$(sed -n 's/^master="\(\$argon2id\$[^"]*\)"$/\1/p' "$store")
[ -n "$record" ] || { cat "$store" >&2; fail "SetPass wrote no password record"; }
printf '[PASSWORD]\nMASTER=%s\n' "$record" >"$store"
cp "$store" by-hand.ini

master_control
focus "$gate"
xdotool key Return
wait_message_box "the empty box against the record in capitals"
close_message_box "the empty box against the record in capitals"
wait_until 10 gate_gone || fail "the gate stayed after the empty box"
role_shown quorvelConsole && fail "the empty box opened the console over a record under [PASSWORD] / MASTER"
role_shown quorvelClock || fail "the clock is not in front after the empty box"

master_control
focus "$gate"
xdotool type --delay 30 'Tk9x'
xdotool key Return
wait_until 10 role_shown quorvelConsole || { cat app.log >&2; fail "the password did not open the console"; }
# Leaving the clock saves its flags beside the password; the password lines stay as typed.
head -n 2 "$store" | cmp -s - by-hand.ini || { diff by-hand.ini "$store" >&2; fail "the password lines written by hand changed"; }

# The settings file is a FIFO: nothing opens, and the FIFO stays.
new_round fifo
mkdir -p "$XDG_CONFIG_HOME/Quorvel"
mkfifo -m 600 "$store"
start_clock

# Master Control saves the flags first: that fails, and says so, before the gate.
click_place "$main" 645 0 885 915
wait_message_box "the flag save over a FIFO"
shot "$artefacts/flags-unsaved-settings.png"
close_message_box "the flag save over a FIFO"
gate=$(wait_role quorvelGate)
[ -n "$gate" ] || { cat app.log >&2; fail "Master Control showed no gate after the flag box"; }
focus "$gate"
xdotool key Return
wait_message_box "the gate over a FIFO"
shot "$artefacts/gate-unreadable-settings.png"
close_message_box "the gate over a FIFO"
wait_until 10 gate_gone || fail "the gate stayed after the stop box"
role_shown quorvelConsole && fail "the gate opened the console over a FIFO"
role_shown quorvelClock || fail "the clock is not in front after the stop box"

set_password_window
xdotool key Return
wait_message_box "SetPass over a FIFO"
shot "$artefacts/setpassword-unreadable-settings.png"
close_message_box "SetPass over a FIFO"
role_shown quorvelSetPassword || fail "the set-password window went after the stop box"
[ -p "$store" ] || fail "the FIFO in place of the settings file was replaced"

# The lock held by another program: the start says the clock is already running.
new_round held
# The sleep itself holds the lock, so ending it frees the lock.
(exec 9>>quorvel.lock && flock 9 && exec sleep 60) </dev/null >/dev/null 2>&1 &
holder=$!
wait_until 5 sh -c '[ -e quorvel.lock ] && ! flock -n quorvel.lock true' || fail "the other program took no lock"
start_app "$bin"
wait_message_box "a start beside a held lock"
shot "$artefacts/already-running.png"
close_message_box "a start beside a held lock"
wait_app_exit 10 || { kill "$holder"; fail "the refused start did not end after its box"; }
kill "$holder"
[ "$app_status" -eq 1 ] || fail "the refused start ended with status $app_status, not 1"
echo "the gate finds a record in capitals and stays shut over a FIFO; screenshots in $artefacts"
