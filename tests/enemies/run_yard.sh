#!/usr/bin/env bash
# Plays a yard headless in the content's gameplay scene: level 1 is replaced by the yard's
# Level1.json, its one objective by a kill target, and the yard's script.json drives the run.
# The lines of its expected.txt must appear in the log in their order (a line starting with "~ "
# is a regular expression); each line of its saved.txt must be in the save file afterwards; the
# run must neither warn nor fail.
#   run_yard.sh GAME CONTENT YARD KILL_TARGET FRAMES
# With YARD_SCREENSHOT=FILE the yard plays in a window instead (under xvfb-run where there is no
# display) and its last frame is written to FILE; nothing is checked. YARD_LOG=FILE keeps a copy
# of the headless run's log.
set -euo pipefail
game=$1
content=$2
yard=$3
kills=$4
frames=$5
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The game's own content, but for the yard as level 1 and a gameplay scene that asks for kills.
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
# The yard brings its own geometry: its navigation mesh is built when it starts.
rm -f "$tmp/content/templates/Levels/Level1.nav"
cp "$yard/Level1.json" "$tmp/content/templates/Levels/Level1.json"
python3 - "$content/scenes/GamePlay.json" "$tmp/content/scenes/GamePlay.json" "$kills" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
def find(objects, name):
    return next(o for o in objects if o.get("name") == name)
controller = find(scene["objects"], "GameController")["components"][0]["fields"]
controller["Levels"][0] = {"LevelObject": "Level 1", "PrimaryPlayer": {"SpawnPoint": "Level 1/Spawn"},
                           "Objectives": [{"Instruction": "Defeat them."}]}
handler = find(find(scene["objects"], "Characters")["children"], "Player")["overrides"]["Handler"]["Handler"]
handler["LevelKills"] = [int(sys.argv[3])] + handler.get("LevelKills", [1])[1:]
json.dump(scene, open(sys.argv[2], "w"), indent=1)
PY

if [ -n "${YARD_SCREENSHOT:-}" ]; then
  SHIFTBOT_CONTENT_DIR="$tmp/content" "$game" --seed 1 --scene GamePlay --script "$yard/script.json" \
    --data-dir "$tmp/data" --frames "$frames" --screenshot "$YARD_SCREENSHOT" 2>"$tmp/run.log" || { cat "$tmp/run.log"; exit 1; }
  exit 0
fi
SHIFTBOT_CONTENT_DIR="$tmp/content" "$game" --headless --seed 1 --scene GamePlay --script "$yard/script.json" \
  --data-dir "$tmp/data" --frames "$frames" 2>"$tmp/run.log" || { cat "$tmp/run.log"; exit 1; }
[ -z "${YARD_LOG:-}" ] || cp "$tmp/run.log" "$YARD_LOG"
fail() { echo "$1"; echo "--- the run's log:"; cat "$tmp/run.log"; exit 1; }

python3 - "$yard/expected.txt" "$tmp/run.log" <<'PY' || fail "$(basename "$yard"): the log is not as expected"
import re, sys
expected = [l.rstrip("\n") for l in open(sys.argv[1]) if l.strip()]
got = [l.rstrip("\n") for l in open(sys.argv[2])]
at = 0
for line in expected:
    matches = (lambda g: re.fullmatch(line[2:], g)) if line.startswith("~ ") else (lambda g: g == line)
    while at < len(got) and not matches(got[at]):
        at += 1
    if at == len(got):
        print("missing, or out of order:", line)
        sys.exit(1)
    at += 1
PY
if [ -f "$yard/saved.txt" ]; then
  while IFS= read -r line; do
    [ -z "$line" ] || grep -qF "$line" "$tmp/data/SavedGame.json" || fail "the save file lacks $line: $(cat "$tmp/data/SavedGame.json")"
  done <"$yard/saved.txt"
fi
if grep -qE '\[(warning|error)\]' "$tmp/run.log"; then fail "the run warned or failed"; fi
echo "$(basename "$yard") ok"
