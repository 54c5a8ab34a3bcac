#!/usr/bin/env bash
# The layering check on a small tree of its own: a clean tree passes, and each way of breaking
# the rule (or of hiding a break) fails with its file named.
#   check_layers_test.sh CHECK-LAYERS
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

tree() {
  rm -rf "$tmp/t" && mkdir -p "$tmp/t"/{platform/scene,util,core,level,app,tests}
  printf 'util\ncore\nlevel\n' >"$tmp/t/layers.txt"
  echo '#include <vector>' >"$tmp/t/platform/scene/world.h"
  echo '#include "platform/scene/world.h"' >"$tmp/t/util/list.h"
  printf '#include "util/list.h"\n#include "platform/scene/world.h"\n' >"$tmp/t/core/game.h"
  printf '#include "core/game.h"\n#include "util/list.h"\n' >"$tmp/t/level/timer.cpp"
  echo '#include "level/timer.h"' >"$tmp/t/app/main.cpp"
}

tree
"$check" "$tmp/t" >/dev/null || { echo "a clean tree should pass"; "$check" "$tmp/t"; exit 1; }

# name | file | text: each row must fail, naming the file.
rows=(
  "platform includes the game with brackets|platform/scene/world.cpp|#include <level/timer.h>"
  "platform includes the game by a relative path|platform/scene/world.cpp|#include \"../../level/timer.h\""
  "an include spaced after the hash|platform/scene/world.cpp|# include \"level/timer.h\""
  "platform includes the program|platform/scene/world.cpp|#include \"app/main.h\""
  "platform includes a test|platform/scene/world.cpp|#include \"tests/fixture.h\""
  "a lower layer includes a higher one|util/list.cpp|#include \"core/game.h\""
  "a relative path up into a higher layer|core/game.cpp|#include \"../level/timer.h\""
  "game code includes a library header|core/game.cpp|#include <nlohmann/json.hpp>"
  "a folder not on the layer list|extra/thing.cpp|#include \"platform/scene/world.h\""
)
failed=0
for row in "${rows[@]}"; do
  IFS='|' read -r name file text <<<"$row"
  tree
  mkdir -p "$tmp/t/$(dirname "$file")"
  echo "$text" >"$tmp/t/$file"
  if out=$("$check" "$tmp/t" 2>&1); then
    echo "not caught: $name"; failed=1
  elif ! grep -q "${file%%/*}/" <<<"$out"; then
    echo "caught without naming $file: $name: $out"; failed=1
  fi
done
[ $failed -eq 0 ] && echo "check-layers catches every row"
exit $failed
