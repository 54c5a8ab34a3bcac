#!/usr/bin/env bash
# Plays the robot in the gameplay scene of the content folder headless under a scenario, with
# five bullets in the preferences of a data folder of its own, and checks that log lines matching
# the expected patterns (extended regular expressions, one per line) appear in their order;
# other lines may come between them.
#   run_robot.sh GAME HERE
set -euo pipefail
game=$1
here=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/data"
echo '{"Bullets": 5}' >"$tmp/data/preferences.json"

"$game" --headless --seed 1 --scene GamePlay --script "$here/robot.json" --data-dir "$tmp/data" \
  --frames 660 2>"$tmp/run.log"
# Each expected line must follow the one before it.
line=0
while IFS= read -r want; do
  found=$(tail -n +"$((line + 1))" "$tmp/run.log" | grep -n -E -x -m1 -- "$want" | cut -d: -f1 || true)
  if [ -z "$found" ]; then
    echo "missing, or out of order: $want"
    echo "--- the run's log:"
    cat "$tmp/run.log"
    exit 1
  fi
  line=$((line + found))
done <"$here/robot_expected.txt"
grep -q '"Bullets": 0' "$tmp/data/preferences.json" || { echo "the bullets left should be stored as 0:"; cat "$tmp/data/preferences.json"; exit 1; }
echo "robot run ok"
