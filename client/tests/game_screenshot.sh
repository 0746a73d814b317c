#!/bin/sh
# Plays the game in its window on a virtual X server with Mesa's software renderer (and SDL's
# dummy sound card) until a screenshot, then checks the picture with png_check. Skipped where xvfb-run is missing.
#   game_screenshot.sh GAME PNG_CHECK OUT.png "PLAY OPTIONS" [PNG_CHECK OPTIONS...]
# The picture stays at OUT.png for a look when the check fails.
set -eu
game="$1"
check="$2"
out="$3"
play="$4"
shift 4
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed (apt-get install xvfb xauth); skipped"
    exit 77
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$(dirname "$out")"
rm -f "$out"
# shellcheck disable=SC2086 # the play options are words on purpose
SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --data-dir "$data" play --screenshot "$out" $play
"$check" "$out" "$@"
