#!/bin/sh
# A crowded battle reaches its end: the last zone outgrows any healing and the fallen leave
# the field, so no stage stalls. Each death is told once.
set -eu
program="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$program" --data-dir "$dir/a" sim --seed 3 --bots 50 --trace "$dir/a.jsonl" >"$dir/a.txt"
grep -q '^Battle over' "$dir/a.txt"
test "$(grep -c '"ev":"stage_end"' "$dir/a.jsonl")" -ge 1
test -z "$(grep '"ev":"death"' "$dir/a.jsonl" | grep -o '"id":[0-9]*' | sort | uniq -d)"
# The counter counts the whole crowd: it never shows fewer standing than there are.
! grep -q '"text":"Alives: -' "$dir/a.jsonl"
# The largest field the command takes comes onto the map whole, every bot in a place of its own.
"$program" --data-dir "$dir/b" sim --seed 4 --bots 200 --exit-at-stage 1 --trace "$dir/b.jsonl" >"$dir/b.txt"
test "$(grep -c '"ev":"spawn"' "$dir/b.jsonl")" -eq 201
! grep -q '"ev":"log"' "$dir/b.jsonl"
# One more is refused in one line, before anything is played.
! "$program" --data-dir "$dir/c" sim --bots 201 >"$dir/c.txt" 2>&1
test "$(wc -l <"$dir/c.txt")" -eq 1
