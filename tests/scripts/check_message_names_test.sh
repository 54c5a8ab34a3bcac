#!/usr/bin/env bash
# The message-name check on a small tree of its own: a clean tree passes, and each way of
# repeating a message name as a literal fails with its file named.
#   check_message_names_test.sh CHECK-MESSAGE-NAMES
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

tree() {
  rm -rf "$tmp/t" && mkdir -p "$tmp/t"/{core,level}
  printf 'core\nlevel\n' >"$tmp/t/layers.txt"
  echo 'inline constexpr const char* kGameTimer = "GameTimer";' >"$tmp/t/level/level_messages.h"
  printf '%s\n' '  t.Operation(kGameTimer, &Timer::Tick);' '  t.Operation("PauseGame", &Timer::Pause);' \
    '  InvokeRepeating(kGameTimer, 0, 1);' '  // InvokeRepeating("GameTimer", 0, 1) in a comment is fine' >"$tmp/t/level/timer.cpp"
}

tree
"$check" "$tmp/t" >/dev/null || { echo "a clean tree should pass"; "$check" "$tmp/t"; exit 1; }

# name | file | text: each row must fail, naming the file.
rows=(
  "a message sent with a literal|core/game.cpp|  target.SendMessage(\"RecieveDamage\", 10);"
  "an invoke by a literal|core/game.cpp|  Invoke(\"GameTimer\", 2);"
  "a cancel by a literal|core/game.cpp|  CancelInvoke( \"GameTimer\");"
  "an operation registered twice by literal|core/game.cpp|  t.Operation(\"PauseGame\", &Game::Pause);"
  "a literal a header already names|core/game.cpp|  t.Operation(\"GameTimer\", &Game::Tick);"
)
failed=0
for row in "${rows[@]}"; do
  IFS='|' read -r name file text <<<"$row"
  tree
  echo "$text" >"$tmp/t/$file"
  if out=$("$check" "$tmp/t"); then
    echo "not caught: $name"; failed=1
  elif ! grep -q "$file" <<<"$out"; then
    echo "caught without naming $file: $name"; echo "$out"; failed=1
  fi
done
exit $failed
