#!/bin/sh
# The launcher (/usr/bin/quorvel, and `make run`) with a stand-in for the program that
# notes where it runs: the working directory it makes is 0700 whatever the umask, one
# that exists keeps its mode, and the sounds are put there. Argument: the launcher.
set -eu
launcher=$1
root=$PWD/launcher-test
rm -rf "$root"
mkdir -p "$root/sounds"
printf 'cuckoo' >"$root/sounds/cuckoo.wav"
printf 'spark' >"$root/sounds/sparkhit.wav"
cat >"$root/program" <<'PROGRAM'
#!/bin/sh
pwd >"$QUORVEL_TEST_WHERE"
PROGRAM
chmod 755 "$root/program"

failed=0
# check NAME UMASK DATA-HOME-MADE-FIRST(yes|no) EXISTING-WORK-MODE(-|octal) WORK-MODE DATA-MODE
check() {
    name=$1 mask=$2 made=$3 existing=$4 want_work=$5 want_data=$6
    data="$root/$name/share"
    if [ "$made" = yes ]; then mkdir -p "$data" && chmod 755 "$data"; fi
    if [ "$existing" != - ]; then mkdir -p "$data/Quorvel" && chmod "$existing" "$data/Quorvel"; fi
    where="$root/$name/where"
    if ! (umask "$mask" && XDG_DATA_HOME="$data" QUORVEL_BIN="$root/program" QUORVEL_SOUNDS="$root/sounds" \
        QUORVEL_TEST_WHERE="$where" "$launcher"); then
        echo "FAIL $name: the launcher failed"
        failed=1
        return
    fi
    got="work $(stat -c %a "$data/Quorvel") data $(stat -c %a "$data") in $(cat "$where")"
    got="$got sounds $(cat "$data/Quorvel/cuckoo.wav" "$data/Quorvel/sparkhit.wav")"
    want="work $want_work data $want_data in $data/Quorvel sounds cuckoospark"
    if [ "$got" = "$want" ]; then
        echo "PASS $name"
    else
        echo "FAIL $name: got [$got], want [$want]"
        failed=1
    fi
}

check made-under-umask-022 022 yes - 700 755
check made-under-umask-000 000 yes - 700 755
check data-home-made-too 022 no - 700 700
check existing-shared-kept 022 yes 755 755 755
check existing-private-kept 000 yes 711 711 755
rm -rf "$root"
exit "$failed"
