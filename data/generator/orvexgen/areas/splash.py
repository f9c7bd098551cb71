"""The splash: its background, the sprites of the key-framed animation (studio mark, paw
prints, cat, dog, title, sparkles), its music and its two sound effects.

cfg/splashanim.cfg places these sprites and says what each does at which frame; the
timings of the music follow that file (the music starts about 0.6 s before the first
frame, when the screen begins to fade in).
"""
import math

from PIL import ImageFilter

from ..lib import brand, clipart, compose, draw, icons, synth, theme
from ..lib.synth import hz

W, H = 800, 600
CAT = "animals/mammals/housecats/gatto_cat_architetto_fra_04.png"
DOG = "animals/mammals/dog_06_drawn_with_strai_01.png"
INPUTS = [CAT, DOG] + brand.INPUTS


def build_pictures(ctx):
    out = ctx.out
    out.png("art/splash/background.png", background().convert("RGB"))
    out.png("art/splash/studio.png", brand.studio_mark(ctx.text("img_studio"), 64))
    out.png("art/splash/title.png", brand.title_logo(ctx.text("img_title"), ctx.text("img_tagline"), 70))
    out.png("art/splash/paw.png", paw_print())
    out.png("art/splash/cat.png", pet(CAT, 230, 200, mirror=False))
    out.png("art/splash/dog.png", pet(DOG, 230, 230, mirror=True))
    out.png("art/splash/sparkle.png", sparkle_strip())


def build_sound(ctx):
    ctx.out.write_bytes("snd/splash_chime.ogg", chime())
    ctx.out.write_bytes("snd/splash_sparkle.ogg", sparkle_sound())
    ctx.out.write_bytes("music/splash.ogg", splash_music())


STEPS = [build_pictures, build_sound]


def background():
    rng = synth.rng_for("splash background")
    img = draw.map_values(draw.radial_values(W, H, W / 2, H * 0.42, 877, 735),
                          [(0.0, (255, 248, 230)), (0.55, (255, 228, 192)), (1.0, (238, 184, 140))])
    # a faint trail of big paw prints, tone on tone
    layer = draw.blank(W, H)
    for i in range(9):
        t = i / 8
        x = -30 + t * 860
        y = 560 - 420 * t + 60 * math.sin(t * 5)
        side = 26 if i % 2 else -26
        p = icons.paw(70, (255, 255, 255, 255), tilt=60 + 8 * math.sin(i))
        draw.over(layer, p, (x - 35 + side * 0.5, y - 35 + side))
    layer = layer.filter(ImageFilter.GaussianBlur(1.2))
    a = layer.getchannel("A").point(lambda v: v * 70 // 255)
    img.alpha_composite(draw.fill(W, H, (255, 252, 242), a))
    vignette = draw.map_values(draw.radial_values(W, H, W / 2, H / 2, 792, 608),
                               [(0.0, (80, 40, 10, 0)), (0.7, (80, 40, 10, 0)), (1.0, (80, 40, 10, 80))])
    img.alpha_composite(vignette)
    grain = draw.noise_texture(W, H, rng, strength=5, blur=0.5)
    return draw.apply_grain(img, grain, 0.6)


def paw_print():
    p = icons.paw(46, theme.CARAMEL, tilt=90)
    return draw.with_soft_shadow(p, offset=(0, 2), blur=2, opacity=0.25)


def pet(src, w, h, mirror):
    img = clipart.load(src)
    if mirror:
        img = clipart.mirrored(img)
    img = clipart.warm(draw.fit(img, w, h), saturation=0.95, warmth=0.06)
    return clipart.sticker(img, outline_width=3)


def sparkle_strip():
    """Four frames of a twinkle: growing, full, shrinking, small."""
    frames = []
    for s in (0.45, 1.0, 0.7, 0.3):
        size = 40
        f = draw.blank(size, size)
        n = max(4, int(34 * s))
        sp = icons.sparkle(n, theme.GOLD)
        glow = draw.glow_of(draw.padded(sp, 4, 4).getchannel("A"), 3, (255, 255, 240), 0.9, spread=1)
        draw.over(f, glow, ((size - glow.width) / 2, (size - glow.height) / 2))
        draw.over(f, sp, ((size - n) / 2, (size - n) / 2))
        frames.append(f)
    return draw.strip(frames)


# ---- sound and music --------------------------------------------------------------------

def chime():
    m = synth.Mix(2.2, stereo=False)
    for i, note in enumerate(("F5", "A5", "C6", "F6")):
        m.add(synth.bell(hz(note), 1.8), i * 0.09, 0.5)
    return synth.encode_ogg(m.wav_bytes(), "snd/splash_chime.ogg", ["reverb", "40", "50", "70", "100", "0", "-3",
                                                                     "gain", "-n", "-4"])


def sparkle_sound():
    m = synth.Mix(1.6, stereo=False)
    for i, note in enumerate(("C6", "E6", "G6", "C7", "E7", "G7")):
        m.add(synth.bell(hz(note), 0.8), i * 0.05, 0.35)
    return synth.encode_ogg(m.wav_bytes(), "snd/splash_sparkle.ogg", ["reverb", "40", "50", "70", "100", "0", "-3",
                                                                       "gain", "-n", "-6"])


SPLASH_CHORDS = [None, "F", "Bb", "C", "F"]


def splash_music():
    """About four seconds, as long as the splash: a quiet pad, little plucked steps with
    the paws, then the tune as the title drops in."""
    rng = synth.rng_for("splash music")
    song = compose.Song(bpm=120, bars=2, tail=0.3)  # a beat is 0.5 s
    lead = 0.3  # the music starts this long before the animation's first frame
    song.mix.add(synth.pad([hz("F3"), hz("A3"), hz("C4")], 1.6, attack=0.4, release=0.8), 0.0, 0.22)
    # the paw prints appear one by one from 1.0 s
    for i, note in enumerate(("C4", "D4", "F4", "G4", "A4", "C5")):
        song.mix.add(synth.lowpass(synth.pluck(hz(note), 0.6, rng, softness=5), 3000), lead + 1.0 + i * 0.1, 0.45,
                     -0.4 + i * 0.16)
    t0 = lead + 1.1
    for i, ch in enumerate(("F", "Bb", "C", "F")):
        freqs = [hz(n) for n in compose.voicing(ch, 3)]
        length = 0.5 if i < 3 else 1.2
        song.mix.add(synth.pad(freqs, length + 0.4, attack=0.1, release=0.6), t0 + i * 0.5, 0.3)
        song.mix.add(synth.lowpass(synth.pluck(hz(compose.voicing(ch, 2)[0]), 0.9, rng, softness=6), 900),
                     t0 + i * 0.5, 0.5)
    tune = [("A4", 0.5), ("C5", 0.5), ("F5", 1.0), ("E5", 0.5), ("F5", 1.5)]
    t = t0
    for note, beats in tune:
        song.mix.add(synth.epiano(hz(note), beats * song.beat + 0.5), t, 0.42, 0.1)
        t += beats * song.beat
    return synth.encode_ogg(song.mix.wav_bytes(0.8), "music/splash.ogg",
                            ["reverb", "45", "50", "80", "80", "12", "-2", "gain", "-n", "-2",
                             "fade", "t", "0.05", "-0", "0.5"], quality=4)
