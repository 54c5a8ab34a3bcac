#!/usr/bin/env bash
# The README's scenario example plays as the README says, in the scene it names: every action
# finds its object, the dummy's health is logged after the hit, and the action listed after the
# later one runs in that one's frame.
#   readme_scenario_test.sh SHIFTBOT README
set -euo pipefail
game=$1 readme=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The first json block after "A scenario is a list".
awk '/^A scenario is a list/ {seen = 1} seen && /^```json/ {on = 1; next} on && /^```/ {exit} on' "$readme" >"$tmp/scenario.json"
[ -s "$tmp/scenario.json" ] || { echo "no scenario example in $readme"; exit 1; }
"$game" --headless --scene GamePlay --level 1 --log-times --script "$tmp/scenario.json" --frames 200 \
  --data-dir "$tmp/data" >/dev/null 2>"$tmp/log.txt" || { cat "$tmp/log.txt"; exit 1; }
failed=0
for line in "\[frame 31 t=0.517\] \[info\] Level 1/Dummy Healthmanager.Currenthalth = 245.0" \
            "\[frame 180 t=2.000\] \[info\] GameManager.Objectives = "; do
  grep -q "$line" "$tmp/log.txt" || { echo "missing from the log: $line"; failed=1; }
done
if grep -E "\[(error|warning)\]" "$tmp/log.txt"; then failed=1; fi
[ $failed -eq 0 ] || cat "$tmp/log.txt"
exit $failed
