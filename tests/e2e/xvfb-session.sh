# Sourced by the end-to-end tests: starts a private Xvfb server and stops it, and
# everything started through `start_app`, when the test ends; finds the program's windows
# by their X11 role, clicks controls at their places in twips, and waits on what the
# screen shows.
# Needs: Xvfb, xdotool, xmodmap, xprop, xwininfo, ImageMagick.

xvfb_pid=""
app_pid=""

stop_all() {
    set +e
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    return 0
}
trap stop_all EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The three arguments every e2e test gets: the quorvel binary, the folder for
# artefacts (made here) and the folder holding the two sound files.
take_arguments() {
    bin=$1
    artefacts=$2
    sounds=$3
    mkdir -p "$artefacts"
}

# The clock's two sounds in the working directory, as the launcher puts them there.
copy_sounds() {
    cp "$sounds/cuckoo.wav" "$sounds/sparkhit.wav" .
}

start_xvfb() {
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$displayfile" >/dev/null 2>&1 &
    xvfb_pid=$!
    i=0
    while [ ! -s "$displayfile" ]; do
        i=$((i + 1))
        [ $i -gt 100 ] && fail "Xvfb did not start"
        sleep 0.1
    done
    DISPLAY=":$(cat "$displayfile")"
    export DISPLAY
    rm -f "$displayfile"
}

# keep_keys <keysym...>: gives each keysym a keycode of its own for the whole session.
# xdotool types a character missing from the keymap by mapping it onto a spare keycode
# for the one key press and mapping it back; a program busy at that moment reads the
# key with the keymap restored and gets nothing. Call it before start_app: the
# server started with -noreset keeps the change when the last client goes.
keep_keys() {
    for keysym in "$@"; do
        spare=$(xmodmap -pke | awk 'NF == 3 { print $2; exit }')
        [ -n "$spare" ] || fail "no spare keycode for $keysym"
        xmodmap -e "keycode $spare = $keysym"
        xmodmap -pke | grep -q "^keycode *$spare = $keysym" || fail "the keymap did not take $keysym"
    done
}

# start_app <binary>: runs the program on the private display, in the current directory.
start_app() {
    QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 "$1" >app.log 2>&1 &
    app_pid=$!
}

# new_round <name>: a fresh working folder <name> under $top with its own settings
# location (in store, no settings file yet), the sounds from $sounds and Ann on card 1;
# SDL's disk audio writes into the folder. A program that a failed case left running is
# ended first.
new_round() {
    if [ -n "$app_pid" ]; then
        kill -s KILL "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        app_pid=""
    fi
    cd "$top"
    mkdir "$1"
    cd "$1"
    mkdir config
    export XDG_CONFIG_HOME="$PWD/config"
    export SDL_DISKAUDIOFILE="$PWD/sdl-audio.raw"
    store="$XDG_CONFIG_HOME/Quorvel/Quorvel.ini"
    cp "$sounds/cuckoo.wav" "$sounds/sparkhit.wav" .
    printf 'Ann\r\n' >Emplee1.dat
}

# wait_window <title>: prints the id of the visible window with exactly that title.
wait_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# wait_until <seconds> <command...>: runs the command every tenth of a second until it
# succeeds; returns 1 if it has not within the bound.
wait_until() {
    wait_limit=$(($1 * 10))
    shift
    wait_tries=0
    until "$@"; do
        wait_tries=$((wait_tries + 1))
        [ $wait_tries -gt $wait_limit ] && return 1
        sleep 0.1
    done
    return 0
}

app_gone() {
    ! kill -0 "$app_pid" 2>/dev/null
}

# wait_app_exit <seconds>: waits for the program started by start_app to end by itself
# and puts its exit status in app_status; returns 1 if it is still running by then.
wait_app_exit() {
    wait_until "$1" app_gone || return 1
    app_status=0
    wait "$app_pid" || app_status=$?
    app_pid=""
}

# The program's shown windows, found by class: a menu's popup carries no WM_NAME.
program_windows() {
    xdotool search --onlyvisible --class '^Quorvel$' 2>/dev/null || true
}

# window_with_role <role>: the id of a shown window of the program whose X11 role
# (WM_WINDOW_ROLE) is exactly <role>; returns 1 when there is none. Every window of the
# program carries one: quorvelClock, quorvelAbout, quorvelGate, quorvelSetPassword,
# quorvelConsole, quorvelRecords, and the boxes quorvelMessageBox and quorvelPrompt.
window_with_role() {
    wr_ids=$(windows_with_role "$1")
    [ -n "$wr_ids" ] || return 1
    echo "$wr_ids" | head -n 1
}
# windows_with_role <role>: the ids of all the shown windows of that role, one a line.
windows_with_role() {
    for w in $(program_windows); do
        if xprop -id "$w" WM_WINDOW_ROLE 2>/dev/null | grep -qx "WM_WINDOW_ROLE(STRING) = \"$1\""; then
            echo "$w"
        fi
    done
}
role_shown() { window_with_role "$1" >/dev/null; }
role_gone() { ! role_shown "$1"; }

# wait_role <role> [seconds]: prints the id of the window with that role once it is shown;
# prints nothing when it has not come within the bound (10 s unless given).
wait_role() {
    wait_until "${2:-10}" role_shown "$1" || return 0
    window_with_role "$1"
}

# A drop-down menu is an override-redirect popup.
menu_shown() {
    for w in $(program_windows); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
    done
    return 1
}

# painted <window>: the window shows more than its background.
painted() { [ "$(import -display "$DISPLAY" -window "$1" png:- 2>/dev/null | convert - -format %k info: 2>/dev/null || echo 0)" -gt 8 ]; }

# shot <png>: the whole screen.
shot() { import -display "$DISPLAY" -window root "$1"; }

# Twips to pixels at 96 DPI (start_app pins it), rounded.
px() {
    echo $((($1 * 96 + 720) / 1440))
}

# read_place <window> [menu]: waits for the window's first paint and reads its place into
# X, Y, WIDTH and HEIGHT, and into bar the height of its menu bar ("menu": measured in a
# shot of the window, where at its right edge, past the menu titles, the bar is one colour
# down to its bottom line), else 0. Client-area places sit below the bar.
read_place() {
    wait_until 10 painted "$1" || fail "window $1 was not drawn"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    bar=0
    [ $# -lt 2 ] || wait_until 5 measure_bar "$1" || fail "no menu bar found at the top of window $1"
}
measure_bar() {
    mb_line=$(import -display "$DISPLAY" -window "$1" png:- 2>/dev/null |
        convert - -crop "1x40+$((WIDTH - 3))+0" +repage txt:- 2>/dev/null |
        sed -n 's/^0,\([0-9]*\): .* \(#[0-9A-F]*\) .*/\1 \2/p' | awk 'NR == 1 { top = $2 } $2 != top { print $1; exit }')
    [ -n "$mb_line" ] && [ "$mb_line" -ge 14 ] && [ "$mb_line" -le 30 ] || return 1
    bar=$((mb_line + 1))
}

# click_place <window> <left> <top> <width> <height>: a click in the middle of the control
# at that client-area place in twips, in the window whose place was read last.
click_place() {
    cp_window=$1
    shift
    xdotool mousemove --window "$cp_window" "$(($(px "$1") + $(px "$3") / 2))" "$(($(px "$2") + $(px "$4") / 2 + bar))" click 1
}

# count_colour <png> <left> <top> <width> <height> <colour>: how many pixels of exactly that
# colour lie in the rectangle, in pixels of the client area of the window read last.
count_colour() {
    convert "$1" -crop "${4}x${5}+$((X + $2))+$((Y + bar + $3))" +repage txt:- | grep -c " $6 " || true
}
# crop_client <png> <left> <top> <width> <height> <out>: that rectangle of the client area.
crop_client() {
    convert "$1" -crop "${4}x${5}+$((X + $2))+$((Y + bar + $3))" +repage "$6"
}
differing_pixels() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}
# region_settled <left> <top> <width> <height>: the rectangle of the client area looks the
# same in three shots over 0.3 s (a travelling card moves every tenth of a second).
region_settled() {
    shot settle.png && crop_client settle.png "$@" settle-0.png
    for rs_i in 1 2; do
        sleep 0.15
        shot settle.png && crop_client settle.png "$@" settle-1.png
        [ "$(differing_pixels settle-0.png settle-1.png)" = 0 ] || return 1
    done
}

# The time label on the clock face (1200, 1080, 2415 x 495 twips), in pixels of the client
# area. note_time keeps how it looks now; clock_ticked: it looks otherwise since.
time_label="$(px 1200) $(px 1080) $(px 2415) $(px 495)"
note_time() {
    shot tick.png
    crop_client tick.png $time_label tick-first.png
}
clock_ticked() {
    shot tick.png
    crop_client tick.png $time_label tick-now.png
    [ "$(differing_pixels tick-first.png tick-now.png)" -gt 0 ]
}

# Number box 1 on the clock face, in twips; a click on it punches card 1.
numb1="5000 1365 270 255"
# punch1 <clock window>
punch1() {
    click_place "$1" $numb1
}
# Card 1 in pixels of the clock's client area: where it starts (5445, 1275 twips) and
# where a punch leaves it (5475, 1170), 1305 x 384 twips each, taken together.
card1_rest="$(px 5445) $(px 1170) $(($(px 6780) - $(px 5445))) $(($(px 1659) - $(px 1170)))"
# card1_colour <png> <colour>: pixels of exactly that colour where card 1 rests.
card1_colour() {
    count_colour "$1" $card1_rest "$2"
}
# card1_at_rest <colour> <other colour>: card 1 shows only the first colour where it
# rests, and stands still there.
card1_at_rest() {
    shot rest.png
    [ "$(card1_colour rest.png "$1")" -gt 0 ] && [ "$(card1_colour rest.png "$2")" -eq 0 ] &&
        region_settled $card1_rest
}
