#!/usr/bin/env bash
# Installs everything the build, the tests and the game need on Debian 12 (run as root).
#   scripts/install-deps.sh            installs (apt-get)
#   scripts/install-deps.sh --missing  only prints the packages not installed yet, one a line
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev libsdl-gfx1.2-dev
  libopenjp2-7-dev libcurl4-openssl-dev zlib1g-dev
  libsoxr-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxcomposite-dev
  fonts-dejavu-core xvfb xauth xclip
  clang-14 libclang-rt-14-dev
  libopenjp2-tools
  # the independent SWF reader of the movie tool's test
  python3-yaswfp
  python3-pil sox vorbis-tools openclipart-png
  # the play-through (input to the game's window) and the check of the desktop file
  xdotool desktop-file-utils
  # bench/idle-cpu.sh counts the game's frames by their sleeps
  linux-perf
)
if [[ "${1:-}" == "--missing" ]]; then
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q "install ok installed" || echo "$package"
  done
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${packages[@]}"
