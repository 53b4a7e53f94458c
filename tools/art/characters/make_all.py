"""Regenerates every character picture of the demo game: heroines, extras,
emoticons, phone profile pictures, SD illustrations and the album.

    python3 tools/art/characters/make_all.py            # everything
    python3 tools/art/characters/make_all.py heroines   # one group

Output is deterministic. Set BOMNAL_ART_FAST=1 to skip PNG optimisation while
iterating."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

GROUPS = ["heroines", "extras", "emoticons", "profiles", "sd", "album"]


def run(group):
    mod = __import__(group)
    mod.make()


def main(argv):
    groups = argv or GROUPS
    for g in groups:
        if g not in GROUPS:
            raise SystemExit("unknown group %r (choose from %s)" % (g, ", ".join(GROUPS)))
    for g in groups:
        t = time.time()
        run(g)
        print("%-10s done in %.1f s" % (g, time.time() - t))


if __name__ == "__main__":
    main(sys.argv[1:])
