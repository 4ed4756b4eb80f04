#!/usr/bin/env bash
# Instructions per wish of the simulator and of the tight loop it is read
# against, counted by callgrind on one run of the benchmark of each banner
# kind: a count, so unlike a time it is the same on a busy machine (see README,
# "Performance notes"). Needs valgrind (apt-get install valgrind).
#   tools/perf/roll_instructions.sh [build/bench/wd_bench]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bench="${1:-$here/../../build/bench/wd_bench}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
wishes=1000000  # the benchmarks' argument
printf '%-6s %12s %12s %8s\n' kind simulator tight ratio
for kind in 0 2 3; do
  # One iteration each: the tight loop's benchmark also runs the simulator
  # once to check its figures.
  valgrind --tool=callgrind --callgrind-out-file="$out/$kind.out" \
    --toggle-collect='*TightRoll::Run*' --toggle-collect='wd::Simulate(*' \
    "$bench" --benchmark_filter="TightLoop/$kind/" --benchmark_min_time=0 >/dev/null 2>&1
  # The caller tree gives each function's inclusive count and its calls.
  callgrind_annotate --tree=caller --inclusive=yes "$out/$kind.out" 2>/dev/null |
    awk -v kind="$kind" -v wishes="$wishes" '
      function count(text) { gsub(",", "", text); return text + 0 }
      # The callers of a function ("<", each with its calls) come right before
      # its inclusive count ("*").
      /Auto-annotated source/ { done = 1 }
      done { next }
      /^$/ { ir = 0; calls = 0; next }
      /%[)]  < / { ir += count($1); if (match($0, /[(][0-9]+x[)]/)) calls += substr($0, RSTART + 1, RLENGTH - 3); next }
      /%[)]  [*]  / && calls > 0 && index($0, "TightRoll::Run(") { tight = ir / calls / wishes }
      /%[)]  [*]  / && calls > 0 && index($0, "wd::Simulate(") { simulator = ir / calls / wishes }
      END { printf "%-6s %12.1f %12.1f %8.3f\n", kind, simulator, tight, tight / simulator }'
done
