#!/bin/sh
# `make run`'s script on a built tree: it builds only when something changed since its
# last build (a source edited, a file added or removed, the build reconfigured), and
# then starts the program through the launcher. Run on a copy of the scripts in a tree of
# its own, with a stand-in ninja that notes each call and a stand-in program.
# Argument: the source tree.
set -eu
src=$1
top=$PWD/run-script-test
rm -rf "$top"
mkdir -p "$top/scripts" "$top/packaging" "$top/resources/sounds" "$top/core" "$top/docs" "$top/bin" "$top/build/app"
cp "$src/scripts/run.sh" "$top/scripts/"
cp "$src/packaging/quorvel-launch.sh" "$top/packaging/"
printf '#!/bin/sh\n' >"$top/scripts/install-deps.sh"
printf 'cuckoo' >"$top/resources/sounds/cuckoo.wav"
printf 'spark' >"$top/resources/sounds/sparkhit.wav"
printf 'int x;\n' >"$top/core/Piece.cpp"
: >"$top/build/build.ninja"
cat >"$top/bin/ninja" <<'NINJA'
#!/bin/sh
echo build >>"$RUN_TEST_LOG"
NINJA
cat >"$top/build/app/quorvel" <<'PROGRAM'
#!/bin/sh
echo "start $(pwd)" >>"$RUN_TEST_LOG"
PROGRAM
chmod 755 "$top/scripts/run.sh" "$top/scripts/install-deps.sh" "$top/bin/ninja" "$top/build/app/quorvel"

# What the runs leave (the log, the working directory) lies outside the tree.
out=$PWD/run-script-out
rm -rf "$out" && mkdir -p "$out"
log="$out/log"
failed=0
# step NAME EXPECTED: one run of the script, then what it did, in order.
step() {
    : >"$log"
    # A display whose socket exists, so the script goes on to build and start.
    if ! PATH="$top/bin:$PATH" RUN_TEST_LOG="$log" DISPLAY=:0 WAYLAND_DISPLAY=wayland-test \
        XDG_DATA_HOME="$out/data" "$top/scripts/run.sh"; then
        echo "FAIL $1: the script failed"
        failed=1
        return
    fi
    got=$(tr '\n' ' ' <"$log")
    if [ "$got" = "$2" ]; then
        echo "PASS $1"
    else
        echo "FAIL $1: got [$got], want [$2]"
        failed=1
    fi
}
# File times are compared to the second on some file systems: let each change land in a
# later second than the mark before it.
later() { sleep 1.1; }

started="start $out/data/Quorvel "
step first-run "build $started"
step nothing-changed "$started"
later
printf 'int y;\n' >>"$top/core/Piece.cpp"
step source-edited "build $started"
step built-again "$started"
later
printf 'int z;\n' >"$top/core/New.cpp"
step file-added "build $started"
later
rm "$top/core/New.cpp"
step file-removed "build $started"
later
: >"$top/build/build.ninja"
step reconfigured "build $started"
step configured-once-more "$started"
later
# Nothing the clock is built from: no build.
printf 'notes\n' >"$top/docs/notes.md"
step elsewhere-edited "$started"
later
mkdir "$top/core/more" && printf 'int w;\n' >"$top/core/more/Deeper.cpp"
step folder-added "build $started"
rm -rf "$top" "$out"
exit "$failed"
