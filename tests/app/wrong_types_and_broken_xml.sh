#!/usr/bin/env bash
# The content check on a copy of the shipped content with an animation layer whose name is a
# list, a cross-promotion list that is not well-formed XML and one far too large: each is a
# problem named in place, the check ends with status 1 (problems found), never with an abort.
#   wrong_types_and_broken_xml.sh GAME CONTENT
set -euo pipefail
game=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$2" "$tmp/content"
python3 - "$tmp/content/anim/Robot.json" <<'PY'
import json, sys
graph = json.load(open(sys.argv[1]))
graph["layers"][0]["name"] = [1]
json.dump(graph, open(sys.argv[1], "w"))
PY
xml=$tmp/content/CrossPromotion/Developers/Zumira.xml
sed -i 's|</name>|</nom>|' "$xml"
head -c 2000000 /dev/zero | tr '\0' ' ' >"$tmp/content/CrossPromotion/Developers/Quorvel.xml"
status=0
SHIFTBOT_CONTENT_DIR="$tmp/content" "$game" --check-content 2>"$tmp/check.log" || status=$?
[ "$status" -eq 1 ] || { echo "the check ended with status $status, not 1"; tail -20 "$tmp/check.log"; exit 1; }
expect() {
  grep -qF -- "$1" "$tmp/check.log" || { echo "missing: $1"; cat "$tmp/check.log"; exit 1; }
}
expect 'Animation graph anim/Robot: layers[0]: name [1] is not a text'
expect 'Cross promotion: CrossPromotion/Developers/Zumira is not well-formed XML (line '
expect 'Cross promotion: CrossPromotion/Developers/Quorvel cannot be read; no games are promoted'
expect 'Cannot read the resource file "'"$tmp"'/content/CrossPromotion/Developers/Quorvel.xml": 2000000 bytes, more than the 1048576 it may have'
echo "wrong types and broken XML reported in place"
