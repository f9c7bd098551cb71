#!/usr/bin/env bash
# Installs what is missing, builds the game with its data set in build/ and starts it in a
# window:
#   scripts/play.sh [arguments of the game]
# Missing Debian packages are installed with scripts/install-deps.sh (as root, or through
# sudo). The game keeps its players, saved games and settings in the per-user folder
# ~/.local/share/Orvex/lostpets.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=$(bash scripts/install-deps.sh --missing)
if [[ -n "$missing" ]]; then
  echo "Installing the missing packages:" $missing
  if [[ $EUID -eq 0 ]]; then
    bash scripts/install-deps.sh
  elif command -v sudo >/dev/null; then
    sudo bash scripts/install-deps.sh
  else
    echo "Run scripts/install-deps.sh as root first." >&2
    exit 1
  fi
fi

if [[ ! -f game/main.cpp ]]; then
  echo "This tree has no game program yet (game/main.cpp): nothing to play." >&2
  exit 1
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target lostpets orvex_data orvex_data_movies

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "The game opens a window: run this in a desktop session (no DISPLAY is set)." >&2
  exit 1
fi
exec build/bin/lostpets "$@"
