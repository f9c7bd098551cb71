#!/bin/sh
# Processor use of the game at its still screens (see idle_cpu.py): installs the build into a
# fresh folder and plays it there to each still screen.
#   bench/idle-cpu.sh [BUILD_FOLDER] [SECONDS]      (default build-rel, 10 s a screen)
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build-rel}" && pwd)
seconds=${2:-10}
base=$(mktemp -d /tmp/orvex-idle-cpu-XXXXXX)
chmod 755 "$base"
trap 'rm -rf "$base"' EXIT
cmake --install "$build" --prefix "$base/prefix" >/dev/null
/usr/bin/python3 -B "$here/idle_cpu.py" --prefix "$base/prefix" --build "$build" --seconds "$seconds" \
    --work "$base/run"
