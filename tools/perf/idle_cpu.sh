#!/usr/bin/env bash
# CPU of the game's window on the idle main screen, under a virtual display
# with software OpenGL held to LP_NUM_THREADS rasterizer threads (default 1)
# and pinned to CORES (default 3-6): the whole process's CPU time over 4 s
# from /proc/PID/stat, with the frames a second the loop ran and drew.
# Needs xvfb.  LP_NUM_THREADS=2 tools/perf/idle_cpu.sh [build/wishes-dishes]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$(realpath "${1:-$here/../../build/wishes-dishes}")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
printf 'wait 1\nclick Disclaimer\nwait 3\nmemory a\nwait 5\nmemory b\nclose\n' >"$dir/script.txt"
xvfb-run -a -s "-screen 0 1920x1080x24" \
  env LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS="${LP_NUM_THREADS:-1}" SDL_AUDIODRIVER=dummy \
      WISHES_DISHES_WINDOW_SCRIPT="$dir/script.txt" \
  taskset -c "${CORES:-3-6}" "$program" --save "$dir/save.db" --config-dir "$dir" --seed 1 >"$dir/log" 2>&1 &
sleep 4.5
pid="$(pgrep -f -- "--save $dir/save.db" | tail -1)"
before="$(awk '{print $14 + $15}' "/proc/$pid/stat")"
sleep 4
after="$(awk '{print $14 + $15}' "/proc/$pid/stat")"
wait
ticks="$(getconf CLK_TCK)"
echo "LP_NUM_THREADS=${LP_NUM_THREADS:-1}: $(( (after - before) * 1000 / ticks / 4 )) ms of CPU a second;$(grep '^memory b' "$dir/log" | sed 's/.*MiB;//')"
