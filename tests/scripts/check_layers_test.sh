#!/usr/bin/env bash
# The layering check on a small tree of its own: a clean tree passes, and each way of breaking
# the rule (or of hiding a break) fails with its file named.
#   check_layers_test.sh CHECK-LAYERS
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

tree() {
  rm -rf "$tmp/t" && mkdir -p "$tmp/t"/{platform/{core,scene,physics/detail,nav,packages/ads,packages/car,desktop},util,core,level,app,tests}
  cat >"$tmp/t/layers.txt" <<'EOF'
# engine, lowest first
platform/core
platform/scene: platform/core
platform/physics: platform/scene
platform/nav: platform/physics
platform/packages/ads: platform/scene
platform/packages/car: platform/physics platform/physics/detail
util
core
level
platform/desktop: platform/scene
EOF
  echo '#include <vector>' >"$tmp/t/platform/core/log.h"
  printf '#include "platform/core/log.h"\n#include <nlohmann/json.hpp>\n' >"$tmp/t/platform/scene/world.h"
  echo '#include "platform/scene/world.h"' >"$tmp/t/platform/physics/detail/proxies.h"
  printf '#include "detail/proxies.h"\n#include "platform/core/log.h"\n' >"$tmp/t/platform/physics/body.h"
  echo '#include "platform/physics/body.h"' >"$tmp/t/platform/nav/agent.h"
  echo '#include "platform/scene/world.h"' >"$tmp/t/platform/packages/ads/ads.h"
  echo '#include "platform/physics/detail/proxies.h"' >"$tmp/t/platform/packages/car/car.cpp"
  printf '#include "platform/scene/world.h"\n#include <SDL2/SDL.h>\n' >"$tmp/t/platform/desktop/desktop.h"
  echo '#include "platform/scene/world.h"' >"$tmp/t/util/list.h"
  printf '#include "util/list.h"\n#include "platform/nav/agent.h"\n#include "platform/packages/ads/ads.h"\n' >"$tmp/t/core/game.h"
  # Commented-out includes are not includes; a string may hold what looks like a comment.
  cat >"$tmp/t/level/timer.cpp" <<'EOF'
#include "core/game.h"
#include "../util/list.h"
#include "timer.inl"
/* As the desktop does it:
#include "SDL2/SDL.h"
*/
// #include "platform/desktop/desktop.h"
const char* pattern = "levels/*.json";
#include <cstdint>
int big = 1'000'000;
EOF
  echo '#include "util/list.h"' >"$tmp/t/level/timer.inl"
  printf '#include "level/timer.h"\n#include "platform/desktop/desktop.h"\n' >"$tmp/t/app/main.cpp"
  echo '#include "platform/physics/detail/proxies.h"' >"$tmp/t/tests/body_test.cpp"
}

tree
"$check" "$tmp/t" >/dev/null || { echo "a clean tree should pass"; "$check" "$tmp/t"; exit 1; }

# name | file | text [| file that includes it | its text]: each row must fail, naming the folder
# of the file. Texts are printf formats (\n ends a line, \\ is a backslash).
rows=(
  "platform includes the game with brackets|platform/scene/world.cpp|#include <level/timer.h>"
  "platform includes the game by a relative path|platform/scene/world.cpp|#include \"../../level/timer.h\""
  "an include spaced after the hash|platform/scene/world.cpp|# include \"level/timer.h\""
  "platform includes the program|platform/scene/world.cpp|#include \"app/main.h\""
  "platform includes a test|platform/scene/world.cpp|#include \"tests/fixture.h\""
  "a lower layer includes a higher one|util/list.cpp|#include \"core/game.h\""
  "a relative path up into a higher layer|core/game.cpp|#include \"../level/timer.h\""
  "game code includes a library header|core/game.cpp|#include <nlohmann/json.hpp>"
  "game code includes a library header in quotes|core/game.cpp|#include \"SDL2/SDL.h\""
  "game code includes the json library in quotes|level/timer.h|#include \"nlohmann/json.hpp\""
  "game code includes a library header by its bare name|level/timer.h|#include \"json.hpp\""
  "a path that leaves the tree|level/timer.h|#include \"../../../usr/include/SDL2/SDL.h\""
  "a folder not on the layer list|extra/thing.cpp|#include \"platform/scene/world.h\""
  "game code includes the desktop|level/timer.h|#include \"platform/desktop/desktop.h\""
  "game code includes the desktop by a relative path|level/timer.h|#include \"../platform/desktop/desktop.h\""
  "game code includes the desktop with brackets|core/game.cpp|#include <platform/desktop/desktop.h>"
  "game code includes an engine detail folder|level/timer.h|#include \"platform/physics/detail/proxies.h\""
  "game code reaches a detail folder through a detour|level/timer.h|#include \"platform/nav/../physics/detail/proxies.h\""
  "an engine folder includes another's detail folder|platform/nav/agent.cpp|#include \"platform/physics/detail/proxies.h\""
  "a scene file includes an ads package|platform/scene/world.cpp|#include \"platform/packages/ads/ads.h\""
  "an engine folder includes a higher one by a relative path|platform/core/log.cpp|#include \"../scene/world.h\""
  "a package includes a package it does not name|platform/packages/ads/ads.cpp|#include \"platform/physics/body.h\""
  "the engine includes the desktop|platform/physics/body.cpp|#include \"platform/desktop/desktop.h\""
  "an engine folder not on the layer list|platform/extra/thing.cpp|#include \"platform/core/log.h\""
  "an engine file outside every folder|platform/thing.h|#include \"platform/core/log.h\""
  "a break in an .inl file|level/timer.inl|#include \"platform/desktop/desktop.h\""
  "a break in an included file of any name|level/rows.def|#include \"SDL2/SDL.h\"|level/timer.cpp|#include \"rows.def\""
  "an include through a macro|level/timer.h|#define WINDOW \"SDL2/SDL.h\"\n#include WINDOW"
  "an include through a macro in the engine|platform/scene/world.cpp|#define HEADER <level/timer.h>\n#include HEADER"
  "a comment between the hash and the word|level/timer.h|#/**/include \"SDL2/SDL.h\""
  "an include split over two lines|level/timer.h|#include \\\\\n\"SDL2/SDL.h\""
  "a block comment carrying the include over a line|level/timer.h|#include /* the window\n*/ \"SDL2/SDL.h\""
  "a string that looks like a comment's start|level/timer.h|const char* g = \"a/*\";\n#include \"SDL2/SDL.h\"\n// */"
  "the digraph for the hash|level/timer.h|%%:include \"SDL2/SDL.h\""
  "include_next|level/timer.h|#include_next <SDL2/SDL.h>"
)
failed=0
for row in "${rows[@]}"; do
  IFS='|' read -r name file text includer includer_text <<<"$row"
  tree
  mkdir -p "$tmp/t/$(dirname "$file")"
  # shellcheck disable=SC2059
  printf "$text\n" >"$tmp/t/$file"
  # shellcheck disable=SC2059
  [ -z "${includer:-}" ] || printf "$includer_text\n" >"$tmp/t/$includer"
  if out=$("$check" "$tmp/t" 2>&1); then
    echo "not caught: $name"; failed=1
  elif ! grep -qF "$(dirname "$file")/" <<<"$out"; then
    echo "caught without naming $file: $name: $out"; failed=1
  fi
done
# A layer list that lets two engine folders use each other across lines (a cycle) is refused.
tree
sed -i 's|^platform/core$|platform/core: platform/physics|' "$tmp/t/layers.txt"
if out=$("$check" "$tmp/t" 2>&1) || ! grep -q "layers.txt:2" <<<"$out"; then
  echo "not caught: an engine folder that names one below it: $out"; failed=1
fi
[ $failed -eq 0 ] && echo "check-layers catches every row"
exit $failed
