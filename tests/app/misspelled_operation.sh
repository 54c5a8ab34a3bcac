#!/usr/bin/env bash
# The content check on a copy of the shipped content whose heads-up display button calls a
# misspelled operation: one problem, named by file, object path and field.
#   misspelled_operation.sh GAME CONTENT
set -euo pipefail
game=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$2" "$tmp/content"
hud="$tmp/content/templates/DemoHud.json"
grep -q '"operation": "Hit"' "$hud" || { echo "the demo button no longer calls Hit: pick another entry"; exit 1; }
sed -i 's/"operation": "Hit"/"operation": "Hti"/' "$hud"
if SHIFTBOT_CONTENT_DIR="$tmp/content" "$game" --check-content 2>"$tmp/check.log"; then
  echo "the misspelled operation passed the check"; cat "$tmp/check.log"; exit 1
fi
grep -q 'content check: 1 problem$' "$tmp/check.log" || { echo "expected exactly one problem:"; cat "$tmp/check.log"; exit 1; }
grep -q 'templates/DemoHud.json: .*Button.onClick\[0\]: no component of "HUD" has the operation "Hti"' "$tmp/check.log" ||
  { echo "the problem does not name its place:"; cat "$tmp/check.log"; exit 1; }
echo "misspelled operation caught"
