"""Small deterministic synthesiser for the bundled game's music and effects.

Everything is rendered with numpy into float buffers at 44.1 kHz. Loops are
rendered into a circular buffer: note tails and reverb wrap around to the
start, so the end of a loop joins its beginning without a seam.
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
}


def chord(sym):
    """'Am7' -> (root pitch class, [intervals]); 'C/G' keeps the bass note."""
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


def voicing(sym, low, high):
    """Chord tones placed inside [low, high] (midi), one of each pitch class."""
    pc, shape, _ = chord(sym)
    notes = []
    for iv in shape:
        p = (pc + iv) % 12
        m = low + ((p - low) % 12)
        if m > high:
            m -= 12
        notes.append(m)
    return sorted(set(notes))


def bass_note(sym, low=midi("E1")):
    _, _, b = chord(sym)
    return low + ((b - low) % 12)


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
    n = min(n, len(x))
    x[:n] *= np.linspace(0.0, 1.0, n)
    return x


def fade_out(x, n):
    n = min(n, len(x))
    x[len(x) - n:] *= np.linspace(1.0, 0.0, n)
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


def piano(f, dur, vel=1.0):
    """Struck string: bright attack, upper partials die first, slight stretch."""
    n = int((dur + 1.2) * SR)
    t = np.arange(n) / SR
    parts = []
    for k in range(1, 9):
        ratio = k * (1 + 0.0004 * k * k)
        parts.append((ratio, 1.0 / (k ** 1.3), 1.6 + 1.1 * k + f / 600.0))
    x = _partials(f, n, parts, t)
    x *= 1 - np.exp(-t * 800)
    # release when the key is let go
    rel = int(dur * SR)
    x[rel:] *= np.exp(-(t[rel:] - t[rel]) * 9)
    return x * vel * 0.5


def bell(f, dur, vel=1.0):
    """Glockenspiel/celesta: a few inharmonic partials, long ring."""
    n = int((dur + 1.8) * SR)
    parts = [(1.0, 1.0, 2.2), (2.0, 0.25, 4.0), (3.0, 0.12, 6.0), (4.16, 0.18, 7.5),
             (5.43, 0.08, 10.0)]
    t = np.arange(n) / SR
    x = _partials(f, n, parts, t)
    x *= 1 - np.exp(-t * 1500)
    return x * vel * 0.4


def musicbox(f, dur, vel=1.0):
    n = int((dur + 1.4) * SR)
    parts = [(1.0, 1.0, 3.0), (3.0, 0.3, 8.0), (5.9, 0.12, 14.0), (8.8, 0.05, 20.0)]
    t = np.arange(n) / SR
    x = _partials(f, n, parts, t)
    x *= 1 - np.exp(-t * 2500)
    return x * vel * 0.4


def fm_bell(f, dur, vel=1.0, ratio=3.5, index=2.5, decay=2.5):
    n = int((dur + 1.5) * SR)
    t = np.arange(n) / SR
    envm = np.exp(-t * decay * 2)
    x = np.sin(2 * np.pi * f * t + index * envm * np.sin(2 * np.pi * f * ratio * t))
    x *= np.exp(-t * decay) * (1 - np.exp(-t * 1200))
    return x * vel * 0.35


def strings(f, dur, vel=1.0, attack=0.35, release=0.6, bright=1.5):
    """Soft string/pad: a few detuned band-limited saws with vibrato."""
    n = int((dur + release) * SR)
    t = np.arange(n) / SR
    out = np.zeros(n)
    vib = 0.003 * np.sin(2 * np.pi * 5.2 * t) * np.clip(t / 0.6, 0, 1)
    for det, ph in ((-0.004, 0.0), (0.0, 1.3), (0.005, 2.1)):
        fr = f * (1 + det)
        phase = 2 * np.pi * fr * (t + np.cumsum(vib) / SR)
        for k in range(1, 10):
            if fr * k > 9000:
                break
            out += np.sin(k * phase + ph * k) / (k ** bright)
    env = adsr(n, int(attack * SR), int(0.2 * SR), 0.85, int(release * SR), int(dur * SR))
    return out * env * vel * 0.12


def flute(f, dur, vel=1.0):
    n = int((dur + 0.25) * SR)
    t = np.arange(n) / SR
    vib = 1 + 0.004 * np.sin(2 * np.pi * 5.0 * t) * np.clip((t - 0.15) / 0.3, 0, 1)
    phase = 2 * np.pi * f * np.cumsum(vib) / SR
    x = np.sin(phase) + 0.25 * np.sin(2 * phase) + 0.08 * np.sin(3 * phase)
    env = adsr(n, int(0.05 * SR), int(0.1 * SR), 0.8, int(0.2 * SR), int(dur * SR))
    return x * env * vel * 0.35


def pluck(f, dur, vel=1.0):
    """Nylon-guitar-like pluck, harmonics decaying fast."""
    n = int((dur + 0.6) * SR)
    t = np.arange(n) / SR
    parts = [(k, 1.0 / k, 3 + 2.5 * k) for k in range(1, 8)]
    x = _partials(f, n, parts, t)
    x *= 1 - np.exp(-t * 3000)
    rel = int(dur * SR)
    x[rel:] *= np.exp(-(t[rel:] - t[rel]) * 12)
    return x * vel * 0.4


def bass(f, dur, vel=1.0):
    """Round electric-bass-like tone."""
    n = int((dur + 0.2) * SR)
    t = np.arange(n) / SR
    x = np.sin(2 * np.pi * f * t) + 0.35 * np.sin(4 * np.pi * f * t) * np.exp(-t * 6) \
        + 0.12 * np.sin(6 * np.pi * f * t) * np.exp(-t * 10)
    env = adsr(n, int(0.006 * SR), int(0.3 * SR), 0.6, int(0.12 * SR), int(dur * SR))
    return x * env * vel * 0.55


def brass(f, dur, vel=1.0):
    """FM brass: modulation index follows the envelope."""
    n = int((dur + 0.2) * SR)
    t = np.arange(n) / SR
    env = adsr(n, int(0.04 * SR), int(0.15 * SR), 0.75, int(0.15 * SR), int(dur * SR))
    x = np.sin(2 * np.pi * f * t + 2.2 * env * np.sin(2 * np.pi * f * t))
    return x * env * vel * 0.3


INSTRUMENTS = {
    "piano": piano, "bell": bell, "musicbox": musicbox, "fmbell": fm_bell,
    "strings": strings, "flute": flute, "pluck": pluck, "bass": bass, "brass": brass,
}


# ---------------------------------------------------------------- drums

class Noise:
    """Deterministic noise source (fixed seed per generator)."""

    def __init__(self, seed):
        self.rng = np.random.default_rng(seed)

    def white(self, n):
        return self.rng.standard_normal(n)


def band(x, lo, hi):
    """Brick-ish band filter in the frequency domain with soft edges."""
    n = len(x)
    X = np.fft.rfft(x)
    fr = np.fft.rfftfreq(n, 1 / SR)
    g = np.ones_like(fr)
    if lo > 0:
        g *= 1 / (1 + (lo / np.maximum(fr, 1)) ** 4)
    if hi < SR / 2:
        g *= 1 / (1 + (fr / hi) ** 4)
    return np.fft.irfft(X * g, n)


def kick(noise, vel=1.0):
    n = int(0.35 * SR)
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


def rim(noise, vel=1.0):
    n = int(0.08 * SR)
    t = np.arange(n) / SR
    x = np.sin(2 * np.pi * 1700 * t) * np.exp(-t * 90) + 0.3 * band(noise.white(n), 2000, 8000) * np.exp(-t * 120)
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


def triangle_hit(noise, vel=1.0):
    n = int(1.2 * SR)
    parts = [(1.0, 1.0, 3.0), (2.76, 0.5, 4.0), (5.4, 0.3, 5.0)]
    return _partials(3200, n, parts) * vel * 0.08


DRUMS = {"kick": kick, "snare": snare, "rim": rim, "hat": hat, "shaker": shaker,
         "clap": clap, "tom": tom, "triangle": triangle_hit}


# ---------------------------------------------------------------- loop buffer

class Loop:
    """Circular stereo buffer of a whole number of bars."""

    def __init__(self, bpm, bars, beats_per_bar=4, seed=1):
        self.bpm = bpm
        self.spb = 60.0 / bpm
        self.bars = bars
        self.bpb = beats_per_bar
        self.n = int(round(bars * beats_per_bar * self.spb * SR))
        self.buses = {}
        self.noise = Noise(seed)

    def bus(self, name):
        if name not in self.buses:
            self.buses[name] = np.zeros((2, self.n))
        return self.buses[name]

    def add(self, busname, sig, beat, pan=0.0, gain=1.0):
        """Mix sig in at a beat position, wrapping past the end to the start."""
        b = self.bus(busname)
        start = int(round(beat * self.spb * SR)) % self.n
        sig = sig * gain
        l = np.cos((pan + 1) * np.pi / 4) * np.sqrt(2)
        r = np.sin((pan + 1) * np.pi / 4) * np.sqrt(2)
        pos = 0
        while pos < len(sig):
            s = (start + pos) % self.n
            k = min(len(sig) - pos, self.n - s)
            b[0, s:s + k] += sig[pos:pos + k] * l
            b[1, s:s + k] += sig[pos:pos + k] * r
            pos += k

    def note(self, busname, inst, pitch, beat, beats, vel=1.0, pan=0.0, **kw):
        m = midi(pitch) if isinstance(pitch, str) else pitch
        sig = INSTRUMENTS[inst](freq(m), beats * self.spb, vel, **kw)
        self.add(busname, sig, beat, pan)

    def drum(self, busname, kind, beat, vel=1.0, pan=0.0, **kw):
        sig = DRUMS[kind](self.noise, vel, **kw)
        self.add(busname, sig, beat, pan)

    def mix(self, gains, reverb=None, echo=None):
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
            out += circular_reverb(send, reverb, self.n, seed=7)
        return out


def reverb_ir(seconds, n_ir, seed):
    rng = np.random.default_rng(seed)
    t = np.arange(n_ir) / SR
    irs = []
    for ch in range(2):
        ir = rng.standard_normal(n_ir) * np.exp(-t * 6.9 / seconds)
        ir = band(ir, 200, 7000)
        ir[: int(0.012 * SR)] *= np.linspace(0, 1, int(0.012 * SR))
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


def decoded_peak_db(ogg):
    raw = subprocess.run(["oggdec", "-Q", "-R", "-o", "-", ogg], check=True,
                         capture_output=True).stdout
    s = np.frombuffer(raw, dtype="<i2").astype(np.float64)
    p = np.max(np.abs(s)) / 32768.0 if len(s) else 0.0
    return 20 * np.log10(max(p, 1e-9))


def write_ogg(path, x, quality=3):
    """Normalise, encode with a fixed stream serial, re-encode quieter if the
    lossy encoder pushed the decoded peak above the limit."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = PEAK_DB
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "x.wav")
        for _ in range(6):
            write_wav(wav, normalise(x, peak))
            subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", "1", "-o", path, wav],
                           check=True)
            got = decoded_peak_db(path)
            if got <= LIMIT_DB - 0.05:
                return got
            peak -= (got - LIMIT_DB) + 0.2
    return got
