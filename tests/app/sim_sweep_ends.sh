#!/bin/sh
# Every battle of a sweep across maps and branches ends, and none crashes: the sweep's exit
# status says so, and its summary agrees line by line. Short battles (one bot a stage), so the
# sanitizer build plays a few hundred in well under a minute on four workers.
set -eu
program="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$program" --data-dir "$dir" sim --seeds 1-240 --map all --branch all --bots 1 --jobs 4 --json >"$dir/sweep.jsonl"
test "$(grep -c '"finished":true' "$dir/sweep.jsonl")" -eq 240
tail -n 1 "$dir/sweep.jsonl" | grep -q '"battles":240,"finished":240,"unfinished":0,"crashed":0'
# Every map and branch was played.
for map in 0 1 2; do grep -q "\"map\":$map," "$dir/sweep.jsonl"; done
for branch in 0 1 2 3 4 5 6 7; do grep -q "\"branch\":$branch," "$dir/sweep.jsonl"; done
