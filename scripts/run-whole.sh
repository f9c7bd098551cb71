#!/usr/bin/env bash
# Runs every test program of a build once whole, each as one process with all its tests, side by
# side. ctest gives each test a process of its own, which hides state one test leaves behind for
# the next; here such state shows as a failure.
#   scripts/run-whole.sh <build folder>
# Each program's output goes to <build>/whole/<program>.log; a failing program's failures and
# the end of its output are printed. Needs a display in DISPLAY for the window tests.
set -uo pipefail
build=${1:?usage: $0 <build folder>}
mkdir -p "$build/whole"

programs=()
for program in "$build"/tests/test_*; do
  [[ -f "$program" && -x "$program" ]] && programs+=("$program")
done
if [[ ${#programs[@]} -eq 0 ]]; then
  echo "no test programs in $build/tests" >&2
  exit 1
fi

pids=()
for program in "${programs[@]}"; do
  name=$(basename "$program")
  # A program that hangs is stopped; the bound is far above a sanitizer build's slowest run.
  timeout --kill-after=30 3600 "$program" </dev/null >"$build/whole/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!programs[@]}"; do
  name=$(basename "${programs[$i]}")
  status=0
  wait "${pids[$i]}" || status=$?
  if [[ $status -eq 0 ]]; then
    echo "whole $name: passed ($(grep -m1 -E '^\[  PASSED  \]' "$build/whole/$name.log" | sed 's/^\[  PASSED  \] //'))"
  else
    failed=1
    echo "whole $name: FAILED with status $status (log: $build/whole/$name.log)"
    grep -E '^\[  FAILED  \]' "$build/whole/$name.log" | sort -u
    echo "--- the end of its output:"
    tail -n 60 "$build/whole/$name.log"
    echo "---"
  fi
done
exit "$failed"
