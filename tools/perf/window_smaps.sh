#!/usr/bin/env bash
# As window_memory.sh, and a copy of the window's /proc/PID/smaps after each
# screen, to see where its memory lies (summed by smaps_summary.py).
#   tools/perf/window_smaps.sh OUT_FOLDER [build/wishes-dishes]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:?a folder for the copies}"
program="$(realpath "${2:-$here/../../build/wishes-dishes}")"
mkdir -p "$out"
save="$(mktemp -d)/memory.db"
xvfb-run -a -s "-screen 0 1920x1080x24" \
  env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
      WISHES_DISHES_WINDOW_SCRIPT="$here/window_memory.txt" \
  "$program" --save "$save" --seed 1 >"$out/log.txt" 2>&1 &
runner=$!
pid=""
seen=0
while kill -0 "$runner" 2>/dev/null; do
  sleep 0.1
  # The game itself, not xvfb-run's shell: its command line starts with it.
  [ -n "$pid" ] || pid="$(pgrep -n -f -- "^$program --save $save" || true)"
  [ -n "$pid" ] || continue
  count="$(grep -c '^memory' "$out/log.txt" || true)"
  if [ "$count" -gt "$seen" ]; then
    seen="$count"
    cp "/proc/$pid/smaps" "$out/smaps.$(printf %02d "$count")" 2>/dev/null || true
  fi
done
grep -E "^memory|first frame" "$out/log.txt"
rm -rf "$(dirname "$save")"
echo "smaps copies in $out (summed by: $here/smaps_summary.py $out/smaps.NN)"
