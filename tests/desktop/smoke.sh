#!/usr/bin/env bash
# Runs shiftbot in a window under Xvfb with software OpenGL for 300 frames and checks that the
# screenshot of the last frame shows a lit scene: a picture of the window's size with many
# colours (a blank or failed frame has one or two). Exit 77 (skipped) without xvfb-run.
set -euo pipefail
game=$1
colours=$2
source "${BASH_SOURCE[0]%/*}/../window_run.sh"
window_run_setup "the desktop smoke test"
cd "$tmp"

status=0
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene Demo --frames 300 --screenshot out.png --seed 7 \
  --data-dir "$tmp/data" 2>"$tmp/game.log" || status=$?
cat "$tmp/game.log"
if [ "$status" -ne 0 ]; then echo "shiftbot exited with $status"; exit 1; fi
grep -q "\[info\] Screenshot written to out.png" "$tmp/game.log" || { echo "no screenshot reported"; exit 1; }
if grep -q "\[error\]" "$tmp/game.log"; then echo "errors in the log"; exit 1; fi

read -r width height count < <("$colours" out.png)
[ -n "${count:-}" ] || { echo "the screenshot cannot be read"; exit 1; }
echo "screenshot: $width x $height, $count colours"
[ "$width" -ge 320 ] && [ "$height" -ge 200 ] || { echo "the picture is too small"; exit 1; }
[ "$count" -gt 16 ] || { echo "the picture is nearly blank ($count colours)"; exit 1; }
echo "desktop smoke ok"
