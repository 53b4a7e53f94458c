"""The bundled game's background music: seven loops.

Each track is a function that returns a circular stereo mix (before
mastering). Melodies and chords are written in the small text notation of
synth.parse_line / synth.parse_prog, one bar between each '|'.
"""

from synth import Loop, chord, chord_pcs, lead, midi, parse_prog


# ---------------------------------------------------------------- helpers

def section(prog, first_bar, last_bar, bpb):
    """Chords of bars first_bar..last_bar (1-based, inclusive)."""
    lo, hi = (first_bar - 1) * bpb, last_bar * bpb
    return [p for p in prog if lo <= p[0] < hi]


def pad_chords(L, bus, inst, prog, low, high, vel=1.0, spread=0.5, legato=1.0,
               max_notes=4, **kw):
    prev = None
    for beat, d, sym in prog:
        v = lead(prev, sym, low, high, max_notes)
        prev = v
        for i, m in enumerate(v):
            pan = ((i / (len(v) - 1)) - 0.5) * 2 * spread if len(v) > 1 else 0.0
            L.note(bus, inst, m, beat, d * legato, vel, pan, **kw)


def arp_tones(sym, bass_low):
    """Bass note of the chord, then chord tones upwards over two octaves."""
    pcs = chord_pcs(sym)
    _, _, b = chord(sym)
    base = bass_low + ((b - bass_low) % 12)
    return [base] + [m for m in range(base + 1, base + 26) if m % 12 in pcs]


def arpeggio(L, bus, inst, prog, pattern, bass_low, vel=1.0, step=0.5, pan=0.0,
             ring=1.6, accent=1.15):
    """pattern: indexes into arp_tones (None = rest), restarted at each chord."""
    for beat, d, sym in prog:
        tones = arp_tones(sym, bass_low)
        for k in range(int(round(d / step))):
            idx = pattern[k % len(pattern)]
            if idx is None:
                continue
            m = tones[min(idx, len(tones) - 1)]
            v = vel * (accent if k == 0 else 1.0)
            L.note(bus, inst, m, beat + k * step, step * ring, v, pan)


def bassline(L, bus, inst, prog, pattern, low=midi("E1"), vel=1.0, pan=0.0):
    """pattern: (offset, degree, beats, vel); degree R root (or slash bass),
    5 fifth, 8 octave, 3 third. Hits past the chord's length are skipped."""
    for beat, d, sym in prog:
        pc, shape, b = chord(sym)
        root = low + ((b - low) % 12)
        real_root = low + ((pc - low) % 12)
        third = shape[1] if len(shape) > 1 else 4
        for off, deg, beats, v in pattern:
            if off >= d - 1e-6:
                continue
            m = {"R": root, "8": root + 12,
                 "5": real_root + 7 if real_root + 7 - root < 12 else real_root - 5,
                 "3": real_root + third}[deg]
            L.note(bus, inst, m, beat + off, min(beats, d - off), vel * v, pan)


def strum(L, bus, inst, prog, pattern, low, high, vel=1.0, pan=0.0, gap=0.012):
    """Guitar strums on an eighth grid: 'D' down, 'd' soft down, 'u' up, '.' rest;
    one character per eighth note, the pattern repeats every bar."""
    prev = None
    steps_per_bar = L.bpb * 2
    for beat, d, sym in prog:
        v = lead(prev, sym, low, high, 4)
        prev = v
        n_steps = int(round(d * 2))
        first = int(round((beat % L.bpb) * 2))
        for k in range(n_steps):
            c = pattern[(first + k) % steps_per_bar]
            if c == ".":
                continue
            # ring until the next stroke
            nxt = 1
            while k + nxt < n_steps and pattern[(first + k + nxt) % steps_per_bar] == ".":
                nxt += 1
            length = nxt * 0.5
            notes = v if c in "Dd" else list(reversed(v))[:3]
            sv = {"D": 1.0, "d": 0.7, "u": 0.55}[c] * vel
            for j, m in enumerate(notes):
                L.add(bus, _inst(inst, m, length * L.spb, sv * (1 - 0.06 * j)),
                      beat + k * 0.5 + j * gap / L.spb, pan + (j - 1.5) * 0.08)


def _inst(inst, m, sec, vel):
    from synth import INSTRUMENTS, freq
    return INSTRUMENTS[inst](freq(m), sec, vel)


def stabs(L, bus, inst, prog, offsets, low, high, vel=1.0, length=0.4, spread=0.4):
    """Short chord hits at the given beat offsets inside each chord."""
    prev = None
    for beat, d, sym in prog:
        v = lead(prev, sym, low, high, 4)
        prev = v
        for off in offsets:
            if off >= d - 1e-6:
                continue
            for i, m in enumerate(v):
                pan = ((i / max(len(v) - 1, 1)) - 0.5) * 2 * spread
                L.note(bus, inst, m, beat + off, length, vel, pan)


def fill_bars(bars, every, offset):
    return [b for b in range(bars) if b % every == offset]


def not_bars(bars, skip):
    return [b for b in range(bars) if b not in skip]


# ---------------------------------------------------------------- tracks

def title():
    """Hopeful opening theme: piano arpeggios, then flute and strings join."""
    L = Loop(bpm=80, bars=16, seed=11)
    prog = parse_prog("D | A/C# | Bm | G | Em7 | D/F# | G | A | "
                      "G | A | F#m | Bm | Em7 | A | D | A7sus4:2 A7:2", 4)
    mel_a = ("F#5:1.5 E5:.5 D5:1 A4:1 | E5:1.5 F#5:.5 E5:1 C#5:1 | D5:1.5 C#5:.5 B4:1 F#5:1 | "
             "D5:3 r:1 | G5:1.5 F#5:.5 E5:1 D5:1 | F#5:1.5 E5:.5 D5:1 F#5:1 | "
             "G5:1 F#5:.5 E5:.5 D5:1 B4:1 | C#5:1 E5:2 r:1")
    mel_b = ("B5:1.5 A5:.5 G5:1 D5:1 | A5:1.5 G5:.5 F#5:1 E5:1 | F#5:1.5 E5:.5 C#5:1 A4:1 | "
             "D5:1 B4:1 D5:1 F#5:1 | G5:2 F#5:1 E5:1 | E5:1 F#5:.5 G5:.5 A5:2 | "
             "F#5:2 E5:1 D5:1 | E5:2 r:2")
    L.melody("lead", "piano", mel_a, vel=0.95)
    L.melody("bells", "celesta", mel_a, vel=0.5, transpose=12, pan=0.25)
    L.melody("lead", "flute", mel_b, vel=0.9, start=32, legato=0.95)
    L.melody("bells", "celesta", mel_b, vel=0.35, transpose=12, pan=-0.25, start=32)
    arpeggio(L, "piano", "piano", prog, [0, 2, 3, 4, 5, 4, 3, 2], midi("C3"), vel=0.42, pan=-0.2)
    pad_chords(L, "strings", "strings", section(prog, 1, 8, 4), 55, 72, vel=0.45)
    pad_chords(L, "strings", "strings", section(prog, 9, 16, 4), 57, 76, vel=0.8)
    bassline(L, "bass", "bass", prog, [(0, "R", 2, 1.0), (2, "5", 1.5, 0.75),
                                       (3.5, "R", 0.5, 0.6)], low=midi("D2") - 4)
    L.drums("perc", "shaker", "x.o.x.o.x.o.x.o.", vel=0.8, pan=0.35, bars=range(8, 16))
    L.drum("perc", "triangle", 0, vel=0.8, pan=0.3)
    return L.mix({"lead": (1.0, 0.35), "bells": (0.55, 0.6), "piano": (0.8, 0.35),
                  "strings": (0.75, 0.5), "bass": (0.6, 0.05), "perc": (1.0, 0.2)},
                 reverb=2.4, reverb_amount=0.2, echo=(0.75, 0.22))


def school_day():
    """Cheerful everyday theme: guitar strums, glockenspiel and flute, light drums."""
    L = Loop(bpm=116, bars=24, seed=12)
    prog = parse_prog("F | C/E | Dm | Bb | F/A | Bb | Gm7 | C | "
                      "Bb | C | Am | Dm | Gm7 | C | F | F7 | "
                      "Bb | C | Am | Dm | Gm7 | C/E | F | C", 4)
    mel_a = ("A5:.5 G5:.5 F5:1 C5:1 F5:1 | G5:.5 F5:.5 E5:1 C5:1.5 r:.5 | "
             "F5:.5 G5:.5 A5:1 D6:1 C6:1 | Bb5:1.5 A5:.5 F5:2 | A5:.5 G5:.5 F5:1 C5:1 F5:1 | "
             "D6:1 C6:.5 Bb5:.5 A5:1 F5:1 | G5:1 A5:.5 Bb5:.5 A5:1 G5:1 | E5:1 G5:1 C6:1.5 r:.5")
    mel_b = ("D6:1.5 C6:.5 Bb5:1 F5:1 | E5:1.5 F5:.5 G5:2 | A5:1.5 G5:.5 E5:1 C5:1 | "
             "F5:1 E5:.5 F5:.5 A5:2 | Bb5:1.5 A5:.5 G5:1 F5:1 | G5:1 E5:1 C5:1 E5:1 | "
             "F5:2 A5:1 C6:1 | A5:2 r:2")
    mel_c = ("D5:.5 F5:.5 Bb5:.5 F5:.5 D5:.5 F5:.5 Bb5:1 | "
             "E5:.5 G5:.5 C6:.5 G5:.5 E5:.5 G5:.5 C6:1 | C6:1 A5:.5 G5:.5 E5:1 A5:1 | "
             "F5:1.5 E5:.5 D5:1 A5:1 | Bb5:1 A5:.5 G5:.5 F5:1 D5:1 | E5:1 F5:.5 G5:.5 C6:2 | "
             "A5:1.5 G5:.5 F5:1 C5:1 | E5:.5 F5:.5 G5:.5 A5:.5 Bb5:1 G5:1")
    L.melody("lead", "flute", mel_a, vel=0.9, legato=0.85)
    L.melody("glock", "bell", mel_a, vel=0.45, pan=0.2)
    L.melody("lead", "flute", mel_b, vel=0.95, start=32, legato=0.95)
    L.melody("glock", "marimba", mel_c, vel=0.9, start=64, pan=-0.1)
    L.melody("lead", "flute", mel_c, vel=0.55, start=64, legato=0.6, transpose=-12)
    strum(L, "guitar", "pluck", prog, "D.Du.uDu", 52, 67, vel=0.55, pan=0.35)
    stabs(L, "keys", "piano", section(prog, 1, 8, 4) + section(prog, 17, 24, 4),
          [1, 3], 57, 72, vel=0.4, length=0.35)
    pad_chords(L, "strings", "strings", section(prog, 9, 16, 4), 60, 76, vel=0.55)
    bassline(L, "bass", "bass", prog, [(0, "R", 1, 1.0), (1.5, "R", 0.5, 0.6),
                                       (2, "5", 1, 0.85), (3, "8", 0.5, 0.7),
                                       (3.5, "5", 0.5, 0.6)], low=midi("G1"))
    fills = {7, 15, 23}
    L.drums("drums", "kick", "x.......x.o.....", vel=0.9)
    L.drums("drums", "snare", "....x.......x...", vel=0.55, bars=not_bars(24, fills))
    L.drums("drums", "snare", "....x.....o.x.xo", vel=0.55, bars=sorted(fills))
    L.drums("drums", "hat", "x.o.x.o.x.o.x.o.", vel=0.8, pan=0.3)
    L.drums("drums", "shaker", "gogxgogxgogxgogx", vel=0.5, pan=-0.35, bars=range(8, 16))
    L.drum("drums", "cymbal", 0, vel=0.5, pan=-0.2)
    L.drum("drums", "cymbal", 64, vel=0.4, pan=0.2)
    return L.mix({"lead": (0.9, 0.3), "glock": (0.55, 0.35), "guitar": (0.7, 0.25),
                  "keys": (0.5, 0.3), "strings": (0.55, 0.45), "bass": (0.55, 0.03),
                  "drums": (0.6, 0.12)},
                 reverb=1.6, reverb_amount=0.25, echo=(0.5, 0.15))


def tender():
    """Slow romantic piano with strings, for close moments."""
    L = Loop(bpm=66, bars=12, seed=13, jitter_ms=6)
    prog = parse_prog("Ebmaj7 | Bb/D | Cm7 | Abmaj7 | Fm7 | Bbsus4:2 Bb:2 | "
                      "Gm7 | Cm7 | Abmaj7 | Gm7 | Fm7 | Bbsus4:2 Bb7:2", 4)
    mel = ("G5:1.5 F5:.5 Eb5:1 Bb4:1 | F5:1.5 G5:.5 F5:2 | Eb5:1.5 D5:.5 C5:1 G5:1 | "
           "C6:1.5 Bb5:.5 G5:2 | Ab5:1.5 G5:.5 F5:1 C5:1 | Eb5:2 D5:2 | "
           "Bb5:1.5 Ab5:.5 G5:1 D5:1 | Eb5:1 G5:1 C6:2 | C6:1.5 Bb5:.5 Ab5:1 Eb5:1 | "
           "Bb5:1.5 G5:.5 F5:1 D5:1 | C5:1 Eb5:1 Ab5:1 G5:1 | F5:2 D5:1 r:1")
    counter = "D5:2 Bb4:2 | G4:4 | Eb5:2 C5:2 | Bb4:4 | Ab4:2 C5:2 | Eb5:2 D5:2"
    L.melody("lead", "piano", mel, vel=0.85)
    L.melody("counter", "strings", counter, vel=0.6, start=24, attack=0.5)
    arpeggio(L, "piano", "piano", prog, [0, 2, 3, 4, 5, 4, 3, 2], midi("C3") - 4, vel=0.36,
             pan=-0.15, ring=2.2)
    pad_chords(L, "strings", "pad", prog, 55, 70, vel=0.7)
    bassline(L, "bass", "strings", prog, [(0, "R", 4, 1.0)], low=midi("C2") - 2,
             vel=0.9)
    return L.mix({"lead": (1.0, 0.45), "counter": (0.55, 0.6), "piano": (0.8, 0.45),
                  "strings": (0.7, 0.55), "bass": (0.6, 0.2)},
                 reverb=2.8, reverb_amount=0.19, echo=(1.0, 0.15))


def tension():
    """Uneasy pulse in A minor: bass eighths, ticking, long string lines."""
    L = Loop(bpm=100, bars=16, seed=14)
    prog = parse_prog("Am | F | Dm | E | Am | F | Dm | E7 | "
                      "F | G | Em | Am | Dm | Bbmaj7 | Esus4 | E", 4)
    mel = ("E5:4 | F5:3 E5:1 | D5:2 F5:2 | E5:2 G#5:2 | A5:4 | C6:3 B5:1 | A5:2 F5:2 | "
           "G#5:2 B5:1 D6:1 | C6:4 | B5:2 D6:2 | G5:2 B5:2 | A5:3 C6:1 | D6:2 A5:2 | "
           "F5:2 D5:2 | A5:2 E5:2 | G#5:4")
    L.melody("lead", "strings", mel, vel=0.7, attack=0.5, bright=1.7)
    L.melody("lead", "strings", mel, vel=0.35, transpose=-12, start=0, attack=0.6)
    arpeggio(L, "piano", "piano", prog, [0, 3, 2, 3, 1, 3, 2, 3], midi("A2"), vel=0.45,
             pan=-0.25, ring=0.7, accent=1.3)
    pad_chords(L, "pad", "pad", prog, 52, 67, vel=0.6)
    bassline(L, "bass", "bass", prog, [(k * 0.5, "R", 0.35, 1.0 if k % 2 == 0 else 0.7)
                                       for k in range(8)], low=midi("G1"))
    L.drums("drums", "kick", "x.....x.x.......", vel=0.85)
    L.drums("drums", "tom", "............x...", vel=0.5, f0=90,
            bars=range(0, 16, 2))
    L.drums("drums", "tick", "x...x...x...x...", vel=0.8, pan=0.35)
    L.drums("drums", "hat", "..g...g...g...g.", vel=0.7, pan=-0.3, bars=range(8, 16))
    L.drums("drums", "snare", "........o.......", vel=0.5, bars=range(8, 16))
    # the crash marks the second half coming in, not the loop point, where it
    # would slam every time the track starts over
    L.drum("drums", "cymbal", 8 * 4, vel=0.3, length=2.5)
    return L.mix({"lead": (0.85, 0.5), "piano": (0.75, 0.3), "pad": (0.6, 0.5),
                  "bass": (0.55, 0.05), "drums": (0.7, 0.2)},
                 reverb=2.2, reverb_amount=0.25, echo=(0.75, 0.25))


def night():
    """Quiet waltz-time lullaby: music box and harp over a soft pad."""
    L = Loop(bpm=96, bars=24, beats_per_bar=3, seed=15, jitter_ms=5)
    prog = parse_prog("Fmaj7 | Am7 | Bbmaj7 | C6 | Dm7 | Am7 | Bbmaj7 | Csus4:2 C:1 | "
                      "Bbmaj7 | Am7 | Gm7 | F/A | Bbmaj7 | C | Dm | C | "
                      "Bbmaj7 | C/Bb | Am7 | Dm7 | Gm7 | Gm7/C | Fmaj7 | C7", 3)
    mel_a = ("A5:2 G5:1 | E5:2 C5:1 | D5:1 F5:1 A5:1 | G5:3 | F5:2 E5:1 | C5:2 E5:1 | "
             "D5:1.5 F5:.5 A5:1 | G5:2 E5:1")
    mel_b = ("F5:1 A5:1 D6:1 | C6:2 A5:1 | Bb5:1.5 A5:.5 G5:1 | A5:2 F5:1 | D6:2 C6:1 | "
             "G5:2 E5:1 | F5:1.5 E5:.5 D5:1 | E5:3")
    mel_c = ("D5:1 F5:1 A5:1 | G5:1 E5:1 C6:1 | A5:2 G5:1 | F5:2 A5:1 | Bb5:2 A5:1 | "
             "G5:1 F5:1 E5:1 | F5:3 | E5:1 G5:1 Bb5:1")
    L.melody("box", "musicbox", mel_a, vel=0.8)
    L.melody("lead", "celesta", mel_b, vel=0.8, start=24)
    L.melody("lead", "flute", mel_b, vel=0.4, start=24, transpose=-12)
    L.melody("box", "musicbox", mel_c, vel=0.75, start=48)
    L.melody("lead", "strings", mel_c, vel=0.35, start=48, transpose=-12, attack=0.4)
    arpeggio(L, "harp", "harp", prog, [0, 2, 3, 4, 3, 2], midi("C3") - 2, vel=0.4, pan=-0.2,
             ring=2.0, accent=1.2)
    pad_chords(L, "pad", "pad", prog, 53, 69, vel=0.55)
    bassline(L, "bass", "upright", prog, [(0, "R", 3, 1.0)], low=midi("E1"), vel=0.7)
    L.drum("perc", "triangle", 0, vel=0.6, pan=0.3)
    L.drum("perc", "triangle", 36, vel=0.45, pan=-0.3)
    return L.mix({"box": (0.9, 0.5), "lead": (0.8, 0.5), "harp": (0.75, 0.45),
                  "pad": (0.6, 0.6), "bass": (0.7, 0.1), "perc": (0.5, 0.5)},
                 reverb=3.2, reverb_amount=0.19, echo=(1.5, 0.2))


def weekend():
    """Lazy bossa for days off: electric piano, brushes, flute."""
    L = Loop(bpm=96, bars=16, seed=16, swing=0.1)
    prog = parse_prog("Gmaj7 | Em7 | Am7 | D7 | Gmaj7 | E7 | Am7 | D7 | "
                      "Cmaj7 | Bm7 | Em7 | A7 | Am7 | D7 | Gmaj7 | D7", 4)
    mel = ("B5:1.5 A5:.5 F#5:1 D5:1 | G5:1.5 F#5:.5 E5:1 B4:1 | C5:1 E5:1 G5:1 A5:1 | "
           "F#5:2 r:1 A5:.5 F#5:.5 | G5:1.5 F#5:.5 D5:1 B4:1 | G#5:1.5 F#5:.5 E5:1 D5:1 | "
           "C6:1.5 B5:.5 A5:1 E5:1 | A5:1 F#5:1 E5:1 D5:1 | E5:1.5 G5:.5 B5:2 | "
           "A5:1.5 F#5:.5 D5:2 | G5:1 F#5:.5 E5:.5 D5:1 B4:1 | C#5:1 E5:1 G5:2 | "
           "C6:1.5 A5:.5 E5:1 G5:1 | F#5:1.5 E5:.5 D5:1 C5:1 | B4:1 D5:1 F#5:2 | A5:2 r:2")
    L.melody("lead", "flute", mel, vel=0.85, legato=0.9)
    L.melody("bells", "celesta", "|".join(mel.split("|")[8:]), vel=0.35, start=32,
             transpose=12, pan=0.25)
    stabs(L, "keys", "epiano", prog, [0, 1.5, 2.5], 55, 70, vel=0.55, length=0.8,
          spread=0.3)
    arpeggio(L, "guitar", "pluck", prog, [None, 3, 4, None, 3, 5, 4, None], midi("E2"), vel=0.4,
             pan=0.35, ring=1.2, accent=1.0)
    bassline(L, "bass", "upright", prog, [(0, "R", 1.5, 1.0), (1.5, "5", 0.5, 0.7),
                                          (2, "5", 1.5, 0.85), (3.5, "R", 0.5, 0.65)],
             low=midi("G1"))
    L.drums("drums", "kick", "x......x..x.....", vel=0.6)
    L.drums("drums", "rim", "x..x..x...x..x..", vel=0.45, pan=-0.2)
    L.drums("drums", "shaker", "xgogxgogxgogxgog", vel=0.6, pan=0.3)
    L.drums("drums", "brush", "....o.......o...", vel=0.8, bars=range(8, 16))
    return L.mix({"lead": (0.95, 0.35), "bells": (0.5, 0.5), "keys": (0.65, 0.35),
                  "guitar": (1.0, 0.3), "bass": (0.6, 0.05), "drums": (0.6, 0.15)},
                 reverb=1.8, reverb_amount=0.25, echo=(0.75, 0.18))


def festive():
    """Bright march for festivals and sports day: brass, bells, claps."""
    L = Loop(bpm=132, bars=24, seed=17)
    prog = parse_prog("D | A | Bm | G | D | A | G | A | "
                      "G | A | F#m | Bm | Em | A | D | D7 | "
                      "G | A | F#m | Bm | G | Em7 | Asus4 | A", 4)
    mel_a = ("F#5:.5 A5:.5 D6:1 A5:1 F#5:1 | E5:.5 A5:.5 C#6:1 A5:1 E5:1 | "
             "F#5:.5 B5:.5 D6:1 C#6:.5 B5:.5 F#5:1 | G5:1 B5:1 D6:2 | "
             "A5:1 F#5:.5 A5:.5 D6:1 A5:1 | C#6:1 B5:.5 A5:.5 E5:2 | "
             "D6:.5 C#6:.5 B5:.5 A5:.5 G5:1 B5:1 | A5:3 r:1")
    mel_b = ("B5:1.5 A5:.5 G5:1 D5:1 | C#6:1.5 B5:.5 A5:1 E5:1 | A5:1.5 F#5:.5 C#5:1 F#5:1 | "
             "D6:1.5 C#6:.5 B5:1 F#5:1 | G5:1 B5:1 E6:1 D6:1 | C#6:1 B5:1 A5:1 G5:1 | "
             "F#5:2 A5:2 | C6:2 A5:1 F#5:1")
    mel_c = ("D6:1 B5:.5 G5:.5 D6:1 B5:1 | C#6:1 A5:.5 E5:.5 C#6:1 A5:1 | "
             "A5:1 F#5:.5 A5:.5 C#6:2 | D6:1.5 C#6:.5 B5:2 | B5:1 A5:.5 G5:.5 B5:1 D6:1 | "
             "D6:1 B5:1 G5:1 E5:1 | D6:2 B5:1 A5:1 | C#6:1 B5:.5 A5:.5 E5:1 r:1")
    mel = mel_a + " | " + mel_b + " | " + mel_c
    L.melody("brass", "brass", mel, vel=0.9, transpose=-12, legato=0.9)
    L.melody("brass", "brass", mel_c, vel=0.45, transpose=-24, start=64, legato=0.9,
             pan=-0.3)
    L.melody("bells", "bell", mel_a, vel=0.5, pan=0.25)
    L.melody("bells", "bell", mel_c, vel=0.5, pan=-0.25, start=64)
    L.melody("lead", "flute", mel_b, vel=0.6, start=32, legato=0.9)
    strum(L, "guitar", "pluck", prog, "D.DuD.Du", 52, 67, vel=0.5, pan=0.35)
    stabs(L, "keys", "piano", prog, [0.5, 1.5, 2.5, 3.5], 60, 74, vel=0.35, length=0.25)
    pad_chords(L, "strings", "strings", section(prog, 9, 24, 4), 60, 76, vel=0.5)
    bassline(L, "bass", "bass", prog, [(k * 0.5, "R" if k % 2 == 0 else "8", 0.45,
                                        1.0 if k % 2 == 0 else 0.7) for k in range(8)],
             low=midi("G1"))
    fills = {7, 15, 23}
    L.drums("drums", "kick", "x...x...x...x...", vel=0.85)
    L.drums("drums", "snare", "....x.......x...", vel=0.6, bars=not_bars(24, fills))
    L.drums("drums", "clap", "....x.......x...", vel=0.7, pan=0.1, bars=not_bars(24, fills))
    L.drums("drums", "tom", "....x...x.x.x.xx", vel=0.5, f0=130, bars=sorted(fills))
    L.drums("drums", "hat", "o.x.o.x.o.x.o.x.", vel=0.8, pan=0.3)
    L.drums("drums", "tambourine", "..x...x...x...x.", vel=0.6, pan=-0.35,
            bars=range(8, 24))
    for b in (0, 8, 16):
        L.drum("drums", "cymbal", b * 4, vel=0.5, pan=0.2 if b == 8 else -0.2)
    return L.mix({"brass": (0.8, 0.3), "bells": (0.45, 0.35), "lead": (0.6, 0.35),
                  "guitar": (0.6, 0.2), "keys": (0.45, 0.25), "strings": (0.5, 0.4),
                  "bass": (0.35, 0.03), "drums": (0.6, 0.12)},
                 reverb=1.5, reverb_amount=0.28, echo=(0.5, 0.12))


TRACKS = {"title": title, "school_day": school_day, "tender": tender,
          "tension": tension, "night": night, "weekend": weekend, "festive": festive}
