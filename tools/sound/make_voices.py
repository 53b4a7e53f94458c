#!/usr/bin/env python3
"""Speak every voiced scenario line into its heroine's voice clip.

    python3 tools/sound/make_voices.py             # update content/2_Voice
    python3 tools/sound/make_voices.py --force     # re-speak every clip
    python3 tools/sound/make_voices.py --content DIR --manifest FILE

A scenario line is `name,sentence,command`. A command 지유대사(clip),
한나대사(clip) or 루리대사(clip) names the clip that the engine plays from
2_Voice/Jiyoo/, 2_Voice/Hannah/ or 2_Voice/Ruli/. The sentence is spoken by
espeak-ng's Korean voice with each heroine's own pitch and pace, then softened
with sox and encoded with oggenc.

A clip whose text and voice settings are unchanged since the last run (as kept
in voice_manifest.json) is not spoken again. Clips that no scenario names any
more are deleted, so the voices always follow the story.
"""

import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from xml.sax.saxutils import escape as xml_escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# command keyword -> voice folder
VOICE_KEYWORDS = {"지유대사": "Jiyoo", "한나대사": "Hannah", "루리대사": "Ruli"}

# espeak-ng: female variant, pitch (0-99), words per minute, word gap (x10 ms),
# SSML pitch range, and the phrase melody: pitch offsets (%) of the first phrase,
# each later phrase, a question and an exclamation.
# rate: the syllables per second a clip is fitted to when espeak-ng is off it.
# sox: pitch shift in cents, tone shaping, reverb, final peak level
VOICES = {
    # 지유: soft and warm, gently falling phrases
    "Jiyoo": {"variant": "f2", "pitch": 50, "speed": 175, "gap": 1, "range": "x-high",
              "melody": [8, -6, 14, 8], "rate": [4.9, 6.0],
              "cents": 130, "eq": ["bass", "+2", "treble", "-2", "equalizer", "250", "1q", "-2"],
              "reverb": ["reverb", "22", "50", "55"], "peak": -2.0},
    # 한나: brisk and bright, wide leaps
    "Hannah": {"variant": "f4", "pitch": 62, "speed": 195, "gap": 0, "range": "x-high",
               "melody": [14, -8, 18, 12], "rate": [5.3, 6.3],
               "cents": 200, "eq": ["treble", "+2", "equalizer", "2800", "1q", "+2"],
               "reverb": ["reverb", "15", "50", "45"], "peak": -2.0},
    # 루리: slow and quiet, small steps that sink
    "Ruli": {"variant": "f5", "pitch": 44, "speed": 150, "gap": 3, "range": "high",
             "melody": [6, -5, 12, 4], "rate": [4.5, 5.3],
             "cents": 90, "eq": ["lowpass", "6500", "bass", "+1"],
             "reverb": ["reverb", "30", "60", "65"], "peak": -4.5},
}
OGG_QUALITY = 3
RATE = 44100
MANIFEST_VERSION = 1
# a phrase ends at one of these (kept with the phrase)
PHRASE_END = re.compile(r"[^,.!?…~—]+[,.!?…~—]*")
HANGUL = re.compile(r"[\uac00-\ud7a3]")

CLIP_NAME = re.compile(r"^[A-Za-z0-9_\-]+$")
TAG = re.compile(r"<[^<>]*>")
# something a voice can say: Hangul, Latin letters or digits
SPEAKABLE = re.compile(r"[0-9A-Za-z\uac00-\ud7a3\u3131-\u318e]")


def log(msg):
    print(msg, file=sys.stderr)


def settings_key(folder):
    """Short fingerprint of a voice's settings: changing them re-speaks its clips."""
    blob = json.dumps(VOICES[folder], sort_keys=True) + f"|q{OGG_QUALITY}|{RATE}"
    return hashlib.sha1(blob.encode("utf-8")).hexdigest()[:12]


def clean_sentence(sentence):
    """Screen text -> text to speak: tags removed, '#' is a comma, '/' a break."""
    s = TAG.sub("", sentence)
    s = s.replace("#", ", ").replace("/", " ")
    s = re.sub(r"\s+", " ", s).strip()
    s = re.sub(r"\s+([,.!?])", r"\1", s)
    return s


def voice_command(command):
    """(folder, clip) for a voice command, else None. The keyword must match
    exactly, as the engine matches it; the clip is the first argument."""
    command = command.strip()
    if "(" not in command and ")" not in command:
        return None
    pieces = re.split(r"[()]", command)
    folder = VOICE_KEYWORDS.get(pieces[0])
    if folder is None:
        return None
    args = pieces[1] if len(pieces) > 1 else ""
    return folder, args.split("/")[0]


def read_scenarios(scenario_dir):
    """All voiced lines: {(folder, clip): text}; problems are logged and skipped."""
    clips = {}
    where = {}
    files = []
    for base, _dirs, names in os.walk(scenario_dir):
        files += [os.path.join(base, n) for n in names if n.endswith(".txt")]
    for path in sorted(files):
        name = os.path.relpath(path, scenario_dir)
        try:
            with open(path, "rb") as f:
                text = f.read().decode("utf-8-sig")
        except (OSError, UnicodeDecodeError) as e:
            log(f"{name}: cannot read the scenario ({e}); its voices are left out")
            continue
        for no, line in enumerate(text.split("\n"), 1):
            fields = line.split(",")
            if len(fields) < 3:
                continue
            at = f"{name} line {no}"
            vc = voice_command(fields[2])
            if vc is None:
                near = re.split(r"[()]", fields[2].strip())[0].replace(" ", "")
                if near in VOICE_KEYWORDS and "(" in fields[2]:
                    log(f"{at}: {fields[2].strip()!r} is not an exact voice command "
                        "(stray space?); the game will not play it, so no clip")
                continue
            folder, clip = vc
            if not CLIP_NAME.match(clip):
                log(f"{at}: voice clip name {clip!r} is not a plain file name; skipped")
                continue
            expect = {"Jiyoo": "jy_", "Hannah": "hn_", "Ruli": "rl_"}[folder]
            if not clip.startswith(expect):
                log(f"{at}: clip {clip} of {folder} does not start with {expect}")
            spoken = clean_sentence(fields[1])
            if not SPEAKABLE.search(spoken):
                log(f"{at}: clip {clip} has nothing to say ({fields[1]!r}); no file")
                spoken = ""
            key = (folder, clip)
            if key in clips:
                if clips[key] != spoken:
                    log(f"{at}: clip {folder}/{clip} was already used with other text at "
                        f"{where[key]}; keeping the first")
                continue
            clips[key] = spoken
            where[key] = at
    return clips


def ssml(folder, text):
    """The line as SSML: each phrase its own pitch, so the voice has a melody
    (a raised start that settles, questions and exclamations lifted) instead of
    espeak-ng's flat reading."""
    first, later, question, exclaim = VOICES[folder]["melody"]
    rng = VOICES[folder]["range"]
    phrases = [p.strip() for p in PHRASE_END.findall(text) if p.strip()]
    out = []
    for i, p in enumerate(phrases):
        off = first if len(phrases) == 1 else first + (later - first) * i / (len(phrases) - 1)
        if "?" in p:
            off += question
        elif "!" in p:
            off += exclaim
        rate = ' rate="85%"' if p.startswith("…") else ""
        out.append(f'<prosody pitch="{off:+.0f}%" range="{rng}"{rate}>{xml_escape(p)}</prosody>')
    return "<speak>" + " ".join(out) + "</speak>"


def speech_seconds(wav):
    """Length of a wav from its first to its last sound."""
    with tempfile.TemporaryDirectory() as tmp:
        trimmed = os.path.join(tmp, "t.wav")
        subprocess.run(["sox", wav, trimmed, "silence", "1", "0.01", "-36d",
                        "reverse", "silence", "1", "0.01", "-36d", "reverse"],
                       check=True, capture_output=True)
        out = subprocess.run(["soxi", "-D", trimmed], check=True, capture_output=True)
        return float(out.stdout.decode().strip() or 0)


def tempo_for(folder, text, seconds):
    """Tempo factor that brings a line into its heroine's syllable rate, or 1.
    Lines of a few syllables are left alone: a short "응." has no pace."""
    syllables = len(HANGUL.findall(text))
    if syllables < 4 or seconds <= 0:
        return 1.0
    lo, hi = VOICES[folder]["rate"]
    rate = syllables / seconds
    return hi / rate if rate > hi else lo / rate if rate < lo else 1.0


def speak(folder, text, out_path, serial):
    """espeak-ng -> sox -> oggenc, through a temporary folder; replaces out_path."""
    v = VOICES[folder]
    with tempfile.TemporaryDirectory() as tmp:
        txt = os.path.join(tmp, "line.xml")
        raw = os.path.join(tmp, "raw.wav")
        wav = os.path.join(tmp, "voice.wav")
        ogg = os.path.join(tmp, "voice.ogg")
        with open(txt, "w", encoding="utf-8") as f:
            f.write(ssml(folder, text) + "\n")
        subprocess.run(["espeak-ng", "-m", "-v", "ko+" + v["variant"], "-p", str(v["pitch"]),
                        "-s", str(v["speed"]), "-g", str(v["gap"]),
                        "-b", "1", "-w", raw, "-f", txt],
                       check=True, capture_output=True)
        tempo = tempo_for(folder, text, speech_seconds(raw))
        if tempo != 1.0:
            # its own pass: the fades below need the length after the tempo change
            paced = os.path.join(tmp, "paced.wav")
            subprocess.run(["sox", "-R", "-D", raw, paced, "tempo", "-s", f"{tempo:.3f}"],
                           check=True, capture_output=True)
            raw = paced
        # a touch higher and rounder, with a little room, so it sounds less synthetic;
        # -R keeps sox repeatable, -D leaves out random dither
        subprocess.run(["sox", "-R", "-D", raw, "-b", "16", "-c", "1", wav,
                        "highpass", "90", "pitch", str(v["cents"]), "rate", "-v", str(RATE)]
                       + v["eq"] + ["fade", "h", "0.008", "-0", "0.02", "pad", "0.05", "0.35"]
                       + v["reverb"], check=True, capture_output=True)
        # the closing fade gets its own pass: after reverb in the same chain sox
        # misjudges the length and cuts the line in half
        faded = os.path.join(tmp, "faded.wav")
        subprocess.run(["sox", "-R", "-D", wav, faded, "fade", "t", "0", "-0", "0.12",
                        "gain", "-n", str(v["peak"])], check=True, capture_output=True)
        wav = faded
        subprocess.run(["oggenc", "-Q", "-q", str(OGG_QUALITY), "-s", str(serial),
                        "-o", ogg, wav], check=True, capture_output=True)
        os.makedirs(os.path.dirname(out_path), exist_ok=True)
        shutil.move(ogg, out_path)


def load_manifest(path):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        if data.get("version") == MANIFEST_VERSION and isinstance(data.get("clips"), dict):
            return data["clips"]
        log(f"{os.path.basename(path)}: other version; every clip will be spoken again")
    except FileNotFoundError:
        pass
    except (OSError, ValueError) as e:
        log(f"{os.path.basename(path)}: unreadable ({e}); every clip will be spoken again")
    return {}


def save_manifest(path, clips):
    data = {"version": MANIFEST_VERSION, "clips": dict(sorted(clips.items()))}
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")
    os.replace(tmp, path)


def update(content_dir, manifest_path, force=False, jobs=None):
    """Bring content_dir/2_Voice in line with content_dir/4_Scenario.
    Returns (spoken, kept, deleted, failed) counts."""
    scenario_dir = os.path.join(content_dir, "4_Scenario")
    voice_dir = os.path.join(content_dir, "2_Voice")
    if not os.path.isdir(scenario_dir):
        log(f"no scenario folder {os.path.relpath(scenario_dir, content_dir)}; nothing changed")
        return 0, 0, 0, 0
    wanted = read_scenarios(scenario_dir)
    old = load_manifest(manifest_path)
    manifest = {}
    todo = []
    kept = 0
    for (folder, clip), text in sorted(wanted.items()):
        if not text:
            continue
        key = f"{folder}/{clip}"
        entry = {"text": text, "voice": settings_key(folder)}
        path = os.path.join(voice_dir, folder, clip + ".ogg")
        if not force and old.get(key) == entry and os.path.exists(path):
            manifest[key] = entry
            kept += 1
        else:
            todo.append((key, folder, clip, text, path, entry))

    # stale files: not named by any scenario, or named without anything to say
    named = {(f, c) for (f, c), t in wanted.items() if t}
    deleted = 0
    for folder in VOICE_KEYWORDS.values():
        d = os.path.join(voice_dir, folder)
        if not os.path.isdir(d):
            continue
        for f in sorted(os.listdir(d)):
            if f.endswith(".ogg") and (folder, f[:-4]) not in named:
                os.remove(os.path.join(d, f))
                log(f"deleted 2_Voice/{folder}/{f}: no scenario line names it")
                deleted += 1

    def run(item):
        key, folder, clip, text, path, entry = item
        serial = int(hashlib.sha1(key.encode("utf-8")).hexdigest()[:7], 16) + 1
        try:
            speak(folder, text, path, serial)
            return key, entry, None
        except (subprocess.CalledProcessError, OSError) as e:
            err = getattr(e, "stderr", b"") or b""
            return key, None, f"{e} {err.decode('utf-8', 'replace').strip()}"

    failed = 0
    with ThreadPoolExecutor(max_workers=jobs or os.cpu_count() or 2) as ex:
        for key, entry, err in ex.map(run, todo):
            if err:
                failed += 1
                log(f"2_Voice/{key}.ogg: could not be made: {err}")
            else:
                manifest[key] = entry
    save_manifest(manifest_path, manifest)
    return len(todo) - failed, kept, deleted, failed


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--content", default=os.path.join(ROOT, "content"),
                    help="content folder holding 4_Scenario and 2_Voice")
    ap.add_argument("--manifest", default=os.path.join(HERE, "voice_manifest.json"),
                    help="record of the text behind each clip")
    ap.add_argument("--force", action="store_true", help="speak every clip again")
    ap.add_argument("--jobs", type=int, default=None)
    a = ap.parse_args(argv)
    for tool in ("espeak-ng", "sox", "oggenc"):
        if shutil.which(tool) is None:
            log(f"{tool} is missing (apt-get install espeak-ng sox vorbis-tools)")
            return 1
    spoken, kept, deleted, failed = update(a.content, a.manifest, a.force, a.jobs)
    print(f"voices: {spoken} spoken, {kept} unchanged, {deleted} deleted, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
