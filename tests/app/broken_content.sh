#!/usr/bin/env bash
# The content check on a copy of the shipped content with a footstep clip that is not a sound
# and a project without the level selection scene: each problem names its file, object and
# field, and the check fails.
#   broken_content.sh GAME CONTENT
set -euo pipefail
game=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$2" "$tmp/content"
echo "not a sound" >"$tmp/content/sounds/Robot/FootstepRight.wav"
grep -q '"name": "LevelSelection"' "$tmp/content/project.json" || { echo "project.json lists no LevelSelection"; exit 1; }
sed -i '/"name": "LevelSelection"/d' "$tmp/content/project.json"
if SHIFTBOT_CONTENT_DIR="$tmp/content" "$game" --check-content 2>"$tmp/check.log"; then
  echo "the broken content passed the check"; cat "$tmp/check.log"; exit 1
fi
expect() {
  grep -q -- "$1" "$tmp/check.log" || { echo "missing: $1"; cat "$tmp/check.log"; exit 1; }
}
expect 'templates/RobotPlayer.json: Robot: FootStep.RightFootClip: audio clip sounds/Robot/FootstepRight.wav is neither a WAV nor an Ogg Vorbis file the mixer decodes'
expect 'scenes/PlayerSelection.json: .*Vesk_PlayerSelection.NextScene: no scene named "LevelSelection" in the project'
echo "broken clip and missing scene caught in place"
