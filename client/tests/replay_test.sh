#!/bin/bash
# Replays: a scripted battle played in the window and recorded gives the same trace when it is
# replayed headless and when it is watched in the window (at 4x); the replays leave the data
# folders they are given without a save; a replay of changed designer data, and a damaged replay,
# are refused with one line and exit code 2.
# A battle lost in the window is kept with the end screen's "Save replay" and replays alike.
#   replay_test.sh GAME SCRIPT SAVE_SCRIPT ASSETS OUT_DIR
# Skipped (77) where xvfb-run is missing.
set -euo pipefail
game="$1"
script="$2"
save_script="$3"
assets="$4"
out="$5"
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed (apt-get install xvfb xauth); skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
window() {
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$game" "$@"
}
refused() { # what: the command must fail with code 2 and one line on stderr naming the fault
    local what="$1"
    shift
    if "$@" >/dev/null 2>"$work/err"; then
        echo "accepted: $*" >&2
        exit 1
    else
        local code=$?
        [ "$code" -eq 2 ] || { echo "exit $code, not 2: $*" >&2; cat "$work/err" >&2; exit 1; }
    fi
    [ "$(wc -l <"$work/err")" -eq 1 ] || { echo "not one line: $*" >&2; cat "$work/err" >&2; exit 1; }
    grep -q "$what" "$work/err" || { echo "no \"$what\" in: $(cat "$work/err")" >&2; exit 1; }
}

echo "recording"
window --data-dir "$work/player" play --input-script "$script" --after 15 --screenshot "$out/recorded.png" \
    --record "$out/battle.replay" --trace "$out/recorded.jsonl"
grep -q '"ev":"stage_start"' "$out/recorded.jsonl"
grep -q '"ev":"evolve"' "$out/recorded.jsonl"


echo "headless replay"
"$game" --data-dir "$work/headless" sim --replay "$out/battle.replay" --trace "$out/headless.jsonl" >"$out/headless.txt"
grep -q "Replay played to its end" "$out/headless.txt"
cmp "$out/recorded.jsonl" "$out/headless.jsonl"

echo "watching at 4x"
window --data-dir "$work/watcher" play --replay "$out/battle.replay" --speed 4 --trace "$out/watched.jsonl" \
    --after 999 --ui-dump "$out/watched.json" --screenshot "$out/watched.png"
cmp "$out/recorded.jsonl" "$out/watched.jsonl"
grep -q 'Replay  over' "$out/watched.json"
# A replay plays on a copy of its save: none is made or changed where it runs.
[ ! -e "$work/headless/save.db" ] && [ ! -e "$work/watcher/save.db" ]

echo "the end screen's button"
window --data-dir "$work/loser" play --start-scene Battle --input-script "$save_script" --after 30.1 \
    --ui-dump "$out/lost.json" --screenshot "$out/lost.png" --trace "$out/lost.jsonl"
grep -q 'Replay saved: replays/replay-' "$out/lost.json"
saved=$(find "$work/loser/replays" -name 'replay-*.jsonl')
"$game" --data-dir "$work/headless" sim --replay "$saved" --trace "$out/lost-replayed.jsonl" >/dev/null
# The replay holds the run up to the press.
cmp -n "$(wc -c <"$out/lost-replayed.jsonl")" "$out/lost-replayed.jsonl" "$out/lost.jsonl"
grep -q '"ev":"battle_end"' "$out/lost-replayed.jsonl"

echo "refusals"
cp -r "$assets" "$work/changed"
first=$(find "$work/changed" -name '*.json' | sort | head -1)
printf ' ' >>"$first"
refused "other designer data" "$game" --data-dir "$work/headless" sim --replay "$out/battle.replay" \
    --assets-override "$work/changed"
sed '3s/"frame":[0-9]*/"frame":7/' "$out/battle.replay" >"$work/changed.replay"
refused "damaged" "$game" --data-dir "$work/headless" sim --replay "$work/changed.replay"
head -c $(($(wc -c <"$out/battle.replay") / 2)) "$out/battle.replay" >"$work/short.replay"
refused "damaged" "$game" --data-dir "$work/headless" sim --replay "$work/short.replay"
refused "damaged" window --data-dir "$work/watcher" play --replay "$work/short.replay"
head -n -1 "$out/battle.replay" >"$work/unended.replay"
refused "damaged" "$game" --data-dir "$work/headless" sim --replay "$work/unended.replay"
echo '{"frame":1,"key":"W","down":true}' >"$work/script.replay"
refused "not a replay" "$game" --data-dir "$work/headless" sim --replay "$work/script.replay"
