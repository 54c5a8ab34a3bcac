#!/usr/bin/env bash
# A data folder the game may not write in: the game starts anyway and plays with saves off,
# says so in the log and in the main menu's notice line, writes nothing in the folder and ends
# with status 0. (Root writes anywhere, so as root the game runs as the user nobody.)
set -euo pipefail
game=$1
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
chmod 0755 "$tmp"
mkdir "$tmp/data"
chmod 0555 "$tmp/data"
run=("$game")
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "setpriv is needed to run as another user than root"; exit 1; }
  run=(setpriv --reuid=65534 --regid=65534 --clear-groups "$game")
fi
cat >"$tmp/notice.json" <<'JSON'
[{"frame": 10, "do": "inspect", "path": "File Notices/Notice", "component": "Text", "field": "text"}]
JSON
chmod 0644 "$tmp/notice.json"
status=0
HOME=$tmp "${run[@]}" --headless --scene MainMenu --frames 20 --data-dir "$tmp/data" --script "$tmp/notice.json" \
  2>"$tmp/run.log" || status=$?
[ "$status" -eq 0 ] || { echo "exit status $status with a read-only data folder"; cat "$tmp/run.log"; exit 1; }
grep -qF "The data folder \"$tmp/data\" cannot be written: Permission denied; playing with saves off" "$tmp/run.log" ||
  { echo "no warning"; cat "$tmp/run.log"; exit 1; }
grep "File Notices/Notice" "$tmp/run.log" | grep -qF "Saves are off: the data folder cannot be written" ||
  { echo "no notice in the main menu"; grep -i "notice" "$tmp/run.log"; exit 1; }
[ -z "$(ls -A "$tmp/data")" ] || { echo "files written in a read-only folder: $(ls -A "$tmp/data")"; exit 1; }
echo "a read-only data folder: saves off, said in the log and the main menu"
