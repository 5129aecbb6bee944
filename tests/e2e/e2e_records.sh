#!/bin/sh
# The employee records through the console, in the real program on a real X server: a
# record typed into the empty file, Add and a second one, Quit; opened again both are
# there and stepping through them changes nothing in the file; one marked, Quit, and
# the deletion pass leaves only the other in empdata.DAT with the old file whole in
# empdata.BAK. Every file is checked byte for byte against records built here from the
# record's layout. Arguments: the quorvel binary, the folder for artefacts, the folder
# holding the two sound files.
set -eu
here=$(dirname "$0")
. "$here/xvfb-session.sh"
. "$here/manager-session.sh"
take_arguments "$@"

copy_sounds
export SDL_AUDIODRIVER=dummy
rm -f "$XDG_CONFIG_HOME/Quorvel/Quorvel.ini" empdata.DAT empdata.BAK

# The record: name 30, number 40, address 40, city 15, state 2, zip 10, phone 14,
# emergency 14, then the mark (" " kept, "X" marked); 166 bytes, no separators.
# record <name> <number> <address> <city> <state> <zip> <phone> <emergency> <mark>,
# each already in Windows-1252, one byte a character.
record() {
    LC_ALL=C printf '%-30s%-40s%-40s%-15s%-2s%-10s%-14s%-14s%-1s' "$@"
}
blank_phone='(   )    -'
# The second name has an e acute, 0xE9 in the file.
record 'Ann Smith' 'E-17' '12 Oak Lane' 'Springfield' 'IL' '62704' '(217)555-0134' "$blank_phone" ' ' >ann.rec
record "$(printf 'Jos\351 Ruiz')" 'E-18' '' 'Chicago' 'IL' '60601-1234' "$blank_phone" "$blank_phone" ' ' >jose.rec
record 'Ann Smith' 'E-17' '12 Oak Lane' 'Springfield' 'IL' '62704' '(217)555-0134' "$blank_phone" 'X' >ann-marked.rec
[ "$(stat -c %s ann.rec)" -eq 166 ] && [ "$(stat -c %s jose.rec)" -eq 166 ] || fail "a record built here is not 166 bytes"
cat ann.rec jose.rec >both.dat
cat ann-marked.rec jose.rec >both-ann-marked.dat

# Client-area places of the controls, in twips: left top width height.
place_of() {
    case $1 in
    NameBox) echo 1560 240 3975 360 ;;
    CompanyBox) echo 1560 600 3975 360 ;;
    AddressBox) echo 1560 960 3975 360 ;;
    CityBox) echo 1560 1320 2175 375 ;;
    StateBox) echo 4560 1560 735 375 ;;
    ZipBox) echo 6000 1650 1215 285 ;;
    PhoneBox) echo 1560 1920 2175 360 ;;
    CurRecBox) echo 5760 2160 1575 375 ;;
    DelRecChk) echo 5760 2640 1575 255 ;;
    QuitBtn) echo 840 3000 735 495 ;;
    AddBtn) echo 1800 3000 735 495 ;;
    NextPct) echo 6840 3000 540 540 ;;
    *) fail "no place for $1" ;;
    esac
}
# click_control <name>: a click in the middle of the control (the check box: on its box).
click_control() {
    set -- "$1" $(place_of "$1")
    if [ "$1" = DelRecChk ]; then x=$(($(px "$2") + 7)); else x=$(($(px "$2") + $(px "$4") / 2)); fi
    xdotool mousemove --window "$records" "$x" "$(($(px "$3") + $(px "$5") / 2 + bar))" click 1
}
# crop_control <png> <name> <out>: the control's own pixels, from a shot of the screen.
crop_control() {
    set -- "$1" "$2" "$3" $(place_of "$2")
    convert "$1" -crop "$(px "$6")x$(px "$7")+$((X + $(px "$4")))+$((Y + bar + $(px "$5")))" +repage "$3"
}
# control_changed <png> <name>: the control no longer looks as in that shot of the screen.
control_changed() {
    shot control.png
    crop_control control.png "$2" control-now.png
    crop_control "$1" "$2" control-then.png
    [ "$(differing_pixels control-then.png control-now.png)" -gt 0 ]
}
# fill <box> <text>: the box's text replaced by what is typed, and shown.
fill() {
    focus "$records"
    shot before-fill.png
    click_control "$1"
    xdotool key ctrl+a
    xdotool type --delay 40 "$2"
    wait_until 10 control_changed before-fill.png "$1" || fail "typing '$2' into $1 changed nothing there"
}
# keep_shot <name>: a shot of the screen among the artefacts.
keep_shot() {
    shot "$artefacts/$1"
}
open_records() {
    choose_item "$console" e
    records=$(wait_role quorvelRecords)
    [ -n "$records" ] || { cat app.log >&2; fail "Employee Records opened no records window"; }
    wait_until 10 role_gone quorvelConsole || fail "the console stayed with the records window"
    read_place "$records" menu
    focus "$records"
}
quit_records() {
    click_control QuitBtn
    wait_until 10 role_gone quorvelRecords || fail "Quit left the records window up"
    console=$(wait_role quorvelConsole)
    [ -n "$console" ] || fail "Quit did not bring the console back"
}
same_file() {
    cmp -s "$1" "$2" || { od -c "$1" >&2; fail "$1 is not $3"; }
}
# becomes <file> <expected> <what>: the file comes to hold exactly the expected bytes.
becomes() {
    wait_until 10 cmp -s "$1" "$2" || true
    same_file "$@"
}

start_xvfb
keep_keys eacute
start_app "$bin"
[ -n "$(wait_role quorvelClock 20)" ] || { cat app.log >&2; fail "no clock window was mapped"; }
open_console

# The empty file: a blank record 1 to type into, then Add writes it and starts record 2.
open_records
keep_shot records-empty.png
# pixel <png> <x> <y>: the colour at a client-area point, as RRGGBB.
pixel() {
    convert "$1" -format "%[hex:p{$((X + $2)),$((Y + bar + $3))}]" info:
}
# The name box is where the layout puts it below the menu bar: white inside, the
# window's grey just above.
[ "$(pixel "$artefacts/records-empty.png" $(($(px 1560) + 20)) $(($(px 240) + $(px 360) / 2)))" = FFFFFF ] ||
    fail "no white name box at its place ($bar pixels below the window's top)"
[ "$(pixel "$artefacts/records-empty.png" $(($(px 1560) + 20)) $(($(px 240) - 3)))" != FFFFFF ] ||
    fail "white above the name box's place ($bar pixels below the window's top)"
fill NameBox 'Ann Smith'
fill CompanyBox 'E-17'
fill AddressBox '12 Oak Lane'
fill CityBox 'Springfield'
fill StateBox 'IL'
fill ZipBox '62704'
fill PhoneBox '(217)555-0134'
keep_shot records-ann-typed.png
click_control AddBtn
becomes empdata.DAT ann.rec "Ann's record alone after Add"
fill NameBox 'José Ruiz'
fill CompanyBox 'E-18'
fill CityBox 'Chicago'
fill StateBox 'IL'
fill ZipBox '60601-1234'
keep_shot records-jose-typed.png
quit_records
same_file empdata.DAT both.dat "the two typed records after Quit"
[ ! -e empdata.BAK ] || fail "Quit with nothing marked made a backup"

# Opened again: record 1, Next shows record 2, Next wraps round to record 1; nothing
# is changed, so the file stays as it was.
open_records
keep_shot records-reopened-1.png
click_control NextPct
wait_until 10 control_changed "$artefacts/records-reopened-1.png" CurRecBox || true
keep_shot records-reopened-2.png
same_file empdata.DAT both.dat "as it was after stepping to record 2"
click_control NextPct
wait_until 10 control_changed "$artefacts/records-reopened-2.png" CurRecBox || true
keep_shot records-reopened-1-again.png
same_file empdata.DAT both.dat "as it was after wrapping round to record 1"
for control in NameBox CurRecBox; do
    crop_control "$artefacts/records-reopened-1.png" $control first.png
    crop_control "$artefacts/records-reopened-2.png" $control second.png
    crop_control "$artefacts/records-reopened-1-again.png" $control again.png
    [ "$(differing_pixels first.png second.png)" -gt 10 ] || fail "$control looks the same on records 1 and 2"
    [ "$(differing_pixels first.png again.png)" -eq 0 ] || fail "$control differs on record 1 after wrapping round"
done

# Ann's record marked, Quit: the deletion pass keeps José alone, the old file whole
# (with the mark written) as the backup.
click_control DelRecChk
wait_until 10 control_changed "$artefacts/records-reopened-1-again.png" DelRecChk || fail "the click on the check box changed nothing there"
keep_shot records-ann-marked.png
quit_records
same_file empdata.DAT jose.rec "José's record alone after the deletion pass"
same_file empdata.BAK both-ann-marked.dat "the whole old file, Ann marked"
for left in empdata.DAT.new-* empdata.BAK.new-*; do
    [ ! -e "$left" ] || fail "the deletion pass left its temporary file $left"
done

kill -0 "$app_pid" 2>/dev/null || fail "the program ended on the way"
echo "typed, added, reopened, stepped, marked and compacted the records; screenshots in $artefacts"
