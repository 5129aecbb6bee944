#!/bin/sh
# Installs the Debian 12 packages that building, running and testing Quorvel need,
# and only those that are missing. Uses apt-get, through sudo when not root; where it
# cannot install, it names the packages in one message and fails.
set -eu

packages="cmake ninja-build g++ make pkg-config clang-format
qt6-base-dev qt6-base-private-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
libsdl2-dev libsndfile1-dev libsodium-dev libsimpleini-dev
fonts-liberation sound-theme-freedesktop
xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick poppler-utils
dbus-daemon at-spi2-core python3-pyatspi
libcups2-dev cups-daemon cups-client
dpkg-dev desktop-file-utils lintian appstream"

# One query for all of them: this runs before every build and every start.
installed=" $(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' $packages 2>/dev/null | awk '$1 == "ii" { printf "%s ", $2 }')"
missing=""
for p in $packages; do
    case "$installed" in
    *" $p "*) ;;
    *) missing="$missing $p" ;;
    esac
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo="sudo -n"
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
    sudo="sudo"
else
    echo "Quorvel needs these packages; please install them:${missing} (for example: sudo apt-get install${missing})" >&2
    exit 1
fi

echo "Installing:${missing}"
if ! { $sudo apt-get update && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing; }; then
    echo "Quorvel needs these packages and they could not be installed:${missing}" >&2
    exit 1
fi
