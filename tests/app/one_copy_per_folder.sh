#!/usr/bin/env bash
# Two copies of the game on one data folder: the second one says the game is already running
# and exits with status 3 while the first plays on, even once every file in the folder has been
# deleted; once the first has ended, a copy starts.
set -euo pipefail
game=$1
tmp=$(mktemp -d)
first=""
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; rm -rf "$tmp"' EXIT

# The first copy freezes its demo so that it plays on until it is stopped.
echo '[{"frame": 2, "do": "timeScale", "value": 0}]' > "$tmp/freeze.json"
"$game" --headless --frames 100000000 --data-dir "$tmp/data" --script "$tmp/freeze.json" 2>"$tmp/first.log" &
first=$!
# The first copy holds the lock once it has started its scene.
for _ in $(seq 1 600); do
  grep -q "shiftbot starting" "$tmp/first.log" 2>/dev/null && break
  kill -0 "$first" 2>/dev/null || { echo "the first copy ended early"; cat "$tmp/first.log"; exit 1; }
  sleep 0.05
done

# Deleting whatever is in the folder does not take the first copy's lock away.
find "$tmp/data" -mindepth 1 -delete

set +e
"$game" --headless --frames 5 --data-dir "$tmp/data" 2>"$tmp/second.log"
status=$?
set -e
[ "$status" -eq 3 ] || { echo "the second copy exited with $status"; cat "$tmp/second.log"; exit 1; }
grep -qF "shiftbot: the game is already running with the data folder $tmp/data" "$tmp/second.log" ||
  { echo "no clear message"; cat "$tmp/second.log"; exit 1; }
kill -0 "$first" || { echo "the first copy did not play on"; exit 1; }

kill "$first"
wait "$first" 2>/dev/null || true
first=""
"$game" --headless --frames 5 --data-dir "$tmp/data" 2>"$tmp/third.log" || { echo "no copy starts after the first"; cat "$tmp/third.log"; exit 1; }

# An empty data folder name is a mistake, not the default folder.
if "$game" --headless --frames 1 --data-dir "" 2>"$tmp/empty.log"; then echo "--data-dir \"\" accepted"; exit 1; fi
grep -qF -- "--data-dir needs a folder" "$tmp/empty.log"
echo "one copy per data folder"
