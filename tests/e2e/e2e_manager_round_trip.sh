#!/bin/sh
# The manager's round trip in the real program, on a real X server and a CUPS server of
# the test's own: the console adds "Ann" to the free card 1, Go Back shows her card in
# green, she punches in, and back in the console the log is viewed, cleared (the backup
# is the old log byte for byte, the new log exactly its header) and printed to the test
# queue. Arguments: the quorvel binary, the folder for artefacts, the folder holding the
# two sound files.
set -eu
here=$(dirname "$0")
. "$here/xvfb-session.sh"
. "$here/manager-session.sh"
. "$here/../support/private-cupsd.sh"
take_arguments "$@"
# The program goes before the printer server it may still be talking to.
trap 'stop_all; private_cupsd_stop' EXIT

copy_sounds
export SDL_AUDIODRIVER=dummy
rm -f "$XDG_CONFIG_HOME/Quorvel/Quorvel.ini" Emplee*.dat time1.dat time1.bak

green='#008000'
red='#FF0000'
grey='#404040'
# Card 1 at rest, on the clock face.
card1_green() {
    card1_colour "$1" "$green"
}
ann_shown() {
    shot ann.png
    [ "$(card1_green ann.png)" -gt 0 ]
}
# The console's TextBox (480, 1080, 8412 x 4650 twips, below the menu bar) less its
# frame and scroll bars; the log is shown in dark grey on white.
textbox_grey() {
    count_colour "$1" "$(($(px 480) + 3))" "$(($(px 1080) + 3))" "$(($(px 8412) - 20))" "$(($(px 4650) - 20))" "$grey"
}
log_shown() {
    shot view.png
    [ "$(textbox_grey view.png)" -gt 50 ]
}
job_kept() { [ -n "$(ls -A "$QUORVEL_CUPS_JOBS")" ]; }

private_cupsd_start || fail "the private CUPS server did not start"
[ -n "${CUPS_SERVER:-}" ] || fail "no CUPS_SERVER after starting the private server"
start_xvfb
start_app "$bin"
main=$(wait_role quorvelClock 20)
[ -n "$main" ] || { cat app.log >&2; fail "no clock window was mapped"; }
read_place "$main" menu
shot "$artefacts/round-trip-empty-cards.png"
[ "$(card1_green "$artefacts/round-trip-empty-cards.png")" -eq 0 ] || fail "card 1 shows a name before anyone was added"

# Add New employees, from its icon (3120, 0, 852 x 972 twips): the prompt takes "Ann" and OK.
open_console
read_place "$console" menu
click_place "$console" 3120 0 852 972
wait_box "the add-employee prompt"
xdotool type --delay 30 'Ann'
shot "$artefacts/round-trip-add-prompt.png"
xdotool key Return
wait_until 10 box_gone || fail "the prompt stayed after OK"
wait_until 5 test -s Emplee1.dat || fail "adding Ann wrote no Emplee1.dat"
[ "$(od -An -c Emplee1.dat | tr -s ' ')" = " A n n \r \n" ] || { od -c Emplee1.dat >&2; fail "Emplee1.dat is not Ann CR LF"; }
for n in 2 3 4 5 6 7 8 9 10; do
    [ ! -e "Emplee$n.dat" ] || fail "adding one employee made Emplee$n.dat too"
done

# Go Back: the clock reads the roster again and card 1 shows Ann, off the clock.
choose_item "$console" g
wait_until 10 role_shown quorvelClock || fail "Go Back did not bring the clock back"
wait_until 10 role_gone quorvelConsole || fail "the console stayed after Go Back"
main=$(wait_role quorvelClock)
read_place "$main" menu
wait_until 10 ann_shown || true
shot "$artefacts/round-trip-ann-green.png"
[ "$(card1_green "$artefacts/round-trip-ann-green.png")" -gt 0 ] || fail "card 1 is not green with Ann after Go Back"

# She punches in.
punch1 "$main"
wait_until 15 grep -qs 'Clocked in' time1.dat || fail "no punch line in time1.dat after clicking numb1"
wait_until 10 card1_at_rest "$red" "$green" || fail "card 1 did not come to rest in red after the punch"
grep -q '^Ann >> Clocked in at ' time1.dat || { od -c time1.dat >&2; fail "the punch line is not Ann's"; }
cp time1.dat old-log.dat

# View Time Records: the text box, empty when the console opens, shows the log.
open_console
read_place "$console" menu
shot "$artefacts/round-trip-console.png"
[ "$(textbox_grey "$artefacts/round-trip-console.png")" -eq 0 ] || fail "the text box shows text before viewing"
choose_item "$console" v
wait_until 10 log_shown || true
shot "$artefacts/round-trip-view.png"
box_gone || fail "viewing the log showed a box"
[ "$(textbox_grey "$artefacts/round-trip-view.png")" -gt 50 ] || fail "the text box shows no log after View Time Records"

# Delete old time records: Yes to the question, OK to both messages.
before=$(LC_ALL=C date '+%A, %B %-d, %Y')
choose_item "$console" d
answer_box alt+y "the delete question" "$artefacts/round-trip-delete-question.png"
answer_box Return "the backup message"
answer_box Return "the deleted message"
after=$(LC_ALL=C date '+%A, %B %-d, %Y')
cmp -s time1.bak old-log.dat || { od -c time1.bak >&2; fail "time1.bak is not the old log byte for byte"; }
header_for() { printf '%26s%s %s\r\n\r\n' '' 'New Time Clock Record starting...' "$1"; }
header_for "$before" >header-before.dat
header_for "$after" >header-after.dat
cmp -s time1.dat header-before.dat || cmp -s time1.dat header-after.dat ||
    { od -c time1.dat >&2; fail "time1.dat is not exactly the new header dated $before"; }
wait_until 5 painted "$console" || fail "the console was not drawn after the boxes"
shot "$artefacts/round-trip-cleared.png"

# Print records: one job reaches the test queue, holding the new log's text.
choose_item "$console" p
wait_until 20 job_kept || { cat app.log >&2; fail "no print job reached the test queue"; }
box_gone || fail "printing showed a box"
private_cupsd_wait_idle || fail "the print job did not finish"
[ "$(ls -A "$QUORVEL_CUPS_JOBS" | wc -l)" -eq 1 ] || { ls -l "$QUORVEL_CUPS_JOBS" >&2; fail "printing made more than one job"; }
job=$(ls "$QUORVEL_CUPS_JOBS"/*)
pdftotext -layout "$job" "$artefacts/round-trip-printed.txt" || fail "the job is not a PDF"
# What viewing shows: the file's name, then the header line.
grep -Eq "^ *time1\.dat +New Time Clock Record starting\.\.\. ($before|$after)\$" "$artefacts/round-trip-printed.txt" ||
    { cat "$artefacts/round-trip-printed.txt" >&2; fail "the printout is not the new log's header"; }
grep -q 'Clocked' "$artefacts/round-trip-printed.txt" && fail "the printout still holds the cleared punch"

kill -0 "$app_pid" 2>/dev/null || fail "the program ended on the way"
echo "added Ann, punched her in, viewed, cleared and printed the log; screenshots in $artefacts"
