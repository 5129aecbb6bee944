#!/bin/sh
# The Debian package as a user gets it: built with cpack from this build, unpacked into a
# private root, its files and desktop entry checked, lintian's say printed, and the
# unpacked clock started under Xvfb, where it must make its working directory with the
# two sounds and show its window. Arguments: the build directory, the artefacts folder.
set -eu
build=$1
artefacts=$2
. "$(dirname "$0")/../e2e/xvfb-session.sh"

out=$PWD/package
mkdir -p "$out" "$artefacts"
cpack --config "$build/CPackConfig.cmake" -B "$out" >cpack.log 2>&1 || { cat cpack.log >&2; fail "cpack failed"; }
deb=$(ls "$out"/quorvel_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb"
cp "$deb" "$artefacts/"

root=$PWD/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/quorvel usr/bin/quorvel-hours usr/lib/quorvel/quorvel \
    usr/share/quorvel/cuckoo.wav usr/share/quorvel/sparkhit.wav \
    usr/share/applications/quorvel.desktop usr/share/icons/hicolor/scalable/apps/quorvel.svg \
    usr/share/doc/quorvel/copyright; do
    [ -e "$root/$f" ] || fail "the package has no /$f"
done
[ -x "$root/usr/bin/quorvel" ] && [ -x "$root/usr/bin/quorvel-hours" ] || fail "the programs are not executable"
desktop-file-validate "$root/usr/share/applications/quorvel.desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=quorvel' "$root/usr/share/applications/quorvel.desktop" || fail "the desktop entry does not start quorvel"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libsdl2 libsndfile1 libsodium23 fonts-liberation qt6-qpa-plugins; do
    echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done

# What lintian says is reported, not judged: the package is not meant for the archive.
echo "lintian says:"
lintian --tag-display-limit 0 "$deb" 2>&1 | sed 's/^/  /' || true

# The unpacked clock, started as a user would start it from a terminal.
export SDL_AUDIODRIVER=dummy
home_data="$XDG_DATA_HOME/Quorvel"
rm -rf "$home_data"
start_xvfb
QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 "$root/usr/bin/quorvel" >app.log 2>&1 &
app_pid=$!
wid=$(wait_window Quorvel)
[ -n "$wid" ] || { cat app.log >&2; fail "the unpacked clock showed no window"; }
cmp -s "$home_data/cuckoo.wav" "$root/usr/share/quorvel/cuckoo.wav" || fail "no cuckoo.wav in $home_data"
cmp -s "$home_data/sparkhit.wav" "$root/usr/share/quorvel/sparkhit.wav" || fail "no sparkhit.wav in $home_data"
[ "$(readlink "/proc/$(xdotool getwindowpid "$wid")/cwd")" = "$home_data" ] || fail "the clock does not run in $home_data"
sleep 0.5
import -display "$DISPLAY" -window root "$artefacts/package-clock.png"
"$root/usr/bin/quorvel-hours" --help >/dev/null 2>&1 || fail "quorvel-hours --help failed"
echo "package $(basename "$deb") checked"
