#!/usr/bin/env bash
# Plays the gameplay scene of the content folder headless under the forms scenario (the robot
# turns and walks a little, then transforms to the lizard, the car and back to the robot through
# the on-screen buttons, taking a hit in every form) and checks from the log that every form and
# the model between them stood at the same place with the same heading (the car, arriving 1.0
# higher, is read once it has come down onto its wheels), that the hits drew on one health, and
# that nothing was warned about.
#   run_forms.sh GAME HERE
set -euo pipefail
game=$1
here=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$game" --headless --seed 1 --scene GamePlay --script "$here/forms_script.json" --data-dir "$tmp/data" \
  --frames 840 --log-times 2>"$tmp/run.log"
fail() { echo "$1"; echo "--- the run's log:"; cat "$tmp/run.log"; exit 1; }

# Where each form (and the first model) stood: "[x, y, z] heading h", one line each.
grep -E 'Characters/Player/(Robot|Lizard|Car|Robot To Lizard) at ' "$tmp/run.log" |
  sed -E 's/.* at (\[.*\] heading .*)$/\1/' >"$tmp/places.txt"
[ "$(wc -l <"$tmp/places.txt")" -eq 5 ] || fail "expected five placements (robot, model, lizard, car, robot)"
[ "$(sort -u "$tmp/places.txt" | wc -l)" -eq 1 ] || fail "the forms did not keep place and heading: $(tr '\n' ';' <"$tmp/places.txt")"
grep -q 'heading 0.0$' "$tmp/places.txt" && fail "the robot should have turned before transforming"
grep -q 'Characters/Player/Robot is gone' "$tmp/run.log" || fail "the robot should be away during its transformation"

# One health for all forms: 500 - 50 (robot) - 25 (lizard) - 25 (car), kept by the robot.
health=$(grep -E 'Handler.CurrentHealth = ' "$tmp/run.log" | sed -E 's/.*= //' | tr '\n' ' ')
[ "$health" = "450.0 425.0 400.0 400.0 " ] || fail "health across the forms: $health"

if grep -qE '\[(warning|error)\]' "$tmp/run.log"; then fail "the run warned or failed"; fi
echo "forms run ok: $(head -1 "$tmp/places.txt")"
