#!/usr/bin/env bash
# Installs everything the build, the tests and the game need on Debian 12 (run as root).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends \
  build-essential cmake pkg-config \
  libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev libsdl-gfx1.2-dev \
  libopenjp2-7-dev libcurl4-openssl-dev zlib1g-dev \
  libsoxr-dev libvorbis-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libx11-dev libxcomposite-dev \
  fonts-dejavu-core xvfb xauth xclip xdotool \
  clang-14 libclang-rt-14-dev \
  libopenjp2-tools \
  python3-pil sox vorbis-tools openclipart-png
