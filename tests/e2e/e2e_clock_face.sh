#!/bin/sh
# The real program on a real X server: the clock face opens, titled and sized as
# drawn, and a screenshot of it is kept. Arguments: the quorvel binary, the folder
# for artefacts, the folder holding the two sound files.
set -eu
. "$(dirname "$0")/xvfb-session.sh"
take_arguments "$@"

copy_sounds
printf 'Ann\r\n' >Emplee1.dat
printf 'Bob\r\n' >Emplee6.dat

# help_text <png>: black text pixels inside the help label's frame, between its top border
# and its bottom border (none when the bottom border lies past the window's edge, so text
# that is cut off does not count).
help_text() {
    crop_client "$1" $help_label label.png
    # Rows of the frame are black across the label; count the text between the first two.
    frame=$(convert label.png -scale "1x$(identify -format %h label.png)!" txt:- |
        sed -n 's/^0,\([0-9]*\): .* #000000 .*/\1/p' | head -n 2 | tr '\n' ' ')
    set -- $frame
    [ $# -eq 2 ] || { echo 0; return; }
    convert label.png -crop "$(($(identify -format %w label.png) - 4))x$(($2 - $1 - 1))+2+$(($1 + 1))" +repage txt:- |
        grep -c ' #000000 ' || true
}
# help_changed <before>: the help label's region is no longer as in that crop.
help_changed() {
    shot help.png
    crop_client help.png $help_label help-now.png
    [ "$(differing_pixels "$1" help-now.png)" -gt 0 ]
}
# A new text in the label: changed since help came on, and text inside the frame.
help_text_shown() {
    help_changed help-on.png && [ "$(help_text help.png)" -gt 200 ]
}

start_xvfb
start_app "$bin"
wid=$(wait_role quorvelClock 20)
[ -n "$wid" ] || { cat app.log >&2; fail "no clock window was mapped"; }
read_place "$wid" menu
# The help label (480, 4920 twips, 8655 wide) grows down from its top with its text; in
# pixels of the client area, down to the window's bottom edge.
help_label="$(px 480) $(px 4920) $(px 8655) $((HEIGHT - bar - $(px 4920)))"

# 9345 twips at 96 DPI; the height grows past 5820 twips (388 px) to show the help text.
[ "$WIDTH" -eq 623 ] || fail "window is $WIDTH px wide, expected 623"
[ "$HEIGHT" -ge 388 ] && [ "$HEIGHT" -le 480 ] || fail "window is $HEIGHT px high, expected 388..480"
[ "$(xdotool getwindowname "$wid")" = "Quorvel" ] || fail "title is not Quorvel"
# Centred on the 1280 x 1024 screen (no window manager here, so no decorations).
[ $((X - (1280 - WIDTH) / 2)) -le 1 ] && [ $(((1280 - WIDTH) / 2 - X)) -le 1 ] || fail "window left edge $X is not centred"
[ $((Y - (1024 - HEIGHT) / 2)) -le 1 ] && [ $(((1024 - HEIGHT) / 2 - Y)) -le 1 ] || fail "window top edge $Y is not centred"

# Past the first clock tick: the time label changes within a second or so.
note_time
wait_until 5 clock_ticked || fail "the time label did not change within 5 s"
shot "$artefacts/clock-face.png"
[ -s "$artefacts/clock-face.png" ] || fail "no screenshot"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended by itself"

# Help on through the lifesaver (4320, -45, 780 x 945 twips): the empty help label comes.
shot help.png
crop_client help.png $help_label help-before.png
[ "$(help_text help.png)" -eq 0 ] || fail "the help label shows text before help is on"
click_place "$wid" 4320 -45 780 945
wait_until 10 help_changed help-before.png || fail "the help label did not come after a click on the lifesaver"
cp help-now.png help-on.png
# Then the pointer over the Master Control icon (645, 0, 885 x 915): its long text must
# show in full, inside the label's frame.
xdotool mousemove --window "$wid" "$(($(px 645) + $(px 885) / 2))" "$(($(px 915) / 2 + bar))"
wait_until 10 help_text_shown || fail "the help label shows no text over the Master Control icon"
shot "$artefacts/clock-face-help.png"
[ -s "$SDL_DISKAUDIOFILE" ] || fail "the help icon played no sound"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after the help click"
echo "window ${WIDTH}x${HEIGHT}; screenshots in $artefacts"
