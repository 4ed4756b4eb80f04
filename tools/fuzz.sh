#!/usr/bin/env bash
# Builds the fuzz targets (clang 14 with libFuzzer, AddressSanitizer and
# UBSan) in build-fuzz and runs each for a short fixed time, about a minute in
# all. Fails when any target crashes, leaks, hangs or breaks what it checks;
# the input that did it is kept in build-fuzz/crashes/. docs/FUZZING.md says
# how to run them for hours.
#
#   FUZZ_SECONDS   seconds per target (default 12)
#   FUZZ_TARGETS   the targets to run (default: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

# What the fuzz build needs beyond the game's own packages: the compiler,
# its fuzzer and sanitizer runtimes, and the symbolizer for readable traces.
packages=(clang-14 libclang-rt-14-dev llvm-14)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

seconds="${FUZZ_SECONDS:-12}"
targets=(${FUZZ_TARGETS:-backup language rich_text data_files console_line})
build=build-fuzz

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" \
  -DWD_FUZZ=ON -DWD_BUILD_TESTS=OFF -DWD_BENCH=OFF >/dev/null
cmake --build "$build" -j"${FUZZ_BUILD_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)}"
mkdir -p "$build/crashes"
failed=()
summary=()
for target in "${targets[@]}"; do
  # New inputs go to the working corpus in the build folder; the seeds in
  # the source tree are only read.
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  log="$build/fuzz-$target.log"
  echo "== fuzz_$target for ${seconds} s"
  status=0
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict=tests/fuzz/json.dict -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" \
    "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    summary+=("fuzz_$target: FAILED after ${runs:-?} inputs (exit $status), see $log")
    tail -n 40 "$log"
  else
    summary+=("fuzz_$target: ${runs:-?} inputs, nothing found")
  fi
done
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/crashes/)"
  exit 1
fi
