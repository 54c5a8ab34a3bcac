#!/usr/bin/env bash
# Runs the headless demo: it must end by itself, print its story, repeat exactly under one seed,
# and follow a scripted scenario.
set -euo pipefail
game=$1
here=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$game" --headless --scene Demo --seed 7 --log-times --data-dir "$tmp/data" 2>"$tmp/first.log"
"$game" --headless --scene Demo --seed 7 --log-times --data-dir "$tmp/data" 2>"$tmp/second.log"
grep -q "\[info\] Countdown 3" "$tmp/first.log"
grep -q "\[info\] Target destroyed" "$tmp/first.log"
grep -q "demo over" "$tmp/first.log"
cmp "$tmp/first.log" "$tmp/second.log" || { echo "two runs with one seed differ"; diff "$tmp/first.log" "$tmp/second.log"; exit 1; }

# --frames stops early; an unknown option fails with usage.
"$game" --headless --scene Demo --frames 5 --log-times --data-dir "$tmp/data" 2>"$tmp/short.log"
grep -q "stopped after 5 frames" "$tmp/short.log"
if "$game" --bogus 2>/dev/null; then echo "unknown option accepted"; exit 1; fi

# A script: damage the target at frame 30 (before the fight), freeze time at 1.5 s.
"$game" --headless --scene Demo --seed 7 --frames 200 --log-times --data-dir "$tmp/data" --script "$here/demo_script.json" 2>"$tmp/script.log"
grep -q "^\[frame 30 t=0.500\] \[info\] Target hit for 55, health 45" "$tmp/script.log"
grep -q "\[info\] time frozen" "$tmp/script.log"
if grep -q "Countdown 1" "$tmp/script.log"; then echo "the countdown ran on at time scale 0"; exit 1; fi
# A script can switch on an object that starts inactive: the turret opens fire before the countdown ends.
echo '[{"frame": 5, "do": "setActive", "path": "Turret", "value": true}]' > "$tmp/early.json"
"$game" --headless --scene Demo --seed 7 --frames 30 --log-times --data-dir "$tmp/data" --script "$tmp/early.json" 2>"$tmp/early.log"
grep -q "^\[frame 5 t=0.083\] \[info\] Target hit for" "$tmp/early.log" || { echo "setActive did not reach the inactive turret"; cat "$tmp/early.log"; exit 1; }
echo "demo ok"
