#!/usr/bin/env python3
"""Render the bundled game's music, sound effects and logo chimes.

    python3 tools/sound/make_sounds.py            # everything
    python3 tools/sound/make_sounds.py title pop  # only the named sounds
    python3 tools/sound/make_sounds.py --check    # report on the files as they are

Output goes to content/2_Bgm, content/2_EffectSound and content/Sounds. The
render is deterministic: the same script gives the same files.
"""

import os
import sys

try:
    import numpy as np
except ImportError:  # an interpreter without numpy: fall back to the system one
    if os.path.exists("/usr/bin/python3") and sys.executable != "/usr/bin/python3":
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import effects  # noqa: E402
import music  # noqa: E402
import synth  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
BGM_DIR = os.path.join(ROOT, "content", "2_Bgm")
SFX_DIR = os.path.join(ROOT, "content", "2_EffectSound")
INTRO_DIR = os.path.join(ROOT, "content", "Sounds")

MUSIC_QUALITY = 4
EFFECT_QUALITY = 4
TARGET_LUFS = -15.0


def rel(path):
    return os.path.relpath(path, ROOT)


def render_music(name):
    x = music.TRACKS[name]()
    y, gr = synth.master(x, TARGET_LUFS, synth.PEAK_DB, circular=True)
    path = os.path.join(BGM_DIR, name + ".ogg")
    peak = synth.write_ogg(path, y, MUSIC_QUALITY)
    return f"{rel(path)}: {y.shape[1] / synth.SR:.1f} s, limiter {gr:.1f} dB, peak {peak:.2f} dBFS"


def render_effect(name, table, folder):
    x, peak_db = table[name]()
    path = os.path.join(folder, name + ".ogg")
    got = synth.write_ogg(path, x, EFFECT_QUALITY, peak_db=peak_db)
    return f"{rel(path)}: {x.shape[-1] / synth.SR:.2f} s, peak {got:.2f} dBFS"


def jobs(names):
    out = []
    for n in music.TRACKS:
        if not names or n in names:
            out.append((render_music, (n,)))
    for n in effects.EFFECTS:
        if not names or n in names:
            out.append((render_effect, (n, effects.EFFECTS, SFX_DIR)))
    for n in effects.INTROS:
        if not names or n in names:
            out.append((render_effect, (n, effects.INTROS, INTRO_DIR)))
    return out


def _run(job):
    fn, args = job
    return fn(*args)


def check():
    """Length, loudness, peak, loop seam and size of every file on disk."""
    total = 0
    for folder in (BGM_DIR, SFX_DIR, INTRO_DIR):
        if not os.path.isdir(folder):
            continue
        for f in sorted(os.listdir(folder)):
            if not f.endswith(".ogg"):
                continue
            path = os.path.join(folder, f)
            x = synth.decode_ogg(path)
            size = os.path.getsize(path)
            total += size
            secs = x.shape[1] / synth.SR
            peak = 20 * np.log10(max(np.max(np.abs(x)), 1e-9))
            line = f"{rel(path)}: {secs:6.2f} s  peak {peak:6.2f} dBFS  {size / 1024:6.0f} KiB"
            if folder == BGM_DIR:
                lufs = synth.loudness(x, circular=True)
                line += f"  {lufs:6.1f} LUFS  {size / 1024 / 1024 / (secs / 60):.2f} MiB/min"
            if folder == BGM_DIR or f[:-4] in effects.LOOPED:
                # the step across the loop point against the steps just around it
                seam = np.max(np.abs(x[:, 0] - x[:, -1]))
                near = np.concatenate([x[:, -100:], x[:, :100]], axis=1)
                steps = np.abs(np.diff(near, axis=1)).max(axis=0)
                local = max(steps[:99].max(), steps[100:].max())
                line += f"  loop step {seam:.4f} (nearby up to {local:.4f})"
            print(line)
    print(f"total {total / 1024 / 1024:.2f} MiB")


def main(argv):
    if "--check" in argv:
        check()
        return 0
    names = set(a for a in argv if not a.startswith("-"))
    known = set(music.TRACKS) | set(effects.EFFECTS) | set(effects.INTROS)
    unknown = names - known
    if unknown:
        print("unknown sound names: " + ", ".join(sorted(unknown)), file=sys.stderr)
        return 2
    todo = jobs(names)
    with ProcessPoolExecutor(max_workers=min(len(todo), os.cpu_count() or 2) or 1) as ex:
        for line in ex.map(_run, todo):
            print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
