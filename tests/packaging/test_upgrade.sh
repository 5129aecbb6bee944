#!/bin/sh
# An upgrade and a removal keep the office's data: the package built by package_deb is
# installed with dpkg into a private root (its own database, never the machine's), an
# office's data files and settings are put in a home there, a newer build of the same
# package is installed over it, and then the package is removed. After each step every
# data file and the settings file must be byte for byte as they were. Arguments: the
# folder holding the package, its version.
set -eu
debs=$1
version=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
old=$(ls "$debs"/quorvel_"$version"_*.deb 2>/dev/null | head -n 1)
[ -n "$old" ] || fail "no quorvel_${version} package in $debs"

# The newer build: the same files under a higher version, as the next release would be.
rm -rf newer && dpkg-deb -R "$old" newer
sed -i "s/^Version: .*/Version: ${version}+1/" newer/DEBIAN/control
new=$PWD/quorvel_${version}+1.deb
dpkg-deb --root-owner-group -b newer "$new" >/dev/null

root=$PWD/scratch-root
rm -rf "$root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
# dpkg runs the package's maintainer scripts chrooted into the root: it gets a shell and
# ldconfig (static on Debian) from this machine, with the libraries the shell needs.
for tool in /bin/sh /sbin/ldconfig; do
    mkdir -p "$root$(dirname "$tool")"
    cp -L "$tool" "$root$tool"
done
for lib in $(ldd "$(readlink -f /bin/sh)" | grep -o '/[^ ]*'); do
    mkdir -p "$root$(dirname "$lib")"
    cp -L "$lib" "$root$lib"
done
mkdir -p "$root/etc" "$root/tmp"
# The libraries it depends on are not in the private root; only the package's own files count here.
as_user=""
[ "$(id -u)" -eq 0 ] || as_user="--force-not-root"
in_root() { dpkg --root="$root" --force-depends $as_user "$@" >>dpkg.log 2>&1 || { cat dpkg.log >&2; fail "dpkg $*"; }; }
installed_version() { dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status} ${Version}' quorvel 2>/dev/null || true; }

in_root -i "$old"
[ "$(installed_version)" = "install ok installed $version" ] || fail "the first install did not take: $(installed_version)"

# An office's data, as the clock and its console leave it (the sounds the office replaced too).
work="$root/home/office/.local/share/Quorvel"
config="$root/home/office/.config/Quorvel"
mkdir -p "$work" "$config"
n=1
while [ $n -le 10 ]; do
    printf 'Employee %s\r\n' "$n" >"$work/Emplee$n.dat"
    n=$((n + 1))
done
printf 'Ann Baker     In  08:01:00 12/18/2026\r\n' >"$work/time1.dat"
printf 'Ann Baker     Out 17:00:00 12/17/2026\r\n' >"$work/time1.bak"
head -c 332 /dev/urandom >"$work/empdata.DAT"
head -c 166 /dev/urandom >"$work/empdata.BAK"
printf 'our own cuckoo' >"$work/cuckoo.wav"
printf 'our own click' >"$work/sparkhit.wav"
: >"$work/quorvel.lock"
printf '[General]\r\npassword=$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA\r\n' >"$config/Quorvel.ini"
chmod 600 "$work"/* "$config/Quorvel.ini"
(cd "$root/home" && find . -type f -exec sha256sum {} + | sort -k 2) >data.before
(cd "$root/home" && find . -exec stat -c '%a %n' {} + | sort -k 2) >modes.before

same_data() {
    (cd "$root/home" && find . -type f -exec sha256sum {} + | sort -k 2) >data.now
    (cd "$root/home" && find . -exec stat -c '%a %n' {} + | sort -k 2) >modes.now
    diff data.before data.now >&2 && diff modes.before modes.now >&2
}

in_root -i "$new"
[ "$(installed_version)" = "install ok installed ${version}+1" ] || fail "the upgrade did not take: $(installed_version)"
[ -x "$root/usr/lib/quorvel/quorvel" ] || fail "the upgrade left no clock"
same_data || fail "the upgrade changed the office's data"

in_root --remove quorvel
[ ! -e "$root/usr/lib/quorvel/quorvel" ] || fail "the removal left the clock"
same_data || fail "the removal changed the office's data"
in_root --purge quorvel
same_data || fail "the purge changed the office's data"
echo "upgrade from $version to ${version}+1 and removal kept the data"
