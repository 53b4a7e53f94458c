"""SVG helpers shared by the background, UI and emoticon generators."""

import os
import random
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))  # tools/art, for palette.py

import palette as P  # noqa: E402,F401

REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
CONTENT = os.path.join(REPO, "content")
BG_DIR = os.path.join(CONTENT, "1_Background")
UI_DIR = os.path.join(CONTENT, "Sprites", "UI")
EMO_DIR = os.path.join(CONTENT, "Sprites", "Emoticons")

FONT = "NanumGothic"


def rng(name):
    """A random source seeded by a picture's name, so every run draws the same picture."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2147483647
    return random.Random(seed)


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._id = 0

    def uid(self, prefix="d"):
        self._id += 1
        return "%s%d" % (prefix, self._id)

    def add(self, s):
        self.body.append(s)

    def defn(self, s):
        self.defs.append(s)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        """Linear gradient; stops are (offset, colour[, opacity])."""
        gid = self.uid("g")
        u = ' gradientUnits="userSpaceOnUse"' if units else ""
        parts = ['<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>' % (gid, x1, y1, x2, y2, u)]
        for st in stops:
            op = st[2] if len(st) > 2 else 1
            parts.append('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (st[0], st[1], op))
        parts.append("</linearGradient>")
        self.defn("".join(parts))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, units=None):
        gid = self.uid("r")
        u = ' gradientUnits="userSpaceOnUse"' if units else ""
        parts = ['<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>' % (gid, cx, cy, r, u)]
        for st in stops:
            op = st[2] if len(st) > 2 else 1
            parts.append('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (st[0], st[1], op))
        parts.append("</radialGradient>")
        self.defn("".join(parts))
        return "url(#%s)" % gid

    def blur(self, sd):
        fid = self.uid("f")
        self.defn('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                  '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, sd))
        return "url(#%s)" % fid

    def shadow(self, dy=6, sd=8, op=0.3):
        fid = self.uid("s")
        self.defn('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="150%%">'
                  '<feDropShadow dx="0" dy="%s" stdDeviation="%s" flood-color="#3b2f3a" flood-opacity="%s"/>'
                  '</filter>' % (fid, dy, sd, op))
        return "url(#%s)" % fid

    def rect(self, x, y, w, h, fill, rx=0, extra=""):
        self.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%s" fill="%s" %s/>' % (x, y, w, h, rx, fill, extra))

    def circle(self, cx, cy, r, fill, extra=""):
        self.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" %s/>' % (cx, cy, r, fill, extra))

    def ellipse(self, cx, cy, rx, ry, fill, extra=""):
        self.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" %s/>' % (cx, cy, rx, ry, fill, extra))

    def path(self, d, fill, extra=""):
        self.add('<path d="%s" fill="%s" %s/>' % (d, fill, extra))

    def poly(self, pts, fill, extra=""):
        self.add('<polygon points="%s" fill="%s" %s/>' % (" ".join("%.1f,%.1f" % p for p in pts), fill, extra))

    def line(self, x1, y1, x2, y2, stroke, width=2, extra=""):
        self.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%s" %s/>' % (x1, y1, x2, y2, stroke, width, extra))

    def text(self, x, y, s, size, fill, bold=True, anchor="middle", extra=""):
        weight = "bold" if bold else "normal"
        s = s.replace("&", "&amp;").replace("<", "&lt;")
        self.add('<text x="%.1f" y="%.1f" font-family="%s" font-size="%s" font-weight="%s" fill="%s" '
                 'text-anchor="%s" %s>%s</text>' % (x, y, FONT, size, weight, fill, anchor, extra, s))

    def clip(self, d):
        cid = self.uid("c")
        self.defn('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        return "url(#%s)" % cid

    def g(self, extra=""):
        self.add("<g %s>" % extra)

    def end(self):
        self.add("</g>")

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>' % (self.w, self.h, self.w, self.h, "".join(self.defs), "".join(self.body)))


def render(svg, out_png, keep_svg=None, backdrop=None):
    """Render an Svg to PNG with rsvg-convert; then shrink it losslessly or near-losslessly.
    With a backdrop colour the picture comes out fully opaque (the engine copies opaque
    full-screen pictures without blending)."""
    os.makedirs(os.path.dirname(out_png), exist_ok=True)
    tmp_svg = out_png[:-4] + ".tmp.svg"
    with open(tmp_svg, "w", encoding="utf-8") as f:
        f.write(svg.svg())
    command = ["rsvg-convert", "-w", str(svg.w), "-h", str(svg.h), "-o", out_png, tmp_svg]
    if backdrop:
        command[1:1] = ["-b", backdrop]
    subprocess.run(command, check=True)
    if keep_svg:
        shutil.copy(tmp_svg, keep_svg)
    os.remove(tmp_svg)
    optimise(out_png)


def optimise(png):
    if shutil.which("pngquant"):
        # pngquant exits 99 when it cannot reach the quality floor; the original then stays.
        subprocess.run(["pngquant", "--quality", "70-95", "--speed", "1", "--strip", "--force",
                        "--ext", ".png", png], check=False)
    if shutil.which("optipng"):
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", png], check=False)


def rr_path(x, y, w, h, r):
    """Rounded rectangle as a path string."""
    return ("M%.1f,%.1f h%.1f a%.1f,%.1f 0 0 1 %.1f,%.1f v%.1f a%.1f,%.1f 0 0 1 %.1f,%.1f h%.1f "
            "a%.1f,%.1f 0 0 1 %.1f,%.1f v%.1f a%.1f,%.1f 0 0 1 %.1f,%.1f z" % (
                x + r, y, w - 2 * r, r, r, r, r, h - 2 * r, r, r, -r, r, -(w - 2 * r),
                r, r, -r, -r, -(h - 2 * r), r, r, r, -r))


def pts_d(pts):
    return "M" + " L".join("%.1f,%.1f" % p for p in pts) + " Z"


class Room:
    """A one-point perspective box: x across, y up, z into the picture (metres)."""

    def __init__(self, vx=960, vy=430, f=900, eye=1.2):
        self.vx, self.vy, self.f, self.eye = vx, vy, f, eye

    def p(self, x, y, z):
        z = max(z, 0.3)
        return (self.vx + self.f * x / z, self.vy + self.f * (self.eye - y) / z)

    def quad(self, svg, pts3, fill, extra=""):
        svg.poly([self.p(*q) for q in pts3], fill, extra)

    def d(self, pts3):
        return pts_d([self.p(*q) for q in pts3])

    def box(self, svg, x0, x1, y0, y1, z0, z1, top, front, side, extra=""):
        """A box seen from the camera: draws the visible side, the front and the top."""
        if x1 < 0:
            self.quad(svg, [(x1, y0, z0), (x1, y0, z1), (x1, y1, z1), (x1, y1, z0)], side, extra)
        elif x0 > 0:
            self.quad(svg, [(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], side, extra)
        if y1 < self.eye:
            self.quad(svg, [(x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1)], top, extra)
        self.quad(svg, [(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0)], front, extra)
