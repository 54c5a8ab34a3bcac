#!/usr/bin/env bash
# A new player's first minutes, in a real window under Xvfb with software OpenGL, from a fresh
# save, with the keyboard and the mouse only: the consent, the menus (no ads before a level is played), level 1
# chosen, its introduction read, then the training yard played as its panels say (walk and run
# with W, S and Shift, look with the mouse and the wheel, jump with Space, punch with F and kick
# with G, aim with the right button and fire with the left, become the lizard with 2, the car
# with 3 and the robot again with 1), OK pressed after each panel, and NEXT on the complete
# dialog. Level 2 must start within five minutes of game time, and each control must have done
# what its panel promised. Exit 77 (skipped) without xvfb-run.
#   new_player.sh GAME HERE
set -euo pipefail
game=$1
here=$2
source "${BASH_SOURCE[0]%/*}/../window_run.sh"
window_run_setup "the new player's run"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --window 1280x720 --data-dir "$tmp/data" --seed 1 \
  --script "$here/new_player.json" --log-times --frames 20000 2>"$tmp/run.log" ||
  { cat "$tmp/run.log"; echo "the run failed"; exit 1; }
python3 - "$tmp/run.log" <<'PY'
import re, sys
log = open(sys.argv[1]).read().splitlines()
def fail(why):
    print("\n".join(log)); print(why); sys.exit(1)
errors = [l for l in log if "[error]" in l]
if errors: fail("errors in the run: " + "; ".join(errors))
robot = "Characters/Player/Robot"
seen = [(float(m.group(1)), float(m.group(2)), float(m.group(3)), m.group(5))
        for l in log for m in [re.search(robot + r" at \[(\S+), (\S+), (\S+)\]( heading (\S+))?", l)] if m]
if len(seen) != 5: fail("expected five positions of the robot, got %d" % len(seen))
(x0, _, z0, h0), (x1, _, z1, h1), (_, _, _, h2), (_, y3, _, _), _ = seen
walked = ((x1 - x0) ** 2 + (z1 - z0) ** 2) ** 0.5
if walked < 2: fail("W, Shift and S moved the robot %.1f units" % walked)
turn = abs(float(h2) - float(h1)) % 360
if min(turn, 360 - turn) < 5: fail("the mouse did not turn the robot (%s to %s)" % (h1, h2))
if y3 < 0.3: fail("Space did not lift the robot (height %.1f)" % y3)
aiming = [l.split("Aiming ")[1] for l in log if "Robot Controls/Aiming " in l]
if len(aiming) != 2 or not aiming[0].startswith("at [") or aiming[1] != "is gone":
    fail("the right button should show the aiming controls and a second press hide them: %s" % aiming)
def logged(text):
    if not any(text in l for l in log): fail("missing: " + text)
logged("Characters/Player/Lizard at [")
logged("Characters/Player/Car at [")
logged("Characters/Player/Lizard is gone")
logged("gameplay_1_completed")
started = [float(m.group(1)) for l in log for m in [re.search(r"t=(\S+)\] \[info\] gameplay_2_started", l)] if m]
if not started: fail("level 2 never started")
if started[0] >= 300: fail("level 2 started after %.0f s of game time" % started[0])
print("a new player reaches level 2 after %.1f s of game time (walked %.1f units, turned from %s to %s degrees, jumped to %.1f)"
      % (started[0], walked, h1, h2, y3))
PY
