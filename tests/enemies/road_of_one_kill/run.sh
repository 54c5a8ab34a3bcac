#!/usr/bin/env bash
# The road of one kill, played headless in the content's gameplay scene with level 1 replaced by
# a yard holding one brute of 200 health in front of the robot, and a kill target of 1: the punch
# button locks, the swing's hit box touches the brute and deals 200, the brute dies once (a second
# hit is ignored), the tally reads 1 / 1, the reward is saved and the level is won. The lines of
# expected.txt must appear in the log in their order; the save file must hold the coins.
#   run.sh GAME CONTENT HERE
set -euo pipefail
game=$1
content=$2
here=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The content folder with the yard as level 1 and a gameplay scene whose first level asks for
# one kill; everything else is the game's own.
mkdir -p "$tmp/content/scenes" "$tmp/content/templates/Levels"
for entry in "$content"/*; do
  case "$(basename "$entry")" in scenes | templates) ;; *) ln -s "$entry" "$tmp/content/" ;; esac
done
for entry in "$content"/scenes/*; do ln -s "$entry" "$tmp/content/scenes/"; done
for entry in "$content"/templates/*; do
  [ "$(basename "$entry")" = Levels ] || ln -s "$entry" "$tmp/content/templates/"
done
for entry in "$content"/templates/Levels/*; do ln -s "$entry" "$tmp/content/templates/Levels/"; done
rm "$tmp/content/scenes/GamePlay.json" "$tmp/content/templates/Levels/Level1.json"
cp "$here/Level1.json" "$tmp/content/templates/Levels/Level1.json"
python3 - "$content/scenes/GamePlay.json" "$tmp/content/scenes/GamePlay.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
def find(objects, name):
    return next(o for o in objects if o.get("name") == name)
controller = find(scene["objects"], "GameController")["components"][0]["fields"]
controller["Levels"][0] = {"LevelObject": "Level 1", "PrimaryPlayer": {"SpawnPoint": "Level 1/Spawn"},
                           "Objectives": [{"Instruction": "Defeat the brute."}]}
handler = find(find(scene["objects"], "Characters")["children"], "Player")["overrides"]["Handler"]["Handler"]
handler["LevelKills"] = [1] + handler.get("LevelKills", [1])[1:]
json.dump(scene, open(sys.argv[2], "w"), indent=1)
PY

SHIFTBOT_CONTENT_DIR="$tmp/content" "$game" --headless --seed 1 --scene GamePlay --script "$here/script.json" \
  --data-dir "$tmp/data" --frames 420 2>"$tmp/run.log" || { cat "$tmp/run.log"; exit 1; }
fail() { echo "$1"; echo "--- the run's log:"; cat "$tmp/run.log"; exit 1; }

# Each expected line, in order, somewhere after the one before.
python3 - "$here/expected.txt" "$tmp/run.log" <<'PY' || fail "the road of one kill did not play in its order"
import sys
expected = [l.rstrip("\n") for l in open(sys.argv[1]) if l.strip()]
got = [l.rstrip("\n") for l in open(sys.argv[2])]
at = 0
for line in expected:
    while at < len(got) and got[at] != line:
        at += 1
    if at == len(got):
        print("missing, or out of order:", line)
        sys.exit(1)
    at += 1
PY
grep -q '"Coins": 100,' "$tmp/data/SavedGame.json" || fail "the kill reward should be saved: $(cat "$tmp/data/SavedGame.json")"
if grep -qE '\[(warning|error)\]' "$tmp/run.log"; then fail "the run warned or failed"; fi
echo "road of one kill ok"
