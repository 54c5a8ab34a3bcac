# Sourced by the tests that play the game in a real window under Xvfb with software OpenGL:
#   window_run_setup "WHAT"
# skips the test (exit 77) where xvfb-run is not installed, saying it skips WHAT; makes a temporary
# folder $tmp, removed on exit; and sets the environment such a run needs.
window_run_setup() {
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed: skipping $1"
    exit 77
  fi
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  export LIBGL_ALWAYS_SOFTWARE=1
  # A sound device that plays into nothing: the audio back end runs as on a desktop.
  export SDL_AUDIODRIVER=dummy
  # The OpenGL driver and the display libraries keep allocations of their own until exit; leaks in
  # them are not the game's. Address and behaviour errors still fail the run.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
}
