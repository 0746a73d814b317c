#!/bin/bash
# Drives the game in its window on a virtual X server (Mesa's software renderer) with input
# scripts, and checks the UI dump each run ends with. All runs share one fresh data folder, so
# a later run sees what an earlier one saved (a restart).
#   window_test.sh GAME UI_CHECK OUT_DIR run "PLAY OPTIONS" [UI_CHECK OPTIONS...] [run ...]
# Each run is `GAME --data-dir DATA play --ui-dump OUT_DIR/runN.json --screenshot OUT_DIR/runN.png
# PLAY OPTIONS` (give --after, and --input-script FILE to play inputs), then
# `UI_CHECK OUT_DIR/runN.json UI_CHECK OPTIONS`. The dumps and pictures stay in OUT_DIR for a look.
# Skipped (77) where xvfb-run is missing.
set -euo pipefail
game="$1"
check="$2"
out="$3"
shift 3
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed (apt-get install xvfb xauth); skipped"
    exit 77
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
rm -f "$out"/run*.json "$out"/run*.png

run=0
play_run() {
    local play="$1"
    shift
    run=$((run + 1))
    local dump="$out/run$run.json" picture="$out/run$run.png"
    echo "run $run: play $play"
    # The screen is big enough for every window size the tests open.
    # shellcheck disable=SC2086 # the play options are words on purpose
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" \
        "$game" --data-dir "$data" play --ui-dump "$dump" --screenshot "$picture" $play
    "$check" "$dump" "$@"
}

[ "${1:-}" = run ] || { echo "window_test.sh: expected 'run \"PLAY OPTIONS\"' after OUT_DIR" >&2; exit 2; }
while [ $# -gt 0 ]; do
    shift # "run"
    play="$1"
    shift
    checks=()
    while [ $# -gt 0 ] && [ "$1" != run ]; do
        checks+=("$1")
        shift
    done
    play_run "$play" "${checks[@]+"${checks[@]}"}"
done
