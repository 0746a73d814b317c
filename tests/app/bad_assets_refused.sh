#!/bin/sh
# A designer file with a value out of its range stops the program before it plays: one line on
# stderr naming the file and the JSON pointer, exit code 1, nothing saved.
set -eu
program="$1"
assets="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

refused() { # file, sed script, expected pointer and problem
    rm -rf "$dir/assets" "$dir/data"
    cp -r "$assets" "$dir/assets"
    sed -i "$2" "$dir/assets/$1"
    if MR_ASSETS="$dir/assets" "$program" sim --data-dir "$dir/data" --bots 0 >"$dir/out" 2>"$dir/err"; then
        echo "accepted: $1 $2"; exit 1
    else
        code=$?
    fi
    if [ "$code" -ne 1 ]; then echo "exit $code, not 1: $1 $2"; cat "$dir/err"; exit 1; fi
    if [ "$(wc -l <"$dir/err")" -ne 1 ]; then echo "not one line: $1 $2"; cat "$dir/err"; exit 1; fi
    if ! grep -q -- "$1: $3" "$dir/err"; then echo "no '$1: $3' in: $(cat "$dir/err")"; exit 1; fi
    if [ -e "$dir/data/save.db" ] && [ -s "$dir/out" ]; then echo "played: $1 $2"; exit 1; fi
}

refused characters.json '0,/"_radious": 1.0/s//"_radious": 1e308/' '/Player/MainAttack/_radious: expected a number > 0 and <= 1000'
refused pickups.json 's/"LifeTime": 3/"LifeTime": -3/' '/Pickups/[0-9]*/Changer/LifeTime: expected a whole number >= 0'
refused pickups.json 's/"Second": 5/"Second": 1e9/' '/Pickups/[0-9]*/Changer/Second: expected a whole number >= 0'
long=$(head -c 100000 /dev/zero | tr '\0' 'x')
refused perks.json "s/\"Id\": \"burning_bite\"/\"Id\": \"$long\"/" '/Perks/0/Id: expected a name of at most 64 characters'
refused maps.json '0,/"StartingZoneRadius": 60/s//"StartingZoneRadius": 1e300/' '/Mode/StartingZoneRadius: expected a number > 0 and <= 1000'
