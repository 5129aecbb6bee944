#!/bin/sh
# The C++ sources in the layout of .clang-format (clang-format 14, as Debian 12 ships it;
# another version lays some lines out differently).
#   scripts/format-sources.sh           rewrites every source in place (make format)
#   scripts/format-sources.sh --check   changes nothing; fails naming each file that
#                                       deviates and how many places (make test)
# The sources are git's tracked files and the new ones not ignored, so a file not yet
# added is checked too. Outside a git checkout there is nothing to check.
set -eu
cd "$(dirname "$0")/.."
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || exit 0

tool=${CLANG_FORMAT:-}
if [ -z "$tool" ]; then
    for candidate in clang-format-14 clang-format; do
        if command -v "$candidate" >/dev/null 2>&1; then
            tool=$candidate
            break
        fi
    done
fi
if [ -z "$tool" ]; then
    echo "clang-format is not installed: run make deps (or apt-get install clang-format)." >&2
    exit 1
fi
case "$("$tool" --version)" in
*"version 14."*) ;;
*) echo "warning: $("$tool" --version) is not clang-format 14; its layout may differ from the checked one." >&2 ;;
esac

# NUL-separated, without tracked files deleted from the working tree.
sources() {
    git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' |
        xargs -0 sh -c 'for f; do [ -f "$f" ] && printf "%s\0" "$f"; done' sources
}

if [ "${1:-}" != "--check" ]; then
    sources | xargs -0 "$tool" -i --style=file
    exit 0
fi

report=$(sources | xargs -0 "$tool" --dry-run --Werror --style=file 2>&1 >/dev/null || true)
places=$(printf '%s\n' "$report" | grep -c -- '-Wclang-format-violations' || true)
[ "$places" -eq 0 ] && [ -z "$report" ] && exit 0
if [ "$places" -eq 0 ]; then
    printf '%s\n' "$report" >&2
    echo "clang-format could not check the sources (above)." >&2
    exit 1
fi
files=$(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*-Wclang-format-violations.*$/\1/p' | sort | uniq -c)
echo "$places place(s) in $(printf '%s\n' "$files" | wc -l) file(s) do not follow .clang-format; make format lays them out:" >&2
printf '%s\n' "$files" >&2
exit 1
