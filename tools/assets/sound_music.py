"""The main-menu tune: sixteen bars in a major pentatonic on G, a plucked-string melody over a
rolling accompaniment, a bamboo flute in the middle section and a soft hourglass-drum pattern.

The loop is made seamless by rendering it circularly: whatever rings past the last bar (string
tails, the room) is folded back onto the first bars, exactly as it would sound when the tune
comes round again."""
import numpy as np

from sound_synth import SR, flute, midi_hz, pluck, reverb, slap, thump

BPM = 96.0
BEAT = 60.0 / BPM
BARS = 16
LOOP_SEC = BARS * 4 * BEAT

G3, A3, B3, C3, D3, E3 = 55, 57, 59, 48, 50, 52
D4, E4, G4, A4, B4 = 62, 64, 67, 69, 71
D5, E5, G5, A5 = 74, 76, 79, 81
REST = None

# (beats, note) per bar; each bar sums to four beats.
MELODY = [
    [(1, D5), (0.5, E5), (0.5, D5), (1, B4), (1, A4)],
    [(1.5, G4), (0.5, A4), (2, B4)],
    [(1, D5), (1, B4), (1, A4), (1, G4)],
    [(3, A4), (1, REST)],
    [(1, D5), (0.5, E5), (0.5, G5), (1, E5), (1, D5)],
    [(1.5, B4), (0.5, D5), (2, E5)],
    [(1, D5), (0.5, B4), (0.5, A4), (1, G4), (1, A4)],
    [(3, G4), (1, REST)],
    [(1.5, E5), (0.5, G5), (1, A5), (1, G5)],
    [(1, E5), (1, D5), (2, E5)],
    [(1, G5), (1, E5), (1, D5), (1, B4)],
    [(3, D5), (1, REST)],
    [(1, D5), (0.5, E5), (0.5, D5), (1, B4), (1, A4)],
    [(1, G4), (1, A4), (1, B4), (1, D5)],
    [(1, E5), (0.5, D5), (0.5, B4), (1, A4), (1, B4)],
    [(2, G4), (2, REST)],
]

# Root, fifth and upper tone of each bar's accompaniment.
CHORDS = {
    "G": (G3 - 12, D4 - 12, G3),
    "Em": (E3 - 12, B3 - 12, E3),
    "C": (C3, G3, C3 + 12),
    "D": (D3, A3, D4),
}
PROGRESSION = ["G", "Em", "C", "D", "G", "Em", "C", "D", "C", "Em", "C", "D", "G", "Em", "D", "G"]

# Hourglass-drum pattern of one bar: (beat, stroke) with 'deong' both heads, 'kung' the low
# head, 'deok' the high head.
DRUM = [(0.0, "deong"), (1.5, "deok"), (2.0, "kung"), (3.0, "deok"), (3.5, "deok")]


def _add(buf, sig, start, gain):
    """Adds sig into the circular buffer at start seconds (wrapping past the end)."""
    n = len(buf)
    i = int(round(start * SR)) % n
    while len(sig) > 0:
        take = min(len(sig), n - i)
        buf[i:i + take] += gain * sig[:take]
        sig = sig[take:]
        i = 0


def _drum(stroke, seed):
    if stroke == "kung":
        return thump(0.5, 160, 78, 0.16, seed, 0.15)
    if stroke == "deok":
        return slap(0.12, 900, 5000, 0.022, seed, 520, 0.35)
    body = thump(0.5, 170, 82, 0.15, seed, 0.15)
    rim = slap(0.12, 900, 5000, 0.022, seed + 1, 520, 0.35)
    body[:len(rim)] += 0.8 * rim
    return body


def render():
    n = int(round(LOOP_SEC * SR))
    lead = np.zeros(n)
    acc = np.zeros(n)
    wind = np.zeros(n)
    drum = np.zeros(n)
    seed = 100
    for bar, notes in enumerate(MELODY):
        t = bar * 4 * BEAT
        for beats, note in notes:
            if note is not None:
                seed += 1
                length = beats * BEAT
                vib = 0.006 if beats >= 1.5 else 0.0
                ring = max(1.4, length + 0.9)
                _add(lead, pluck(midi_hz(note), ring, bright=0.62, decay=1.6, vibrato=vib, seed=seed), t, 0.55)
                if 8 <= bar < 12:
                    _add(wind, flute(midi_hz(note - 12), length + 0.15, seed=seed), t, 0.22)
            t += beats * BEAT
    for bar, name in enumerate(PROGRESSION):
        root, fifth, top = CHORDS[name]
        t0 = bar * 4 * BEAT
        last = bar == BARS - 1
        pattern = [root, fifth, top, fifth, root + 12, fifth, top, fifth]
        for k, note in enumerate(pattern):
            if last and k >= 4:
                break  # the final bar breathes before the tune comes round again
            seed += 1
            gain = 0.30 if k == 0 else 0.16
            _add(acc, pluck(midi_hz(note), 1.2, bright=0.5, decay=2.4, seed=seed), t0 + k * 0.5 * BEAT, gain)
        for beat, stroke in DRUM:
            if last and 2.0 < beat < 3.0:
                continue  # the last bar keeps only the strokes that lead back to the top
            seed += 1
            _add(drum, _drum(stroke, seed), t0 + beat * BEAT, 0.20 if stroke != "deok" else 0.10)
    dry = lead + acc + wind + drum
    # Two passes through the room: the second pass starts with the first pass's tail, so the
    # reverberation is periodic as well.
    wet = reverb(np.concatenate([dry, dry]), reverberance=45, damping=40, wet_db=-6, tail=0.0)
    loop = wet[n:2 * n]
    return loop
