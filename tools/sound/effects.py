"""Sound effects and logo chimes of the bundled game.

Each generator returns (stereo float buffer, peak in dBFS to normalise to).
Effects that scenes may loop (rain, footsteps, heartbeat, phone buzz) are rendered
into a circular buffer so that they repeat without a gap or click.
"""

import numpy as np

from synth import (SR, Loop, band, circular_reverb, fade_out, freq, linear_reverb, midi,
                   INSTRUMENTS, DRUMS, Noise)


# ---------------------------------------------------------------- helpers

class Shot:
    """Stereo one-shot buffer that grows as sounds are added."""

    def __init__(self):
        self.x = np.zeros((2, 0))

    def add(self, sig, t, pan=0.0, gain=1.0):
        sig = ends(sig)
        start = int(round(t * SR))
        end = start + len(sig)
        if end > self.x.shape[1]:
            self.x = np.pad(self.x, ((0, 0), (0, end - self.x.shape[1])))
        l = np.cos((pan + 1) * np.pi / 4) * np.sqrt(2)
        r = np.sin((pan + 1) * np.pi / 4) * np.sqrt(2)
        self.x[0, start:end] += sig * gain * l
        self.x[1, start:end] += sig * gain * r

    def note(self, inst, pitch, t, dur, vel=1.0, pan=0.0, **kw):
        m = midi(pitch) if isinstance(pitch, str) else pitch
        self.add(INSTRUMENTS[inst](freq(m), dur, vel, **kw), t, pan)

    def finish(self, reverb=None, amount=0.25, length=None, fade=0.05, seed=7):
        x = self.x
        if reverb:
            x = linear_reverb(x, reverb, seed=seed, amount=amount)
        x = trim(x)
        if length is not None:
            n = int(length * SR)
            x = x[:, :n] if x.shape[1] >= n else np.pad(x, ((0, 0), (0, n - x.shape[1])))
        return fade_out(x, int(fade * SR))


def ends(sig, ms=4.0):
    """Bring the last few milliseconds down to silence, so nothing stops with a click."""
    sig = np.array(sig, dtype=float)
    n = min(int(ms / 1000 * SR), sig.shape[-1])
    sig[..., sig.shape[-1] - n:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, n))
    return sig


def trim(x, floor_db=-70.0):
    """Drop the silent end, keeping a few milliseconds of margin."""
    level = np.max(np.abs(x), axis=0)
    thr = np.max(level) * 10 ** (floor_db / 20)
    loud = np.nonzero(level > thr)[0]
    if len(loud) == 0:
        return x
    end = min(x.shape[1], loud[-1] + int(0.01 * SR))
    return x[:, :end]


def circ(seconds):
    """Circular buffer for effects that may be looped."""
    return Loop(bpm=60, bars=1, beats_per_bar=seconds, jitter_ms=0, vel_spread=0)


def t_axis(seconds):
    return np.arange(int(seconds * SR)) / SR


def glide(f0, f1, seconds, curve="exp"):
    """Phase of a tone sliding from f0 to f1."""
    t = t_axis(seconds)
    if curve == "exp":
        f = f0 * (f1 / f0) ** (t / seconds)
    else:
        f = f0 + (f1 - f0) * t / seconds
    return 2 * np.pi * np.cumsum(f) / SR, f


# ---------------------------------------------------------------- effects

def sound_effect_23():
    """Rising chime: a quick major arpeggio with a sparkle on top."""
    s = Shot()
    for i, p in enumerate(("C6", "E6", "G6", "C7")):
        s.note("celesta", p, 0.075 * i, 0.25 + 0.1 * i, vel=0.8 + 0.07 * i,
               pan=-0.3 + 0.2 * i)
        s.note("bell", midi(p) - 12, 0.075 * i, 0.2, vel=0.35, pan=0.3 - 0.2 * i)
    s.note("fmbell", "G7", 0.3, 0.5, vel=0.25, ratio=2.0, index=1.2, decay=4.0)
    ph, _ = glide(500, 1500, 0.3)
    t = t_axis(0.3)
    s.add(np.sin(ph) * np.sin(np.pi * t / 0.3) ** 2 * 0.08, 0.0)
    return s.finish(reverb=1.0, amount=0.22, length=1.4, fade=0.3), -3.0


def sound_effect_24():
    """Falling tone: a soft wobbling slide downwards, like a small sigh."""
    s = Shot()
    ph, f = glide(620, 210, 0.75)
    t = t_axis(0.75)
    wob = 0.35 * np.sin(2 * np.pi * 7 * t) * (t / 0.75)
    ph = ph + wob
    tone = np.sin(ph) + 0.3 * np.sin(2 * ph) + 0.12 * np.sin(3 * ph)
    env = np.minimum(1, t / 0.02) * (1 - t / 0.75) ** 0.6
    s.add(tone * env * 0.5, 0.0)
    for p, tt in (("E5", 0.0), ("C5", 0.12)):
        s.note("marimba", p, tt, 0.2, vel=0.4)
    return s.finish(reverb=0.6, amount=0.15, length=1.0, fade=0.15), -3.0


def chime_tone(f, dur, vel=1.0):
    """School chime: bright bar tone, as from a tubular chime or vibraphone."""
    n = int((dur + 2.5) * SR)
    t = np.arange(n) / SR
    parts = [(1.0, 1.0, 0.9), (2.0, 0.45, 1.6), (3.0, 0.18, 2.4), (4.07, 0.2, 3.2),
             (5.2, 0.08, 4.5)]
    x = np.zeros(n)
    for r, a, d in parts:
        x += a * np.sin(2 * np.pi * f * r * t) * np.exp(-d * t)
    # a slow tremolo, as from the rotating vanes of a vibraphone
    x *= 1 - 0.15 * (1 - np.cos(2 * np.pi * 5.0 * t)) / 2
    x *= 1 - np.exp(-t * 600)
    return x * vel * 0.4


def school_bell():
    """The four-note quarter chime heard over school speakers, twice."""
    s = Shot()
    tune = ["E5", "C5", "D5", "G4", None, "G4", "D5", "E5", "C5"]
    t = 0.0
    for i, p in enumerate(tune):
        if p is None:
            t += 0.35
            continue
        last = i == len(tune) - 1
        s.add(chime_tone(freq(midi(p)), 1.2 if last else 0.6, vel=0.9 if i % 4 else 1.0),
              t, pan=0.0)
        t += 0.62
    x = s.finish(reverb=1.6, amount=0.3, fade=0.01)
    # heard through a loudspeaker in the hall: lose the lowest and highest end
    x = band(x, 250, 6500, order=2)
    x = x[:, : int(7.5 * SR)]
    return fade_out(x, int(0.8 * SR)), -2.0


def door_open():
    """Sliding classroom door: rolling rumble on the rail, then a knock at the stop."""
    noise = Noise(31)
    dur = 0.85
    t = t_axis(dur)
    n = len(t)
    rumble = band(noise.white(n), 70, 700)
    # uneven rail: the rollers rattle at a wandering rate
    rate = 28 + 8 * np.sin(2 * np.pi * 1.3 * t)
    rattle = 0.6 + 0.4 * np.abs(np.sin(np.pi * np.cumsum(rate) / SR))
    grit = band(noise.white(n), 1200, 4000) * 0.15
    env = np.minimum(1, t / 0.12) * (0.7 + 0.3 * np.sin(np.pi * t / dur)) * \
        np.minimum(1, (dur - t) / 0.05)
    slide = (rumble * rattle + grit) * env
    s = Shot()
    s.add(slide * 0.5, 0.0, pan=-0.3)
    # the wooden knock when the door reaches the frame
    kt = t_axis(0.25)
    knock = np.sin(2 * np.pi * 140 * kt) * np.exp(-kt * 28) + \
        0.5 * np.sin(2 * np.pi * 310 * kt) * np.exp(-kt * 45) + \
        0.4 * band(noise.white(len(kt)), 500, 3000) * np.exp(-kt * 70)
    s.add(knock * 0.9, dur - 0.02, pan=0.25)
    return s.finish(reverb=0.5, amount=0.12, length=1.25, fade=0.1), -2.0


def phone_buzz():
    """Vibrating phone on a desk: two buzzes and a pause, loops cleanly."""
    L = circ(1.6)
    noise = Noise(32)
    for start in (0.0, 0.6):
        dur = 0.42
        t = t_axis(dur)
        f0 = 150 + 4 * np.sin(2 * np.pi * 3 * t)
        ph = 2 * np.pi * np.cumsum(f0) / SR
        motor = np.abs(np.sin(ph)) - 2 / np.pi              # buzzy, full of harmonics
        rattle = band(noise.white(len(t)), 800, 5000) * (np.sin(ph) > 0.6) * 0.35
        env = np.minimum(1, t / 0.015) * np.minimum(1, (dur - t) / 0.02)
        x = band((motor + rattle) * env, 90, 6000)
        L.add("buzz", x, start, exact=True)
    return L.mix({"buzz": (1.0, 0.0)}), -3.0


def footsteps():
    """Running footsteps in a corridor, eight steps, loops as a steady run."""
    step = 0.27
    L = circ(step * 8)
    noise = Noise(33)
    rng = np.random.default_rng(34)
    for i in range(8):
        t = t_axis(0.16)
        f = 95 * (1 + 0.6 * np.exp(-t * 60)) * (1 + 0.05 * rng.standard_normal())
        thump = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t * 45)
        scuff = band(noise.white(len(t)), 400, 4500) * np.exp(-t * 38) * \
            (1 - np.exp(-t * 400))
        heel = band(noise.white(len(t)), 1500, 7000) * np.exp(-t * 160)
        v = 0.85 + 0.15 * rng.random()
        x = (0.7 * thump + 0.45 * scuff + 0.3 * heel) * v
        L.add("steps", ends(x), i * step + rng.normal(0, 0.006), pan=-0.25 if i % 2 else 0.25,
              exact=True)
    return L.mix({"steps": (1.0, 0.3)}, reverb=0.5, reverb_amount=0.15), -3.0


def reel_click():
    """One tick of the draw reel: short, dry and bright (about 40 ms)."""
    noise = Noise(35)
    t = t_axis(0.045)
    x = np.sin(2 * np.pi * 3100 * t) * np.exp(-t * 260) + \
        0.6 * np.sin(2 * np.pi * 1250 * t) * np.exp(-t * 180) + \
        0.5 * band(noise.white(len(t)), 2500, 10000) * np.exp(-t * 500)
    x *= 1 - np.exp(-t * 8000)
    x = fade_out(np.vstack([x, x]), int(0.008 * SR))
    return x, -4.0


def pop():
    """Light bubble pop for emoticons."""
    s = Shot()
    ph, _ = glide(260, 1150, 0.05)
    t = t_axis(0.14)
    tail = np.concatenate([np.sin(ph), np.sin(ph[-1] + 2 * np.pi * 1150 * t[: len(t) - len(ph)])])
    env = np.exp(-t * 32) * (1 - np.exp(-t * 3000))
    s.add(tail * env * 0.8, 0.0)
    noise = Noise(36)
    s.add(band(noise.white(len(t)), 1500, 8000) * np.exp(-t * 400) * 0.25, 0.0)
    return s.finish(reverb=0.3, amount=0.1, length=0.25, fade=0.05), -3.0


def whistle():
    """Referee's pea whistle: a short blast, then a long one, with the trill."""
    noise = Noise(37)
    s = Shot()
    for start, dur in ((0.0, 0.16), (0.26, 0.75)):
        t = t_axis(dur)
        trill = np.sin(2 * np.pi * 27 * t)
        f = 2850 + 110 * trill
        ph = 2 * np.pi * np.cumsum(f) / SR
        tone = np.sin(ph) + 0.12 * np.sin(2 * ph)
        am = 0.75 + 0.25 * trill
        breath = band(noise.white(len(t)), 2300, 4200) * 0.25
        env = np.minimum(1, t / 0.012) * np.minimum(1, (dur - t) / 0.03)
        s.add((tone * am + breath) * env * 0.6, start)
    return s.finish(reverb=0.7, amount=0.12, fade=0.05), -3.0


def crash():
    """Something falls over: a heavy thud, clattering bounces and rattle."""
    noise = Noise(38)
    rng = np.random.default_rng(39)
    s = Shot()
    t = t_axis(0.5)
    f = 70 * (1 + 1.2 * np.exp(-t * 30))
    thud = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t * 10)
    s.add(thud * 1.0 + band(noise.white(len(t)), 200, 2500) * np.exp(-t * 25) * 0.6, 0.0)
    # bounces come closer together and weaker, like a falling chair
    tt, gap, v = 0.11, 0.16, 0.9
    for _ in range(7):
        dur = 0.35
        t = t_axis(dur)
        x = np.zeros(len(t))
        for _ in range(4):
            fr = rng.uniform(500, 3800)
            x += np.sin(2 * np.pi * fr * t + rng.uniform(0, 6)) * np.exp(-t * rng.uniform(18, 45))
        x = 0.35 * x + band(noise.white(len(t)), 900, 7000) * np.exp(-t * 40) * 0.7
        x *= 1 - np.exp(-t * 3000)
        s.add(x * v * 0.6, tt, pan=rng.uniform(-0.4, 0.4))
        tt += gap
        gap *= 0.72
        v *= 0.72
    return s.finish(reverb=0.9, amount=0.18, length=1.8, fade=0.3), -1.5


def gatcha_result():
    """Short fanfare: a brass pick-up into a held major chord with bells."""
    s = Shot()
    for i, p in enumerate(("G4", "C5", "E5")):
        s.note("brass", p, 0.1 * i, 0.09, vel=0.8)
    for i, p in enumerate(("C4", "E4", "G4", "C5", "G5")):
        s.note("brass", p, 0.3, 1.1, vel=0.85 if p != "G5" else 1.0, pan=-0.4 + 0.2 * i)
        s.note("strings", midi(p) + 12, 0.3, 1.1, vel=0.6, pan=0.4 - 0.2 * i, attack=0.05)
    for i, p in enumerate(("C6", "E6", "G6", "C7", "E7", "G7")):
        s.note("bell", p, 0.32 + 0.06 * i, 0.3, vel=0.5, pan=-0.5 + 0.2 * i)
    noise = Noise(40)
    s.add(DRUMS["cymbal"](noise, 0.8, length=1.6)[:], 0.3, pan=0.2)
    s.add(DRUMS["kick"](noise, 0.8), 0.3)
    s.add(DRUMS["snare"](noise, 0.5), 0.0, pan=-0.1)
    s.add(DRUMS["snare"](noise, 0.5), 0.1, pan=-0.1)
    s.add(DRUMS["snare"](noise, 0.6), 0.2, pan=-0.1)
    return s.finish(reverb=1.4, amount=0.25, length=2.6, fade=0.5), -1.5


def message_send():
    """Message whoosh: noise sweeping upward, then a soft confirming blip."""
    noise = Noise(41)
    dur = 0.3
    t = t_axis(dur)
    raw = noise.white(len(t))
    x = np.zeros(len(t))
    centres = np.geomspace(400, 5000, 14)
    for k, c in enumerate(centres):
        bump = np.exp(-0.5 * ((t / dur - k / (len(centres) - 1)) / 0.11) ** 2)
        x += band(raw, c / 1.5, c * 1.5) * bump
    x *= np.sin(np.pi * t / dur) ** 0.7
    s = Shot()
    s.add(x * 0.5, 0.0, pan=-0.2)
    ph, _ = glide(1250, 1900, 0.05)
    bt = t_axis(0.12)
    blip = np.concatenate([np.sin(ph), np.sin(ph[-1] + 2 * np.pi * 1900 * bt[: len(bt) - len(ph)])])
    s.add(blip * np.exp(-bt * 35) * (1 - np.exp(-bt * 2000)) * 0.35, 0.24, pan=0.2)
    return s.finish(reverb=0.4, amount=0.12, fade=0.05), -3.0


def heartbeat():
    """Lub-dub, twice, at a nervous pace; loops as a steady beat."""
    period = 0.78
    L = circ(period * 2)
    noise = Noise(42)
    for k in range(2):
        for off, f0, v in ((0.0, 62, 1.0), (0.24, 74, 0.7)):
            t = t_axis(0.3)
            f = f0 * (1 + 0.5 * np.exp(-t * 35))
            ph = 2 * np.pi * np.cumsum(f) / SR
            x = (np.sin(ph) + 0.35 * np.sin(2 * ph)) * np.exp(-t * 16) * (1 - np.exp(-t * 300))
            x += band(noise.white(len(t)), 60, 400) * np.exp(-t * 40) * 0.35
            L.add("beat", ends(x * v), 0.1 + k * period + off, exact=True)
    return L.mix({"beat": (1.0, 0.0)}), -2.0


def rain():
    """Steady rain, made to be looped: a wide hiss, patter and a few heavier drops."""
    secs = 8.0
    L = circ(secs)
    n = L.n
    noise = Noise(43)
    rng = np.random.default_rng(44)
    t = np.arange(n) / SR
    # the hiss: two independent channels for width, tilted towards the lows;
    # filtering over the whole buffer is circular, so the loop has no seam
    fr = np.fft.rfftfreq(n, 1 / SR)
    tilt = 1 / np.sqrt(np.maximum(fr, 300) / 300)
    bed = np.zeros((2, n))
    for ch in range(2):
        X = np.fft.rfft(noise.white(n)) * tilt
        bed[ch] = band(np.fft.irfft(X, n), 250, 7500, order=4)
    # slow swells in whole cycles per loop, so they repeat in step
    swell = 0.85 + sum(0.05 * np.sin(2 * np.pi * k * t / secs + rng.uniform(0, 6.28))
                       for k in (1, 2, 3))
    bed *= swell / np.max(np.abs(bed))
    L.add("hiss", bed * 0.5, 0.0, exact=True)
    # patter: many tiny drops on leaves and the ground
    for _ in range(900):
        dt = t_axis(0.03)
        f = rng.uniform(1800, 7000)
        drop = np.sin(2 * np.pi * f * dt) * np.exp(-dt * rng.uniform(250, 600))
        L.add("drops", drop * rng.uniform(0.05, 0.2), rng.uniform(0, secs),
              pan=rng.uniform(-0.9, 0.9), exact=True)
    # heavier drops from the eaves
    for _ in range(50):
        dt = t_axis(0.08)
        f0 = rng.uniform(700, 1500)
        f = f0 * (1 + 0.6 * np.exp(-dt * 80))
        drop = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-dt * 55)
        L.add("drops", ends(drop) * rng.uniform(0.08, 0.22), rng.uniform(0, secs),
              pan=rng.uniform(-0.7, 0.7), exact=True)
    return L.mix({"hiss": (1.0, 0.0), "drops": (1.0, 0.4)}, reverb=0.8,
                 reverb_amount=0.2), -6.0


EFFECTS = {
    "sound_effect_23": sound_effect_23, "sound_effect_24": sound_effect_24,
    "school_bell": school_bell, "door_open": door_open, "phone_buzz": phone_buzz,
    "footsteps": footsteps, "reel_click": reel_click, "pop": pop, "whistle": whistle,
    "crash": crash, "gatcha_result": gatcha_result, "message_send": message_send,
    "heartbeat": heartbeat, "rain": rain,
}

# rendered circularly, so a scene can play them looping
LOOPED = {"rain", "footsteps", "heartbeat", "phone_buzz"}


# ---------------------------------------------------------------- logo chimes

def intro_1():
    """Rising celesta arpeggio over a swelling chord."""
    s = Shot()
    for i, p in enumerate(("C5", "E5", "G5", "C6", "E6", "G6")):
        s.note("celesta", p, 0.09 * i, 0.4, vel=0.7 + 0.05 * i, pan=-0.4 + 0.16 * i)
    for i, p in enumerate(("C4", "G4", "E5")):
        s.note("pad", p, 0.0, 1.3, vel=0.9, pan=-0.3 + 0.3 * i, attack=0.5, release=0.9)
    s.note("bell", "C7", 0.55, 0.5, vel=0.3)
    return s.finish(reverb=2.0, amount=0.3, length=2.8, fade=0.6), -2.0


def intro_2():
    """Two soft bell chords, high then low, like a doorbell of light."""
    s = Shot()
    for p in ("E6", "C6", "G5"):
        s.note("fmbell", p, 0.0, 0.6, vel=0.55, ratio=3.0, index=1.6, decay=1.8)
    for p in ("D6", "B5", "G5"):
        s.note("fmbell", p, 0.45, 0.9, vel=0.55, ratio=3.0, index=1.6, decay=1.5)
    for i, p in enumerate(("G3", "D4", "B4")):
        s.note("strings", p, 0.4, 1.1, vel=0.5, pan=-0.3 + 0.3 * i, attack=0.4, bright=2.0)
    return s.finish(reverb=2.2, amount=0.3, length=2.6, fade=0.6), -2.0


def intro_3():
    """A little music-box phrase with a harp under it."""
    s = Shot()
    tune = (("G5", 0.0), ("E5", 0.16), ("C6", 0.32), ("B5", 0.56), ("G5", 0.72),
            ("D6", 0.96))
    for p, t in tune:
        s.note("musicbox", p, t, 0.3, vel=0.85)
    for i, p in enumerate(("C3", "G3", "E4", "C4", "G4")):
        s.note("harp", p, 0.05 * i, 0.5, vel=0.45, pan=-0.2 + 0.1 * i)
    for i, p in enumerate(("G2", "D3", "B3", "D4")):
        s.note("harp", p, 0.96 + 0.05 * i, 0.5, vel=0.4, pan=0.2 - 0.1 * i)
    return s.finish(reverb=1.8, amount=0.28, length=2.8, fade=0.6), -2.0


INTROS = {"intro_1": intro_1, "intro_2": intro_2, "intro_3": intro_3}
