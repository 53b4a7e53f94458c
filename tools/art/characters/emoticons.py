"""Emotion signs shown over a character's head: four frames each, a short pop.

200 x 200, transparent. Every sign carries a white rim so it reads over any
background and any hair colour."""

import math
import os

from common import PAL, Doc, path, fmt, ell, place, render, CONTENT

S = 200
KINDS = ["effect", "heart", "anger", "speechless", "exclamation", "question", "sweat"]
# scale of the sign in the four frames: grow, overshoot, settle
POP = [0.55, 1.12, 0.93, 1.0]
INK = PAL.INK
RIM = "#ffffff"


def rimmed(d, fill, ink_w=5.0, rim_w=14.0, extra=""):
    """A filled shape with an ink outline and a white rim outside it."""
    return (path(d, RIM, RIM, rim_w, extra) + path(d, fill, INK, ink_w, extra))


def stroke_sign(d, colour, w=22.0):
    """A thick stroked glyph (question mark, drops of lines) with ink and rim."""
    return (path(d, "none", RIM, w + 16, '') +
            path(d, "none", INK, w + 8, '') +
            path(d, "none", colour, w, ''))


def group_at(inner, cx, cy, s, rot=0.0):
    return '<g transform="translate(%s,%s) rotate(%s) scale(%s)">%s</g>' % (fmt(cx), fmt(cy), fmt(rot), fmt(s), inner)


def star4(r, k=0.28):
    """Four-pointed sparkle centred on the origin."""
    pts = []
    for i in range(8):
        a = math.pi / 4 * i - math.pi / 2
        rr = r if i % 2 == 0 else r * k
        pts.append((math.cos(a) * rr, math.sin(a) * rr))
    d = "M %s,%s" % (fmt(pts[0][0]), fmt(pts[0][1]))
    for i in range(1, 9):
        p = pts[i % 8]
        q = pts[(i - 1) % 8]
        # curve the flanks inwards a little
        d += " Q %s,%s %s,%s" % (fmt((p[0] + q[0]) * 0.3), fmt((p[1] + q[1]) * 0.3), fmt(p[0]), fmt(p[1]))
    return d + " Z"


HEART = ("M 0,34 C -20,20 -52,2 -52,-22 C -52,-40 -38,-52 -22,-52 C -10,-52 -2,-44 0,-34 "
         "C 2,-44 10,-52 22,-52 C 38,-52 52,-40 52,-22 C 52,2 20,20 0,34 Z")


def effect(doc, f):
    s = POP[f]
    gold = PAL.UI_GOLD
    out = [group_at(rimmed(star4(58), gold) + path(star4(26), "#fff6d0"), 100, 100, s, 15 * f)]
    small = [(44, 48, 18), (156, 60, 14), (150, 150, 20), (52, 150, 12)]
    for i, (x, y, r) in enumerate(small):
        if i < f + 1:
            k = [0.5, 1.0, 0.8, 1.0][(f - i) % 4]
            out.append(group_at(rimmed(star4(r), "#ffffff" if i % 2 else PAL.BLOSSOM, 3.5, 9), x, y, k, 0))
    if f >= 2:
        for a in range(8):
            ang = math.radians(a * 45 + 22.5)
            r0, r1 = 70 + (f - 2) * 8, 84 + (f - 2) * 8
            out.append(path("M %s,%s L %s,%s" % (fmt(100 + math.cos(ang) * r0), fmt(100 + math.sin(ang) * r0),
                                                 fmt(100 + math.cos(ang) * r1), fmt(100 + math.sin(ang) * r1)),
                            "none", gold, 5, 'opacity="%s"' % fmt(1.0 - (f - 2) * 0.4)))
    return "".join(out)


def heart(doc, f):
    s = [0.55, 1.15, 0.9, 1.04][f]
    red = "#f0607a"
    body = rimmed(HEART, red) + path("M -36,-30 C -36,-40 -26,-44 -18,-40", "none", "#ffffff", 8,
                                     'opacity="0.9"') + \
        path(ell(-30, -14, 5, 5), "#ffffff", extra='opacity="0.85"')
    out = [group_at(body, 100, 108, s)]
    if f >= 1:
        for i, (x, y, r) in enumerate([(40, 50, 0.32), (160, 44, 0.26), (166, 150, 0.22)]):
            if i <= f - 1:
                out.append(group_at(rimmed(HEART, PAL.BLOSSOM_DEEP, 8, 18), x, y - (f - 1 - i) * 6, r))
    return "".join(out)


def anger(doc, f):
    s = [0.55, 1.14, 0.92, 1.02][f]
    red = "#e8404f"
    # the popping-vein cross: four bulging corner pieces
    piece = "M 12,-54 C 16,-34 34,-16 54,-12 C 46,-2 18,-2 8,-8 C 2,-18 2,-44 12,-54 Z"
    inner = []
    for k in range(4):
        inner.append(place(piece, 0, 0, 90 * k))
    g = "".join(rimmed(p, red, 5, 14) for p in inner)
    out = [group_at(g, 100, 100, s, [0, -8, 6, 0][f])]
    if f >= 2:
        for a in (-40, 0, 40):
            ang = math.radians(a - 90)
            out.append(path("M %s,%s L %s,%s" % (fmt(100 + math.cos(ang) * 70), fmt(100 + math.sin(ang) * 70),
                                                 fmt(100 + math.cos(ang) * 86), fmt(100 + math.sin(ang) * 86)),
                            "none", red, 6, ''))
    return "".join(out)


def speechless(doc, f):
    """A small thought bubble whose three dots appear one by one."""
    s = [0.8, 1.04, 1.0, 1.0][f]
    bub = ("M -70,-34 C -70,-52 -54,-60 -36,-60 L 36,-60 C 54,-60 70,-52 70,-34 L 70,14 C 70,32 54,40 36,40 "
           "L -6,40 L -26,60 L -22,40 L -36,40 C -54,40 -70,32 -70,14 Z")
    inner = [rimmed(bub, "#ffffff", 5, 12)]
    n = [1, 2, 3, 3][f]
    for i in range(n):
        grow = 1.0 if i < n - 1 or f == 3 else 1.25
        inner.append(path(ell(-36 + i * 36, -10, 10 * grow, 10 * grow), INK))
    out = [group_at("".join(inner), 100, 96, s)]
    return "".join(out)


def exclamation(doc, f):
    s = [0.55, 1.16, 0.92, 1.0][f]
    col = "#ffb63a"
    bar = "M -16,-70 L 16,-70 Q 20,-70 19,-64 L 10,14 Q 9,20 0,20 Q -9,20 -10,14 L -19,-64 Q -20,-70 -16,-70 Z"
    dot = ell(0, 46, 15, 15)
    g = rimmed(bar, col, 5, 14) + rimmed(dot, col, 5, 14) + \
        path("M -8,-60 L -4,-10", "none", "#fff3cf", 6, '')
    out = [group_at(g, 100, 100, s, [0, 6, -4, 0][f])]
    if f >= 1:
        for a in (-60, -30, 30, 60):
            ang = math.radians(a - 90)
            r0, r1 = 76 + f * 3, 92 + f * 3
            out.append(path("M %s,%s L %s,%s" % (fmt(100 + math.cos(ang) * r0), fmt(104 + math.sin(ang) * r0),
                                                 fmt(100 + math.cos(ang) * r1), fmt(104 + math.sin(ang) * r1)),
                            "none", INK, 6, ''))
    return "".join(out)


def question(doc, f):
    s = [0.55, 1.12, 0.94, 1.0][f]
    col = "#7fb8d9"
    hook = "M -26,-36 C -26,-62 26,-66 28,-34 C 30,-10 2,-6 0,14"
    g = stroke_sign(hook, col, 20) + rimmed(ell(0, 48, 13, 13), col, 5, 14)
    out = [group_at(g, 100, 100, s, [0, -12, 8, -4][f])]
    if f >= 2:
        out.append(group_at(stroke_sign("M -10,-14 C -10,-26 12,-28 12,-14 C 12,-4 0,-2 0,6", "#b9a6e0", 8) +
                            rimmed(ell(0, 20, 5, 5), "#b9a6e0", 3, 8), 160, 62, 0.9 if f == 2 else 1.0, 14))
    return "".join(out)


def sweat(doc, f):
    col = "#8fd0f0"
    drop = "M 0,-52 C 14,-30 34,-6 34,16 C 34,36 18,48 0,48 C -18,48 -34,36 -34,16 C -34,-6 -14,-30 0,-52 Z"
    s = [0.6, 1.1, 0.96, 1.0][f]
    dy = [0, 0, 8, 16][f]
    stretch = [1.0, 0.94, 1.06, 1.08][f]
    g = rimmed(drop, col, 5, 14) + path("M -16,2 C -18,16 -10,28 2,32", "none", "#ffffff", 7,
                                        'opacity="0.9"')
    out = ['<g transform="translate(112,%s) scale(%s,%s)">%s</g>' % (fmt(96 + dy), fmt(s / stretch ** 0.5),
                                                                      fmt(s * stretch), g)]
    if f >= 1:
        out.append(group_at(rimmed(drop, col, 4, 10), 52, 70 + dy * 0.5, 0.36))
    return "".join(out)


DRAW = {"effect": effect, "heart": heart, "anger": anger, "speechless": speechless, "exclamation": exclamation,
        "question": question, "sweat": sweat}


def svg(kind, f):
    doc = Doc(S, S, prefix="m")
    doc.add(DRAW[kind](doc, f))
    return doc.svg()


def make():
    d = os.path.join(CONTENT, "Sprites", "Emoticons")
    for kind in KINDS:
        for f in range(4):
            render(svg(kind, f), os.path.join(d, "%s_%d.png" % (kind, f)))


if __name__ == "__main__":
    make()
