#!/bin/sh
# A seeded simulation plays a stage to its result, and the same seed gives the same trace.
set -eu
program="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$program" --data-dir "$dir/a" sim --seed 3 --trace "$dir/a.jsonl" >"$dir/a.txt"
"$program" --data-dir "$dir/b" sim --seed 3 --trace "$dir/b.jsonl" >"$dir/b.txt"
grep -q 'Result: \(won\|died\)' "$dir/a.txt"
grep -q '"ev":"stage_end"' "$dir/a.jsonl"
grep -q '"ev":"countdown_end"' "$dir/a.jsonl"
cmp -s "$dir/a.jsonl" "$dir/b.jsonl"
cmp -s "$dir/a.txt" "$dir/b.txt"
# The JSON report is one object with the stages in it.
"$program" --data-dir "$dir/c" sim --seed 3 --json | grep -q '"stages"'
# Bad options are one line and exit code 2.
if "$program" sim --map 9 2>"$dir/err"; then exit 1; else test $? -eq 2; fi
test "$(wc -l <"$dir/err")" -eq 1
