"""Shared helpers for the character art: colours, a tiny SVG document builder,
path mirroring, rendering with rsvg-convert and PNG optimisation.

Everything here is deterministic: no randomness, no timestamps."""

import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)
ROOT = os.path.dirname(os.path.dirname(ART))          # repository root
CONTENT = os.path.join(ROOT, "content")

if ART not in sys.path:
    sys.path.insert(0, ART)

import palette as PAL  # noqa: E402  (the one palette; never modified here)


# ---------------------------------------------------------------- colours
def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    """Blend colour a towards colour b by t (0..1)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def shade(c, t=0.18):
    """Darker, slightly warm version of c (towards the ink colour)."""
    return mix(mix(c, PAL.INK, t), "#000000", t * 0.25)


def tint(c, t=0.3):
    return mix(c, "#ffffff", t)


def line_of(c):
    """Soft outline colour for a fill: a deep shade of the fill itself."""
    return mix(mix(c, PAL.INK, 0.55), "#000000", 0.05)


# ---------------------------------------------------------------- svg document
def fmt(v):
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


class Doc:
    """Collects defs and body markup; hands out unique ids."""

    def __init__(self, w, h, prefix="a"):
        self.w, self.h = w, h
        self.prefix = prefix
        self.n = 0
        self.defs = []
        self.body = []

    def uid(self, kind="i"):
        self.n += 1
        return "%s%s%d" % (self.prefix, kind, self.n)

    def add(self, *markup):
        for m in markup:
            if m:
                self.body.append(m)

    def clip_id(self, d, transform=None):
        cid = self.uid("c")
        tr = ' transform="%s"' % transform if transform else ""
        self.defs.append('<clipPath id="%s"><path d="%s"%s/></clipPath>' % (cid, d, tr))
        return cid

    def clip_markup(self, markup):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, markup))
        return cid

    def lingrad(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        gid = self.uid("g")
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(o), c, (' stop-opacity="%s"' % fmt(a)) if a is not None else "")
            for o, c, a in [(s + (None,))[:3] for s in stops])
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s" gradientUnits="%s">%s</linearGradient>'
                         % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), units, st))
        return "url(#%s)" % gid

    def radgrad(self, stops, cx=0.5, cy=0.5, r=0.5, units="objectBoundingBox"):
        gid = self.uid("g")
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(o), c, (' stop-opacity="%s"' % fmt(a)) if a is not None else "")
            for o, c, a in [(s + (None,))[:3] for s in stops])
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s" gradientUnits="%s">%s</radialGradient>'
                         % (gid, fmt(cx), fmt(cy), fmt(r), units, st))
        return "url(#%s)" % gid

    def blur_id(self, sd):
        fid = self.uid("f")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, fmt(sd)))
        return fid

    def fragment(self):
        return "<defs>%s</defs>%s" % ("".join(self.defs), "\n".join(self.body))

    def svg(self, background=None):
        bg = '<rect width="100%%" height="100%%" fill="%s"/>' % background if background else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="0 0 %d %d">\n<defs>%s</defs>\n%s%s\n</svg>\n'
                % (self.w, self.h, self.w, self.h, "\n".join(self.defs), bg, "\n".join(self.body)))


# ---------------------------------------------------------------- markup helpers
def path(d, fill="none", stroke=None, sw=0, extra=""):
    s = '<path d="%s" fill="%s"' % (d, fill)
    if stroke and sw:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, fmt(sw))
    return s + (" " + extra if extra else "") + "/>"


def circle(cx, cy, r, fill="none", stroke=None, sw=0, extra=""):
    s = '<circle cx="%s" cy="%s" r="%s" fill="%s"' % (fmt(cx), fmt(cy), fmt(r), fill)
    if stroke and sw:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw))
    return s + (" " + extra if extra else "") + "/>"


def ellipse(cx, cy, rx, ry, fill="none", stroke=None, sw=0, extra=""):
    s = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill)
    if stroke and sw:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw))
    return s + (" " + extra if extra else "") + "/>"


def rect(x, y, w, h, fill="none", rx=0, stroke=None, sw=0, extra=""):
    s = '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"' % (
        fmt(x), fmt(y), fmt(w), fmt(h), fmt(rx), fill)
    if stroke and sw:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw))
    return s + (" " + extra if extra else "") + "/>"


def group(inner, transform=None, extra=""):
    if isinstance(inner, (list, tuple)):
        inner = "".join(i for i in inner if i)
    a = ' transform="%s"' % transform if transform else ""
    return "<g%s%s>%s</g>" % (a, (" " + extra) if extra else "", inner)


def clipped(doc, d, inner):
    """inner markup clipped to path d."""
    if isinstance(inner, (list, tuple)):
        inner = "".join(i for i in inner if i)
    return '<g clip-path="url(#%s)">%s</g>' % (doc.clip_id(d), inner)


def part(doc, d, fill, shades=(), line=None, sw=4.0, lights=()):
    """A flat-coloured shape with cel shading (clipped) and a soft outline."""
    out = [path(d, fill)]
    inner = [path(sd, sc) for sd, sc in list(shades) + list(lights)]
    if inner:
        out.append(clipped(doc, d, inner))
    if line is None:
        line = line_of(fill)
    if sw:
        out.append(path(d, "none", line, sw))
    return "".join(out)


# ---------------------------------------------------------------- path transforms
_TOK = re.compile(r"[MLCQSTHVZmlcqsthvzA]|-?\d*\.?\d+(?:e-?\d+)?")


def xform(d, fn):
    """Apply point function fn(x, y) -> (x, y) to an absolute path (M L C Q S T Z)."""
    out = []
    toks = _TOK.findall(d)
    i = 0
    while i < len(toks):
        t = toks[i]
        if t.isalpha():
            out.append(t)
            i += 1
            continue
        x, y = float(toks[i]), float(toks[i + 1])
        nx, ny = fn(x, y)
        out.append("%s,%s" % (fmt(nx), fmt(ny)))
        i += 2
    return " ".join(out)


def mirror(d, axis=400.0):
    return xform(d, lambda x, y: (2 * axis - x, y))


def shift(d, dx, dy):
    return xform(d, lambda x, y: (x + dx, y + dy))


def scale_about(d, cx, cy, sx, sy=None):
    sy = sx if sy is None else sy
    return xform(d, lambda x, y: (cx + (x - cx) * sx, cy + (y - cy) * sy))


# ---------------------------------------------------------------- rendering
def tool(name):
    return shutil.which(name)


def render(svg_text, out_png, w=None, h=None, keep_svg=None):
    """Render SVG text to out_png with rsvg-convert, then optimise the PNG."""
    os.makedirs(os.path.dirname(out_png), exist_ok=True)
    exe = tool("rsvg-convert")
    if not exe:
        raise SystemExit("rsvg-convert not found: apt-get install librsvg2-bin")
    cmd = [exe, "-f", "png"]
    if w:
        cmd += ["-w", str(w)]
    if h:
        cmd += ["-h", str(h)]
    cmd += ["-o", out_png]
    subprocess.run(cmd, input=svg_text.encode("utf-8"), check=True)
    if keep_svg:
        with open(keep_svg, "w", encoding="utf-8") as f:
            f.write(svg_text)
    optimise(out_png)


def optimise(png):
    if os.environ.get("BOMNAL_ART_FAST"):
        return
    pq = tool("pngquant")
    if pq:
        tmp = png + ".q.png"
        r = subprocess.run([pq, "--quality", "80-95", "--speed", "1", "--strip", "--force",
                            "--output", tmp, png], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if r.returncode == 0 and os.path.exists(tmp):
            os.replace(tmp, png)
        elif os.path.exists(tmp):
            os.remove(tmp)
    op = tool("optipng")
    if op:
        subprocess.run([op, "-o2", "-quiet", "-strip", "all", png], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)


# ---------------------------------------------------------------- absolute-path shapes
# Figures are built only from absolute path data (M L C Q Z) so that a whole
# layer can be bent into a three-quarter view by moving its points (see warp).
def ell(cx, cy, rx, ry):
    """Ellipse as path data."""
    k = 0.5523
    return ("M %s,%s C %s,%s %s,%s %s,%s C %s,%s %s,%s %s,%s C %s,%s %s,%s %s,%s C %s,%s %s,%s %s,%s Z" % tuple(
        fmt(float(v)) for v in (
            cx - rx, cy,
            cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry,
            cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy,
            cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry,
            cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy)))


def place(d, dx=0.0, dy=0.0, rot=0.0, sx=1.0, sy=None):
    """Scale, then rotate (degrees, clockwise on screen), then translate path data."""
    import math
    sy = sx if sy is None else sy
    ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))

    def fn(x, y):
        x, y = x * sx, y * sy
        return (x * ca - y * sa + dx, x * sa + y * ca + dy)
    return xform(d, fn)


_D_ATTR = re.compile(r' d="([^"]*)"')


def warp(markup, fn):
    """Apply fn(x, y) to every path of a markup fragment (its clip paths included)."""
    return _D_ATTR.sub(lambda m: ' d="%s"' % xform(m.group(1), fn), markup)


def turn(cx, dx, far=0.82, near=1.03):
    """A point function that turns a front-view shape about x = cx towards the
    viewer's left: the far half is squeezed, the near half widened, all moved by dx."""
    def fn(x, y):
        k = far if x < cx else near
        return (cx + (x - cx) * k + dx, y)
    return fn


def reid(markup, tag):
    """Prefix every id (and reference to it) so fragments can share one document."""
    return (markup.replace(' id="', ' id="%s' % tag).replace('url(#', 'url(#%s' % tag)
            .replace('href="#', 'href="#%s' % tag))


def svg_inner(svg_text):
    """The content of an <svg> document without its root element."""
    a = svg_text.index(">", svg_text.index("<svg")) + 1
    b = svg_text.rindex("</svg>")
    return svg_text[a:b]
