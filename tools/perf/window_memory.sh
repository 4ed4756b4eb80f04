#!/usr/bin/env bash
# The memory of the game's window after each screen, under a virtual display
# with software OpenGL (the case of a machine without a working GPU driver,
# and of a remote desktop). Needs xvfb (apt-get install xvfb).
#   tools/perf/window_memory.sh [build/wishes-dishes]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="${1:-$here/../../build/wishes-dishes}"
save="$(mktemp -d)/memory.db"
xvfb-run -a -s "-screen 0 1920x1080x24" \
  env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
      WISHES_DISHES_WINDOW_SCRIPT="$here/window_memory.txt" \
  "$program" --save "$save" --seed 1 2>&1 | grep -E "^memory|first frame|window script"
rm -rf "$(dirname "$save")"
