#!/usr/bin/env bash
# The follow camera in play, every frame checked (--check-camera): at least a metre from the
# upper body of the player's form, above the ground under it, with nothing of the level in
# between. Runs the bot through all six levels, then the scripted walks of the training yard:
# the robot's run (jumps onto the step, punches, aims and fires), the turns and runs by the step
# played at three frame rates, and a new player's first minute and a half. Prints each run's
# worst frame; fails when any checked frame failed.
#   run_camera_check.sh GAME SOURCE_TESTS
set -euo pipefail
game=$1
tests=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0

check() {
  local name=$1
  shift
  mkdir -p "$tmp/$name"
  "$game" --headless --seed 1 --check-camera --data-dir "$tmp/$name" "$@" 2>"$tmp/$name.log" || true
  if ! grep -q '^\[info\] camera check: [0-9]* frames checked, 0 failed$' "$tmp/$name.log"; then
    echo "$name: the camera check failed"
    grep 'camera check' "$tmp/$name.log" || tail -20 "$tmp/$name.log"
    status=1
    return
  fi
  echo "$name: $(grep -o 'camera check: [0-9]* frames checked.*' "$tmp/$name.log" | head -1)"
  echo "$name: $(grep -o 'worst frame.*' "$tmp/$name.log")"
}

check bot --bot
check robot_run --scene GamePlay --script "$tests/player/robot_run/robot.json" --frames 3000
for hz in 30 60 144; do
  check "step_turns_${hz}hz" --scene GamePlay --frame-rate "$hz" --script "$tests/player/frame_rate/step_turns.json"
done
check new_player --script "$tests/frontend/new_player.json" --frames 6000
exit $status
