#!/usr/bin/env bash
# The same keys at any frame rate: a recording (--record, made in a window under Xvfb with real
# key and mouse events: OK clicked, walking and running to the training yard's step, taps of A, a
# long turn, turns while walking, a look with the mouse, a pause and back with Escape) played
# headless at 30, 60 and 144 frames per second must leave the robot within 0.3 m and 5 degrees
# of where each other rate leaves it. The robot's place is inspected right before the recording's
# closing "quit".
#   run_frame_rate.sh GAME SCENARIO
set -euo pipefail
game=$1
scenario=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 - "$scenario" "$tmp/scenario.json" <<'PY'
import json, sys
actions = json.load(open(sys.argv[1]))
end = actions[-1]
assert end["do"] == "quit", "a recording ends with its quit"
actions.insert(len(actions) - 1, {"time": end["time"], "do": "inspect", "path": "Characters/Player/Robot", "heading": True})
json.dump(actions, open(sys.argv[2], "w"))
PY
for hz in 30 60 144; do
  "$game" --headless --seed 1 --scene GamePlay --frame-rate "$hz" --script "$tmp/scenario.json" --data-dir "$tmp/$hz" \
    2>"$tmp/$hz.log" || { cat "$tmp/$hz.log"; echo "the run at $hz Hz failed"; exit 1; }
done
python3 - "$tmp" <<'PY'
import itertools, math, re, sys
ends = {}
for hz in (30, 60, 144):
    found = [m for l in open("%s/%d.log" % (sys.argv[1], hz))
             for m in [re.search(r"Characters/Player/Robot at \[(\S+), (\S+), (\S+)\] heading (\S+)", l)] if m]
    if not found: sys.exit("no position of the robot at %d Hz" % hz)
    x, y, z, h = map(float, found[-1].groups())
    ends[hz] = (x, z, h)
    print("%3d Hz: the robot ends at [%.1f, %.1f] heading %.1f" % (hz, x, z, h))
for a, b in itertools.combinations(ends, 2):
    (xa, za, ha), (xb, zb, hb) = ends[a], ends[b]
    apart = math.hypot(xa - xb, za - zb)
    turn = abs(ha - hb) % 360
    turn = min(turn, 360 - turn)
    if apart > 0.3 or turn > 5:
        sys.exit("%d Hz and %d Hz end %.2f m and %.1f degrees apart" % (a, b, apart, turn))
print("every rate ends within 0.3 m and 5 degrees of the others")
PY
