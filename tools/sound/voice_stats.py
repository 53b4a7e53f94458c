#!/usr/bin/env python3
"""Measure the heroine voices: speaking rate and pitch movement per heroine.

    python3 tools/sound/voice_stats.py              # table per heroine
    python3 tools/sound/voice_stats.py --clips      # and one line per clip

Rate is Hangul syllables per second of speech, from the first to the last loud
frame (pauses inside the line count, as a listener hears them). Pitch comes
from an autocorrelation tracker over voiced frames; a clip's range is the span
between its 10th and 90th percentile in semitones, so a few octave errors do
not inflate it.
"""

import argparse
import json
import os
import re
import subprocess
import sys

try:
    import numpy as np
except ImportError:  # an interpreter without numpy: fall back to the system one
    if os.path.exists("/usr/bin/python3") and sys.executable != "/usr/bin/python3":
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RATE = 16000
FRAME = 0.03
HANGUL = re.compile(r"[\uac00-\ud7a3]")
NATURAL = (4.0, 6.5)


def decode(path):
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "floating-point", "-b", "32",
                          "-c", "1", "-r", str(RATE), "-"],
                         check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype=np.float32)


def frames(x):
    n = int(FRAME * RATE)
    count = len(x) // n
    return x[:count * n].reshape(count, n)


def speech_span(x):
    """Seconds from the first to the last frame within 35 dB of the loudest."""
    f = frames(x)
    if len(f) == 0:
        return 0.0
    rms = np.sqrt((f ** 2).mean(axis=1)) + 1e-9
    loud = np.nonzero(rms > rms.max() * 10 ** (-35 / 20))[0]
    return (loud[-1] - loud[0] + 1) * FRAME if len(loud) else 0.0


def pitches(x, lo=120.0, hi=600.0):
    """Fundamental in Hz of each clearly voiced frame."""
    f = frames(x)
    out = []
    rms = np.sqrt((f ** 2).mean(axis=1))
    gate = rms.max() * 0.1 if len(rms) else 0
    lag_lo, lag_hi = int(RATE / hi), int(RATE / lo)
    for fr, r in zip(f, rms):
        if r < gate:
            continue
        fr = fr - fr.mean()
        ac = np.correlate(fr, fr, mode="full")[len(fr) - 1:]
        if ac[0] <= 0:
            continue
        seg = ac[lag_lo:lag_hi]
        lag = int(np.argmax(seg)) + lag_lo
        if ac[lag] / ac[0] < 0.45:  # unvoiced or too noisy to trust
            continue
        out.append(RATE / lag)
    return np.array(out)


def clip_stats(path, text):
    x = decode(path)
    span = speech_span(x)
    syl = len(HANGUL.findall(text))
    f0 = pitches(x)
    if len(f0) >= 5:
        st = 12 * np.log2(f0 / np.median(f0))
        rng = float(np.percentile(st, 90) - np.percentile(st, 10))
        med = float(np.median(f0))
    else:
        rng, med = 0.0, 0.0
    return {"syllables": syl, "seconds": span,
            "rate": syl / span if span > 0 else 0.0, "range": rng, "f0": med}


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--content", default=os.path.join(ROOT, "content"))
    ap.add_argument("--manifest", default=os.path.join(HERE, "voice_manifest.json"))
    ap.add_argument("--clips", action="store_true", help="one line per clip too")
    a = ap.parse_args(argv)
    with open(a.manifest, encoding="utf-8") as f:
        clips = json.load(f)["clips"]
    per = {}
    for key, entry in sorted(clips.items()):
        folder = key.split("/")[0]
        path = os.path.join(a.content, "2_Voice", key + ".ogg")
        if not os.path.exists(path):
            print(f"{key}: missing", file=sys.stderr)
            continue
        s = clip_stats(path, entry["text"])
        if a.clips:
            print(f"{key:18} {s['syllables']:3d} syl {s['seconds']:5.2f} s "
                  f"{s['rate']:5.2f} syl/s  range {s['range']:4.1f} st  f0 {s['f0']:5.0f} Hz")
        per.setdefault(folder, []).append(s)
    print("| heroine | clips | median syl/s | in 4.0–6.5 | slowest | fastest "
          "| median pitch range (st) | clips ≥ 4 st | median f0 (Hz) |")
    print("|---|---|---|---|---|---|---|---|---|")
    for folder, rows in sorted(per.items()):
        # clips of one or two syllables ("응.") have no rate worth judging
        rated = [r["rate"] for r in rows if r["syllables"] >= 4]
        ok = sum(NATURAL[0] <= r <= NATURAL[1] for r in rated)
        ranges = [r["range"] for r in rows if r["syllables"] >= 4]
        print(f"| {folder} | {len(rows)} | {np.median(rated):.2f} | "
              f"{100 * ok / max(1, len(rated)):.0f} % | {min(rated):.2f} | {max(rated):.2f} | "
              f"{np.median(ranges):.1f} | {100 * sum(r >= 4 for r in ranges) / max(1, len(ranges)):.0f} % | "
              f"{np.median([r['f0'] for r in rows if r['f0']]):.0f} |")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
