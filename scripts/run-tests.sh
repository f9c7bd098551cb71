#!/usr/bin/env bash
# Installs the packages, builds and runs the whole test suite.
#   scripts/run-tests.sh             plain build in build/
#   scripts/run-tests.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [[ "${1:-}" == "--sanitize" ]]; then
  build=build-asan
  options=(-DCMAKE_BUILD_TYPE=Debug -DORVEX_SANITIZE=ON -DORVEX_BENCH=OFF)
fi

jobs=$(nproc)
cmake -S . -B "$build" "${options[@]}"
cmake --build "$build" -j"$jobs"
# A virtual display for the few tests that open a real window; the rest use SDL's dummy drivers.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  ctest --test-dir "$build" --output-on-failure -j"$jobs" </dev/null
