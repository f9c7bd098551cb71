"""The named sounds of the game's code ("AU_..." names) and the volume sample.

The framework's own names (dialog select, typing and key clicks) are registered in the
[sounds] section of cfg/menu.cfg. The others are the game's; their files are made here
so that the game's configuration only has to name them:

    AU_DIALOG_SELECT  snd/select.ogg       AU_ITEM_FOUND       snd/item_found.ogg
    AU_TYPECLICK      snd/type.ogg         AU_WRONG_ITEM       snd/wrong_item.ogg
    AU_KEY_CLICK      snd/key.ogg          AU_SHUFFLING        snd/shuffling.ogg
    AU_GOTO           snd/goto.ogg         AU_TIME_DEDUCTION   snd/time_deduction.ogg
    AU_HINT           snd/hint.ogg         AU_PLAYER_SCORE     snd/player_score.ogg
    AU_WIN            snd/win.ogg          AU_ANSWER_KEY_CLICK snd/answer_key.ogg
    AU_LOSE           snd/lose.ogg         AU_CHEAT_SOUND      snd/cheat.ogg
    (menu volumesound) snd/volume.ogg

and those the game's animation scripts name (registered in cfg/thegame.cfg [sounds]):

    AU_PAPER    snd/paper.ogg    AU_CURTAIN  snd/curtain.ogg   AU_OINK    snd/oink.ogg
    AU_TACK     snd/tack.ogg     AU_FLUTTER  snd/flutter.ogg   AU_SWOOSH  snd/swoosh.ogg
    AU_STAMP    snd/stamp.ogg    AU_WOOF     snd/woof.ogg
    AU_CAGE     snd/cage.ogg     AU_MEOW     snd/meow.ogg
"""
import math

from ..lib import synth
from ..lib.synth import hz

INPUTS = []

ROOM = ["reverb", "22", "50", "35", "100", "0", "-4"]  # a small, soft room
LEVEL = ["gain", "-n", "-3"]


def _build(ctx, sounds):
    for name, maker, fx in sounds:
        rng = synth.rng_for(name)
        mix = maker(rng)
        rel = "snd/%s.ogg" % name
        ctx.out.write_bytes(rel, synth.encode_ogg(mix.wav_bytes(), rel, fx + LEVEL, quality=4))


def _mono(seconds):
    return synth.Mix(seconds, stereo=False)


def click(rng, pitch=1.0, length=0.05):
    m = _mono(length + 0.02)
    n = synth.highpass(synth.noise(0.012, rng), 1800 * pitch)
    n = synth.envelope(n, [(0, 1), (0.012, 0)])
    m.add(n, 0, 0.5)
    m.add(synth.tone(2400 * pitch, length, ((1, 1.0, 1.0),), attack=0.001, decay=0.012), 0, 0.6)
    m.add(synth.tone(900 * pitch, length, ((1, 1.0, 1.0),), attack=0.001, decay=0.02), 0, 0.4)
    return m


def select(rng):
    m = _mono(0.45)
    m.add(synth.marimba(hz("G5"), 0.35), 0, 0.8)
    m.add(synth.marimba(hz("D6"), 0.3), 0.045, 0.45)
    return m


def typing(rng):
    return click(rng, 1.0, 0.04)


def key(rng):
    return click(rng, 0.8, 0.05)


def answer_key(rng):
    return click(rng, 1.15, 0.04)


def volume(rng):
    m = _mono(1.0)
    m.add(synth.bell(hz("C6"), 0.9), 0, 0.6)
    m.add(synth.bell(hz("G6"), 0.8), 0.12, 0.45)
    return m


def goto(rng):
    m = _mono(0.55)
    n = synth.noise(0.5, rng)
    n = synth.lowpass(n, lambda t: 300 + 3000 * (t / 0.5) ** 0.7)
    n = synth.envelope(n, [(0, 0), (0.18, 1), (0.5, 0)])
    m.add(n, 0, 1.0)
    m.add(synth.sweep(hz("C5"), hz("G5"), 0.3, 0.2), 0.08)
    return m


def hint(rng):
    m = _mono(1.4)
    for i, note in enumerate(("C6", "E6", "G6", "C7", "E7")):
        m.add(synth.bell(hz(note), 0.9), i * 0.07, 0.5 - i * 0.04)
    return m


def win(rng):
    m = _mono(2.2)
    for i, note in enumerate(("C5", "E5", "G5", "C6")):
        m.add(synth.epiano(hz(note), 1.0), i * 0.11, 0.55)
    for note in ("C5", "E5", "G5", "C6", "E6"):
        m.add(synth.bell(hz(note), 1.6), 0.5, 0.3)
    return m


def lose(rng):
    m = _mono(1.8)
    for i, note in enumerate(("G4", "E4", "C4")):
        m.add(synth.epiano(hz(note), 1.0 + 0.2 * i), i * 0.24, 0.6)
    m.add(synth.sweep(hz("C4"), hz("A3"), 0.8, 0.15), 0.7)
    return m


def item_found(rng):
    m = _mono(0.8)
    m.add(synth.bell(hz("E6"), 0.6), 0, 0.65)
    m.add(synth.bell(hz("B6"), 0.7), 0.08, 0.5)
    return m


def wrong_item(rng):
    m = _mono(0.3)
    bonk = synth.sweep(220, 140, 0.22, 0.9, partials=((1, 1.0), (2, 0.2)))
    m.add(synth.envelope(bonk, [(0, 1), (0.04, 0.7), (0.22, 0)]), 0)
    m.add(click(rng, 0.4, 0.05).left, 0, 0.3)
    return m


def shuffling(rng):
    m = _mono(1.1)
    for i in range(5):
        d = 0.12 + rng.uniform(0, 0.06)
        n = synth.noise(d, rng)
        n = synth.highpass(synth.lowpass(n, 5000), 900)
        n = synth.envelope(n, [(0, 0), (0.02, 1), (d * 0.5, 0.5), (d, 0)])
        m.add(n, 0.05 + i * 0.19 + rng.uniform(0, 0.03), 0.7)
    return m


def time_deduction(rng):
    m = _mono(0.9)
    m.add(synth.marimba(hz("A5"), 0.15), 0, 0.6)
    m.add(synth.marimba(hz("E5"), 0.15), 0.2, 0.6)
    m.add(synth.sweep(hz("E4"), hz("A3"), 0.45, 0.35, partials=((1, 1.0), (2, 0.3))), 0.4)
    return m


def player_score(rng):
    m = _mono(0.6)
    m.add(synth.tone(hz("B5"), 0.12, ((1, 1.0, 1.0), (3, 0.2, 2.0)), decay=0.2), 0, 0.5)
    m.add(synth.tone(hz("E6"), 0.45, ((1, 1.0, 1.0), (3, 0.2, 2.0)), decay=0.2), 0.08, 0.6)
    return m


def cheat(rng):
    m = _mono(0.7)
    m.add(synth.tone(hz("C5"), 0.6, ((1, 1.0, 1.0), (2, 0.3, 1.5)), decay=0.35, vibrato=0.06), 0, 0.7)
    m.add(synth.sweep(hz("C4"), hz("C6"), 0.25, 0.3), 0)
    return m


def paper(rng):
    m = _mono(0.5)
    for i in range(3):
        d = 0.09 + rng.uniform(0, 0.04)
        n = synth.highpass(synth.lowpass(synth.noise(d, rng), 7000), 1500)
        m.add(synth.envelope(n, [(0, 0), (0.01, 1), (d, 0)]), 0.02 + i * 0.11, 0.6)
    return m


def tack(rng):
    m = _mono(0.25)
    m.add(synth.marimba(hz("A5"), 0.12), 0, 0.6)
    m.add(click(rng, 0.7, 0.03).left, 0, 0.5)
    return m


def stamp(rng):
    m = _mono(0.5)
    thump = synth.sweep(150, 60, 0.25, 1.0, partials=((1, 1.0), (2, 0.25)))
    m.add(synth.envelope(thump, [(0, 1), (0.03, 0.8), (0.25, 0)]), 0)
    n = synth.lowpass(synth.noise(0.08, rng), 1200)
    m.add(synth.envelope(n, [(0, 1), (0.08, 0)]), 0, 0.6)
    return m


def cage(rng):
    m = _mono(0.6)
    for f, t in ((1660, 0), (2230, 0.06)):
        m.add(synth.tone(f, 0.45, ((1, 1.0, 1.0), (2.76, 0.4, 2.0), (5.4, 0.2, 3.0)), decay=0.18), t, 0.35)
    return m


def curtain(rng):
    m = _mono(0.7)
    n = synth.noise(0.6, rng)
    n = synth.lowpass(n, lambda t: 600 + 3000 * math.sin(math.pi * t / 0.6))
    m.add(synth.envelope(n, [(0, 0), (0.25, 1), (0.6, 0)]), 0, 0.8)
    return m


def flutter(rng):
    m = _mono(0.6)
    for i in range(6):
        n = synth.lowpass(synth.noise(0.05, rng), 2500)
        m.add(synth.envelope(n, [(0, 0), (0.01, 1), (0.05, 0)]), i * 0.075, 0.7 - i * 0.06)
    return m


def woof(rng):
    """A small, friendly bark: a quick falling tone with a breathy edge, twice."""
    m = _mono(0.6)
    for t in (0, 0.26):
        tone = synth.sweep(520, 300, 0.16, 1.0, shape=0.6, partials=((1, 1.0), (2, 0.6), (3, 0.35), (4, 0.2)))
        m.add(synth.envelope(tone, [(0, 0), (0.015, 1), (0.16, 0)]), t, 0.8)
        breath = synth.lowpass(synth.noise(0.12, rng), 1800)
        m.add(synth.envelope(breath, [(0, 0), (0.01, 1), (0.12, 0)]), t, 0.25)
    return m


def meow(rng):
    """A soft meow: a tone that rises and falls, brightest in the middle."""
    m = _mono(0.8)
    n = int(0.6 * synth.RATE)
    import array
    out = array.array("f", bytes(4 * n))
    ph = 0.0
    for i in range(n):
        t = i / n
        f = 520 + 300 * math.sin(math.pi * min(1.0, t * 1.3)) - 120 * t
        ph += 2 * math.pi * f / synth.RATE
        bright = 0.2 + 0.8 * math.sin(math.pi * t)
        out[i] = (math.sin(ph) + bright * 0.5 * math.sin(2 * ph) + bright * 0.3 * math.sin(3 * ph)) * math.sin(math.pi * t) ** 0.6
    m.add(out, 0.02, 0.8)
    return m


def oink(rng):
    m = _mono(0.5)
    for t in (0, 0.2):
        g = synth.sweep(210, 150, 0.15, 1.0, partials=((1, 1.0), (2, 0.7), (3, 0.5), (5, 0.3)))
        m.add(synth.envelope(g, [(0, 0), (0.02, 1), (0.15, 0)]), t, 0.7)
        m.add(synth.envelope(synth.lowpass(synth.noise(0.12, rng), 900), [(0, 0), (0.02, 1), (0.12, 0)]), t, 0.3)
    return m


def swoosh(rng):
    m = _mono(0.6)
    n = synth.noise(0.5, rng)
    n = synth.lowpass(n, lambda t: 400 + 5000 * (t / 0.5))
    m.add(synth.envelope(n, [(0, 0), (0.3, 1), (0.5, 0)]), 0, 0.8)
    return m


SOUNDS = [
    ("select", select, ROOM),
    ("type", typing, []),
    ("key", key, []),
    ("answer_key", answer_key, []),
    ("volume", volume, ROOM),
    ("goto", goto, ROOM),
    ("hint", hint, ROOM),
    ("win", win, ROOM),
    ("lose", lose, ROOM),
    ("item_found", item_found, ROOM),
    ("wrong_item", wrong_item, []),
    ("shuffling", shuffling, []),
    ("time_deduction", time_deduction, ROOM),
    ("player_score", player_score, ROOM),
    ("cheat", cheat, ROOM),
    ("paper", paper, []),
    ("tack", tack, []),
    ("stamp", stamp, ROOM),
    ("cage", cage, ROOM),
    ("curtain", curtain, ROOM),
    ("flutter", flutter, []),
    ("woof", woof, ROOM),
    ("meow", meow, ROOM),
    ("oink", oink, ROOM),
    ("swoosh", swoosh, []),
]


def build_more(ctx):
    _build(ctx, SOUNDS[15:])


def build(ctx):
    _build(ctx, SOUNDS[:15])


STEPS = [build, build_more]
