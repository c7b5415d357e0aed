#!/usr/bin/env bash
# Keeps docs/ARCHITECTURE.md true to the tree it describes. Outside its fenced blocks,
# every span in backticks is read as:
#   a path        it holds a "/": a file or folder of the repository (a "*" matches any
#                 part of one name)
#   a file name   a name with a source or content file's ending (GameScene.cpp): some
#                 file of the repository is called so
#   a literal     it is in double quotes ("Spin"): that text, quotes and all, occurs in
#                 the sources
#   a name        an identifier, maybe with "::" parts and "()": every part occurs as a
#                 word in the sources
# and anything else (flags, commands with spaces) is left alone. Every top-level folder
# of the repository must also be named there as a path and in the README's "Layout"
# block, every entry of that block must exist, and the README must link the file.
#
# Usage: architecture_paths_test.sh [REPOSITORY ROOT]   (default: two folders up)
set -uo pipefail

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
doc="$root/docs/ARCHITECTURE.md"
readme="$root/README.md"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

[ -f "$doc" ] || { echo "FAIL: no $doc"; exit 1; }
[ -f "$readme" ] || { echo "FAIL: no $readme"; exit 1; }

# The repository's files: what git tracks, or everything outside build folders when the
# tree is not a git checkout.
files="$(mktemp)"
words="$(mktemp)"
trap 'rm -f "$files" "$words"' EXIT
if ! git -C "$root" ls-files >"$files" 2>/dev/null || [ ! -s "$files" ]; then
    (cd "$root" && find . -type f -not -path './.git/*' -not -path './build*' |
        sed 's|^\./||') >"$files"
fi

# The sources that names and literals are looked up in.
sources=()
while IFS= read -r f; do
    case "$f" in
        app/* | devtools/* | engine/* | game/* | platform/* | tests/* | tools/* | fuzz/* | bench/* | web/*)
            case "$f" in *.cpp | *.hpp | *.inl | *.h | *.py | *.js | *.mjs | *.cmake | *CMakeLists.txt) sources+=("$root/$f") ;; esac ;;
    esac
done <"$files"
cat "${sources[@]}" | grep -oE '[A-Za-z_][A-Za-z0-9_]*' | sort -u >"$words"

# Whether some line of FILE (or of standard input) begins with TEXT.
begins_a_line() {
    awk -v text="$1" 'index($0, text) == 1 { found = 1; exit } END { exit !found }' "${2:--}"
}

path_exists() {
    local p="${1%/}"
    if [[ "$p" == *"*"* ]]; then
        local f
        while IFS= read -r f; do
            # shellcheck disable=SC2053  # the pattern is meant to match
            [[ "$f" == $p ]] && return 0
        done <"$files"
        return 1
    fi
    grep -qxF -- "$p" "$files" || begins_a_line "$p/" "$files"
}

# The spans in backticks outside fenced blocks, one a line.
spans="$(awk '/^```/ { fenced = !fenced; next } !fenced' "$doc" | grep -oE '`[^`]+`' | tr -d '`')"
paths_named=""
checked=0
while IFS= read -r span; do
    [ -n "$span" ] || continue
    case "$span" in
        *" "* | -*) continue ;;
    esac
    if [[ "$span" == \"*\" ]]; then
        checked=$((checked + 1))
        grep -qF -- "$span" "${sources[@]}" || fail "the literal $span occurs in no source"
    elif [[ "$span" == */* ]]; then
        checked=$((checked + 1))
        paths_named+="${span%/}"$'\n'
        path_exists "$span" || fail "the path $span is not in the tree"
    elif [[ "$span" =~ ^[A-Za-z0-9_.-]+\.(cpp|hpp|inl|md|json|txt|tsv|py|sh|js|mjs|html|cmake)$ ]]; then
        checked=$((checked + 1))
        grep -qE -- "(^|/)${span//./\\.}$" "$files" || fail "no file is called $span"
    elif [[ "$span" =~ ^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*(\(\))?$ ]]; then
        checked=$((checked + 1))
        name="${span%()}"
        for part in ${name//::/ }; do
            grep -qxF -- "$part" "$words" || fail "the name $span: \"$part\" occurs in no source"
        done
    fi
done <<<"$spans"

# Every top-level folder, in both maps.
layout="$(awk '/^## Layout/ { on = 1; next } on && /^## / { exit } on' "$readme" |
    awk '/^```/ { fenced = !fenced; next } fenced')"
for top in $(grep / "$files" | cut -d/ -f1 | sort -u); do
    begins_a_line "$top/" <<<"$paths_named"$'\n'"$(sed 's|$|/|' <<<"$paths_named")" || fail "the folder $top/ is not named in docs/ARCHITECTURE.md"
    begins_a_line "$top/" <<<"$layout" || fail "the folder $top/ is not in the README's layout"
done
# An entry starts its line; the lines below it that start with spaces describe it.
while read -r entry _; do
    [ -n "$entry" ] || continue
    path_exists "$entry" || fail "the README's layout names $entry, which is not in the tree"
done < <(grep -v '^[[:space:]]' <<<"$layout")
grep -qF "docs/ARCHITECTURE.md" "$readme" || fail "the README does not link docs/ARCHITECTURE.md"

[ "$checked" -gt 0 ] || fail "no span in backticks was checked"
echo "$checked spans checked, $failures failed"
[ "$failures" -eq 0 ]
