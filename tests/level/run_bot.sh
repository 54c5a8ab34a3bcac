#!/usr/bin/env bash
# The bot plays the given levels headless from a fresh save with a fixed seed and must win each
# of them, with one line per level; a bad level list is refused before anything runs.
#   run_bot.sh GAME LEVELS   (LEVELS: 1,2)
set -euo pipefail
game=$1
levels=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

status=0
"$game" --bot --bot-levels "$levels" --seed 1 --log-times >"$tmp/out.txt" 2>"$tmp/run.log" || status=$?
fail() { echo "$1"; echo "--- the bot's lines:"; cat "$tmp/out.txt"; echo "--- the end of its log:"; tail -40 "$tmp/run.log"; exit 1; }
[ "$status" -eq 0 ] || fail "the bot exited with status $status"
IFS=, read -ra wanted <<<"$levels"
for level in "${wanted[@]}"; do
  grep -qE "^bot: level $level won in [0-9]+ frames" "$tmp/out.txt" || fail "level $level was not won"
done
grep -qx "bot: ${#wanted[@]} of ${#wanted[@]} levels won" "$tmp/out.txt" || fail "the summary line is missing"
if grep -qE '\[error\]' "$tmp/run.log"; then fail "the run logged an error: $(grep -m1 -E '\[error\]' "$tmp/run.log")"; fi

# A level list that is not one is refused with the usage.
for bad in "" "0" "1,,2" "2,2" "one"; do
  code=0
  "$game" --bot-levels "$bad" >/dev/null 2>"$tmp/bad.txt" || code=$?
  [ "$code" -eq 2 ] && grep -q -- '--bot-levels needs' "$tmp/bad.txt" || { echo "--bot-levels '$bad' was not refused"; exit 1; }
done
# A run ended on purpose a few seconds into the level (for a picture) exits 0 without a result.
code=0
"$game" --bot --bot-levels 1 --bot-seconds 3 --seed 1 >"$tmp/short.txt" 2>"$tmp/short.log" || code=$?
[ "$code" -eq 0 ] || { echo "the run stopped by --bot-seconds exited with $code"; tail -20 "$tmp/short.log"; exit 1; }
grep -q "bot: stopped 3 s into level 1" "$tmp/short.log" || { echo "the stop was not logged"; exit 1; }
if grep -q "^bot: level" "$tmp/short.txt"; then echo "a stopped run reported a result"; exit 1; fi
code=0
"$game" --bot-seconds soon >/dev/null 2>"$tmp/bad.txt" || code=$?
[ "$code" -eq 2 ] && grep -q -- '--bot-seconds needs' "$tmp/bad.txt" || { echo "--bot-seconds 'soon' was not refused"; exit 1; }
cat "$tmp/out.txt"
