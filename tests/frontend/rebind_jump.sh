#!/usr/bin/env bash
# A player rebinds "Jump" in a real window and plays with the new key after a restart, under
# Xvfb with software OpenGL, in a data folder of its own:
#   1. the main menu: close the opening ad, open the settings, pick the Jump row, press K, quit;
#      the controls file must now hold K for Jump;
#   2. a new run in the gameplay scene: Space no longer lifts the robot, K does; back in the
#      menu the run quits.
# Exit 77 (skipped) without xvfb-run.
#   rebind_jump.sh GAME HERE
set -euo pipefail
game=$1
here=$2
source "${BASH_SOURCE[0]%/*}/../window_run.sh"
window_run_setup "the rebinding run"
window() { xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$tmp/data" --seed 3 "$@"; }

# 1. The rebinding, in the menu.
window --scene MainMenu --script "$here/rebind_jump_menu.json" --frames 2000 2>"$tmp/menu.log" ||
  { cat "$tmp/menu.log"; echo "the menu run failed"; exit 1; }
grep -q 'Status Text.text = "Jump is on K"' "$tmp/menu.log" || { cat "$tmp/menu.log"; echo "the panel did not take K"; exit 1; }
python3 - "$tmp/data/controls.json" <<'PY'
import json, sys
controls = json.load(open(sys.argv[1]))
assert controls == {"Jump": {"key": "K"}}, controls
PY

# 2. After a restart, in the gameplay scene: heights before and after each key.
window --scene GamePlay --script "$here/rebind_jump_play.json" --frames 2000 2>"$tmp/play.log" ||
  { cat "$tmp/play.log"; echo "the gameplay run failed"; exit 1; }
mapfile -t heights < <(sed -n 's/.*Characters\/Player\/Robot at \[[^,]*, \([^,]*\),.*/\1/p' "$tmp/play.log")
[ "${#heights[@]}" -eq 3 ] || { cat "$tmp/play.log"; echo "expected three positions of the robot"; exit 1; }
echo "robot height: ${heights[0]} after Space, ${heights[1]} before K, ${heights[2]} after K"
python3 -c "import sys; a, b, c = map(float, sys.argv[1:]); sys.exit(0 if a < 0.2 and c > b + 0.3 else 1)" \
  "${heights[@]}" || { echo "Space should not jump any more and K should"; exit 1; }
echo "rebinding run ok"
