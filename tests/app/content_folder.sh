#!/usr/bin/env bash
# Where content comes from: never a "content" folder in the current directory; the variable
# SHIFTBOT_CONTENT_DIR when it is set (and --help says so).
set -euo pipefail
game=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/content"
echo '[]' > "$tmp/content/project.json"

(cd "$tmp" && "$game" --check-content 2>"$tmp/cwd.log") ||
  { echo "a content folder in the current directory was loaded"; cat "$tmp/cwd.log"; exit 1; }
if SHIFTBOT_CONTENT_DIR="$tmp/content" "$game" --check-content 2>"$tmp/env.log"; then
  echo "SHIFTBOT_CONTENT_DIR was not used"; exit 1
fi
grep -q "project.json: the project file is one JSON object" "$tmp/env.log"
"$game" --help | grep -q "SHIFTBOT_CONTENT_DIR"
echo "content folder ok"
