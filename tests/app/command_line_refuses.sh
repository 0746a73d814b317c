#!/bin/sh
# What the command line refuses: each case is one line on stderr naming the option, exit code
# 2, and nothing written. Options of the program are taken after the command as well as before.
set -eu
program="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data="$dir/data"

refused() { # expected text, then the arguments
    expected="$1"
    shift
    if "$program" "$@" >"$dir/out" 2>"$dir/err"; then
        echo "accepted: $*"; exit 1
    else
        code=$?
    fi
    if [ "$code" -ne 2 ]; then echo "exit $code, not 2: $*"; cat "$dir/err"; exit 1; fi
    if [ "$(wc -l <"$dir/err")" -ne 1 ]; then echo "not one line: $*"; cat "$dir/err"; exit 1; fi
    if ! grep -q -- "$expected" "$dir/err"; then echo "no '$expected' in: $(cat "$dir/err")"; exit 1; fi
    if [ -s "$dir/out" ]; then echo "printed a result: $*"; exit 1; fi
}

refused "'-1' is not a seed" sim --data-dir "$data" --seed -1
refused "18446744073709551616 is out of range" sim --data-dir "$data" --seed 18446744073709551616
refused "'0x10' is not a seed" sim --data-dir "$data" --seed 0x10
refused "'nan' is not a finite number" sim --data-dir "$data" --max-seconds nan
refused "'inf' is not a finite number" sim --data-dir "$data" --max-seconds inf
refused "must be above 0" sim --data-dir "$data" --max-seconds 0
refused "'nan' is not a finite number" play --data-dir "$data" --after nan
refused "--seed" play --data-dir "$data" --seed -5
refused "--data-dir: an empty value" --data-dir "" profile
refused "--data-dir: an empty value" profile --data-dir ""
refused "--data-dir: an empty value" profile --data-dir=
refused "--trace: an empty value" sim --data-dir "$data" --trace ""
refused "the name is empty" profile --data-dir "$data" --set-name ""
refused "the name is empty" profile --data-dir "$data" --set-name "   "
refused "more than 24" profile --data-dir "$data" --set-name "abcdefghijklmnopqrstuvwxyz"
refused "control character" profile --data-dir "$data" --set-name "$(printf 'a\033b')"
# A replay brings its own seed and settings, and plays at one of four speeds.
refused "--seed excludes --replay" play --data-dir "$data" --replay "$dir/r.jsonl" --seed 3
refused "--speed: 3 not in" play --data-dir "$data" --replay "$dir/r.jsonl" --speed 3
refused "--speed requires --replay" play --data-dir "$data" --speed 2
refused "--bots excludes --replay" sim --data-dir "$data" --replay "$dir/r.jsonl" --bots 3
refused "r.jsonl: cannot be read" sim --data-dir "$data" --replay "$dir/r.jsonl"
test ! -e "$data" || { echo "a refused command made the data folder"; exit 1; }

# The program's --data-dir after the command, and the largest seed, are taken.
"$program" profile --data-dir "$data" --set-name "Zoë" >/dev/null
"$program" --data-dir "$data" profile | grep -q '^Name: *Zoë$'
"$program" sim --seed 18446744073709551615 --data-dir "$data" --bots 0 --max-seconds 1 >/dev/null 2>&1 || test $? -eq 1
