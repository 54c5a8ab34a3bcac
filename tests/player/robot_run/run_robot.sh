#!/usr/bin/env bash
# Plays the robot in the gameplay scene headless under a scenario, with five bullets in the
# preferences of a data folder of its own, and checks that log lines matching the expected
# patterns (extended regular expressions, one per line) appear in their order; other lines may
# come between them. The shipped robot never runs out of bullets, so the run plays a copy of the
# content whose robot counts them. First, the shipped robot: 100 bullets and no count shown.
#   run_robot.sh GAME HERE CONTENT
set -euo pipefail
game=$1
here=$2
content=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/data"
echo '{"Bullets": 5}' >"$tmp/data/preferences.json"

mkdir -p "$tmp/shipped"
echo '[{"time": 0.5, "do": "click", "path": "Canvas/Player Controls/Robot Controls/Zoom"},
  {"time": 1.0, "do": "inspect", "path": "Characters/Player/Robot", "component": "aimNshoot", "field": "_shoot.CurrentBullets"},
  {"time": 1.0, "do": "inspect", "path": "Canvas/Player Controls/Robot Controls/Aiming/Bullets Left", "component": "Text", "field": "text"}]' \
  >"$tmp/shipped.json"
SHIFTBOT_CONTENT_DIR="$content" "$game" --headless --seed 1 --scene GamePlay --script "$tmp/shipped.json" \
  --data-dir "$tmp/shipped" --frames 90 2>"$tmp/shipped.log"
grep -q -x -F '[info] Characters/Player/Robot aimNshoot._shoot.CurrentBullets = 100' "$tmp/shipped.log" &&
  grep -q -x -F '[info] Canvas/Player Controls/Robot Controls/Aiming/Bullets Left Text.text = ""' "$tmp/shipped.log" ||
  { echo "the shipped robot should have 100 bullets and show no count:"; cat "$tmp/shipped.log"; exit 1; }

cp -r "$content" "$tmp/content"
sed -i 's/"InfiniteBullets": true/"InfiniteBullets": false/' "$tmp/content/templates/RobotPlayer.json"
grep -q '"InfiniteBullets": false' "$tmp/content/templates/RobotPlayer.json" ||
  { echo "the copy's robot still has infinite bullets"; exit 1; }
SHIFTBOT_CONTENT_DIR="$tmp/content" "$game" --headless --seed 1 --scene GamePlay --script "$here/robot.json" \
  --data-dir "$tmp/data" --frames 660 2>"$tmp/run.log"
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
