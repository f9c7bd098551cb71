"""Simple sound synthesis: a few soft instruments, noise, envelopes and a mixer.

Notes are made in Python at the mixer's rate (22,050 Hz); sox adds the room (reverb),
filters and level, with its repeatable mode (-R) so that its dither and noise are the
same on every run; oggenc encodes with a fixed serial number for the same reason.
"""
import array
import io
import math
import os
import random
import subprocess
import sys
import tempfile
import wave
import zlib

RATE = 22050
TWO_PI = 2 * math.pi

NOTE_INDEX = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7,
              "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def hz(note):
    """Frequency of a note name such as "A4" or "Eb3" (equal temperament, A4 = 440)."""
    name, octave = note[:-1], int(note[-1])
    n = NOTE_INDEX[name] + 12 * (octave + 1)
    return 440.0 * 2 ** ((n - 69) / 12)


def tone(freq, seconds, partials=((1, 1.0, 1.0),), attack=0.005, decay=1.0, release=0.05, vibrato=0.0):
    """A tone made of partials (ratio, level, decay factor).

    Each partial fades as exp(-t * decay_factor / decay); `release` fades the very end
    so that nothing clicks.
    """
    n = int(seconds * RATE)
    out = array.array("f", bytes(4 * n))
    na = max(1, int(attack * RATE))
    nr = max(1, int(release * RATE))
    for ratio, level, dk in partials:
        f = freq * ratio
        if f >= RATE / 2 - 200:
            continue
        w = TWO_PI * f / RATE
        k = math.exp(-dk / (decay * RATE)) if decay > 0 else 1.0
        g = level
        ph = 0.0
        sin = math.sin
        if vibrato:
            vw = TWO_PI * 5.0 / RATE
            for i in range(n):
                out[i] += g * sin(ph)
                ph += w * (1.0 + vibrato * sin(vw * i))
                g *= k
        else:
            for i in range(n):
                out[i] += g * sin(ph)
                ph += w
                g *= k
    for i in range(min(na, n)):
        out[i] *= i / na
    for i in range(min(nr, n)):
        out[n - 1 - i] *= i / nr
    return out


def bell(freq, seconds=1.6, level=1.0):
    """A soft glockenspiel-like bell."""
    s = tone(freq, seconds, ((1, 1.0, 1.0), (2.0, 0.28, 2.2), (3.0, 0.1, 3.5), (4.16, 0.06, 5.0), (5.43, 0.03, 7.0)),
             attack=0.003, decay=seconds * 0.45)
    return scaled(s, level)


def marimba(freq, seconds=1.0, level=1.0):
    s = tone(freq, seconds, ((1, 1.0, 1.0), (3.9, 0.22, 6.0), (9.2, 0.05, 12.0)), attack=0.004, decay=seconds * 0.3)
    return scaled(s, level)


def epiano(freq, seconds=1.4, level=1.0):
    """A mellow electric piano: a sine whose brightness (FM) dies away quickly."""
    n = int(seconds * RATE)
    out = array.array("f", bytes(4 * n))
    w = TWO_PI * freq / RATE
    wm = w * 1.0
    sin = math.sin
    env_k = math.exp(-1.0 / (seconds * 0.42 * RATE))
    idx_k = math.exp(-1.0 / (0.18 * RATE))
    env, idx = 1.0, 1.3
    na = int(0.004 * RATE)
    for i in range(n):
        out[i] = env * sin(w * i + idx * sin(wm * i))
        env *= env_k
        idx *= idx_k
    for i in range(min(na, n)):
        out[i] *= i / na
    nr = int(0.04 * RATE)
    for i in range(min(nr, n)):
        out[n - 1 - i] *= i / nr
    return scaled(out, level)


def pluck(freq, seconds, rng, level=1.0, damping=0.996, softness=4):
    """A plucked string (Karplus-Strong); `rng` is a seeded random.Random.

    softness: how many times the first burst is smoothed; more is a rounder, darker pick.
    """
    n = int(seconds * RATE)
    period = max(2, int(RATE / freq))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    for _ in range(softness):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(period)]
    mean = sum(buf) / period
    buf = [v - mean for v in buf]
    out = array.array("f", bytes(4 * n))
    j = 0
    for i in range(n):
        v = buf[j]
        nxt = buf[(j + 1) % period]
        buf[j] = (v + nxt) * 0.5 * damping
        out[i] = v
        j = (j + 1) % period
    na = int(0.003 * RATE)
    for i in range(min(na, n)):
        out[i] *= i / na
    nr = int(0.03 * RATE)
    for i in range(min(nr, n)):
        out[n - 1 - i] *= i / nr
    return scaled(out, level)


def pad(freqs, seconds, level=1.0, attack=0.8, release=1.2):
    """A warm held chord: slightly detuned soft tones, slow swell and fade."""
    n = int(seconds * RATE)
    out = array.array("f", bytes(4 * n))
    sin = math.sin
    for f in freqs:
        for det, lv in ((0.997, 0.5), (1.003, 0.5), (2.0, 0.12)):
            w = TWO_PI * f * det / RATE
            ph = (f * det * 0.37) % TWO_PI  # a fixed, different start phase per voice
            for i in range(n):
                out[i] += lv * sin(ph + w * i)
    na, nr = int(attack * RATE), int(release * RATE)
    for i in range(n):
        g = 1.0
        if i < na:
            g = (i / na) ** 1.5
        if i > n - nr:
            g *= ((n - i) / nr) ** 1.5
        out[i] *= g
    return scaled(out, level / max(1, len(freqs)))


def noise(seconds, rng, level=1.0):
    n = int(seconds * RATE)
    return array.array("f", (rng.uniform(-level, level) for _ in range(n)))


def lowpass(samples, cutoff):
    """One-pole low-pass filter (cutoff in Hz); `cutoff` may be a function of time."""
    out = array.array("f", samples)
    y = 0.0
    if callable(cutoff):
        for i, x in enumerate(samples):
            a = 1 - math.exp(-TWO_PI * cutoff(i / RATE) / RATE)
            y += a * (x - y)
            out[i] = y
    else:
        a = 1 - math.exp(-TWO_PI * cutoff / RATE)
        for i, x in enumerate(samples):
            y += a * (x - y)
            out[i] = y
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return array.array("f", (x - l for x, l in zip(samples, low)))


def envelope(samples, points):
    """Multiplies by a piecewise-linear envelope: points are (seconds, gain)."""
    out = array.array("f", samples)
    n = len(out)
    for (t0, g0), (t1, g1) in zip(points, points[1:]):
        i0, i1 = int(t0 * RATE), min(n, int(t1 * RATE))
        span = max(1, i1 - i0)
        for i in range(i0, i1):
            out[i] *= g0 + (g1 - g0) * (i - i0) / span
    last_t, last_g = points[-1]
    for i in range(int(last_t * RATE), n):
        out[i] *= last_g
    return out


def sweep(f0, f1, seconds, level=1.0, shape=1.0, partials=((1, 1.0),)):
    """A tone gliding from f0 to f1 (exponentially), with a short fade at both ends."""
    n = int(seconds * RATE)
    out = array.array("f", bytes(4 * n))
    sin = math.sin
    ph = 0.0
    for i in range(n):
        t = (i / max(1, n - 1)) ** shape
        f = f0 * (f1 / f0) ** t
        ph += TWO_PI * f / RATE
        v = 0.0
        for ratio, lv in partials:
            v += lv * sin(ph * ratio)
        out[i] = v * level
    return envelope(out, [(0, 0), (0.004, 1), (seconds - 0.01, 1), (seconds, 0)])


def scaled(samples, gain):
    if gain == 1.0:
        return samples
    return array.array("f", (x * gain for x in samples))


class Mix:
    """A stereo (or mono) buffer that sounds are added into at given times."""

    def __init__(self, seconds, stereo=True):
        n = int(seconds * RATE)
        self.stereo = stereo
        self.left = array.array("f", bytes(4 * n))
        self.right = array.array("f", bytes(4 * n)) if stereo else None

    def add(self, samples, at, gain=1.0, pan=0.0):
        """Adds samples at `at` seconds; pan -1 is left, 1 is right (equal power)."""
        start = int(at * RATE)
        n = min(len(samples), len(self.left) - start)
        if n <= 0:
            return
        if not self.stereo:
            L = self.left
            for i in range(n):
                L[start + i] += samples[i] * gain
            return
        a = (pan + 1) * math.pi / 4
        gl, gr = math.cos(a) * gain * 1.414, math.sin(a) * gain * 1.414
        L, R = self.left, self.right
        for i in range(n):
            v = samples[i]
            L[start + i] += v * gl
            R[start + i] += v * gr

    def wav_bytes(self, peak=0.89):
        """16-bit PCM WAV bytes, normalised so the loudest sample sits at `peak`."""
        chans = [self.left] + ([self.right] if self.stereo else [])
        top = max(max(abs(min(c)), abs(max(c))) for c in chans) or 1.0
        g = peak * 32767 / top
        n = len(self.left)
        pcm = array.array("h", bytes(2 * n * len(chans)))
        if self.stereo:
            L, R = self.left, self.right
            for i in range(n):
                pcm[2 * i] = int(round(L[i] * g))
                pcm[2 * i + 1] = int(round(R[i] * g))
        else:
            L = self.left
            for i in range(n):
                pcm[i] = int(round(L[i] * g))
        if sys.byteorder != "little":
            pcm.byteswap()
        buf = io.BytesIO()
        with wave.open(buf, "wb") as w:
            w.setnchannels(len(chans))
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        return buf.getvalue()


def serial_for(name):
    """A fixed Ogg serial number per file name."""
    return zlib.crc32(name.encode("utf-8")) & 0x7FFFFFFF


def encode_ogg(wav, name, effects=(), quality=4):
    """Runs the WAV through sox effects (repeatable mode) and encodes it as Ogg Vorbis.

    Returns the Ogg bytes. The rate stays 22,050 Hz, the game's mixer rate.
    """
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        fx = os.path.join(tmp, "fx.wav")
        ogg = os.path.join(tmp, "out.ogg")
        with open(src, "wb") as f:
            f.write(wav)
        subprocess.run(["sox", "-R", "-V1", src, "-r", str(RATE), "-b", "16", fx] + list(effects) + ["rate", str(RATE)],
                       check=True)
        subprocess.run(["oggenc", "-Q", "-s", str(serial_for(name)), "-q", str(quality), "-o", ogg, fx], check=True)
        with open(ogg, "rb") as f:
            return f.read()


def rng_for(name):
    return random.Random(zlib.crc32(name.encode("utf-8")))
