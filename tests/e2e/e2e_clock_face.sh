#!/bin/sh
# The real program on a real X server: the clock face opens, titled and sized as
# drawn, and a screenshot of it is kept. Arguments: the quorvel binary, the folder
# for artefacts, the folder holding the two sound files.
set -eu
bin=$1
artefacts=$2
sounds=$3
. "$(dirname "$0")/xvfb-session.sh"

mkdir -p "$artefacts"
cp "$sounds/cuckoo.wav" "$sounds/sparkhit.wav" .
printf 'Ann\r\n' >Emplee1.dat
printf 'Bob\r\n' >Emplee6.dat

start_xvfb
start_app "$bin"
wid=$(wait_window Quorvel)
[ -n "$wid" ] || { cat app.log >&2; fail "no window titled Quorvel was mapped"; }

eval "$(xdotool getwindowgeometry --shell "$wid")"
# 9345 twips at 96 DPI; the height grows past 5820 twips (388 px) to show the help text.
[ "$WIDTH" -eq 623 ] || fail "window is $WIDTH px wide, expected 623"
[ "$HEIGHT" -ge 388 ] && [ "$HEIGHT" -le 480 ] || fail "window is $HEIGHT px high, expected 388..480"
[ "$(xdotool getwindowname "$wid")" = "Quorvel" ] || fail "title is not Quorvel"
# Centred on the 1280 x 1024 screen (no window manager here, so no decorations).
[ $((X - (1280 - WIDTH) / 2)) -le 1 ] && [ $(((1280 - WIDTH) / 2 - X)) -le 1 ] || fail "window left edge $X is not centred"
[ $((Y - (1024 - HEIGHT) / 2)) -le 1 ] && [ $(((1024 - HEIGHT) / 2 - Y)) -le 1 ] || fail "window top edge $Y is not centred"

sleep 1.5 # past the first clock tick
import -display "$DISPLAY" -window root "$artefacts/clock-face.png"
[ -s "$artefacts/clock-face.png" ] || fail "no screenshot"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended by itself"

# Help on through the lifesaver, then hover the Master Control icon: its long text
# must show in full. Points are inside the client area, below the menu bar.
xdotool mousemove --window "$wid" 314 $((28 + menu)) click 1
sleep 1
xdotool mousemove --window "$wid" 72 $((30 + menu))
sleep 0.5
import -display "$DISPLAY" -window root "$artefacts/clock-face-help.png"
[ -s "$SDL_DISKAUDIOFILE" ] || fail "the help icon played no sound"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after the help click"
echo "window ${WIDTH}x${HEIGHT}; screenshots in $artefacts"
