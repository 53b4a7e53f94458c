"""Regenerate every background, interface sprite and title picture, and the bundled fonts.

Run from anywhere: python3 tools/art/scenes_ui/make_all.py [backgrounds|ui|title|fonts ...]
With no argument every step runs.
"""

import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import backgrounds  # noqa: E402
import title  # noqa: E402
import ui  # noqa: E402
from common import CONTENT  # noqa: E402

FONTS = ("NanumGothic.ttf", "NanumGothicBold.ttf")


def fonts():
    """Copy the two Nanum Gothic faces from the installed fonts-nanum package."""
    listing = subprocess.run(["fc-list", "--format", "%{file}\n"], capture_output=True, text=True, check=True).stdout
    found = {os.path.basename(p): p for p in listing.split("\n") if p}
    dest = os.path.join(CONTENT, "Fonts")
    os.makedirs(dest, exist_ok=True)
    for name in FONTS:
        if name not in found:
            print("fonts: %s not installed (apt-get install fonts-nanum); keeping the bundled copy" % name)
            continue
        shutil.copyfile(found[name], os.path.join(dest, name))
        print("font", name)


STEPS = {
    "backgrounds": backgrounds.make,
    "ui": ui.make,
    "title": title.make,
    "fonts": fonts,
}


def main(args):
    for step in args or STEPS:
        if step not in STEPS:
            print("unknown step %r; steps are: %s" % (step, ", ".join(STEPS)))
            continue
        STEPS[step]()


if __name__ == "__main__":
    main(sys.argv[1:])
