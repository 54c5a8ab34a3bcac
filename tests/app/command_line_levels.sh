#!/usr/bin/env bash
# Levels the game does not have, and --level where no level is played, are refused before
# anything starts, with a clear message and status 2 (a bot asked for level 7 used to wait at
# the level selection forever). A bot stopped by SIGINT or SIGTERM removes its temporary data
# folder and exits with 128 plus the signal's number.
set -euo pipefail
game=$1
tmp=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT

refused() {  # refused MESSAGE ARGUMENT...
  local message=$1 status=0
  shift
  timeout 120 "$game" "$@" >"$tmp/out.log" 2>&1 || status=$?
  [ "$status" -eq 2 ] || { echo "shiftbot $* exited with $status, not 2"; cat "$tmp/out.log"; exit 1; }
  grep -qF -- "$message" "$tmp/out.log" || { echo "shiftbot $*: no \"$message\""; cat "$tmp/out.log"; exit 1; }
}
refused "shiftbot: there is no level 7 (--bot-levels); the game has levels 1 to 6" --bot --bot-levels 7
refused "shiftbot: there is no level 9 (--bot-levels); the game has levels 1 to 6" --bot --bot-levels 1,9
refused "shiftbot: there is no level 9 (--level); the game has levels 1 to 6" --headless --scene GamePlay --level 9 \
  --frames 5 --data-dir "$tmp/data"
refused "shiftbot: --level needs --scene GamePlay" --headless --level 3 --frames 5 --data-dir "$tmp/data"
refused "shiftbot: --level needs --scene GamePlay" --headless --scene MainMenu --level 3 --frames 5 --data-dir "$tmp/data"
refused "shiftbot: --level needs --scene GamePlay (the bot picks its levels with --bot-levels)" --bot --level 2
[ ! -e "$tmp/data" ] || { echo "a refused run made its data folder"; exit 1; }

for signal in INT TERM; do
  folders=$tmp/tmp-$signal
  mkdir -p "$folders"
  TMPDIR=$folders "$game" --bot --bot-levels 1 --bot-rounds 1000 2>"$tmp/bot-$signal.log" &
  pid=$!
  for _ in $(seq 1 1200); do
    grep -q "shiftbot starting" "$tmp/bot-$signal.log" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || { echo "the bot ended early"; cat "$tmp/bot-$signal.log"; exit 1; }
    sleep 0.05
  done
  [ -n "$(ls -A "$folders")" ] || { echo "the bot made no temporary data folder in $folders"; exit 1; }
  sleep 1
  kill -"$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  pid=""
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" -eq "$expected" ] || { echo "SIG$signal: exit status $status, not $expected"; tail -5 "$tmp/bot-$signal.log"; exit 1; }
  grep -qF "shiftbot stopped by SIG$signal" "$tmp/bot-$signal.log" || { echo "SIG$signal: not logged"; tail -5 "$tmp/bot-$signal.log"; exit 1; }
  [ -z "$(ls -A "$folders")" ] || { echo "SIG$signal left behind: $(ls -A "$folders")"; exit 1; }
done
echo "levels checked on the command line; the bot cleans up on SIGINT and SIGTERM"
