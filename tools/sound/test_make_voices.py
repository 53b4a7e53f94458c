"""Tests of the voice generator: python3 -m unittest discover tools/sound"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_voices as mv  # noqa: E402

HAVE_TOOLS = all(shutil.which(t) for t in ("espeak-ng", "sox", "oggenc"))


class ParseTest(unittest.TestCase):
    def test_voice_commands(self):
        cases = [
            ("지유대사(jy_001)", ("Jiyoo", "jy_001")),
            ("  루리대사(rl_010)\r", ("Ruli", "rl_010")),      # trimmed, CR of the line end
            ("한나대사(hn_104/extra)", ("Hannah", "hn_104")),  # first argument only
            ("한나대사 (hn_104)", None),                       # keyword must match exactly
            ("효과음출력(pop)", None),
            ("지유대사", None),
            ("", None),
        ]
        for cmd, want in cases:
            with self.subTest(cmd=cmd):
                self.assertEqual(mv.voice_command(cmd), want)

    def test_clean_sentence(self):
        cases = [
            ("안녕#범아!", "안녕, 범아!"),
            ("첫 줄/둘째 줄", "첫 줄 둘째 줄"),
            ("<color=red>정말</color>?", "정말?"),
            ("<b>야</b> #  최범 !", "야, 최범!"),
        ]
        for raw, want in cases:
            with self.subTest(raw=raw):
                self.assertEqual(mv.clean_sentence(raw), want)

    def test_ssml_melody(self):
        got = mv.ssml("Hannah", "뭐야? 진짜 <&> 대단해!")
        self.assertEqual(got.count("<prosody"), 2)       # one per phrase
        self.assertIn("&lt;&amp;&gt;", got)               # text cannot break the markup
        pitches = [int(p) for p in re.findall(r'pitch="([+-]\d+)%"', got)]
        self.assertEqual(len(set(pitches)), 2)            # the phrases differ in pitch

    def test_read_scenarios_skips_bad_lines(self):
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(tmp, "A.txt"), "w", encoding="utf-8") as f:
                f.write("\ufeff김지유,안녕,지유대사(jy_001)\n"
                        ",,배경출력(classroom)\n"
                        "최범,응\n"
                        "김지유,다른 말,지유대사(jy_001)\n"    # same clip again: first wins
                        "강한나,...,한나대사(hn_001)\n"         # nothing to say
                        "강한나,어?,한나대사(../../x)")         # not a file name
            with open(os.path.join(tmp, "B.txt"), "wb") as f:
                f.write(b"\xff\xfe broken")                    # not UTF-8: skipped whole
            got = mv.read_scenarios(tmp)
        self.assertEqual(got, {("Jiyoo", "jy_001"): "안녕", ("Hannah", "hn_001"): ""})


@unittest.skipUnless(HAVE_TOOLS, "espeak-ng, sox and oggenc are needed")
class UpdateTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.content = os.path.join(self.tmp, "content")
        os.makedirs(os.path.join(self.content, "4_Scenario"))
        self.manifest = os.path.join(self.tmp, "manifest.json")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def scenario(self, text):
        with open(os.path.join(self.content, "4_Scenario", "S.txt"), "w",
                  encoding="utf-8") as f:
            f.write(text)

    def voice(self, rel):
        return os.path.join(self.content, "2_Voice", rel)

    def read(self, rel):
        with open(self.voice(rel), "rb") as f:
            return f.read()

    def test_follows_the_story(self):
        self.scenario("김지유,안녕#범아,지유대사(jy_001)\n"
                      "이루리,책 읽어,루리대사(rl_001)")
        self.assertEqual(mv.update(self.content, self.manifest), (2, 0, 0, 0))
        first = self.read("Jiyoo/jy_001.ogg")
        self.assertTrue(first.startswith(b"OggS"))

        # unchanged text is not spoken again
        self.assertEqual(mv.update(self.content, self.manifest), (0, 2, 0, 0))

        # the same text gives the same bytes
        self.assertEqual(mv.update(self.content, self.manifest, force=True), (2, 0, 0, 0))
        self.assertEqual(self.read("Jiyoo/jy_001.ogg"), first)

        # changed text is re-spoken; a clip no line names is deleted, as is a stray file
        os.makedirs(self.voice("Hannah"), exist_ok=True)
        with open(self.voice("Hannah/hn_099.ogg"), "wb") as f:
            f.write(b"old")
        self.scenario("김지유,잘 가,지유대사(jy_001)")
        self.assertEqual(mv.update(self.content, self.manifest), (1, 0, 2, 0))
        self.assertNotEqual(self.read("Jiyoo/jy_001.ogg"), first)
        self.assertFalse(os.path.exists(self.voice("Ruli/rl_001.ogg")))
        self.assertFalse(os.path.exists(self.voice("Hannah/hn_099.ogg")))
        with open(self.manifest, encoding="utf-8") as f:
            clips = json.load(f)["clips"]
        self.assertEqual(list(clips), ["Jiyoo/jy_001"])
        self.assertEqual(clips["Jiyoo/jy_001"]["text"], "잘 가")

    def test_whole_line_at_a_natural_pace(self):
        # 22 syllables: the clip must hold all of them at 4-6.5 per second
        # (a fade after reverb once cut every clip in half)
        text = "그런 나도 괜찮다고 해 주는 애는# 네가 처음이야. 진짜로!"
        self.scenario(f"강한나,{text},한나대사(hn_001)")
        mv.update(self.content, self.manifest)
        out = subprocess.run(["soxi", "-D", self.voice("Hannah/hn_001.ogg")],
                             check=True, capture_output=True)
        seconds = float(out.stdout) - 0.4  # lead-in and tail pads
        syllables = len(mv.HANGUL.findall(text))
        self.assertGreater(syllables / seconds, 4.0)
        self.assertLess(syllables / seconds, 6.5)

    def test_damaged_manifest_or_missing_file_respeaks(self):
        self.scenario("강한나,뛰어!,한나대사(hn_001)")
        mv.update(self.content, self.manifest)
        with open(self.manifest, "w") as f:
            f.write("{not json")
        self.assertEqual(mv.update(self.content, self.manifest), (1, 0, 0, 0))
        os.remove(self.voice("Hannah/hn_001.ogg"))
        self.assertEqual(mv.update(self.content, self.manifest), (1, 0, 0, 0))


if __name__ == "__main__":
    unittest.main()
