#!/bin/sh
# A name stored by one run of the program is read back by the next one.
set -eu
program="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$program" --data-dir "$dir" profile --set-name "Second Run" >/dev/null
"$program" --data-dir "$dir" profile | grep -q '^Name: *Second Run$'
# A bad argument is one line on stderr and exit code 2.
if "$program" --no-such-option 2>"$dir/err"; then exit 1; else test $? -eq 2; fi
test "$(wc -l <"$dir/err")" -eq 1
