#!/usr/bin/env bash
# Plays the gameplay scene of the content folder headless under a script, in a data folder of
# its own, and compares the whole log, frame by frame, with the expected one; then the level
# the save file holds, and its coins.
#   run_gameplay.sh GAME HERE SCRIPT FRAMES SAVED_LEVEL SAVED_COINS   (SCRIPT: win or loss)
set -euo pipefail
game=$1
here=$2
script=$3
frames=$4
saved_level=$5
saved_coins=$6
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$game" --headless --seed 1 --scene GamePlay --script "$here/$script.json" --data-dir "$tmp/data" \
  --frames "$frames" --log-times 2>"$tmp/run.log"
sed "s#$tmp/data#<data>#g" "$tmp/run.log" >"$tmp/got.txt"
diff -u "$here/${script}_expected.txt" "$tmp/got.txt" || { echo "the $script run's log differs"; exit 1; }
grep -q "\"Level\": $saved_level," "$tmp/data/SavedGame.json" || {
  echo "the save file should hold level $saved_level:"; cat "$tmp/data/SavedGame.json"; exit 1; }
grep -q "\"Coins\": $saved_coins," "$tmp/data/SavedGame.json" || {
  echo "the save file should hold $saved_coins coins:"; cat "$tmp/data/SavedGame.json"; exit 1; }
echo "$script ok"
