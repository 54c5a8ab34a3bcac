#!/usr/bin/env bash
# The main menu of the content folder headless under a script, in a data folder of its own: the
# balance on screen after each thing that changes it (a claimed daily reward, RESET tapped and
# then confirmed). The balance lines and the claims must be the expected ones, in order; the
# save file must hold the balance left.
#   run_menu_coins.sh GAME HERE
set -euo pipefail
game=$1
here=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$game" --headless --seed 1 --scene MainMenu --script "$here/menu_coins.json" --data-dir "$tmp/data" --frames 300 \
  --log-times 2>"$tmp/run.log"
grep -E ' = |claimed' "$tmp/run.log" >"$tmp/got.txt" || true
diff -u "$here/menu_coins_expected.txt" "$tmp/got.txt" || { echo "the menu's balance lines differ"; exit 1; }
grep -q '"Coins": 0,' "$tmp/data/SavedGame.json" || { echo "the reset should leave no coins:"; cat "$tmp/data/SavedGame.json"; exit 1; }
echo "menu coins ok"
