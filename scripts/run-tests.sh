#!/usr/bin/env bash
# Installs the packages, builds and runs the whole test suite.
#   scripts/run-tests.sh             plain build in build/
#   scripts/run-tests.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   scripts/run-tests.sh --tsan      ThreadSanitizer build in build-tsan/
# CTest runs each test in a process of its own; the plain and the sanitizer build then run each
# test program once more whole, in one process (scripts/run-whole.sh), so state one test leaves
# behind cannot hide.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
whole=yes
ctest_args=()
case "${1:-}" in
  --sanitize)
    build=build-asan
    options=(-DCMAKE_BUILD_TYPE=Debug -DORVEX_SANITIZE=ON -DORVEX_BENCH=OFF)
    ;;
  --tsan)
    build=build-tsan
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_TSAN=ON -DORVEX_BENCH=OFF)
    whole=no
    # The game's threads run in its program tests already; the play-through's seven minutes
    # under the sanitizer add no thread the suite does not start.
    ctest_args=(-E '^playthrough[.]')
    ;;
  "") ;;
  *)
    echo "usage: $0 [--sanitize | --tsan]" >&2
    exit 2
    ;;
esac

jobs=$(nproc)
cmake -S . -B "$build" "${options[@]}"
cmake --build "$build" -j"$jobs"
# A virtual display of its own for the tests that open a real window (the rest use SDL's dummy
# drivers); scripts/with-xvfb.sh says why not xvfb-run -a.
xvfb=(bash scripts/with-xvfb.sh -s "-screen 0 1280x1024x24")
"${xvfb[@]}" ctest --test-dir "$build" --output-on-failure -j"$jobs" "${ctest_args[@]}" </dev/null
if [[ "$whole" == yes ]]; then
  start=$SECONDS
  "${xvfb[@]}" bash scripts/run-whole.sh "$build"
  echo "every test program run whole in $((SECONDS - start)) s"
fi
