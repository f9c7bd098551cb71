#!/bin/sh
# Regenerates the short tones the audio tests play. Needs sox and oggenc (vorbis-tools).
# The results are committed; the build and CI never run this script.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# tone <file> <seconds> <frequency>: a mono 16-bit sine at 22050 Hz, half amplitude.
tone() {
    sox -n -r 22050 -c 1 -b 16 "$1" synth "$2" sine "$3" vol 0.5
}

# Sound effects: a very short WAV and a very short Ogg.
tone blip.wav 0.05 880
tone beep.wav 0.12 440
tone "$tmp/chirp.wav" 0.1 660
oggenc -Q -q 0 -o chirp.ogg "$tmp/chirp.wav"

# Music: a quarter second so that a few loops end quickly; the tests count its frames.
tone "$tmp/tune.wav" 0.25 523
oggenc -Q -q 0 -o tune.ogg "$tmp/tune.wav"

# Rates the mixer cannot reach by doubling or halving 22050 Hz: 0.3 s of 441 Hz, so 132.3 cycles.
sox -n -r 48000 -c 1 -b 16 tone48k.wav synth 0.3 sine 441 vol 0.5
sox -n -r 8000 -c 1 -b 16 tone8k.wav synth 0.3 sine 441 vol 0.5
sox -n -r 48000 -c 1 -b 16 "$tmp/tone48k.wav" synth 0.3 sine 441 vol 0.5
oggenc -Q -q 2 -o tone48k.ogg "$tmp/tone48k.wav"
sox -n -r 8000 -c 1 -b 16 "$tmp/tone8k.wav" synth 0.3 sine 441 vol 0.5
oggenc -Q -q 2 -o tone8k.ogg "$tmp/tone8k.wav"

# Not a sound at all, for the failure paths.
printf 'this is not audio\n' > broken.ogg
