#!/bin/sh
# Plays one locked battle (a line of cases.txt) in a fresh data folder and compares the digest of
# its trace with the one in digests.txt. With --update, writes the digest instead.
#   check.sh PROGRAM CASE [--update]
set -eu
program="$1"
name="$2"
here=$(dirname "$0")
options=$(sed -n "s/^$name: //p" "$here/cases.txt")
if [ -z "$options" ]; then
    echo "no case named $name in $here/cases.txt" >&2
    exit 2
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# shellcheck disable=SC2086 # the options are words
"$program" --data-dir "$dir/data" sim $options --trace "$dir/trace.jsonl" >"$dir/out.txt" 2>"$dir/err.txt" || true
if [ ! -s "$dir/trace.jsonl" ]; then
    echo "'$name' (sim $options) wrote no trace:"
    cat "$dir/err.txt"
    exit 1
fi
got=$(sha256sum "$dir/trace.jsonl" | cut -d' ' -f1)
if [ "${3:-}" = "--update" ]; then
    echo "$name $got"
    exit 0
fi
want=$(sed -n "s/^$name //p" "$here/digests.txt")
if [ "$got" != "$want" ]; then
    echo "The trace of '$name' (sim $options) changed: digest $got, locked ${want:-none}."
    echo "If the change of behaviour is meant, lock the new traces in the same commit and say why:"
    echo "  scripts/update-golden-digests"
    exit 1
fi
