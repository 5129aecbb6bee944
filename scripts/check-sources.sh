#!/bin/sh
# The repository holds sources only: fails when git tracks anything a build makes.
# Outside a git checkout (an unpacked source tarball) there is nothing to check.
set -eu
cd "$(dirname "$0")/.."
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || exit 0
found=$(git ls-files -z | tr '\0' '\n' | grep -E '(^|/)(CMakeFiles/|CMakeCache\.txt$|build[^/]*/)|\.(o|a)$' || true)
[ -z "$found" ] && exit 0
count=$(printf '%s\n' "$found" | wc -l)
echo "The repository tracks $count build output path(s); remove them with git rm -r --cached:" >&2
printf '%s\n' "$found" | head -20 >&2
exit 1
