#!/bin/sh
# The manager's way in and out, in the real program on a real X server: Master Control
# opens the gate, the empty password (none set yet) opens the console and the clock
# goes, Go Back brings the clock again; SetPass sets a password through its window, and
# afterwards the gate refuses the empty box and takes the new password. Arguments: the
# quorvel binary, the folder for artefacts, the folder holding the two sound files.
set -eu
. "$(dirname "$0")/xvfb-session.sh"
. "$(dirname "$0")/manager-session.sh"
take_arguments "$@"

copy_sounds
printf 'Ann\r\n' >Emplee1.dat
export SDL_AUDIODRIVER=dummy
store="$XDG_CONFIG_HOME/Quorvel/Quorvel.ini"
rm -f "$store"

# region_changed <before> <left> <top> <width> <height>: that rectangle of the client area
# of the window read last no longer looks as in the crop <before>; the new crop is now.png.
region_changed() {
    rc_before=$1
    shift
    shot region.png
    crop_client region.png "$@" now.png
    [ "$(differing_pixels "$rc_before" now.png)" -gt 0 ]
}

start_xvfb
start_app "$bin"
main=$(wait_role quorvelClock 20)
[ -n "$main" ] || { cat app.log >&2; fail "no clock window was mapped"; }

# No password yet: Enter on the empty box opens the console, the clock goes.
master_control
wait_until 5 painted "$gate" || fail "the gate was not drawn"
shot "$artefacts/gate.png"
focus "$gate"
xdotool key Return
console=$(wait_role quorvelConsole)
[ -n "$console" ] || { cat app.log >&2; fail "the right password opened no console"; }
wait_until 10 gate_gone || fail "the gate stayed after the right password"
wait_until 10 role_gone quorvelClock || fail "the clock stayed after the console opened"

# Help on from the menu: the help label (0, 5760, 9510 x 360 twips) comes; then the
# pointer over the add-employee icon (3120, 0, 852 x 972) shows its text there.
read_place "$console" menu
help_label="0 $(px 5760) $(px 9510) $(px 360)"
shot console.png
crop_client console.png $help_label help-off.png
choose_item "$console" h
wait_until 10 region_changed help-off.png $help_label || fail "help on from the menu showed no help label"
cp now.png help-on.png
hover_x=$(($(px 3120) + $(px 852) / 2))
xdotool mousemove --window "$console" "$hover_x" "$(($(px 972) / 2 + bar))"
wait_until 10 region_changed help-on.png $help_label || fail "the help label did not change over the add-employee icon"
shot "$artefacts/console-help-on.png"

# Go Back from the menu: the clock again, the console gone.
choose_item "$console" g
wait_until 10 role_shown quorvelClock || fail "Go Back did not bring the clock back"
wait_until 10 role_gone quorvelConsole || fail "the console stayed after Go Back"

# SetPass: the empty old password gets to stage 2, the new one is typed and stored.
main=$(wait_role quorvelClock)
choose_item "$main" s
setpass=$(wait_role quorvelSetPassword)
[ -n "$setpass" ] || fail "SetPass showed no window"
read_place "$setpass"
shot "$artefacts/setpassword-stage1.png"
# The new password's box (480, 2640, 3735 x 615 twips) comes with stage 2.
new_box="$(px 480) $(px 2640) $(px 3735) $(px 615)"
crop_client "$artefacts/setpassword-stage1.png" $new_box stage1.png
focus "$setpass"
xdotool key Return
wait_until 10 region_changed stage1.png $new_box || fail "the empty old password did not open stage 2"
click_place "$setpass" 480 2640 3735 615
xdotool type --delay 30 'Tk9x'
shot "$artefacts/setpassword-stage2.png"
xdotool key Return
answer_box Return "after the new password"
wait_until 10 role_gone quorvelSetPassword || fail "the set-password window stayed open"
grep -qx '\[password\]' "$store" || { cat "$store" >&2; fail "no [password] section in the store"; }
grep -q '^master="\?\$argon2id\$' "$store" || fail "the store holds no password record"
grep -q 'Tk9x' "$store" && fail "the password stands in the settings file in the clear"

# The gate now refuses the empty box...
master_control
focus "$gate"
xdotool key Return
answer_box Return "after the empty password"
wait_until 10 gate_gone || fail "the gate stayed after a wrong password"
role_shown quorvelConsole && fail "a wrong password opened the console"
role_shown quorvelClock || fail "the clock is not in front after a wrong password"

# ...and takes the new password.
master_control
focus "$gate"
xdotool type --delay 30 'Tk9x'
xdotool key Return
wait_until 10 role_shown quorvelConsole || fail "the new password did not open the console"
wait_until 10 role_gone quorvelClock || fail "the clock stayed after the new password"

kill -0 "$app_pid" 2>/dev/null || fail "the program ended on the way"
echo "gate, console, Go Back and SetPass work; screenshots in $artefacts"
