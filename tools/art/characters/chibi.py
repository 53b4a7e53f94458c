"""Super-deformed (chibi) figures for the SD illustrations: big round heads,
small bodies, a handful of poses.

Local coordinates: feet on y = 0, the figure about 380 units tall, centre line
x = 0. A figure is placed in a scene with place_fig (translate, scale, flip)."""

import math

from common import PAL, mix, shade, tint, line_of, path, fmt, clipped, part, mirror, ell, place
from geom import blob, limb, lerp
import colours as C
import figure as FG
from heroines import zig

SW = 4.5
SKIN, SKIN_SH = PAL.SKIN, PAL.SKIN_SHADE
SKIN_LINE = mix(PAL.SKIN_SHADE, PAL.INK, 0.5)
HEAD_Y = -296          # head centre above the feet
INK = "#2f2430"

FACE = "M -94,0 C -94,-58 -52,-90 0,-90 C 52,-90 94,-58 94,0 C 94,46 58,82 0,84 C -58,82 -94,46 -94,0 Z"


def band(y0, y1, x0=-400, x1=400):
    return FG.band(y0, y1, x0, x1)


def cap(left_root, right_root, edge, crown=-114, bulge=26, bend=0.12):
    lx, ly = left_root
    rx, ry = right_root
    d = "M %s,%s C %s,%s %s,%s 0,%s C %s,%s %s,%s %s,%s " % (
        fmt(lx), fmt(ly), fmt(lx - bulge), fmt(ly - 96), fmt(-72), fmt(crown), fmt(crown), fmt(72), fmt(crown),
        fmt(rx + bulge), fmt(ry - 96), fmt(rx), fmt(ry))
    return d + zig([right_root] + list(edge) + [left_root], bend) + " Z"


def msym(pts):
    return [(-x, y) for (x, y) in pts]


# ----------------------------------------------------------------------- hair (head-local)
def hair_of(who, colour=None):
    if who == "jy":
        hc = PAL.HEROINES["jy"]
        edge = [(100, 44), (86, -24), (70, -4), (54, -40), (36, -8), (18, -42), (0, -10), (-18, -42), (-36, -8),
                (-54, -40), (-72, -4), (-86, -24), (-100, 44)]
        return dict(hair=hc["hair"], hs=hc["hair_shade"],
                    back=blob([(0, -112), (-82, -100), (-118, -50), (-124, 20), (-126, 120), (-122, 196), (-104, 226),
                               (-78, 206), (-48, 232), (0, 214), (48, 232), (78, 206), (104, 226), (122, 196),
                               (126, 120), (124, 20), (118, -50), (82, -100)]),
                    front=cap((-102, 14), (102, 14), edge),
                    locks=[blob([(-90, -40), (-106, 20), (-108, 90), (-100, 150), (-86, 178), (-78, 130), (-76, 60),
                                 (-80, 0)]),
                           blob(msym([(-90, -40), (-106, 20), (-108, 90), (-100, 150), (-86, 178), (-78, 130),
                                      (-76, 60), (-80, 0)]))],
                    acc="ribbon", eyes=hc["eyes"])
    if who == "hn":
        hc = PAL.HEROINES["hn"]
        edge = [(100, 40), (90, -26), (72, -4), (60, -46), (40, -12), (24, -50), (4, -16), (-14, -50), (-34, -14),
                (-52, -44), (-70, -8), (-86, -30), (-100, 40)]
        tail = blob([(52, -96), (96, -138), (150, -122), (184, -60), (190, 20), (176, 100), (182, 160), (156, 130),
                     (146, 176), (128, 128), (112, 150), (120, 70), (140, 0), (130, -60), (96, -82)])
        return dict(hair=hc["hair"], hs=hc["hair_shade"], tail=tail,
                    back=blob([(0, -112), (-80, -100), (-114, -50), (-118, 20), (-106, 60), (0, 50), (106, 60),
                               (118, 20), (114, -50), (80, -100)]),
                    front=cap((-102, 14), (102, 14), edge, bend=0.16),
                    locks=[blob([(-92, -30), (-104, 20), (-102, 60), (-92, 84), (-84, 50), (-82, 0)]),
                           blob(msym([(-92, -30), (-104, 20), (-102, 60), (-92, 84), (-84, 50), (-82, 0)]))],
                    acc="scrunchie", eyes=hc["eyes"])
    if who == "rl":
        hc = PAL.HEROINES["rl"]
        edge = [(100, 30), (88, -24), (70, -18), (52, -28), (34, -18), (16, -28), (-2, -18), (-20, -28), (-38, -18),
                (-56, -28), (-74, -18), (-90, -24), (-100, 30)]
        side = [(-86, -46), (-112, 0), (-122, 50), (-116, 86), (-96, 100), (-72, 92), (-84, 70), (-88, 20), (-84, -20)]
        return dict(hair=hc["hair"], hs=hc["hair_shade"],
                    back=blob([(0, -114), (-86, -100), (-122, -44), (-128, 30), (-118, 84), (-96, 100), (0, 84),
                               (96, 100), (118, 84), (128, 30), (122, -44), (86, -100)]),
                    front=cap((-104, 10), (104, 10), edge, bend=0.08, bulge=30),
                    locks=[blob(side), blob(msym(side))], acc="clips", eyes=hc["eyes"], glasses=True)
    if who == "bum":
        col = "#2e2b36"
        edge = [(100, 20), (88, -34), (70, -10), (58, -50), (38, -18), (22, -54), (2, -20), (-16, -54), (-36, -20),
                (-54, -48), (-72, -12), (-88, -34), (-100, 20)]
        return dict(hair=col, hs=shade(col, 0.3),
                    back=blob([(0, -112), (-82, -100), (-112, -50), (-112, 0), (-100, 20), (0, 10), (100, 20),
                               (112, 0), (112, -50), (82, -100)]),
                    front=cap((-100, 0), (100, 0), edge, bend=0.16, bulge=30),
                    locks=[], acc="ahoge", eyes="#4a3a30", boy=True)
    # generic extras for crowds: who = ("extra", style, colour, boy)
    _, style, col, boy = who
    hs = shade(col, 0.28)
    edge = [(100, 24), (86, -30), (68, -8), (54, -46), (34, -14), (18, -50), (0, -16), (-18, -48), (-36, -14),
            (-54, -44), (-70, -8), (-86, -30), (-100, 24)]
    base = dict(hair=col, hs=hs, front=cap((-100, 8), (100, 8), edge, bend=0.14, bulge=28), locks=[], acc=None,
                eyes=mix(col, "#4a3a30", 0.5), boy=boy)
    if style == "long":
        base["back"] = blob([(0, -112), (-82, -100), (-116, -50), (-120, 40), (-116, 150), (-80, 170), (0, 150),
                             (80, 170), (116, 150), (120, 40), (116, -50), (82, -100)])
    elif style == "bob":
        base["back"] = blob([(0, -112), (-84, -100), (-120, -44), (-124, 40), (-100, 80), (0, 70), (100, 80),
                             (124, 40), (120, -44), (84, -100)])
    elif style == "twin":
        base["back"] = blob([(0, -112), (-84, -100), (-118, -44), (-120, 30), (-100, 60), (0, 50), (100, 60),
                             (120, 30), (118, -44), (84, -100)])
        t = blob([(-100, -60), (-150, -40), (-166, 30), (-160, 110), (-140, 150), (-128, 90), (-120, 20), (-108, -20)])
        base["tails"] = [t, mirror(t, 0)]
    else:
        base["back"] = blob([(0, -112), (-82, -100), (-112, -50), (-112, 0), (-100, 20), (0, 10), (100, 20),
                             (112, 0), (112, -50), (82, -100)])
    return base


# ----------------------------------------------------------------------- faces (head-local)
def eyes(doc, kind, iris, boy=False):
    out = []
    for sx in (-1, 1):
        cx, cy = 38 * sx, 12
        if kind in ("open", "surprise", "look"):
            rx, ry = (16, 22) if boy else (18, 25)
            dark = C.eye_dark(iris)
            g = doc.lingrad([(0, dark), (0.5, iris), (1, C.eye_light(iris))])
            lx = 4 if kind == "look" else 0
            if kind == "surprise":
                out.append(path(ell(cx, cy, rx, ry), "#ffffff", INK, 3))
                out.append(path(ell(cx, cy + 2, rx * 0.45, ry * 0.45), g))
                out.append(path(ell(cx - 3, cy - 3, 3, 3), "#ffffff"))
            else:
                out.append(path(ell(cx + lx * 0.3, cy, rx, ry), g))
                out.append(path(ell(cx + lx, cy + 3, rx * 0.45, ry * 0.5), mix(dark, "#000000", 0.3)))
                out.append(path(ell(cx - 6 + lx, cy - 9, 6.5, 8), "#ffffff"))
                out.append(path(ell(cx + 6 + lx, cy + 10, 3, 3), "#ffffff"))
            lash = "M %s,%s Q %s,%s %s,%s" % (fmt(cx - 22), fmt(cy - 12), fmt(cx), fmt(cy - 36), fmt(cx + 22),
                                              fmt(cy - 14))
            out.append(path(lash, "none", INK, 6.5 if not boy else 5))
            if not boy:
                out.append(path("M %s,%s L %s,%s" % (fmt(cx + 20 * sx), fmt(cy - 16), fmt(cx + 28 * sx), fmt(cy - 22)),
                                "none", INK, 4))
        elif kind == "happy":
            out.append(path("M %s,%s Q %s,%s %s,%s" % (fmt(cx - 18), fmt(cy + 8), fmt(cx), fmt(cy - 16), fmt(cx + 18),
                                                       fmt(cy + 8)), "none", INK, 6))
        elif kind == "closed":
            out.append(path("M %s,%s Q %s,%s %s,%s" % (fmt(cx - 18), fmt(cy), fmt(cx), fmt(cy + 14), fmt(cx + 18),
                                                       fmt(cy)), "none", INK, 5))
            for k in (-1, 0, 1):
                out.append(path("M %s,%s L %s,%s" % (fmt(cx + k * 10), fmt(cy + 8 + abs(k) * -2), fmt(cx + k * 13),
                                                     fmt(cy + 16)), "none", INK, 3))
        elif kind == "effort":
            # >< squeezed shut
            d = "M %s,%s L %s,%s L %s,%s" % (fmt(cx - 16 * sx), fmt(cy - 14), fmt(cx + 12 * sx), fmt(cy),
                                             fmt(cx - 16 * sx), fmt(cy + 14))
            out.append(path(d, "none", INK, 6.5))
    return "".join(out)


def brows(kind, colour):
    out = []
    for sx in (-1, 1):
        cx = 38 * sx
        if kind == "effort":
            d = "M %s,-30 L %s,-22" % (fmt(cx + 18 * sx), fmt(cx - 14 * sx))
        elif kind == "worried":
            d = "M %s,-30 Q %s,-34 %s,-22" % (fmt(cx + 16 * sx), fmt(cx), fmt(cx - 14 * sx))
        else:
            d = "M %s,-26 Q %s,-34 %s,-28" % (fmt(cx - 14), fmt(cx), fmt(cx + 14))
        out.append(path(d, "none", colour, 4.5))
    return "".join(out)


def mouth(doc, kind):
    if kind == "smile":
        return path("M -12,44 Q 0,54 12,44", "none", C.MOUTH_DARK, 4)
    if kind == "open":
        d = "M -16,42 Q 0,46 16,42 Q 12,62 0,64 Q -12,62 -16,42 Z"
        return path(d, C.MOUTH, C.MOUTH_DARK, 3.5) + clipped(doc, d, [path(ell(0, 64, 10, 8), C.TONGUE)])
    if kind == "cat":
        return path("M -14,44 Q -7,52 0,44 Q 7,52 14,44", "none", C.MOUTH_DARK, 4)
    if kind == "o":
        return path(ell(0, 50, 7, 9), C.MOUTH, C.MOUTH_DARK, 3.5)
    if kind == "grit":
        d = "M -18,42 L 18,42 Q 16,58 0,58 Q -16,58 -18,42 Z"
        return path(d, "#ffffff", C.MOUTH_DARK, 3.5) + path("M -16,50 L 16,50", "none", C.MOUTH_DARK, 2.5)
    if kind == "sleep":
        return path(ell(4, 48, 6, 5), C.MOUTH, C.MOUTH_DARK, 3)
    return path("M -8,46 L 8,46", "none", C.MOUTH_DARK, 4)


def head(doc, who, expr=("open", "smile", "normal"), blush=0.35):
    """A chibi head centred on (0, 0)."""
    hp = hair_of(who)
    hair, hs = hp["hair"], hp["hs"]
    ln = line_of(hair)
    mid = mix(hair, hs, 0.4)
    lt = mix(tint(hair, 0.4), "#ffe6c8", 0.25)
    ek, mk, bk = expr
    out = []
    back = []
    for t in hp.get("tails", []):
        back.append(part(doc, t, hair, shades=[(band(40, 300), mid)], sw=SW))
    if hp.get("tail"):
        back.append(part(doc, hp["tail"], hair, shades=[(blob([(120, -40), (190, 0), (190, 180), (120, 160)]), mid)],
                         sw=SW))
        acc = PAL.HEROINES["hn"]["accent"]
        back.append(part(doc, place(ell(0, 0, 22, 14), 70, -100, 36), acc, sw=SW))
    back.append(part(doc, hp["back"], hs, line=ln, sw=SW))
    out.append(path(FACE, SKIN, SKIN_LINE, SW))
    out.append(clipped(doc, FACE, [path("M -100,-100 L 100,-100 L 100,-10 Q 0,-30 -100,-10 Z", SKIN_SH,
                                        extra='opacity="0.7"')]))
    if blush:
        for sx in (-1, 1):
            out.append(path(ell(58 * sx, 40, 17, 9), PAL.BLUSH, extra='opacity="%s"' % fmt(blush)))
    out.append(eyes(doc, ek, hp["eyes"], hp.get("boy", False)))
    out.append(brows(bk, mix(hair, "#000000", 0.3)))
    out.append(mouth(doc, mk))
    for d in hp["locks"]:
        out.append(part(doc, d, hair, shades=[(band(60, 300), mid)], line=ln, sw=SW))
    arcs = []
    for x0, x1 in ((-62, -22), (-14, 14), (22, 62)):
        def yy(x):
            return -76 + (x / 70.0) ** 2 * 20
        mx = (x0 + x1) / 2.0
        arcs.append("M %s,%s Q %s,%s %s,%s Q %s,%s %s,%s Z" % tuple(fmt(float(v)) for v in (
            x0, yy(x0), mx, yy(mx) - 10, x1, yy(x1), mx, yy(mx) + 3, x0, yy(x0))))
    out.append(part(doc, hp["front"], hair, shades=[(band(-40, 60), mid)], lights=[(a, lt) for a in arcs], line=ln,
                    sw=SW))
    acc = hp.get("acc")
    if acc == "ribbon":
        out.append(FG.ribbon_bow(doc, 84, -80, PAL.HEROINES["jy"]["accent"], 1.05))
    elif acc == "clips":
        a = PAL.HEROINES["rl"]["accent"]
        for rot, dx in ((-62, 0), (-38, 8)):
            out.append(path(place("M -18,-4 L 18,-4 Q 22,0 18,4 L -18,4 Q -22,0 -18,-4 Z", -64 + dx, -64 + dx * 0.3,
                                  rot), a, line_of(a), 3))
    elif acc == "ahoge":
        out.append(path("M 0,-112 Q 10,-150 36,-146 Q 16,-136 10,-112 Z", hair, ln, SW))
    if hp.get("glasses"):
        frame = "#8a6fb8"
        for sx in (-1, 1):
            out.append(path(ell(38 * sx, 14, 30, 28), "#eef6ff", frame, 4.5, 'fill-opacity="0.18"'))
        out.append(path("M -8,10 Q 0,4 8,10", "none", frame, 4.5))
    return "".join(back), "".join(out)


# ----------------------------------------------------------------------- bodies
OUTFITS = {
    "winter": dict(top=PAL.BLAZER, sleeve=PAL.BLAZER, bottom=PAL.SKIRT, legs=C.TIGHTS, shoes="#5b3a2c"),
    "summer": dict(top=C.WHITE, sleeve=C.WHITE, bottom=PAL.SKIRT, legs=SKIN, shoes="#5b3a2c", socks=C.WHITE),
    "gym": dict(top=C.WHITE, sleeve=C.WHITE, bottom=PAL.BLAZER, legs=SKIN, shoes="#ffffff", socks=C.WHITE),
}


def accent_of(who):
    if who in PAL.HEROINES:
        return PAL.HEROINES[who]["accent"]
    return "#b4525e"


def is_boy(who):
    return who == "bum" or (isinstance(who, tuple) and who[3])


def arm(doc, sh, hand, colour, w=26, bare=False):
    mid = lerp(sh, hand, 0.5)
    d = limb([sh, mid, hand], [w + 2, w, w - 2], cap_end=True, cap_start=True)
    out = [part(doc, d, colour, shades=[], sw=SW)]
    out.append(path(ell(hand[0], hand[1], 14, 14), SKIN, SKIN_LINE, SW))
    return "".join(out)


def leg(doc, pts, colour, shoe, sock=None):
    d = limb(pts, [28] * len(pts), cap_end=False, cap_start=True)
    out = [part(doc, d, colour, line=line_of(colour) if colour != SKIN else SKIN_LINE, sw=SW)]
    a, b = pts[-2], pts[-1]
    if sock:
        s0 = lerp(a, b, 0.4)
        out.append(part(doc, limb([s0, b], [28, 28], cap_end=False), sock, sw=SW * 0.8))
    ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])) - 90
    foot = place(ell(0, 6, 19, 12), b[0], b[1], ang * 0.3)
    out.append(part(doc, foot, shoe, lights=[(place(ell(-6, 2, 7, 4), b[0], b[1], ang * 0.3), tint(shoe, 0.3))],
                    sw=SW))
    return "".join(out)


POSES = {
    # hands (left, right) and feet (left leg points, right leg points)
    "stand": dict(hands=((-62, -112), (62, -112)), legs=([(-22, -70), (-24, -14)], [(22, -70), (24, -14)])),
    "wave": dict(hands=((-62, -112), (134, -236)), legs=([(-22, -70), (-24, -14)], [(22, -70), (24, -14)])),
    "wave2": dict(hands=((-134, -236), (134, -236)), legs=([(-22, -70), (-26, -14)], [(22, -70), (26, -14)])),
    "umbrella": dict(hands=((-50, -128), (74, -196)), legs=([(-22, -70), (-24, -14)], [(22, -70), (24, -14)])),
    "hold": dict(hands=((-30, -142), (30, -142)), legs=([(-22, -70), (-24, -14)], [(22, -70), (24, -14)])),
    "flyer": dict(hands=((-62, -112), (70, -196)), legs=([(-22, -70), (-24, -14)], [(22, -70), (24, -14)])),
    "run": dict(hands=((-86, -190), (74, -120)),
                legs=([(-14, -74), (-56, -58), (-80, -22)], [(14, -74), (40, -40), (84, -56)])),
    "sit": dict(hands=((-30, -104), (30, -104)), legs=None),
    "sit_eat": dict(hands=((-26, -104), (34, -170)), legs=None),
}


def body(doc, who, outfit, pose, flip=False):
    o = OUTFITS[outfit]
    boy = is_boy(who)
    acc = accent_of(who)
    P = POSES[pose]
    out = []
    top = o["top"]
    bottom = o["bottom"] if not boy else "#3d4668"
    if outfit == "gym" and not boy:
        bottom = PAL.BLAZER
    sitting = P["legs"] is None
    # legs
    if not sitting:
        for pts in P["legs"]:
            if boy:
                out.append(leg(doc, pts, bottom, "#3a2c2a"))
            else:
                out.append(leg(doc, pts, o["legs"], o["shoes"], o.get("socks")))
    else:
        lap = ell(0, -36, 94, 34)
        out.append(part(doc, lap, bottom, shades=[(band(-30, 20), shade(bottom, 0.2))], sw=SW))
        for sx in (-1, 1):
            out.append(part(doc, place(ell(0, 0, 20, 12), 62 * sx, -12, 10 * sx), "#5b3a2c" if not boy else "#3a2c2a",
                            sw=SW))
    # skirt or trouser top
    if not boy and not sitting:
        if outfit == "gym":
            sk = "M -52,-116 L 52,-116 L 58,-70 Q 0,-62 -58,-70 Z"
        else:
            sk = "M -54,-118 L 54,-118 L 78,-58 Q 0,-46 -78,-58 Z"
        inner = [path("M %s,-118 L %s,-118 L %s,-40 L %s,-40 Z" % (fmt(x), fmt(x + 8), fmt(x * 1.5 + 14), fmt(x * 1.5)),
                      shade(bottom, 0.2)) for x in (-40, -12, 16, 44)]
        if outfit != "gym":
            inner.append(path("M -90,-84 L 90,-84", "none", mix(bottom, acc, 0.4), 4, 'opacity="0.6"'))
        out.append(path(sk, bottom) + clipped(doc, sk, inner) + path(sk, "none", line_of(bottom), SW))
    elif boy and not sitting:
        out.append(part(doc, "M -46,-122 L 46,-122 L 48,-70 L -48,-70 Z", bottom, sw=SW))
    # torso
    t = "M -40,-208 C -54,-206 -62,-196 -64,-180 L -66,-126 C -66,-110 -60,-102 -52,-100 L 52,-100 C 60,-102 66,-110 " \
        "66,-126 L 64,-180 C 62,-196 54,-206 40,-208 Z"
    if sitting:
        t = place(t, 0, 40)
    tshade = [(band(-140 + (40 if sitting else 0), 0), shade(top, 0.12) if top != C.WHITE else "#eceff6")]
    out.append(part(doc, t, top, shades=tshade, line=line_of(top) if top != C.WHITE else mix(C.SHIRT_SHADE, PAL.INK, 0.5),
                    sw=SW))
    dy = 40 if sitting else 0
    if outfit == "winter":
        v = place("M -22,-208 L 0,-160 L 22,-208 Z", 0, dy)
        out.append(path(v, C.WHITE, mix(C.SHIRT_SHADE, PAL.INK, 0.5), 3))
        if boy:
            out.append(path(place("M -6,-200 L 6,-200 L 9,-160 L 0,-150 L -9,-160 Z", 0, dy), acc, line_of(acc), 2.5))
        else:
            out.append(FG.ribbon_bow(doc, 0, -196 + dy, acc, 0.5, tails=False))
        out.append(path(place(ell(0, -140, 4, 4), 0, dy), C.GOLD))
        out.append(path(place(ell(0, -122, 4, 4), 0, dy), C.GOLD))
    elif outfit == "summer":
        out.append(FG.ribbon_bow(doc, 0, -196 + dy, acc, 0.5, tails=False) if not boy else
                   path(place("M -6,-200 L 6,-200 L 9,-160 L 0,-150 L -9,-160 Z", 0, dy), acc, line_of(acc), 2.5))
    elif outfit == "gym":
        out.append(path(place("M -20,-208 Q 0,-190 20,-208", 0, dy), "none", acc, 6))
        # number bib
        bib = place("M -30,-178 L 30,-178 L 30,-128 L -30,-128 Z", 0, dy)
        out.append(path(bib, "#ffffff", "#c9cfda", 3))
        # the number reads the right way round when the figure is mirrored
        out.append('<text x="0" y="%s" font-family="NanumGothic" font-weight="bold" font-size="38" fill="%s" '
                   'text-anchor="middle"%s>3</text>' % (fmt(-138 + dy), acc,
                                                        ' transform="scale(-1,1)"' if flip else ""))
    # arms
    sleeve = o["sleeve"]
    for sx, hnd in zip((-1, 1), P["hands"]):
        sh = (54 * sx, -190 + dy)
        out.append(arm(doc, sh, (hnd[0], hnd[1] + (dy if sitting else 0) * 0), sleeve))
    return "".join(out)


def figure(doc, who, outfit="winter", pose="stand", expr=("open", "smile", "normal"), tilt=0.0, blush=0.35,
           head_dy=0.0, flip=False):
    dy = 40 if POSES[pose]["legs"] is None else 0
    hb, hf = head(doc, who, expr, blush)
    hx, hy = 0, HEAD_Y + dy + head_dy
    tr = '<g transform="translate(%s,%s) rotate(%s)">%%s</g>' % (fmt(hx), fmt(hy), fmt(tilt))
    # hands raised beside the head stay in front of the hair
    raised = "".join(path(ell(hx_, hy_, 14, 14), SKIN, SKIN_LINE, SW) for (hx_, hy_) in POSES[pose]["hands"]
                     if hy_ < -200)
    return tr % hb + body(doc, who, outfit, pose, flip) + tr % hf + raised


def place_fig(markup, x, y, s=1.0, flip=False, rot=0.0):
    return '<g transform="translate(%s,%s) rotate(%s) scale(%s,%s)">%s</g>' % (
        fmt(x), fmt(y), fmt(rot), fmt(-s if flip else s), fmt(s), markup)


def umbrella(doc, x, y, r, colour, tilt=0.0):
    """An open umbrella seen from the side and a little below; (x, y) is the hub
    under the canopy's top, r the canopy's half width."""
    ribs = 8
    tips = []
    for i in range(ribs + 1):
        u = -1.0 + 2.0 * i / ribs
        tips.append((u * r, 0.16 * r * (1 - u * u)))
    d = "M %s,%s C %s,%s %s,%s 0,%s C %s,%s %s,%s %s,%s" % (
        fmt(-r), fmt(0.0), fmt(-r), fmt(-0.5 * r), fmt(-0.55 * r), fmt(-0.72 * r), fmt(-0.72 * r),
        fmt(0.55 * r), fmt(-0.72 * r), fmt(r), fmt(-0.5 * r), fmt(r), fmt(0.0))
    for i in range(ribs, 0, -1):
        a, b = tips[i], tips[i - 1]
        d += " Q %s,%s %s,%s" % (fmt((a[0] + b[0]) / 2), fmt((a[1] + b[1]) / 2 - 0.1 * r), fmt(b[0]), fmt(b[1]))
    d += " Z"
    inner = []
    for i in range(1, ribs):
        tx, ty = tips[i]
        inner.append(path("M 0,%s Q %s,%s %s,%s" % (fmt(-0.72 * r), fmt(tx * 0.85), fmt(-0.5 * r + abs(tx) * 0.1),
                                                     fmt(tx), fmt(ty)), "none", shade(colour, 0.22), 4))
    inner.append(path("M %s,%s Q 0,%s %s,%s" % (fmt(-0.8 * r), fmt(-0.3 * r), fmt(-0.9 * r), fmt(0.8 * r),
                                                 fmt(-0.3 * r)), "none", tint(colour, 0.45), 16, 'opacity="0.5"'))
    g = [part(doc, d, colour, shades=[(band(-0.12 * r, r), shade(colour, 0.12))], sw=SW)]
    g.append(clipped(doc, d, inner))
    g.append(path("M 0,%s L 0,%s" % (fmt(-0.72 * r), fmt(-0.86 * r)), "none", INK, 7))
    for tx, ty in tips:
        g.append(path(ell(tx, ty, 5, 5), shade(colour, 0.3)))
    return '<g transform="translate(%s,%s) rotate(%s)">%s</g>' % (fmt(x), fmt(y), fmt(tilt), "".join(g))
