# Sourced by the end-to-end tests: starts a private Xvfb server and stops it, and
# everything started through `start_app`, when the test ends.
# Needs: Xvfb, xdotool, xmodmap.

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

# Where things are on the clock face (start_app pins 96 DPI): client-area points sit
# below the menu bar.
menu=24
# Twips to pixels at 96 DPI, rounded.
px() {
    echo $((($1 * 96 + 720) / 1440))
}
# The middle of number box 1, drawn at (5000, 1365) twips, 270 x 255.
numb1_x=$(($(px 5000) + $(px 270) / 2))
numb1_y=$(($(px 1365) + $(px 255) / 2 + menu))
