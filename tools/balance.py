#!/usr/bin/env python3
"""Play the bundled month many times and tabulate how the routes come out.

    python3 tools/balance.py                 # 200 seeds per player, the table on stdout
    python3 tools/balance.py --runs 50 --bomnal build/bomnal

Each run is `bomnal run --autoplay --choose PLAYER --seed N --reach FILE`, played
until the demo ends (the demo-end scene sends the game back to the title, so what
a run reached is what it reached before that). Players: `random` (a seeded random
enabled choice, someone who splits attention) and `love:jy|hn|rl` (always the
choice that gives that heroine the most love). A second, short run per seed stops
once day 2 is over, to see whether 지유's day-2 walk to school kept its promise.
"""

import argparse
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
PLAYERS = ["random", "love:jy", "love:hn", "love:rl"]
HEROINES = ["jy", "hn", "rl"]
# rows of the table: label -> test on the set of scenarios one run loaded
ROWS = [(f"A_{h}_{k}", (lambda s, h=h, k=k: f"A_{h}_{k}" in s)) for h in HEROINES for k in (1, 2, 3, 4)]
ROWS += [
    ("every heroine's 4th", lambda s: all(f"A_{h}_4" in s for h in HEROINES)),
    ("two heroines' 4th", lambda s: sum(f"A_{h}_4" in s for h in HEROINES) >= 2),
] + [(f"A_end_{h}", (lambda s, h=h: f"A_end_{h}" in s)) for h in HEROINES] + [
    (f"A_end_{h}_soft", (lambda s, h=h: f"A_end_{h}_soft" in s)) for h in HEROINES] + [
    ("A_end_all (group)", lambda s: "A_end_all" in s),
    ("Hpzero", lambda s: "Hpzero" in s),
    ("Mpzero", lambda s: "Mpzero" in s),
    ("A_quiz_hn_good", lambda s: "A_quiz_hn_good" in s),
    ("A_quiz_genius", lambda s: "A_quiz_genius" in s),
    ("demo end reached", lambda s: any(x.startswith("A_end_") for x in s)),
]


def scenarios(bomnal, content, player, seed, days=None):
    with tempfile.TemporaryDirectory() as tmp:
        reach = os.path.join(tmp, "reach.txt")
        cmd = [bomnal, "run", "--autoplay", "--choose", player, "--seed", str(seed),
               "--max-seconds", "4000", "--reach", reach, "--log", os.devnull]
        if content:
            cmd += ["--content", content]
        if days:
            cmd += ["--days", str(days)]
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            with open(reach, encoding="utf-8") as f:
                return {line.split("\t", 1)[1].strip() for line in f
                        if line.startswith("scenario\t")}
        except OSError:
            return set()


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--bomnal", default=os.path.join(ROOT, "build", "bomnal"))
    ap.add_argument("--content", default=None, help="content folder (default: the bundled game)")
    ap.add_argument("--runs", type=int, default=200, help="seeds per player")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--players", default=",".join(PLAYERS), help="comma-separated players")
    a = ap.parse_args(argv)
    players = [p for p in a.players.split(",") if p]
    if not os.path.exists(a.bomnal):
        print(f"no runner at {a.bomnal}; build first or pass --bomnal", file=sys.stderr)
        return 2
    seeds = range(a.seed, a.seed + a.runs)
    jobs = [(p, s, None) for p in players for s in seeds] + [(p, s, 2) for p in players for s in seeds]
    with ThreadPoolExecutor(max_workers=a.jobs) as ex:
        got = list(ex.map(lambda j: scenarios(a.bomnal, a.content, *j), jobs))
    full = {p: [] for p in players}
    early = {p: [] for p in players}
    for (p, _s, days), s in zip(jobs, got):
        (early if days else full)[p].append(s)

    def pct(runs, test):
        return f"{100 * sum(1 for s in runs if test(s)) / max(1, len(runs)):.0f} %"

    print(f"{a.runs} seeds per player\n")
    print("| reached | " + " | ".join(players) + " |")
    print("|---|" + "---|" * len(players))
    print("| 지유's walk on day 2 (A_jy_1) | " +
          " | ".join(pct(early[p], lambda s: "A_jy_1" in s) for p in players) + " |")
    for label, test in ROWS:
        print(f"| {label} | " + " | ".join(pct(full[p], test) for p in players) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
