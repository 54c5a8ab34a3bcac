#!/usr/bin/env bash
# A scenario file that is not a list of actions, or holds an action it cannot run, is refused
# before the run starts: the game names the file and the place, and exits with a non-zero status.
set -euo pipefail
game=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

check() {
  local name=$1 expected=$2
  set +e
  "$game" --headless --frames 5 --data-dir "$tmp/data" --script "$tmp/$name" 2>"$tmp/$name.log"
  local status=$?
  set -e
  [ "$status" -ne 0 ] || { echo "$name: the run went on"; cat "$tmp/$name.log"; exit 1; }
  grep -qF "$expected" "$tmp/$name.log" || { echo "$name: no clear error"; cat "$tmp/$name.log"; exit 1; }
}

printf '[{"frame": 1e+9999, "do": "log", "text": "x"}]' > "$tmp/overflow.json"
check overflow.json "Script $tmp/overflow.json is not valid JSON: line 1, column 18: number overflow"
printf '[]\0[{"frame": 1, "do": "log"}]' > "$tmp/nul.json"
check nul.json "Script $tmp/nul.json is not valid JSON: line 1, column 3: a NUL byte in the text"
head -c 100000 /dev/zero | tr '\0' '[' > "$tmp/deep.json"
check deep.json "Script $tmp/deep.json is not valid JSON: line 1, column 129: nested deeper than"
printf '{"frame": 1, "do": "log"}' > "$tmp/object.json"
check object.json "Script $tmp/object.json is not a JSON list of actions"
check missing.json "Script $tmp/missing.json cannot be read"
# A well-formed list with an action of the wrong type is refused when it loads, not when it runs.
printf '[{"frame": 1, "do": "log", "text": "x"}, {"frame": 3, "do": "call", "path": "Demo", "operation": []}]' > "$tmp/typed.json"
check typed.json "Script $tmp/typed.json: action 1: \"operation\" must be a text"
echo "hostile scripts refused"
