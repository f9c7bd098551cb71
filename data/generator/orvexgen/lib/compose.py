"""Writing music as a score: chords per bar, a melody line, and the parts that play them.

A score is plain data (note names and lengths in beats), so a tune can be read and
changed without touching the synthesis.
"""
from . import synth
from .synth import hz

CHORDS = {
    # chord name: notes from the root upwards (octave numbers added by the voicing)
    "F": ["F", "A", "C"], "Dm": ["D", "F", "A"], "Bb": ["Bb", "D", "F"], "C": ["C", "E", "G"],
    "Am": ["A", "C", "E"], "Gm": ["G", "Bb", "D"], "Csus": ["C", "F", "G"], "Fmaj7": ["F", "A", "C", "E"],
    "Bbmaj7": ["Bb", "D", "F", "A"], "Dm7": ["D", "F", "A", "C"], "C7": ["C", "E", "G", "Bb"],
    "G": ["G", "B", "D"], "Em": ["E", "G", "B"], "D": ["D", "F#", "A"], "A": ["A", "C#", "E"],
    "Cmaj7": ["C", "E", "G", "B"], "Am7": ["A", "C", "E", "G"], "G7": ["G", "B", "D", "F"],
    "Em7": ["E", "G", "B", "D"], "Bm": ["B", "D", "F#"], "Eb": ["Eb", "G", "Bb"], "A7": ["A", "C#", "E", "G"],
    "D7": ["D", "F#", "A", "C"], "Gsus": ["G", "C", "D"],
}

_ORDER = ["C", "C#", "Db", "D", "D#", "Eb", "E", "F", "F#", "Gb", "G", "G#", "Ab", "A", "A#", "Bb", "B"]
_SEMI = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7, "G#": 8,
         "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def voicing(chord, low_octave):
    """The chord's notes stacked upwards from the root in `low_octave`."""
    notes, last, octave = [], -1, low_octave
    for name in CHORDS[chord]:
        s = _SEMI[name]
        if last >= 0 and s <= last:
            octave += 1
        last = s
        notes.append("%s%d" % (name, octave))
    return notes


class Song:
    def __init__(self, bpm, bars, beats_per_bar=4, tail=1.5):
        self.beat = 60.0 / bpm
        self.bars = bars
        self.bar = self.beat * beats_per_bar
        self.beats_per_bar = beats_per_bar
        self.mix = synth.Mix(bars * self.bar + tail, stereo=True)

    def at(self, bar, beat=0.0):
        return bar * self.bar + beat * self.beat

    def pad(self, chords, octave=3, level=0.3):
        for i, ch in enumerate(chords):
            if ch is None:
                continue
            freqs = [hz(n) for n in voicing(ch, octave)]
            self.mix.add(synth.pad(freqs, self.bar + 0.9, attack=0.5, release=0.9), self.at(i), level)

    def bass(self, chords, rng, octave=2, level=0.5, pattern=((0, 0, 1.6), (2, 2, 1.4))):
        """pattern: (beat, chord tone index, length in beats)."""
        for i, ch in enumerate(chords):
            if ch is None:
                continue
            notes = voicing(ch, octave)
            for beat, tone, length in pattern:
                f = hz(notes[tone % len(notes)])
                note = synth.lowpass(synth.pluck(f, length * self.beat + 0.3, rng, damping=0.994, softness=6), 900)
                self.mix.add(note, self.at(i, beat), level, -0.05)

    def arpeggio(self, chords, rng, octave=4, level=0.22, steps=(0, 1, 2, 1, 3, 1, 2, 1), step_beats=0.5):
        for i, ch in enumerate(chords):
            if ch is None:
                continue
            notes = voicing(ch, octave)
            notes.append(notes[0][:-1] + str(int(notes[0][-1]) + 1))
            for k, tone in enumerate(steps):
                f = hz(notes[tone % len(notes)])
                pan = -0.35 if k % 2 == 0 else 0.35
                note = synth.lowpass(synth.pluck(f, 0.9, rng, damping=0.995, softness=6), 2600)
                self.mix.add(note, self.at(i, k * step_beats), level, pan)

    def melody(self, phrase, instrument=synth.epiano, level=0.5, pan=0.1, start_bar=0):
        """phrase: (note or None for a rest, length in beats) pairs, played in order."""
        t = self.at(start_bar)
        for note, beats in phrase:
            if note:
                length = max(0.5, beats * self.beat) + 0.6
                self.mix.add(instrument(hz(note), length), t, level, pan)
            t += beats * self.beat
        return t
