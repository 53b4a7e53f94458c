"""Small deterministic synthesiser for the bundled game's music and effects.

Everything is rendered with numpy into float buffers at 44.1 kHz. Loops are
rendered into a circular buffer: note tails, echo and reverb wrap around to the
start, so the end of a loop joins its beginning without a seam. Filters on a
loop work in the frequency domain over the whole buffer, which is circular too.
"""

import os
import subprocess
import tempfile
import wave

import numpy as np

SR = 44100

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'C4' -> 60, 'F#3' -> 54, 'Bb5' -> 82."""
    n = NOTE_INDEX[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        n += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return n + 12 * (int(rest) + 1)


def freq(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


CHORD_SHAPES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10), "sus4": (0, 5, 7), "sus2": (0, 2, 7), "add9": (0, 4, 7, 14),
    "madd9": (0, 3, 7, 14), "6": (0, 4, 7, 9), "dim": (0, 3, 6), "aug": (0, 4, 8),
    "m6": (0, 3, 7, 9), "9": (0, 4, 7, 10, 14), "maj9": (0, 4, 7, 11, 14),
    "7sus4": (0, 5, 7, 10), "m9": (0, 3, 7, 10, 14), "m7b5": (0, 3, 6, 10),
}


def chord(sym):
    """'Am7' -> (root pitch class, [intervals], bass pitch class); 'C/G' keeps G."""
    bass = None
    if "/" in sym:
        sym, b = sym.split("/")
        bass = midi(b + "0") % 12
    root = sym[0]
    i = 1
    if len(sym) > 1 and sym[1] in "#b":
        root += sym[1]
        i = 2
    pc = midi(root + "0") % 12
    shape = CHORD_SHAPES[sym[i:]]
    return pc, list(shape), (pc if bass is None else bass)


def chord_pcs(sym):
    pc, shape, _ = chord(sym)
    return [(pc + iv) % 12 for iv in shape]


def voicing(sym, low, high):
    """Chord tones placed inside [low, high] (midi), one of each pitch class."""
    notes = []
    for p in chord_pcs(sym):
        m = low + ((p - low) % 12)
        if m > high:
            m -= 12
        notes.append(m)
    return sorted(set(notes))


def lead(prev, sym, low, high, max_notes=4):
    """Voicing of sym inside [low, high] that moves least from prev.

    Keeps pads and comping smooth instead of jumping between root positions."""
    pcs = chord_pcs(sym)
    if len(pcs) > max_notes:
        # drop the fifth first, it adds the least colour
        pc, shape, _ = chord(sym)
        fifth = (pc + 7) % 12
        pcs = [p for p in pcs if p != fifth][:max_notes]
    options = []
    for p in pcs:
        opts = [m for m in range(low, high + 1) if m % 12 == p]
        options.append(opts or [low + ((p - low) % 12)])
    best, best_cost = None, None
    # small search: every pitch class has at most two or three octaves in range
    def rec(i, cur):
        nonlocal best, best_cost
        if i == len(options):
            v = sorted(cur)
            if v[-1] - v[0] > 16:
                return
            if prev:
                cost = sum(min(abs(a - b) for b in prev) for a in v) + \
                    sum(min(abs(a - b) for a in v) for b in prev)
            else:
                cost = abs((v[0] + v[-1]) / 2 - (low + high) / 2)
            if best_cost is None or cost < best_cost:
                best, best_cost = v, cost
            return
        for m in options[i]:
            rec(i + 1, cur + [m])
    rec(0, [])
    return best or voicing(sym, low, high)


def bass_note(sym, low=midi("E1")):
    _, _, b = chord(sym)
    return low + ((b - low) % 12)


def parse_prog(text, beats_per_bar):
    """'D | A/C# | Bsus4:2 B:2' -> [(beat, beats, symbol)]; checks each bar."""
    out = []
    beat = 0.0
    for bar_no, bar in enumerate(text.split("|")):
        toks = bar.split()
        if not toks:
            continue
        total = 0.0
        for tok in toks:
            if ":" in tok:
                sym, d = tok.split(":")
                d = float(d)
            else:
                sym, d = tok, beats_per_bar / len(toks)
            chord(sym)
            out.append((beat + total, d, sym))
            total += d
        if abs(total - beats_per_bar) > 1e-6:
            raise ValueError(f"chord bar {bar_no + 1} has {total} beats: {bar!r}")
        beat += beats_per_bar
    return out


def parse_line(text, beats_per_bar):
    """Melody text 'F#5:1.5 E5:.5 r:2 | ...' -> [(beat, midi|None, beats, vel)].

    A token is pitch:beats or pitch:beats:velocity; 'r' is a rest. Every bar
    between '|' must add up to a full bar, which catches typing slips early."""
    out = []
    beat = 0.0
    for bar_no, bar in enumerate(text.split("|")):
        toks = bar.split()
        if not toks:
            continue
        total = 0.0
        for tok in toks:
            parts = tok.split(":")
            d = float(parts[1])
            vel = float(parts[2]) if len(parts) > 2 else 1.0
            if parts[0] != "r":
                out.append((beat + total, midi(parts[0]), d, vel))
            total += d
        if abs(total - beats_per_bar) > 1e-6:
            raise ValueError(f"melody bar {bar_no + 1} has {total} beats: {bar!r}")
        beat += beats_per_bar
    return out


# ---------------------------------------------------------------- envelopes

def adsr(n, a, d, s, r, hold):
    """Envelope of n samples; hold = samples before release starts."""
    t = np.arange(n, dtype=np.float64)
    env = np.empty(n)
    a = max(a, 1)
    d = max(d, 1)
    r = max(r, 1)
    env[:] = s
    att = t < a
    env[att] = t[att] / a
    dec = (t >= a) & (t < a + d)
    env[dec] = 1.0 - (1.0 - s) * (t[dec] - a) / d
    if hold < a + d:
        level = env[min(hold, n - 1)] if hold < n else s
    else:
        level = s
    rel = t >= hold
    env[rel] = level * np.clip(1.0 - (t[rel] - hold) / r, 0.0, 1.0)
    return env


def fade_in(x, n):
    n = min(n, x.shape[-1])
    x[..., :n] *= np.linspace(0.0, 1.0, n)
    return x


def fade_out(x, n):
    n = min(n, x.shape[-1])
    x[..., x.shape[-1] - n:] *= np.linspace(1.0, 0.0, n)
    return x


# ---------------------------------------------------------------- voices

def _partials(f, n, parts, t=None):
    """Sum of (ratio, amp, decay_per_second) partials."""
    if t is None:
        t = np.arange(n) / SR
    out = np.zeros(n)
    for ratio, amp, dec in parts:
        fr = f * ratio
        if fr >= SR * 0.45:
            continue
        out += amp * np.sin(2 * np.pi * fr * t) * np.exp(-dec * t)
    return out


def _release(x, t, dur, rate):
    rel = int(dur * SR)
    if rel < len(x):
        x[rel:] *= np.exp(-(t[rel:] - t[rel]) * rate)
    return x


def piano(f, dur, vel=1.0):
    """Struck string: bright attack, upper partials die first, slight stretch.

    Softer notes are darker, as on a real piano."""
    n = int((dur + 1.2) * SR)
    t = np.arange(n) / SR
    tilt = 1.3 + 0.5 * (1.0 - min(vel, 1.0))
    parts = []
    for k in range(1, 9):
        ratio = k * (1 + 0.0004 * k * k)
        parts.append((ratio, 1.0 / (k ** tilt), 1.4 + 1.1 * k + f / 700.0))
    x = _partials(f, n, parts, t)
    # two strings per note, a little apart, for a slow beating shimmer
    x += 0.35 * _partials(f * 1.0012, n, parts[:3], t)
    x *= 1 - np.exp(-t * 700)
    _release(x, t, dur, 9)
    return x * vel * 0.4


def epiano(f, dur, vel=1.0):
    """Tine electric piano: FM with a decaying index and a bell-like tine."""
    n = int((dur + 0.9) * SR)
    t = np.arange(n) / SR
    idx = (0.4 + 1.4 * vel) * np.exp(-t * 3.5) + 0.25
    x = np.sin(2 * np.pi * f * t + idx * np.sin(2 * np.pi * f * t))
    x += 0.12 * vel * np.sin(2 * np.pi * f * 7.0 * t) * np.exp(-t * 25)
    x *= np.exp(-t * (0.9 + f / 1500)) * (1 - np.exp(-t * 900))
    _release(x, t, dur, 10)
    return x * vel * 0.38


def bell(f, dur, vel=1.0):
    """Glockenspiel/celesta: a few inharmonic partials, long ring."""
    n = int((dur + 1.8) * SR)
    parts = [(1.0, 1.0, 2.2), (2.0, 0.25, 4.0), (3.0, 0.12, 6.0), (4.16, 0.18, 7.5),
             (5.43, 0.08, 10.0)]
    t = np.arange(n) / SR
    x = _partials(f, n, parts, t)
    x *= 1 - np.exp(-t * 1500)
    return x * vel * 0.4


def celesta(f, dur, vel=1.0):
    """Softer bell with a nearly harmonic spectrum, for lullaby lines."""
    n = int((dur + 1.6) * SR)
    parts = [(1.0, 1.0, 2.6), (2.0, 0.18, 5.0), (3.01, 0.05, 9.0), (4.2, 0.04, 12.0)]
    t = np.arange(n) / SR
    x = _partials(f, n, parts, t)
    x *= 1 - np.exp(-t * 900)
    _release(x, t, dur + 0.4, 4)
    return x * vel * 0.42


def musicbox(f, dur, vel=1.0):
    n = int((dur + 1.4) * SR)
    parts = [(1.0, 1.0, 3.0), (3.0, 0.3, 8.0), (5.9, 0.12, 14.0), (8.8, 0.05, 20.0)]
    t = np.arange(n) / SR
    x = _partials(f, n, parts, t)
    x *= 1 - np.exp(-t * 2500)
    return x * vel * 0.4


def marimba(f, dur, vel=1.0):
    n = int((dur + 0.6) * SR)
    parts = [(1.0, 1.0, 5.0 + f / 400), (3.93, 0.22, 16.0), (9.2, 0.06, 40.0)]
    t = np.arange(n) / SR
    x = _partials(f, n, parts, t)
    x *= 1 - np.exp(-t * 1800)
    return x * vel * 0.5


def fm_bell(f, dur, vel=1.0, ratio=3.5, index=2.5, decay=2.5):
    n = int((dur + 1.5) * SR)
    t = np.arange(n) / SR
    envm = np.exp(-t * decay * 2)
    x = np.sin(2 * np.pi * f * t + index * envm * np.sin(2 * np.pi * f * ratio * t))
    x *= np.exp(-t * decay) * (1 - np.exp(-t * 1200))
    return x * vel * 0.35


def _saws(f, n, t, detunes, bright, top=9000.0, vib_depth=0.003, vib_rate=5.2):
    out = np.zeros(n)
    vib = vib_depth * np.sin(2 * np.pi * vib_rate * t) * np.clip(t / 0.6, 0, 1)
    warp = t + np.cumsum(vib) / SR
    for j, det in enumerate(detunes):
        fr = f * (1 + det)
        phase = 2 * np.pi * fr * warp
        ph = 1.3 * j
        for k in range(1, 14):
            if fr * k > top:
                break
            out += np.sin(k * phase + ph * k) / (k ** bright)
    return out


def strings(f, dur, vel=1.0, attack=0.35, release=0.6, bright=1.5):
    """Soft string section: a few detuned band-limited saws with vibrato."""
    n = int((dur + release) * SR)
    t = np.arange(n) / SR
    out = _saws(f, n, t, (-0.004, 0.0, 0.005), bright)
    env = adsr(n, int(attack * SR), int(0.2 * SR), 0.85, int(release * SR), int(dur * SR))
    return out * env * vel * 0.12


def pad(f, dur, vel=1.0, attack=0.6, release=1.2):
    """Warm pad: darker and slower than the strings, sits under everything."""
    n = int((dur + release) * SR)
    t = np.arange(n) / SR
    out = _saws(f, n, t, (-0.006, 0.0, 0.007), 2.2, top=4000.0, vib_depth=0.0015,
                vib_rate=4.1)
    env = adsr(n, int(attack * SR), int(0.4 * SR), 0.9, int(release * SR), int(dur * SR))
    return out * env * vel * 0.12


def flute(f, dur, vel=1.0):
    n = int((dur + 0.25) * SR)
    t = np.arange(n) / SR
    vib = 1 + 0.004 * np.sin(2 * np.pi * 5.0 * t) * np.clip((t - 0.15) / 0.3, 0, 1)
    phase = 2 * np.pi * f * np.cumsum(vib) / SR
    x = np.sin(phase) + 0.25 * np.sin(2 * phase) + 0.08 * np.sin(3 * phase)
    # a breath of noise at the onset, from a fixed-seed source so renders repeat
    rng = np.random.default_rng(int(f * 10) + int(dur * 1000))
    chiff = rng.standard_normal(n) * np.exp(-t * 40) * 0.05
    env = adsr(n, int(0.05 * SR), int(0.1 * SR), 0.8, int(0.2 * SR), int(dur * SR))
    return (x + chiff) * env * vel * 0.35


def pluck(f, dur, vel=1.0):
    """Nylon-guitar-like pluck, harmonics decaying fast."""
    n = int((dur + 0.6) * SR)
    t = np.arange(n) / SR
    parts = [(k, 1.0 / k, 3 + 2.5 * k) for k in range(1, 8)]
    x = _partials(f, n, parts, t)
    x *= 1 - np.exp(-t * 3000)
    _release(x, t, dur, 12)
    return x * vel * 0.4


def harp(f, dur, vel=1.0):
    """Plucked and left to ring: pluck with longer, rounder decay."""
    n = int((dur + 3.0) * SR)
    t = np.arange(n) / SR
    parts = [(k, 1.0 / (k ** 1.6), 1.2 + 1.8 * k) for k in range(1, 7)]
    x = _partials(f, n, parts, t)
    x *= 1 - np.exp(-t * 1500)
    return x * vel * 0.4


def bass(f, dur, vel=1.0):
    """Round electric-bass-like tone."""
    n = int((dur + 0.2) * SR)
    t = np.arange(n) / SR
    x = np.sin(2 * np.pi * f * t) + 0.35 * np.sin(4 * np.pi * f * t) * np.exp(-t * 6) \
        + 0.12 * np.sin(6 * np.pi * f * t) * np.exp(-t * 10)
    env = adsr(n, int(0.006 * SR), int(0.3 * SR), 0.6, int(0.12 * SR), int(dur * SR))
    return x * env * vel * 0.55


def upright(f, dur, vel=1.0):
    """Plucked double bass: thump at the start, then a soft decaying tone."""
    n = int((dur + 0.3) * SR)
    t = np.arange(n) / SR
    x = np.sin(2 * np.pi * f * t) + 0.5 * np.sin(4 * np.pi * f * t) * np.exp(-t * 9) \
        + 0.2 * np.sin(6 * np.pi * f * t) * np.exp(-t * 16)
    x *= np.exp(-t * 1.8) * (1 - np.exp(-t * 600))
    _release(x, t, dur, 25)
    return x * vel * 0.6


def brass(f, dur, vel=1.0):
    """FM brass: modulation index follows the envelope."""
    n = int((dur + 0.2) * SR)
    t = np.arange(n) / SR
    env = adsr(n, int(0.04 * SR), int(0.15 * SR), 0.75, int(0.15 * SR), int(dur * SR))
    x = np.sin(2 * np.pi * f * t + 2.2 * env * np.sin(2 * np.pi * f * t))
    return x * env * vel * 0.3


def sine(f, dur, vel=1.0, attack=0.01, release=0.1):
    n = int((dur + release) * SR)
    t = np.arange(n) / SR
    env = adsr(n, int(attack * SR), 1, 1.0, int(release * SR), int(dur * SR))
    return np.sin(2 * np.pi * f * t) * env * vel * 0.5


def tailed(fn, ms=25.0):
    """Wrap a generator so its buffer always ends at silence: a tone cut off
    while still ringing would click."""
    def run(*a, **kw):
        x = fn(*a, **kw)
        n = min(int(ms / 1000 * SR), x.shape[-1])
        x[..., x.shape[-1] - n:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, n))
        return x
    run.__name__ = fn.__name__
    run.__doc__ = fn.__doc__
    return run


INSTRUMENTS = {
    "piano": piano, "epiano": epiano, "bell": bell, "celesta": celesta,
    "musicbox": musicbox, "marimba": marimba, "fmbell": fm_bell,
    "strings": strings, "pad": pad, "flute": flute, "pluck": pluck, "harp": harp,
    "bass": bass, "upright": upright, "brass": brass, "sine": sine,
}
INSTRUMENTS = {k: tailed(f) for k, f in INSTRUMENTS.items()}


# ---------------------------------------------------------------- drums

class Noise:
    """Deterministic noise source (fixed seed per generator)."""

    def __init__(self, seed):
        self.rng = np.random.default_rng(seed)

    def white(self, n):
        return self.rng.standard_normal(n)


def band(x, lo, hi, order=4):
    """Band filter in the frequency domain with soft edges (circular)."""
    n = x.shape[-1]
    X = np.fft.rfft(x)
    fr = np.fft.rfftfreq(n, 1 / SR)
    g = np.ones_like(fr)
    if lo > 0:
        g *= 1 / (1 + (lo / np.maximum(fr, 1e-3)) ** order)
    if hi < SR / 2:
        g *= 1 / (1 + (fr / hi) ** order)
    return np.fft.irfft(X * g, n)


def kick(noise, vel=1.0):
    n = int(0.5 * SR)
    t = np.arange(n) / SR
    f = 45 + 90 * np.exp(-t * 30)
    x = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t * 9)
    click = band(noise.white(n), 1000, 6000) * np.exp(-t * 300) * 0.3
    return (x + click) * vel * 0.8


def snare(noise, vel=1.0):
    n = int(0.25 * SR)
    t = np.arange(n) / SR
    tone = np.sin(2 * np.pi * 190 * t) * np.exp(-t * 25)
    nz = band(noise.white(n), 1500, 9000) * np.exp(-t * 18)
    return (0.5 * tone + 0.25 * nz) * vel * 0.8


def brush(noise, vel=1.0):
    """Brushed snare: noise only, slow attack, for soft grooves."""
    n = int(0.22 * SR)
    t = np.arange(n) / SR
    env = (1 - np.exp(-t * 150)) * np.exp(-t * 16)
    return band(noise.white(n), 1200, 7000) * env * vel * 0.22


def rim(noise, vel=1.0):
    n = int(0.08 * SR)
    t = np.arange(n) / SR
    x = np.sin(2 * np.pi * 1700 * t) * np.exp(-t * 90) + \
        0.3 * band(noise.white(n), 2000, 8000) * np.exp(-t * 120)
    return x * vel * 0.35


def hat(noise, vel=1.0, length=0.06):
    n = int((length + 0.05) * SR)
    t = np.arange(n) / SR
    x = band(noise.white(n), 7000, 16000) * np.exp(-t / length * 4)
    return x * vel * 0.12


def shaker(noise, vel=1.0):
    n = int(0.12 * SR)
    t = np.arange(n) / SR
    env = (1 - np.exp(-t * 80)) * np.exp(-t * 35)
    return band(noise.white(n), 4000, 12000) * env * vel * 0.12


def tambourine(noise, vel=1.0):
    n = int(0.2 * SR)
    t = np.arange(n) / SR
    jingles = _partials(1, n, [(5300, 0.5, 18), (7100, 0.4, 20), (9400, 0.3, 24)], t)
    nz = band(noise.white(n), 6000, 14000) * np.exp(-t * 22)
    return (0.25 * nz + 0.1 * jingles) * (1 - np.exp(-t * 2000)) * vel * 0.5


def clap(noise, vel=1.0):
    n = int(0.25 * SR)
    t = np.arange(n) / SR
    env = np.zeros(n)
    for k, off in enumerate((0.0, 0.011, 0.022)):
        tt = np.clip(t - off, 0, None)
        env += (t >= off) * np.exp(-tt * (120 if k < 2 else 22))
    return band(noise.white(n), 900, 5000) * env * vel * 0.22


def tom(noise, vel=1.0, f0=110):
    n = int(0.4 * SR)
    t = np.arange(n) / SR
    f = f0 * (1 + 0.5 * np.exp(-t * 20))
    x = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t * 8)
    return x * vel * 0.6


def cymbal(noise, vel=1.0, length=1.8):
    n = int(length * SR)
    t = np.arange(n) / SR
    nz = band(noise.white(n), 4000, 15000) * np.exp(-t * 3.2 / length * 1.8)
    metal = _partials(1, n, [(3150, 0.3, 3), (4420, 0.25, 4), (6230, 0.2, 5),
                             (8170, 0.15, 6)], t)
    return (0.3 * nz + 0.04 * metal) * (1 - np.exp(-t * 3000)) * vel * 0.45


def triangle_hit(noise, vel=1.0):
    n = int(1.2 * SR)
    parts = [(1.0, 1.0, 3.0), (2.76, 0.5, 4.0), (5.4, 0.3, 5.0)]
    return _partials(3200, n, parts) * vel * 0.08


def tick(noise, vel=1.0):
    """Clock-like tick for tense cues."""
    n = int(0.04 * SR)
    t = np.arange(n) / SR
    x = np.sin(2 * np.pi * 2600 * t) * np.exp(-t * 220) + \
        0.4 * band(noise.white(n), 3000, 9000) * np.exp(-t * 300)
    return x * vel * 0.2


DRUMS = {"kick": kick, "snare": snare, "brush": brush, "rim": rim, "hat": hat,
         "shaker": shaker, "tambourine": tambourine, "clap": clap, "tom": tom,
         "cymbal": cymbal, "triangle": triangle_hit, "tick": tick}
DRUMS = {k: tailed(f, 15.0) for k, f in DRUMS.items()}

DRUM_VEL = {"x": 1.0, "X": 1.25, "o": 0.65, "g": 0.35}


# ---------------------------------------------------------------- loop buffer

class Loop:
    """Circular stereo buffer of a whole number of bars."""

    def __init__(self, bpm, bars, beats_per_bar=4, seed=1, swing=0.0,
                 jitter_ms=4.0, vel_spread=0.06):
        self.bpm = bpm
        self.spb = 60.0 / bpm
        self.bars = bars
        self.bpb = beats_per_bar
        self.beats = bars * beats_per_bar
        self.n = int(round(self.beats * self.spb * SR))
        self.buses = {}
        self.noise = Noise(seed)
        # human feel: tiny timing and velocity spread from a fixed seed
        self.rng = np.random.default_rng(seed + 1000)
        self.swing = swing
        self.jitter = jitter_ms / 1000.0
        self.vel_spread = vel_spread

    def bus(self, name):
        if name not in self.buses:
            self.buses[name] = np.zeros((2, self.n))
        return self.buses[name]

    def _place(self, beat):
        # swing delays the off-beat eighths
        frac = beat % 1.0
        if self.swing and abs(frac - 0.5) < 1e-6:
            beat += self.swing * 0.5
        sec = beat * self.spb + self.rng.normal(0, self.jitter) if self.jitter else beat * self.spb
        return sec

    def add(self, busname, sig, beat, pan=0.0, gain=1.0, exact=False):
        """Mix sig in at a beat position, wrapping past the end to the start."""
        b = self.bus(busname)
        sec = beat * self.spb if exact else self._place(beat)
        start = int(round(sec * SR)) % self.n
        sig = sig * gain
        if sig.ndim == 1:
            l = np.cos((pan + 1) * np.pi / 4) * np.sqrt(2)
            r = np.sin((pan + 1) * np.pi / 4) * np.sqrt(2)
            chans = (sig * l, sig * r)
        else:
            chans = (sig[0], sig[1])
        pos = 0
        length = chans[0].shape[0]
        while pos < length:
            s = (start + pos) % self.n
            k = min(length - pos, self.n - s)
            b[0, s:s + k] += chans[0][pos:pos + k]
            b[1, s:s + k] += chans[1][pos:pos + k]
            pos += k

    def _vel(self, vel):
        if not self.vel_spread:
            return vel
        return vel * float(np.clip(1 + self.rng.normal(0, self.vel_spread), 0.7, 1.3))

    def note(self, busname, inst, pitch, beat, beats, vel=1.0, pan=0.0, **kw):
        m = midi(pitch) if isinstance(pitch, str) else pitch
        sig = INSTRUMENTS[inst](freq(m), beats * self.spb, self._vel(vel), **kw)
        self.add(busname, sig, beat, pan)

    def drum(self, busname, kind, beat, vel=1.0, pan=0.0, **kw):
        sig = DRUMS[kind](self.noise, self._vel(vel), **kw)
        self.add(busname, sig, beat, pan)

    # -- arrangement helpers

    def melody(self, busname, inst, text, vel=1.0, pan=0.0, legato=1.0,
               transpose=0, start=0.0, **kw):
        for beat, m, d, v in parse_line(text, self.bpb):
            # phrasing: lean on the downbeat, lighter on the off-beats
            pos = beat % self.bpb
            shape = 1.08 if pos == 0 else (0.92 if pos % 1 else 1.0)
            self.note(busname, inst, m + transpose, start + beat, d * legato,
                      vel * v * shape, pan, **kw)

    def drums(self, busname, kind, pattern, vel=1.0, pan=0.0, bars=None, **kw):
        """pattern: 16 steps per bar ('x' hit, 'X' accent, 'o' soft, 'g' ghost,
        '.' rest), repeated over the bars given (all bars by default). In 3/4,
        a bar has 12 steps."""
        steps = self.bpb * 4
        pattern = pattern.replace(" ", "")
        if len(pattern) % steps:
            raise ValueError(f"drum pattern length {len(pattern)} is not whole bars")
        pbars = len(pattern) // steps
        for bar in (bars if bars is not None else range(self.bars)):
            sub = pattern[(bar % pbars) * steps:((bar % pbars) + 1) * steps]
            for i, c in enumerate(sub):
                if c in DRUM_VEL:
                    self.drum(busname, kind, bar * self.bpb + i * 0.25,
                              vel * DRUM_VEL[c], pan, **kw)

    def mix(self, gains, reverb=None, echo=None, reverb_amount=0.35):
        """gains: bus -> (dry gain, reverb send). Reverb and echo are circular."""
        out = np.zeros((2, self.n))
        send = np.zeros((2, self.n))
        for name, buf in self.buses.items():
            g, s = gains.get(name, (1.0, 0.0))
            out += buf * g
            send += buf * g * s
        if echo:
            beats, fb = echo
            d = int(round(beats * self.spb * SR))
            e = np.zeros_like(send)
            tap = send.copy()
            for k in range(1, 4):
                tap = np.roll(tap, d, axis=1) * fb
                # ping-pong: alternate sides
                e[k % 2] += tap[0] * 0.7 + tap[1] * 0.3
            out += e
        if reverb:
            out += circular_reverb(send, reverb, self.n, seed=7, amount=reverb_amount)
        return out


def reverb_ir(seconds, n_ir, seed):
    rng = np.random.default_rng(seed)
    t = np.arange(n_ir) / SR
    irs = []
    for ch in range(2):
        ir = rng.standard_normal(n_ir) * np.exp(-t * 6.9 / seconds)
        # highs die sooner than lows in a real room
        ir = band(ir, 200, 7000)
        late = band(ir, 0, 2500)
        mixw = np.clip(t / seconds, 0, 1)
        ir = ir * (1 - mixw) + late * mixw
        pre = int(0.012 * SR)
        ir[:pre] *= np.linspace(0, 1, pre)
        irs.append(ir / np.sqrt(np.sum(ir ** 2)))
    return irs


def circular_reverb(x, seconds, n, seed=7, amount=0.35):
    """Convolution reverb by FFT of the loop length: the tail wraps around."""
    n_ir = min(n, int(seconds * 1.5 * SR))
    irs = reverb_ir(seconds, n_ir, seed)
    out = np.zeros_like(x)
    for ch in range(2):
        h = np.zeros(n)
        h[:n_ir] = irs[ch]
        out[ch] = np.fft.irfft(np.fft.rfft(x[ch]) * np.fft.rfft(h), n) * amount * 3
    return out


def linear_reverb(x, seconds, seed=7, amount=0.3):
    """Reverb for one-shots: output is longer by the tail."""
    if x.ndim == 1:
        x = np.vstack([x, x])
    n_ir = int(seconds * 1.5 * SR)
    irs = reverb_ir(seconds, n_ir, seed)
    n = x.shape[1] + n_ir
    m = 1
    while m < n:
        m *= 2
    out = np.zeros((2, n))
    for ch in range(2):
        y = np.fft.irfft(np.fft.rfft(x[ch], m) * np.fft.rfft(irs[ch], m), m)[:n]
        out[ch] = y * amount * 3
        out[ch, : x.shape[1]] += x[ch]
    return out


# ---------------------------------------------------------------- mastering

def k_weight_gain(n):
    """Magnitude of the loudness-meter weighting filter at the rfft bins."""
    fr = np.fft.rfftfreq(n, 1 / SR)
    z = np.exp(-1j * 2 * np.pi * fr / 48000.0)   # coefficients are for 48 kHz

    def biquad(b, a):
        return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)

    shelf = biquad((1.53512485958697, -2.69169618940638, 1.19839281085285),
                   (1.0, -1.69065929318241, 0.73248077421585))
    hp = biquad((1.0, -2.0, 1.0), (1.0, -1.99004745483398, 0.99007225036621))
    return np.abs(shelf * hp)


def loudness(x, circular=False):
    """Integrated loudness in LUFS (gated, 400 ms blocks, 75 % overlap)."""
    if x.ndim == 1:
        x = x[None, :]
    n = x.shape[1]
    g = k_weight_gain(n)
    y = np.fft.irfft(np.fft.rfft(x, axis=1) * g, n, axis=1)
    blk, hop = int(0.4 * SR), int(0.1 * SR)
    if circular:
        y = np.concatenate([y, y[:, :blk]], axis=1)
        starts = range(0, n, hop)
    else:
        starts = range(0, max(n - blk, 0) + 1, hop)
    sq = np.concatenate([np.zeros((y.shape[0], 1)), np.cumsum(y * y, axis=1)], axis=1)
    z = np.array([(sq[:, s + blk] - sq[:, s]).sum() / blk for s in starts
                  if s + blk <= y.shape[1]])
    if len(z) == 0:
        return -70.0
    lk = -0.691 + 10 * np.log10(np.maximum(z, 1e-12))
    z = z[lk > -70]
    if len(z) == 0:
        return -70.0
    rel = -0.691 + 10 * np.log10(z.mean()) - 10
    z2 = z[(-0.691 + 10 * np.log10(z)) > rel]
    return float(-0.691 + 10 * np.log10(z2.mean()))


def limit(x, ceiling_db=-1.5, circular=True, block=128, attack_db=2.0, release_db=0.04):
    """Peak limiter with look-ahead, working on block gains in dB.

    The gain never rises above what keeps each sample under the ceiling; it
    ramps down ahead of a peak and recovers slowly. For loops the passes run
    round the buffer so the gain is continuous across the loop point."""
    n = x.shape[1]
    ceil = 10 ** (ceiling_db / 20)
    nb = -(-n // block)
    pad_n = nb * block - n
    a = np.max(np.abs(x), axis=0)
    if pad_n:
        a = np.concatenate([a, a[:pad_n] if circular else np.zeros(pad_n)])
    peak = a.reshape(nb, block).max(axis=1)
    req = np.minimum(0.0, 20 * np.log10(ceil / np.maximum(peak, 1e-9)))
    if circular:
        g = np.minimum(np.minimum(req, np.roll(req, 1)), np.roll(req, -1))
    else:
        g = req.copy()
        g[1:] = np.minimum(g[1:], req[:-1])
        g[:-1] = np.minimum(g[:-1], req[1:])
    if np.all(g >= 0):
        return x.copy(), 0.0
    rounds = 2 if circular else 1
    for _ in range(rounds):
        for i in range(nb - 1, -1 if not circular else -nb - 1, -1):
            j = (i + 1) % nb
            if i + 1 < nb or circular:
                g[i % nb] = min(g[i % nb], g[j] + attack_db)
        for i in range(0 if not circular else -nb, nb):
            j = (i - 1) % nb
            if i > 0 or circular:
                g[i % nb] = min(g[i % nb], g[j] + release_db)
    centres = (np.arange(nb) + 0.5) * block
    if circular:
        xs = np.concatenate([[centres[-1] - nb * block], centres, [centres[0] + nb * block]])
        gs = np.concatenate([[g[-1]], g, [g[0]]])
    else:
        xs, gs = centres, g
    gain_db = np.interp(np.arange(n) + 0.5, xs, gs)
    return x * 10 ** (gain_db / 20), float(-g.min())


def master(x, target_lufs=-15.0, ceiling_db=-1.5, circular=True, highpass=30.0):
    """Loudness-normalise, then limit peaks; a few rounds to meet both."""
    if highpass:
        x = band(x, highpass, SR / 2, order=2)
    gain = 0.0
    y = x
    gr = 0.0
    for _ in range(4):
        y, gr = limit(x * 10 ** (gain / 20), ceiling_db, circular)
        got = loudness(y, circular)
        if abs(got - target_lufs) < 0.2:
            break
        gain += target_lufs - got
    return y, gr


# ---------------------------------------------------------------- output

PEAK_DB = -1.5
LIMIT_DB = -1.0


def normalise(x, peak_db=PEAK_DB):
    p = np.max(np.abs(x))
    if p == 0:
        return x
    return x * (10 ** (peak_db / 20) / p)


def write_wav(path, x):
    """x: (channels, n) or (n,) float in -1..1; 16-bit PCM."""
    if x.ndim == 1:
        x = x[None, :]
    pcm = np.clip(np.round(x.T * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(x.shape[0])
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def decode_ogg(ogg):
    """Decoded samples as float (channels, n)."""
    info = subprocess.run(["ogginfo", ogg], capture_output=True, text=True).stdout
    ch = 2 if "Channels: 2" in info else 1
    raw = subprocess.run(["oggdec", "-Q", "-R", "-o", "-", ogg], check=True,
                         capture_output=True).stdout
    s = np.frombuffer(raw, dtype="<i2").astype(np.float64) / 32768.0
    return s.reshape(-1, ch).T


def decoded_peak_db(ogg):
    s = decode_ogg(ogg)
    p = np.max(np.abs(s)) if s.size else 0.0
    return 20 * np.log10(max(p, 1e-9))


def write_ogg(path, x, quality=4, peak_db=None):
    """Encode with a fixed stream serial (repeatable output). If peak_db is
    given the signal is first normalised to it; if the lossy encoder pushes the
    decoded peak over the limit, re-encode a little quieter."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    if peak_db is not None:
        x = normalise(x, peak_db)
    got = None
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "x.wav")
        for _ in range(6):
            write_wav(wav, x)
            subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", "1", "-o", path, wav],
                           check=True)
            got = decoded_peak_db(path)
            if got <= LIMIT_DB - 0.05:
                return got
            x = x * 10 ** (-((got - LIMIT_DB) + 0.15) / 20)
    return got
