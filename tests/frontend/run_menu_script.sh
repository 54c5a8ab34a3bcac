#!/usr/bin/env bash
# The main menu of the content folder headless under a script, in a data folder of its own. The
# lines the script inspects (" = "), the reward claims and the store items put in play must be
# the expected ones, in order; with SAVED_COINS, the save file must hold that balance and no
# store items. FRAMES: how long the run lasts (300).
#   run_menu_script.sh GAME HERE NAME [SAVED_COINS [FRAMES]]   (plays NAME.json, expects NAME_expected.txt)
set -euo pipefail
game=$1
here=$2
name=$3
saved_coins=${4:-}
frames=${5:-300}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$game" --headless --seed 1 --scene MainMenu --script "$here/$name.json" --data-dir "$tmp/data" --frames "$frames" \
  --log-times 2>"$tmp/run.log"
grep -E ' = |claimed|Store items in play' "$tmp/run.log" >"$tmp/got.txt" || true
diff -u "$here/${name}_expected.txt" "$tmp/got.txt" || { echo "the $name run's lines differ"; exit 1; }
if [ -n "$saved_coins" ]; then
  grep -q "\"Coins\": $saved_coins," "$tmp/data/SavedGame.json" || {
    echo "the save file should hold $saved_coins coins:"; cat "$tmp/data/SavedGame.json"; exit 1; }
  if grep -q '"Items"' "$tmp/data/SavedGame.json"; then
    echo "the save file should hold no store items:"; cat "$tmp/data/SavedGame.json"; exit 1
  fi
fi
echo "$name ok"
