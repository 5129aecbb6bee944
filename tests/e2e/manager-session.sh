# Sourced after xvfb-session.sh by the tests that go through the manager's console:
# finding the program's boxes, answering them from the keyboard, and the way from the
# clock through the gate (no password set) into the console.
# Needs: xdotool, xprop.

# A message box or a prompt.
box_window() {
    window_with_role quorvelMessageBox || window_with_role quorvelPrompt
}
box_shown() { box_window >/dev/null; }
box_gone() { ! box_shown; }
gate_shown() { role_shown quorvelGate; }
gate_gone() { ! gate_shown; }
# With no window manager nothing gives a new window the keyboard: give it.
focus() { timeout 5 xdotool windowfocus --sync "$1" || fail "could not focus window $1"; }

# wait_box <what>: waits for a box, gives it the keyboard and puts its id in box once it
# is drawn.
wait_box() {
    wait_until 10 box_shown || { cat app.log >&2; fail "no box came ($1)"; }
    box=$(box_window)
    focus "$box"
    wait_until 5 painted "$box" || fail "the box was not drawn ($1)"
}
# answer_box <key> <what> [screenshot]: the box that is up takes one key and goes (the
# next box may already be up by then).
answer_box() {
    wait_box "$2"
    [ $# -lt 3 ] || shot "$3"
    xdotool key "$1"
    wait_until 10 box_closed || fail "the box stayed after $1 ($2)"
}
box_closed() { ! program_windows | grep -qx "$box"; }

# choose_item <window> <key>: the window's first menu from the keyboard, then one item.
choose_item() {
    focus "$1"
    xdotool key alt+f
    wait_until 5 menu_shown || fail "Alt+F opened no menu in window $1"
    xdotool key "$2"
    wait_until 5 menu_gone || fail "the menu stayed after $2 in window $1"
}
menu_gone() { ! menu_shown; }

# Master Control, from the icon at the top left of the clock face (645, 0, 885 x 915
# twips). Leaves the clock's id in main, the gate's in gate.
master_control() {
    main=$(wait_role quorvelClock)
    [ -n "$main" ] || fail "the clock is not shown"
    read_place "$main" menu
    click_place "$main" 645 0 885 915
    gate=$(wait_role quorvelGate)
    [ -n "$gate" ] || { cat app.log >&2; fail "Master Control showed no gate"; }
}

# Master Control, then the empty password opens the console. Leaves the console's id in
# console.
open_console() {
    master_control
    focus "$gate"
    xdotool key Return
    console=$(wait_role quorvelConsole)
    [ -n "$console" ] || { cat app.log >&2; fail "the empty password opened no console"; }
    wait_until 10 gate_gone || fail "the gate stayed after the password"
    wait_until 10 painted "$console" || fail "the console was not drawn"
}
