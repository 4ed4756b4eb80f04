#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), runs every test there, the
# console scenarios among them, and then walks a random player through the
# game for a virtual hour from each start (a new player, a stocked one).
# Any report of the sanitizers fails the run.
#
#   tools/sanitize.sh                   # as CI runs it
#   WD_SOAK_SEEDS="5 6" tools/sanitize.sh   # other walks (default seeds 1 to 4)
#   WD_SOAK_SECONDS=600 tools/sanitize.sh
#   CMAKE_CXX_COMPILER_LAUNCHER=ccache tools/sanitize.sh
#
# A walk that fails prints its seed and step; it runs again on its own with
#   WD_SOAK_SEED=S WD_SOAK_SECONDS=T build-asan/tests/wd_tests \
#     --gtest_filter='Starts/PlayerWalkSoakTest.*/Stocked'
set -euo pipefail
cd "$(dirname "$0")/.."

build=${WD_ASAN_BUILD:-build-asan}
jobs=${JOBS:-$(nproc)}
seeds=${WD_SOAK_SEEDS:-1 2 3 4}
seconds=${WD_SOAK_SECONDS:-3600}
started=$(date +%s)

bash tools/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWD_SANITIZE=ON -DWD_BENCH=OFF
cmake --build "$build" -j"$jobs"
built=$(date +%s)

# No display and no sound card are needed. Every finding stops the program
# with a non-zero status; leaks are findings too. Undefined behaviour
# aborts, so that a walk can still say its seed and step.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1
ctest --test-dir "$build" --output-on-failure -j"$jobs"
tested=$(date +%s)

# The long walks run side by side, one process each; their output is kept
# and shown for the walks that fail.
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
walks=()
for seed in $seeds; do
  for start in NewPlayer Stocked; do
    WD_SOAK_SEED=$seed WD_SOAK_SECONDS=$seconds WISHES_DISHES_DATA="$build/data" \
      "$build/tests/wd_tests" --gtest_filter="Starts/PlayerWalkSoakTest.*/$start" \
      >"$logs/$seed-$start.txt" 2>&1 &
    pids+=($!)
    walks+=("$seed-$start")
  done
done
failed=0
for i in "${!pids[@]}"; do
  log="$logs/${walks[$i]}.txt"
  if wait "${pids[$i]}"; then
    echo "walk ${walks[$i]}: $(grep -h '^player walk: [0-9]* steps' "$log" || echo passed)"
  else
    echo "walk ${walks[$i]} FAILED:"
    grep -v '^\[info\]' "$log" || true
    failed=1
  fi
done
finished=$(date +%s)

echo "sanitizer run on $(nproc) cores, $jobs jobs: build $((built - started)) s, tests $((tested - built)) s," \
  "walks of ${seconds} virtual s $((finished - tested)) s, in all $((finished - started)) s"
exit "$failed"
