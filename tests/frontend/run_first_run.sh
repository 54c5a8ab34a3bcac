#!/usr/bin/env bash
# A first run of the game headless under a script, in a data folder of its own: the consent
# dialog answered yes, the splash screen, the main menu (coins from a rewarded video), player
# selection (the second robot bought with them), level selection, and the first level started.
# The log up to the level's start must be the expected one, frame by frame; the save file must
# hold the bought robot and the coins left.
#   run_first_run.sh GAME HERE
set -euo pipefail
game=$1
here=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$game" --headless --seed 1 --script "$here/first_run.json" --data-dir "$tmp/data" --frames 1200 --log-times \
  2>"$tmp/run.log"
# The menus' part of the run: up to the start of the first level.
sed "s#$tmp/data#<data>#g" "$tmp/run.log" | sed '/gameplay_1_started/q' >"$tmp/got.txt"
diff -u "$here/first_run_expected.txt" "$tmp/got.txt" || { echo "the first run's log differs"; exit 1; }
save="$tmp/data/SavedGame.json"
python3 - "$save" <<'PY'
import json, sys
saved = json.load(open(sys.argv[1]))
players = {p["Name"]: p["Lock"] for p in saved["Players"]}
assert players == {"Blue Bot": False, "Red Bot": False}, players
assert saved["Coins"] == 0, saved["Coins"]
assert saved["Level"] == 1, saved["Level"]
PY
grep -q '"IsFirsttime": 1' "$tmp/data/preferences.json" || { echo "the consent was not stored"; exit 1; }
echo "first run ok"
