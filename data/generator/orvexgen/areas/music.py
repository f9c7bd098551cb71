"""The game's music: the map, the journal, the searches, the mini-games and the story.

Every track is a short, gentle loop written as chords and a melody (cfg/music.cfg says
which screen plays which). The melodies are drawn from each chord's notes and the scale
by a generator seeded with the track's name, so a tune is the same on every run.
"""
from ..lib import compose, synth

INPUTS = []

SCALES = {"C": ["C", "D", "E", "F", "G", "A", "B"], "F": ["F", "G", "A", "Bb", "C", "D", "E"],
          "G": ["G", "A", "B", "C", "D", "E", "F#"], "D": ["D", "E", "F#", "G", "A", "B", "C#"],
          "Bb": ["Bb", "C", "D", "Eb", "F", "G", "A"]}

# name: key, tempo, chords (one per bar), melody instrument, rhythm of a bar (beats), style
TRACKS = {
    "map": ("G", 96, ["G", "Em", "C", "D", "G", "Em", "Am7", "D", "C", "G", "Am", "D", "Em", "C", "D", "G"],
            synth.epiano, [1, 0.5, 0.5, 1, 1], "stroll"),
    "journal": ("F", 72, ["F", "Dm", "Bb", "C", "Am", "Dm", "Bbmaj7", "Csus", "F", "Bb", "Gm", "C"],
                synth.epiano, [2, 1, 1], "calm"),
    "search_a": ("C", 100, ["Am", "F", "C", "G", "Am", "F", "Dm", "Em", "Am", "F", "C", "G", "F", "Dm", "Em", "Am"],
                 synth.marimba, [0.5, 0.5, 1, 0.5, 0.5, 1], "curious"),
    "search_b": ("D", 92, ["D", "Bm", "G", "A", "D", "Bm", "Em", "A", "G", "D", "Em", "A", "Bm", "G", "A", "D"],
                 synth.bell, [1, 0.5, 0.5, 2], "curious"),
    "search_c": ("F", 104, ["Dm", "Bb", "F", "C", "Dm", "Bb", "Gm", "C", "Bb", "F", "Gm", "Dm", "Bb", "C", "Gm", "Dm"],
                 synth.marimba, [0.5, 1, 0.5, 1, 1], "curious"),
    "match": ("C", 112, ["C", "Am", "F", "G", "C", "Am", "Dm", "G7", "F", "G", "Em", "Am", "F", "G", "C", "C"],
              synth.marimba, [0.5, 0.5, 0.5, 0.5, 1, 1], "bouncy"),
    "unshred": ("Bb", 100, ["Bb", "Gm", "Eb", "F", "Bb", "Gm", "Cm", "F", "Eb", "Bb", "Cm", "F"],
                synth.bell, [1, 1, 0.5, 0.5, 1], "puzzle"),
    "story": ("F", 80, ["F", "C", "Dm", "Bb", "F", "C", "Bb", "C", "Dm", "Am", "Bb", "F"],
              synth.epiano, [1.5, 0.5, 1, 1], "calm"),
    "happy": ("G", 108, ["G", "C", "D", "G", "Em", "C", "D", "G", "C", "D", "Bm", "Em", "C", "D", "G", "G"],
              synth.epiano, [1, 0.5, 0.5, 1, 1], "bouncy"),
}
compose.CHORDS.setdefault("Cm", ["C", "Eb", "G"])


def melody(key, chords, rhythm, rng, octave=5):
    """A phrase over the chords: chord notes on the beats, scale steps between them,
    a rest now and then, and the home note at the very end."""
    scale = SCALES[key]
    notes = [n + str(o) for o in (octave - 1, octave, octave + 1) for n in scale]
    lo, hi = notes.index(scale[0] + str(octave - 1)) + 3, notes.index(scale[0] + str(octave + 1)) + 2
    cur = notes.index(scale[0] + str(octave))
    out = []
    for bar, ch in enumerate(chords):
        tones = {n for n in compose.CHORDS[ch]}
        t = 0.0
        for i, beats in enumerate(rhythm):
            if bar % 4 == 3 and i == len(rhythm) - 1:
                out.append((None, beats))
                continue
            on_beat = abs(t - round(t)) < 1e-6
            step = rng.choice([-2, -1, -1, 1, 1, 2, 0]) if not on_beat else rng.choice([-3, -2, -1, 1, 2, 3])
            cand = max(lo, min(hi, cur + step))
            if on_beat:
                # move to the nearest chord note
                best = min(range(lo, hi + 1), key=lambda k: (notes[k][:-1] not in tones, abs(k - cand)))
                cand = best
            cur = cand
            out.append((notes[cur], beats))
            t += beats
    home = notes.index(scale[0] + str(octave))
    out[-1] = (notes[home], out[-1][1] + 1)
    return out


def track(name):
    key, bpm, chords, instrument, rhythm, style = TRACKS[name]
    rng = synth.rng_for("music " + name)
    song = compose.Song(bpm=bpm, bars=len(chords), tail=1.5)
    song.pad(chords, octave=3, level=0.28 if style != "calm" else 0.34)
    if style in ("bouncy", "stroll"):
        song.bass(chords, rng, level=0.5, pattern=((0, 0, 0.9), (1, 2, 0.9), (2, 0, 0.9), (3, 1, 0.9)))
    else:
        song.bass(chords, rng, level=0.45)
    if style in ("curious", "puzzle", "stroll"):
        song.arpeggio(chords, rng, octave=4, level=0.16)
    song.melody(melody(key, chords, rhythm, rng), instrument, level=0.45 if instrument is not synth.bell else 0.55,
                pan=0.12)
    rel = "music/%s.ogg" % name
    return rel, synth.encode_ogg(song.mix.wav_bytes(0.8), rel,
                                 ["reverb", "40", "50", "70", "80", "10", "-2", "gain", "-n", "-3",
                                  "fade", "t", "0.05", "-0", "1.2"], quality=3)


def _step(name):
    def step(ctx):
        rel, data = track(name)
        ctx.out.write_bytes(rel, data)
    step.__name__ = "build_" + name
    step.weight = 10
    return step


STEPS = [_step(n) for n in TRACKS]
