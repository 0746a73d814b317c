#!/bin/sh
# Headless runs load no window, audio or graphics library: the window is a module loaded only
# to play in a window. The loader's own log lists every library the process opens, dlopen too.
set -eu
program="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for command in "--version" "--data-dir $dir/a sim --exit-at-stage 1"; do
    # shellcheck disable=SC2086 # the command's words are meant to be split
    LD_DEBUG=libs "$program" $command >"$dir/out.txt" 2>"$dir/libs.txt"
    grep -q 'calling init' "$dir/libs.txt" # the log was written at all
    if grep -E 'calling init: .*(SDL|libGL|libOpenGL|libEGL|libX11|libxcb|wayland|pulse|asound|monster-royale-window)' \
        "$dir/libs.txt"; then
        echo "monster-royale $command loaded the libraries above" >&2
        exit 1
    fi
done
# The module is there for the window, beside the program.
test -f "$(dirname "$program")/monster-royale-window.so"
