#!/bin/sh
# Renders every monster stage on a virtual X server with Mesa's software renderer and checks
# the picture (see client/tools/stage_sheet.cpp). Skipped where xvfb-run is missing.
#   stage_sheet_test.sh TOOL ASSETS OUT.png
set -eu
tool="$1"
assets="$2"
out="$3"
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed (apt-get install xvfb xauth); skipped"
    exit 77
fi
mkdir -p "$(dirname "$out")"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$tool" --out "$out" --assets "$assets"
