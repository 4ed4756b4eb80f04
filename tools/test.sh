#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# suite, then the fuzz targets for about a minute, then the suite and the
# hour-long player walks again under AddressSanitizer and UBSan.
# WD_QUICK=1 runs the suite alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
# No display and no sound card are needed.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure -j"$(nproc)"
if [ "${WD_QUICK:-0}" = 1 ]; then
  exit 0
fi
bash tools/fuzz.sh
bash tools/sanitize.sh
