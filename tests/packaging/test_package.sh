#!/bin/sh
# The Debian package as a user gets it: built with cpack from this build, unpacked into a
# private root, its files and desktop entry checked, lintian's say printed, and the
# unpacked clock started under Xvfb, where it must make its working directory with the
# two sounds and show its window with its icon. Also: the licence, the hardening, the
# icons, the AppStream metainfo, the manual page's files and --version. Arguments: the
# build directory, the artefacts folder, the source tree.
set -eu
build=$1
artefacts=$2
source=$3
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
    usr/share/doc/quorvel/copyright usr/share/metainfo/io.github.quorvel.Quorvel.metainfo.xml \
    usr/share/man/man1/quorvel.1.gz usr/share/man/man1/quorvel-hours.1.gz; do
    [ -e "$root/$f" ] || fail "the package has no /$f"
done
[ -x "$root/usr/bin/quorvel" ] && [ -x "$root/usr/bin/quorvel-hours" ] || fail "the programs are not executable"
desktop-file-validate "$root/usr/share/applications/quorvel.desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=quorvel' "$root/usr/share/applications/quorvel.desktop" || fail "the desktop entry does not start quorvel"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libsdl2 libsndfile1 libsodium23 fonts-liberation qt6-qpa-plugins; do
    echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done

# The licence: the copyright file is machine-readable and carries LICENSE's whole text.
copyright=$root/usr/share/doc/quorvel/copyright
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
    fail "the copyright file is not in the machine-readable format"
grep -qx 'License: Expat' "$copyright" || fail "the copyright file names no Expat licence"
grep -qx 'Copyright (c) 2026 The Quorvel developers' "$source/LICENSE" || fail "LICENSE names no copyright holder"
# The stand-alone License paragraph, its lines unindented and " ." read as an empty line.
awk '/^License: Expat$/ { n++; next } n == 2 && /^ / { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }' \
    "$copyright" >licence-text
sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE" >licence-expected
[ -s licence-expected ] && cmp -s licence-text licence-expected || {
    diff licence-expected licence-text >&2 || true
    fail "the copyright file does not carry the text of LICENSE"
}

# Hardening: lintian names no hardening tag on either program, and the compiler's
# .comment notes are gone from both.
lintian --pedantic -I --tag-display-limit 0 "$deb" >lintian.log 2>&1 || true
echo "lintian says:"
sed 's/^/  /' lintian.log
grep -q 'hardening-' lintian.log && fail "lintian finds the programs not hardened: $(grep 'hardening-' lintian.log)"
# The only overrides are the hours modules' fortify tags, which they earn by having no call
# to fortify; the two programs show the flags at work.
overrides=$(grep -v '^#' "$root/usr/share/lintian/overrides/quorvel" | grep .)
[ "$overrides" = "quorvel: hardening-no-fortify-functions [usr/lib/quorvel/libquorvel-hours-sheet.so]
quorvel: hardening-no-fortify-functions [usr/lib/quorvel/libquorvel-hours-window.so]" ] ||
    fail "the lintian overrides hide more than the hours modules' fortify tags: $overrides"
nm -D "$root/usr/lib/quorvel/quorvel" | grep -q '__printf_chk' || fail "the clock holds no fortified function"
nm -D "$root/usr/bin/quorvel-hours" | grep -q '__fprintf_chk' || fail "quorvel-hours holds no fortified function"
for program in "$root"/usr/lib/quorvel/* "$root/usr/bin/quorvel-hours"; do
    readelf -S "$program" | grep -q '\.comment' && fail "$program keeps its .comment section"
    readelf -d "$program" | grep -q 'BIND_NOW' || fail "$program is not linked with -z now"
done

# The icons: the drawing, and a bitmap of each theme size that has that size and a picture.
for size in 16 24 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/quorvel.png
    [ -e "$png" ] || fail "the package has no ${size}x${size} icon"
    [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x${size}" ] ||
        fail "the ${size}x${size} icon is $(identify -format '%m %wx%h' "$png")"
    [ "$(convert "$png" -format %k info:)" -gt 4 ] || fail "the ${size}x${size} icon is blank"
done

# The metainfo validates and names the desktop entry the package has, under the same name.
metainfo=$root/usr/share/metainfo/io.github.quorvel.Quorvel.metainfo.xml
appstreamcli validate --pedantic --no-net "$metainfo" || fail "the metainfo does not validate"
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ -e "$root/usr/share/applications/$launchable" ] || fail "the metainfo launches $launchable, which the package lacks"
meta_name=$(sed -n 's|^  <name>\(.*\)</name>$|\1|p' "$metainfo")
grep -qx "Name=$meta_name" "$root/usr/share/applications/$launchable" ||
    fail "the desktop entry is not named $meta_name as the metainfo is"

# The manual pages: quorvel(1) names every data file and the settings file in FILES;
# quorvel-hours(1) lists its options.
zcat "$root/usr/share/man/man1/quorvel.1.gz" | sed -n '/^\.SH FILES/,/^\.SH /p' >man-files
for name in Emplee1.dat Emplee10.dat time1.dat time1.bak empdata.DAT empdata.BAK cuckoo.wav sparkhit.wav \
    quorvel.lock Quorvel/Quorvel.ini; do
    grep -qF "$name" man-files || fail "quorvel(1) has no $name under FILES"
done
zcat "$root/usr/share/man/man1/quorvel-hours.1.gz" | grep -q '^\.SH OPTIONS' || fail "quorvel-hours(1) lists no options"

# --version, from the clock and through the launcher, which makes no folder for it.
version=$(dpkg-deb -f "$deb" Version)
home_data="$XDG_DATA_HOME/Quorvel"
rm -rf "$home_data"
for program in usr/lib/quorvel/quorvel usr/bin/quorvel; do
    said=$(env -u DISPLAY QT_QPA_PLATFORM=xcb "$root/$program" --version) || fail "/$program --version failed"
    [ "$said" = "quorvel $version" ] || fail "/$program --version says '$said', not 'quorvel $version'"
done
[ ! -e "$home_data" ] || fail "quorvel --version made $home_data"

# The unpacked clock, started as a user would start it from a terminal.
export SDL_AUDIODRIVER=dummy
rm -rf "$home_data"
start_xvfb
QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 "$root/usr/bin/quorvel" >app.log 2>&1 &
app_pid=$!
wid=$(wait_window Quorvel)
[ -n "$wid" ] || { cat app.log >&2; fail "the unpacked clock showed no window"; }
cmp -s "$home_data/cuckoo.wav" "$root/usr/share/quorvel/cuckoo.wav" || fail "no cuckoo.wav in $home_data"
cmp -s "$home_data/sparkhit.wav" "$root/usr/share/quorvel/sparkhit.wav" || fail "no sparkhit.wav in $home_data"
[ "$(readlink "/proc/$(xdotool getwindowpid "$wid")/cwd")" = "$home_data" ] || fail "the clock does not run in $home_data"
# The window carries the program's icon for the task bar.
xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon ([1-9][0-9]* x [1-9][0-9]*)' || fail "the clock's window has no icon"
sleep 0.5
import -display "$DISPLAY" -window root "$artefacts/package-clock.png"
"$root/usr/bin/quorvel-hours" --help >/dev/null 2>&1 || fail "quorvel-hours --help failed"

# The hours window: its desktop entry, its icons, and the unpacked program opening it over
# a log of its own, its window module found from /usr/bin in ../lib/quorvel.
hours_entry=$root/usr/share/applications/quorvel-hours.desktop
desktop-file-validate "$hours_entry" || fail "the hours window's desktop entry does not validate"
grep -qx 'Name=Quorvel Hours' "$hours_entry" || fail "the hours window's desktop entry is not named Quorvel Hours"
grep -qx 'Exec=quorvel-hours --window' "$hours_entry" || fail "the hours window's desktop entry does not open the window"
grep -qx 'Icon=quorvel-hours' "$hours_entry" || fail "the hours window's desktop entry names no icon of its own"
for f in usr/lib/quorvel/libquorvel-hours-window.so usr/share/icons/hicolor/scalable/apps/quorvel-hours.svg \
    usr/share/icons/hicolor/48x48/apps/quorvel-hours.png; do
    [ -e "$root/$f" ] || fail "the package has no /$f"
done
printf 'Ann >> Clocked in at  8:00:00 AM On ->    5/4/26\r\n\r\nAnn >> Clocked out at  5:00:00 PM On ->    5/4/26\r\n\r\n' \
    >time1.dat
QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 "$root/usr/bin/quorvel-hours" --window >hours.log 2>&1 &
hours_pid=$!
hours_wid=$(wait_window 'Quorvel Hours')
[ -n "$hours_wid" ] || { cat hours.log >&2; fail "the unpacked quorvel-hours --window showed no window"; }
# The window itself, not a box saying why it could not open.
xprop -id "$hours_wid" WM_WINDOW_ROLE | grep -q '"quorvelHours"' || { cat hours.log >&2; fail "quorvel-hours --window showed a box, not its window"; }
sleep 0.5
import -display "$DISPLAY" -window root "$artefacts/package-hours.png"
kill "$hours_pid"
wait "$hours_pid" 2>/dev/null || true
echo "package $(basename "$deb") checked"
