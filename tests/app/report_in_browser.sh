#!/bin/sh
# A small sweep's balance report opens in a real headless browser with no console errors, and
# the browser draws it (a screenshot with its charts). Skipped (77) without a Chromium.
#   report_in_browser.sh PROGRAM [SCREENSHOT]
set -eu
program="$1"
shot="${2:-}"
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
    echo "no chromium on PATH: the report's browser test is skipped (apt-get install chromium)"
    exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$program" --data-dir "$dir/data" sim --seeds 1-8 --map all --branch all --jobs 4 --report "$dir/report" >/dev/null
test -s "$dir/report/report.html"
test -s "$dir/report/report.json"
# Its figures compared with themselves: the --compare path draws too.
"$program" --data-dir "$dir/data2" sim --seeds 1-8 --map all --branch all --jobs 4 --report "$dir/again" \
    --compare "$dir/report/report.json" >/dev/null
# Chromium refuses to start as root without its sandbox switched off; a user keeps it.
sandbox=""
if [ "$(id -u)" -eq 0 ]; then sandbox="--no-sandbox"; fi
for page in report again; do
    # shellcheck disable=SC2086 # no sandbox flag is no word
    "$browser" --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync $sandbox --user-data-dir="$dir/profile-$page" \
        --enable-logging=stderr --v=0 --window-size=1100,2600 --screenshot="$dir/$page.png" \
        "file://$dir/$page/report.html" >"$dir/$page.out" 2>"$dir/$page.err" || true
    test -s "$dir/$page.png" || { echo "the browser drew nothing for $page/report.html"; cat "$dir/$page.err"; exit 1; }
    if grep -E 'CONSOLE|Uncaught|Refused to' "$dir/$page.err"; then
        echo "the report's page wrote to the browser's console"
        exit 1
    fi
done
if [ -n "$shot" ]; then cp "$dir/report.png" "$shot"; fi
