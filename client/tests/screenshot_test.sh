#!/bin/sh
# Renders the window's test scene on a virtual X server with Mesa's software renderer and
# checks the picture (see client/tools/hud_snapshot.cpp). Skipped where xvfb-run is missing.
set -eu
tool="$1"
assets="$2"
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed (apt-get install xvfb xauth); skipped"
    exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$tool" --out "$dir/hud.png" --assets "$assets"
