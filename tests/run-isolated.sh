#!/bin/sh
# Runs one test binary in a private world: its own working directory, its own
# settings and data locations, offscreen Qt, and SDL audio captured to a file so a
# test never makes a noise or waits on a real sound card.
set -u
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$work/config" "$work/data" "$work/cwd"
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work"
export QT_QPA_PLATFORM="${QUORVEL_QPA:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-disk}"
export SDL_DISKAUDIOFILE="$work/sdl-audio.raw"
export LC_ALL=C.UTF-8
export QUORVEL_TEST_WORK="$work"
cd "$work/cwd" || exit 1
"$@"
