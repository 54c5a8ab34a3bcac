#!/usr/bin/env bash
# The layout check must catch a fault: on a copy of the content where level selection's PLAY
# button is moved over the level 2 button, it fails and names the scene, the screen size and
# both buttons.
#   moved_button.sh GAME CONTENT
set -euo pipefail
game=$1
content=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$content" "$tmp/content"
python3 - "$tmp/content/scenes/LevelSelection.json" <<'PY'
import json, sys
path = sys.argv[1]
scene = json.load(open(path))
canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
play = next(o for o in canvas["children"] if o["name"] == "Play")
rect = next(c for c in play["components"] if c["type"] == "RectTransform")["fields"]
# Over the middle of the top row of level buttons (level 2).
rect.update({"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "offsetMin": [-100, 150], "offsetMax": [100, 250]})
json.dump(scene, open(path, "w"), indent=1)
PY
if SHIFTBOT_CONTENT_DIR="$tmp/content" "$game" --check-layout >"$tmp/out.txt" 2>&1; then
  cat "$tmp/out.txt"; echo "the layout check passed over a PLAY button moved onto a level button"; exit 1
fi
for size in 1280x720 720x1280 2400x1080; do
  grep -q "^screen layout: LevelSelection at $size: Canvas/Levels/2 and Canvas/Play overlap" "$tmp/out.txt" || {
    cat "$tmp/out.txt"; echo "no line naming LevelSelection at $size and both buttons"; exit 1; }
done
echo "the moved button is caught"
