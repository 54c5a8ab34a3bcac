#!/usr/bin/env bash
# The step-comment check on a small tree of its own: steps with their words pass, and each way
# of leaving a step number alone fails with its file named.
#   check_step_comments_test.sh CHECK-STEP-COMMENTS
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

tree() {
  rm -rf "$tmp/t" && mkdir -p "$tmp/t"/{platform/scene,level}
  printf 'level\n' >"$tmp/t/layers.txt"
  printf '%s\n' '  // 1. The countdown starts.' '  // 2.-3. Paused, then resumed.' '  x = 2.0;  // 2.5 seconds at most' \
    '  // 12. Version 3.' >"$tmp/t/level/timer.cpp"
  echo '// 1. The frame begins.' >"$tmp/t/platform/scene/frame.cpp"
}

tree
"$check" "$tmp/t" >/dev/null || { echo "steps with their words should pass"; "$check" "$tmp/t"; exit 1; }

# name | file | text: each row must fail, naming the file.
rows=(
  "a step number alone|level/timer.cpp|  // 12."
  "a range of steps alone|level/timer.cpp|  // 3.-5."
  "a range spaced out|level/timer.cpp|  //3. - 5"
  "trailing spaces|level/timer.cpp|  // 4.   "
  "in a header of the engine|platform/scene/frame.h|    // 7."
)
failed=0
for row in "${rows[@]}"; do
  IFS='|' read -r name file text <<<"$row"
  tree
  echo "$text" >>"$tmp/t/$file"
  if out=$("$check" "$tmp/t" 2>&1); then
    echo "not caught: $name"; failed=1
  elif ! grep -q "$file:" <<<"$out"; then
    echo "caught without naming $file: $name: $out"; failed=1
  fi
done
[ $failed -eq 0 ] && echo "check-step-comments catches every row"
exit $failed
