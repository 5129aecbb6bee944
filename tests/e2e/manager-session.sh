# Sourced after xvfb-session.sh by the tests that go through the manager's console:
# finding the program's windows and boxes, answering boxes from the keyboard, and the
# way from the clock through the gate (no password set) into the console.
# Needs: xdotool, xprop.

program_windows() {
    xdotool search --onlyvisible --class '^Quorvel$' 2>/dev/null || true
}
# window_sized <width> <height>: the id of a shown window of the program of that size.
window_sized() {
    for w in $(program_windows); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        if [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ]; then
            echo "$w"
            return 0
        fi
    done
    return 1
}
gate_shown() { window_sized 303 141 >/dev/null; }
gate_gone() { ! gate_shown; }
# A message box or a prompt: a dialog window other than the gate and the set-password
# window (dialogs too).
dialog_window() {
    for w in $(program_windows); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG || continue
        xprop -id "$w" WM_NAME | grep -q 'Enter New Password' && continue
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ "$WIDTH" -eq 303 ] && [ "$HEIGHT" -eq 141 ] && continue
        echo "$w"
        return 0
    done
    return 1
}
box_shown() { dialog_window >/dev/null; }
box_gone() { ! box_shown; }
titled() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
not_titled() { ! titled "$1"; }
# With no window manager nothing gives a new window the keyboard: give it.
focus() { timeout 5 xdotool windowfocus --sync "$1" || fail "could not focus window $1"; }

# wait_box <what>: waits for a box, gives it the keyboard and puts its id in box.
wait_box() {
    wait_until 10 box_shown || { cat app.log >&2; fail "no box came ($1)"; }
    box=$(dialog_window)
    focus "$box"
    sleep 0.2 # its first paint, for a screenshot
}
# answer_box <key> <what> [screenshot]: the box that is up takes one key and goes (the
# next box may already be up by then).
answer_box() {
    wait_box "$2"
    [ $# -lt 3 ] || import -display "$DISPLAY" -window root "$3"
    xdotool key "$1"
    wait_until 10 box_closed || fail "the box stayed after $1 ($2)"
}
box_closed() { ! program_windows | grep -qx "$box"; }

# choose_item <window> <key>: the window's first menu from the keyboard, then one item.
choose_item() {
    focus "$1"
    xdotool key alt+f
    sleep 0.3
    xdotool key "$2"
}

# Master Control, from the icon at the top left of the clock face. Leaves the gate's id
# in gate.
master_control() {
    main=$(wait_window Quorvel)
    [ -n "$main" ] || fail "the clock is not shown"
    xdotool mousemove --window "$main" "$(($(px 645) + $(px 885) / 2))" "$(($(px 457) + menu))" click 1
    wait_until 10 gate_shown || { cat app.log >&2; fail "Master Control showed no gate"; }
    gate=$(window_sized 303 141)
}

# Master Control, then the empty password opens the console. Leaves the console's id in
# console.
open_console() {
    master_control
    focus "$gate"
    xdotool key Return
    wait_until 10 titled "Time Clock Manager" || { cat app.log >&2; fail "the empty password opened no console"; }
    wait_until 10 gate_gone || fail "the gate stayed after the password"
    console=$(wait_window "Time Clock Manager")
    sleep 0.3
}

# menu_bar_height <png>: the height of the menu bar of the window whose geometry was
# read last (X, Y, WIDTH), measured in a shot of the screen: at the window's right edge,
# past the menu titles, the bar is one colour down to its bottom line. Client-area
# places sit below it.
menu_bar_height() {
    mbh_rows=$(convert "$1" -crop "1x40+$((X + WIDTH - 3))+$Y" +repage txt:- | sed -n 's/^0,\([0-9]*\): .* \(#[0-9A-F]*\) .*/\1 \2/p')
    mbh_line=$(echo "$mbh_rows" | awk 'NR == 1 { top = $2 } $2 != top { print $1; exit }')
    [ -n "$mbh_line" ] && [ "$mbh_line" -ge 14 ] && [ "$mbh_line" -le 30 ] ||
        fail "no menu bar found at the top of the window in $1"
    echo $((mbh_line + 1))
}

# window_with_role <role>: the id of a shown window of the program whose X11 role
# (WM_WINDOW_ROLE) is exactly <role>; returns 1 when there is none.
window_with_role() {
    for w in $(program_windows); do
        if xprop -id "$w" WM_WINDOW_ROLE 2>/dev/null | grep -qx "WM_WINDOW_ROLE(STRING) = \"$1\""; then
            echo "$w"
            return 0
        fi
    done
    return 1
}
