"""The three heroines: bodies (without facial features) and face sprites.

Canvas 800 x 1200. A face sprite uses the same canvas and positions as the body,
so drawing it at the same place and size puts it exactly on the body."""

import math

from common import (PAL, Doc, mix, shade, tint, line_of, path, circle, ellipse, rect,
                    group, clipped, part, mirror, shift, scale_about, fmt)
from geom import blob, spline, poly, limb, strand, smooth
import colours as C

W, H = 800, 1200
SW = 4.2          # outline width

SKIN, SKIN_SH = PAL.SKIN, PAL.SKIN_SHADE
SKIN_LINE = mix(PAL.SKIN_SHADE, PAL.INK, 0.45)


def sym(left):
    """Closed smooth outline from a left half running from top centre to bottom centre."""
    pts = list(left) + [(800 - x, y) for (x, y) in reversed(left[1:-1])]
    return blob(pts)


def msym(left, axis=400.0):
    return [(2 * axis - x, y) for (x, y) in left]


# ======================================================================= geometry
FRONT = {
    "face": "M 300,232 C 300,298 326,334 362,354 Q 400,373 438,354 C 474,334 500,298 500,232 "
            "C 500,160 456,122 400,122 C 344,122 300,160 300,232 Z",
    "ears": ["M 305,246 C 288,236 278,256 284,280 C 288,298 298,306 310,302 Z"],
    "neck": "M 376,320 L 377,430 Q 400,442 423,430 L 424,320 Z",
    "neck_shade": "M 370,330 Q 400,384 430,330 L 430,392 Q 400,404 370,392 Z",
    "torso": sym([(400, 408), (378, 406), (350, 420), (310, 432), (278, 446), (260, 470), (257, 505),
                  (262, 565), (276, 630), (300, 688), (316, 722), (400, 726)]),
    "hips": sym([(400, 690), (322, 690), (312, 730), (300, 790), (296, 850), (300, 905), (400, 910)]),
    "skirt": "M 320,688 L 480,688 C 492,730 506,770 520,820 L 546,936 Q 400,958 254,936 L 280,820 "
             "C 294,770 308,730 320,688 Z",
    "legs": [limb([(348, 880), (352, 1000), (360, 1110), (364, 1230)], [86, 78, 66, 60], cap_end=False),
             limb([(452, 880), (448, 1000), (440, 1110), (436, 1230)], [86, 78, 66, 60], cap_end=False)],
    "centre": 400,
    "eyes": [(-1, 354, 266, 1.0), (1, 446, 266, 1.0)],   # (mirror, cx, cy, width scale)
    "brows": [(-1, 352, 222, 1.0), (1, 448, 222, 1.0)],
    "mouth": (400, 330, 1.0),
    "nose": (400, 302),
    "blush": [(334, 306, 1.0), (466, 306, 1.0)],
    "shoulders": ((272, 476), (528, 476)),
}

SIDE = {
    # three-quarter view, looking towards the viewer's left
    "face": "M 312,226 C 308,262 314,292 330,318 C 346,342 362,360 384,364 C 420,362 460,332 484,298 "
            "C 500,274 506,250 504,226 C 504,160 460,122 406,122 C 350,122 314,160 312,226 Z",
    "ears": ["M 478,248 C 496,232 512,248 506,274 C 502,294 490,304 474,300 Z"],
    "neck": "M 382,320 L 386,430 Q 410,442 432,428 L 440,316 Z",
    "neck_shade": "M 376,330 Q 410,384 446,326 L 440,392 Q 410,404 380,392 Z",
    "torso": blob([(404, 408), (384, 406), (352, 420), (316, 432), (292, 448), (280, 474), (280, 512),
                   (284, 570), (296, 636), (318, 690), (330, 722), (400, 728), (476, 722), (488, 690),
                   (506, 630), (520, 565), (528, 505), (526, 470), (510, 446), (478, 430), (450, 418),
                   (428, 404)]),
    "hips": blob([(404, 690), (330, 690), (318, 730), (310, 790), (308, 850), (312, 905), (404, 912),
                  (496, 905), (500, 850), (498, 790), (490, 730), (480, 690)]),
    "skirt": "M 326,688 L 482,688 C 494,730 508,770 522,820 L 544,934 Q 404,958 262,936 L 286,820 "
             "C 300,770 314,730 326,688 Z",
    "legs": [limb([(360, 880), (360, 1000), (364, 1110), (366, 1230)], [82, 74, 64, 58], cap_end=False),
             limb([(456, 880), (452, 1000), (446, 1110), (442, 1230)], [90, 80, 68, 62], cap_end=False)],
    "centre": 378,
    "eyes": [(-1, 338, 266, 0.78), (1, 430, 266, 1.0)],
    "brows": [(-1, 338, 222, 0.8), (1, 432, 222, 1.0)],
    "mouth": (378, 330, 0.9),
    "nose": (354, 302),
    "blush": [(340, 306, 0.8), (454, 306, 1.0)],
    "shoulders": ((296, 480), (520, 478)),
}


# ======================================================================= arms and hands
HAND = ("M -19,-6 C -23,12 -21,32 -11,45 C -3,54 12,53 17,40 C 22,26 21,10 19,-6 Z")
THUMB = "M 14,2 C 27,8 29,24 19,33"


def hand(doc, wrist, angle_deg, flip=1, skin=SKIN, size=1.0):
    """A relaxed hand hanging from a wrist; angle 0 = pointing straight down."""
    inner = [part(doc, HAND, skin, shades=[("M 0,-10 L 30,-10 L 30,60 L 6,60 C 12,40 12,20 8,-10 Z", SKIN_SH)],
                  line=SKIN_LINE, sw=SW),
             path(THUMB, "none", SKIN_LINE, SW * 0.8),
             path("M -4,38 Q -2,46 4,48", "none", SKIN_LINE, SW * 0.6)]
    tr = "translate(%s,%s) rotate(%s) scale(%s,%s)" % (fmt(wrist[0]), fmt(wrist[1]), fmt(-angle_deg),
                                                         fmt(flip * size), fmt(size))
    return group(inner, tr)


def fist_on_hip(doc, at, flip=1):
    d = "M -22,-14 C -30,2 -24,22 -6,26 C 10,30 26,20 26,4 C 26,-12 12,-22 -4,-22 C -12,-22 -18,-20 -22,-14 Z"
    inner = [part(doc, d, SKIN, shades=[("M -30,8 Q 0,20 30,6 L 30,40 L -30,40 Z", SKIN_SH)],
                  line=SKIN_LINE, sw=SW),
             path("M -8,-16 Q 0,-4 -2,10", "none", SKIN_LINE, SW * 0.6),
             path("M 6,-16 Q 14,-4 12,10", "none", SKIN_LINE, SW * 0.6)]
    return group(inner, "translate(%s,%s) scale(%s,1)" % (fmt(at[0]), fmt(at[1]), fmt(flip)))


def _angle(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


# arm skeletons: (shoulder, elbow, wrist), hand flip, kind
ARMS = {
    "down_l": ((270, 474), (254, 636), (268, 792), 1, "hand"),
    "down_r": ((530, 474), (546, 636), (532, 792), -1, "hand"),
    "clasp_l": ((270, 474), (256, 630), (366, 722), 1, "hand"),
    "clasp_r": ((530, 474), (544, 630), (434, 722), -1, "hand"),
    "hip_r": ((530, 474), (598, 598), (520, 700), -1, "fist"),
    # side pose
    "s_far_down": ((298, 478), (284, 632), (300, 786), 1, "hand"),
    "s_near_down": ((520, 476), (536, 636), (524, 792), -1, "hand"),
    "s_far_chest": ((298, 478), (284, 620), (376, 600), 1, "hand"),
    "s_near_chest": ((520, 476), (530, 632), (430, 610), -1, "hand"),
    "s_near_hip": ((520, 476), (584, 596), (508, 700), -1, "fist"),
    "s_far_book": ((298, 478), (300, 622), (360, 596), 1, "hand"),
    "s_near_book": ((520, 476), (520, 630), (450, 626), -1, "hand"),
}


def arm(doc, key, sleeve_fill, sleeve_len="long", cuff=None, bare_sleeve=None, skin=SKIN,
        sleeve_w=1.0, hand_size=1.0, draw_hand=True):
    """One arm. sleeve_len: 'long' (to wrist), 'short' (to mid upper arm), 'none'.
    Returns (arm markup, hand markup) so hands can be layered separately."""
    s, e, w, flip, kind = ARMS[key]
    pts = [s, e, w]
    out = []
    # bare arm underneath
    if sleeve_len != "long":
        out.append(part(doc, limb(pts, [50, 42, 36], cap_end=False, cap_start=True), skin,
                        shades=[(limb([(s[0] + 6 * flip, s[1]), (e[0] + 6 * flip, e[1]), (w[0] + 5 * flip, w[1])],
                                      [30, 26, 22], cap_end=False), SKIN_SH)], line=SKIN_LINE, sw=SW))
    if sleeve_len == "long":
        sl = limb(pts, [70 * sleeve_w, 58 * sleeve_w, 50 * sleeve_w], cap_end=False, cap_start=True)
        out.append(part(doc, sl, sleeve_fill,
                        shades=[(limb([(s[0] + 14 * flip, s[1] + 10), (e[0] + 12 * flip, e[1]),
                                       (w[0] + 10 * flip, w[1])], [30, 26, 24], cap_end=False), shade(sleeve_fill, 0.2))],
                        sw=SW))
        # elbow crease
        out.append(path("M %s,%s q %s,6 %s,2" % (fmt(e[0] - 8), fmt(e[1] - 4), fmt(8), fmt(16)), "none",
                        line_of(sleeve_fill), SW * 0.6))
        if cuff:
            ux, uy = w[0] - e[0], w[1] - e[1]
            l = math.hypot(ux, uy)
            ux, uy = ux / l, uy / l
            c0 = (w[0] - ux * 4, w[1] - uy * 4)
            c1 = (w[0] + ux * 8, w[1] + uy * 8)
            out.append(part(doc, limb([c0, c1], [46, 44], cap_end=False), cuff, sw=SW * 0.8))
    elif sleeve_len == "short":
        t = 0.55
        m = (s[0] + (e[0] - s[0]) * t, s[1] + (e[1] - s[1]) * t)
        sl = limb([s, m], [76 * sleeve_w, 64 * sleeve_w], cap_end=False, cap_start=True)
        out.append(part(doc, sl, sleeve_fill,
                        shades=[(limb([(s[0] + 16 * flip, s[1] + 10), (m[0] + 14 * flip, m[1])], [30, 26],
                                      cap_end=False), shade(sleeve_fill, 0.12))], sw=SW))
        if bare_sleeve:
            out.append(path(limb([(m[0] + (s[0] - m[0]) * 0.12, m[1] + (s[1] - m[1]) * 0.12), m],
                                 [70, 64], cap_end=False), bare_sleeve, line_of(bare_sleeve), SW * 0.8))
    hnd = ""
    if draw_hand:
        if kind == "hand":
            hnd = hand(doc, w, _angle(e, w), flip, skin, hand_size)
        else:
            hnd = fist_on_hip(doc, (w[0] - 6 * flip, w[1] + 8), -flip)
    return "".join(out), hnd


# ======================================================================= clothes
def legs(doc, G, kind):
    """kind: 'tights', 'bare', 'shorts' (bare legs)"""
    out = []
    for i, d in enumerate(G["legs"]):
        if kind == "tights":
            fill, sh = C.TIGHTS, C.TIGHTS_SHADE
        else:
            fill, sh = SKIN, SKIN_SH
        x0 = 400
        shade_d = "M 200,860 L 800,860 L 800,1000 Q 600,960 200,990 Z"
        inner_side = ("M %d,860 L %d,1230 L 400,1230 L 400,860 Z" % ((372, 372) if i == 0 else (428, 428)))
        out.append(part(doc, d, fill, shades=[(shade_d, sh), (inner_side, sh)],
                        line=SKIN_LINE if kind != "tights" else line_of(fill), sw=SW))
        if kind == "tights":
            lx = 334 if i == 0 else 468
            out.append(path("M %d,990 Q %d,1080 %d,1180" % (lx, lx + 4, lx + 8), "none", tint(fill, 0.25), 8,
                            'opacity="0.55"'))
    return "".join(out)


def skirt(doc, G, fill, pleats=True, plaid=None):
    d = G["skirt"]
    sh = shade(fill, 0.25)
    inner = []
    if pleats:
        c = G["centre"]
        xs = [-110, -74, -38, 0, 38, 74, 110]
        for j, dx in enumerate(xs):
            top = c + dx * 0.55
            bot = c + dx * 1.18
            if j % 2 == 0:
                inner.append(path("M %s,690 L %s,960 L %s,960 L %s,690 Z" % (fmt(top), fmt(bot), fmt(bot + 26),
                                                                           fmt(top + 12)), sh))
        if plaid:
            for y in (760, 840, 910):
                inner.append(path("M 200,%d L 600,%d" % (y, y + 4), "none", plaid, 5, 'opacity="0.55"'))
            for dx in (-80, 0, 80):
                inner.append(path("M %s,690 L %s,960" % (fmt(c + dx * 0.55), fmt(c + dx * 1.18)), "none", plaid, 4,
                                  'opacity="0.45"'))
    inner.append(path("M 200,688 L 600,688 L 600,712 L 200,712 Z", sh))
    out = [path(d, fill), clipped(doc, d, inner), path(d, "none", line_of(fill), SW)]
    if pleats:
        c = G["centre"]
        for dx in (-92, -56, -19, 19, 56, 92):
            out.append(path("M %s,716 L %s,948" % (fmt(c + dx * 0.6), fmt(c + dx * 1.2)), "none", line_of(fill),
                            SW * 0.6))
    return "".join(out)


def shirt_torso(doc, G, fill=C.WHITE, sh=C.SHIRT_SHADE):
    d = G["torso"]
    c = G["centre"]
    shades = [("M 200,560 Q %s,640 600,560 L 600,740 L 200,740 Z" % fmt(c), sh),
              ("M 200,400 L %s,400 L %s,740 L 200,740 Z" % (fmt(c - 90), fmt(c - 110)), sh)]
    return part(doc, d, fill, shades=shades, line=mix(sh, PAL.INK, 0.5), sw=SW)


def collar(doc, G, fill=C.WHITE):
    c = G["centre"]
    dl = "M %s,402 L %s,446 L %s,458 L %s,424 Z" % (fmt(c - 26), fmt(c - 42), fmt(c - 4), fmt(c))
    dr = "M %s,402 L %s,446 L %s,458 L %s,424 Z" % (fmt(c + 26), fmt(c + 42), fmt(c + 4), fmt(c))
    ln = mix(C.SHIRT_SHADE, PAL.INK, 0.5)
    return path(dl, fill, ln, SW * 0.9) + path(dr, fill, ln, SW * 0.9)


def bow(doc, cx, cy, fill, size=1.0, tails=True):
    s = size
    ln = line_of(fill)
    sh = shade(fill, 0.22)
    out = []
    if tails:
        tl = "M %s,%s L %s,%s L %s,%s L %s,%s Z" % (fmt(cx - 6 * s), fmt(cy + 4 * s), fmt(cx - 26 * s), fmt(cy + 58 * s),
                                                   fmt(cx - 12 * s), fmt(cy + 52 * s), fmt(cx + 2 * s), fmt(cy + 6 * s))
        tr = mirror(tl, cx)
        out += [path(tl, sh, ln, SW * 0.8), path(tr, sh, ln, SW * 0.8)]
    loop_l = "M %s,%s C %s,%s %s,%s %s,%s C %s,%s %s,%s %s,%s Z" % (
        fmt(cx), fmt(cy), fmt(cx - 20 * s), fmt(cy - 26 * s), fmt(cx - 46 * s), fmt(cy - 20 * s),
        fmt(cx - 44 * s), fmt(cy + 2 * s), fmt(cx - 42 * s), fmt(cy + 22 * s), fmt(cx - 16 * s),
        fmt(cy + 22 * s), fmt(cx), fmt(cy))
    loop_r = mirror(loop_l, cx)
    for lp in (loop_l, loop_r):
        out.append(part(doc, lp, fill, shades=[("M %s,%s L %s,%s L %s,%s Z" % (
            fmt(cx), fmt(cy), fmt(cx - 60 * s), fmt(cy + 30 * s), fmt(cx + 60 * s), fmt(cy + 30 * s)), sh)],
            line=ln, sw=SW * 0.8))
    out.append(path("M %s,%s q 0,8 0,8" % (fmt(cx - 28 * s), fmt(cy - 6 * s)), "none", ln, SW * 0.6))
    out.append(ellipse(cx, cy, 10 * s, 11 * s, fill, ln, SW * 0.8))
    return "".join(out)


def necktie(doc, G, fill, loose=False):
    c = G["centre"]
    off = 6 if loose else 0
    knot = "M %s,426 L %s,426 L %s,452 L %s,452 Z" % (fmt(c - 13 + off), fmt(c + 13 + off), fmt(c + 9 + off),
                                                        fmt(c - 9 + off))
    blade = "M %s,452 L %s,452 L %s,600 L %s,622 L %s,600 Z" % (fmt(c - 9 + off), fmt(c + 9 + off),
                                                                  fmt(c + 20 + off * 2), fmt(c + off * 2),
                                                                  fmt(c - 20 + off * 2))
    sh = shade(fill, 0.22)
    out = [part(doc, blade, fill, shades=[("M 0,0 L %s,0 L %s,700 L 0,700 Z" % (fmt(c + off), fmt(c + off * 2)), sh)],
                sw=SW * 0.85),
           part(doc, knot, fill, shades=[("M 0,440 L 800,440 L 800,460 L 0,460 Z", sh)], sw=SW * 0.85)]
    for k in range(3):
        y = 480 + k * 40
        out.append(path("M %s,%s L %s,%s" % (fmt(c - 14 + off), fmt(y + 12), fmt(c + 14 + off), fmt(y - 2)), "none",
                        tint(fill, 0.45), 5))
    return "".join(out)


def blazer_front(doc, G, sl=None):
    c = G["centre"]
    if G is FRONT:
        d = sym([(400, 604), (400, 604), (379, 402), (379, 402), (346, 420), (306, 432), (276, 446), (256, 470),
                 (252, 505), (258, 570), (272, 640), (284, 700), (280, 760), (282, 806), (282, 806), (340, 814),
                 (394, 812), (394, 812), (400, 660), (400, 660)])
        d = d  # symmetric blazer
        lap_l = poly([(381, 404), (400, 598), (364, 540), (334, 476), (346, 462), (336, 446), (356, 424)])
        lap_r = mirror(lap_l)
        closing = "M 400,600 L 400,662"
        buttons = [(408, 620), (408, 652)]
        pockets = ["M 292,742 L 360,746", "M 440,746 L 508,742"]
        emblem = (458, 520)
    else:
        d = blob([(378, 604), (378, 604), (384, 402), (384, 402), (350, 420), (314, 434), (290, 448), (276, 474),
                  (276, 512), (282, 574), (294, 640), (306, 700), (304, 760), (306, 806), (306, 806), (340, 814),
                  (372, 812), (372, 812), (378, 660), (378, 660), (388, 812), (388, 812), (460, 815), (506, 806),
                  (506, 806), (504, 760), (508, 700), (520, 640), (530, 574), (534, 512), (532, 474), (516, 448),
                  (486, 432), (452, 420), (428, 400), (428, 400)])
        lap_l = poly([(386, 404), (378, 598), (356, 540), (336, 478), (348, 464), (340, 448), (360, 424)])
        lap_r = poly([(426, 402), (378, 598), (408, 540), (448, 480), (438, 464), (452, 450), (436, 420)])
        closing = "M 378,600 L 378,662"
        buttons = [(386, 620), (386, 652)]
        pockets = ["M 314,742 L 356,746", "M 420,748 L 494,742"]
        emblem = (432, 520)
    fill = PAL.BLAZER
    sh = PAL.BLAZER_SHADE
    ln = mix(PAL.BLAZER_SHADE, PAL.INK, 0.6)
    shades = [("M 200,380 L %s,380 L %s,840 L 200,840 Z" % (fmt(c - 100), fmt(c - 110)), sh),
              ("M 200,690 Q %s,730 600,690 L 600,840 L 200,840 Z" % fmt(c), sh)]
    out = [part(doc, d, fill, shades=shades, line=ln, sw=SW)]
    for lp in (lap_l, lap_r):
        out.append(part(doc, lp, mix(fill, "#ffffff", 0.08), shades=[], line=ln, sw=SW * 0.85))
    out.append(path(closing, "none", ln, SW * 0.8))
    for p in pockets:
        out.append(path(p, "none", ln, SW * 0.8))
    for bx, by in buttons:
        out.append(circle(bx, by, 7, C.GOLD, mix(C.GOLD, PAL.INK, 0.5), 2.5))
    ex, ey = emblem
    em = "M %s,%s L %s,%s L %s,%s Q %s,%s %s,%s Q %s,%s %s,%s Z" % (
        fmt(ex - 14), fmt(ey - 14), fmt(ex + 14), fmt(ey - 14), fmt(ex + 14), fmt(ey + 2), fmt(ex + 14), fmt(ey + 14),
        fmt(ex), fmt(ey + 20), fmt(ex - 14), fmt(ey + 14), fmt(ex - 14), fmt(ey + 2))
    out.append(path(em, C.GOLD, mix(C.GOLD, PAL.INK, 0.5), 2.5))
    out.append(path("M %s,%s l 0,16 M %s,%s l 14,0" % (fmt(ex), fmt(ey - 8), fmt(ex - 7), fmt(ey)), "none",
                    PAL.BLAZER, 3))
    return "".join(out)


def vest(doc, G, fill, sh):
    c = G["centre"]
    if G is FRONT:
        d = sym([(400, 560), (400, 560), (372, 418), (372, 418), (340, 440), (300, 454), (300, 454), (292, 520),
                 (296, 600), (304, 690), (306, 740), (306, 740), (400, 748)])
    else:
        d = blob([(378, 560), (378, 560), (376, 418), (376, 418), (346, 440), (314, 456), (314, 456), (304, 520),
                  (310, 600), (322, 690), (326, 740), (326, 740), (404, 748), (484, 740), (484, 740), (490, 690),
                  (506, 600), (512, 520), (506, 456), (506, 456), (470, 440), (436, 418), (436, 418)])
    out = [part(doc, d, fill, shades=[("M 200,380 L %s,380 L %s,840 L 200,840 Z" % (fmt(c - 80), fmt(c - 90)), sh)],
                sw=SW)]
    # knit ribs along the hem
    out.append(clipped(doc, d, [path("M 200,%d L 600,%d" % (y, y), "none", sh, 3) for y in (722, 732)]))
    out.append(path("M %s,%s L %s,%s" % (fmt(c - 34), fmt(470), fmt(c), fmt(560)), "none", sh, 6))
    out.append(path("M %s,%s L %s,%s" % (fmt(c + 34), fmt(470), fmt(c), fmt(560)), "none", sh, 6))
    return "".join(out)


def open_jacket(doc, G, fill, sh, stripe=None, hood=False, long=False):
    """A cardigan / track jacket worn open over a top."""
    c = G["centre"]
    bottom = 860 if long else 800
    if G is FRONT:
        left = blob([(378, 404), (346, 420), (306, 432), (276, 446), (254, 470), (250, 505), (256, 570),
                     (270, 640), (280, 700), (278, 760), (280, bottom), (280, bottom), (366, bottom + 6),
                     (366, bottom + 6), (372, 700), (368, 560), (372, 440)])
    else:
        left = blob([(384, 404), (350, 420), (314, 434), (290, 448), (274, 474), (274, 512), (280, 574),
                     (292, 640), (304, 700), (302, 760), (304, bottom), (304, bottom), (350, bottom + 6),
                     (350, bottom + 6), (356, 700), (352, 560), (372, 440)])
    if G is FRONT:
        right = mirror(left)
    else:
        right = blob([(426, 402), (452, 420), (486, 432), (516, 448), (532, 474), (534, 512), (530, 574),
                      (520, 640), (508, 700), (504, 760), (506, bottom), (506, bottom), (418, bottom + 6),
                      (418, bottom + 6), (412, 700), (404, 560), (410, 440)])
    ln = line_of(fill)
    out = []
    if hood:
        hd = "M %s,408 C %s,380 %s,380 %s,408 C %s,440 %s,452 %s,452 C %s,452 %s,440 %s,408 Z" % (
            fmt(c - 70), fmt(c - 40), fmt(c + 40), fmt(c + 70), fmt(c + 60), fmt(c + 30), fmt(c),
            fmt(c - 30), fmt(c - 60), fmt(c - 70))
        out.append(path(hd, sh, ln, SW))
    for d, side in ((left, -1), (right, 1)):
        shades = [("M 200,380 L %s,380 L %s,900 L 200,900 Z" % (fmt(c - 100), fmt(c - 110)), sh),
                  ("M 200,%d L 600,%d L 600,900 L 200,900 Z" % (bottom - 26, bottom - 26), sh)]
        extra = []
        if stripe:
            sx = c + side * (40 if G is FRONT else 30)
            extra = [("M %s,400 L %s,400 L %s,900 L %s,900 Z" % (fmt(sx - 7), fmt(sx + 7), fmt(sx + 9), fmt(sx - 5)),
                      stripe)]
        out.append(part(doc, d, fill, shades=shades, lights=extra, line=ln, sw=SW))
    return "".join(out)


# ======================================================================= hair
def hair_paths(code, pose):
    """Returns dict with 'back' (behind body), 'front' list of (d, kind) and accessories."""
    return HAIR[(code, pose)]()


def _jy_front():
    back = blob([(400, 90), (326, 98), (284, 140), (272, 210), (270, 300), (262, 400), (250, 500), (240, 600),
                 (234, 690), (244, 738), (258, 716), (272, 750), (290, 724), (306, 748), (318, 716),
                 (400, 660), (482, 716), (494, 748), (510, 724), (528, 750), (542, 716), (556, 738), (566, 690),
                 (560, 600), (550, 500), (538, 400), (530, 300), (528, 210), (516, 140), (474, 98)])
    cap = "M 281,246 C 276,150 330,90 400,90 C 470,90 524,150 519,246 C 480,190 440,176 400,176 C 360,176 320,190 281,246 Z"
    cap_line = "M 281,246 C 276,150 330,90 400,90 C 470,90 524,150 519,246"
    bangs = [
        strand((288, 170), (330, 150), (296, 262), -0.12),
        strand((310, 150), (350, 140), (322, 236), -0.08),
        strand((338, 140), (380, 140), (368, 242), 0.10),
        strand((360, 140), (420, 140), (414, 236), 0.16),
        strand((400, 140), (460, 146), (456, 232), 0.14),
        strand((440, 146), (498, 164), (492, 244), 0.10),
        strand((474, 160), (516, 190), (514, 276), 0.06),
    ]
    locks = [
        limb([(298, 196), (288, 280), (290, 370), (300, 450), (296, 528)], [44, 46, 42, 32, 6]),
        limb([(502, 196), (512, 280), (510, 370), (500, 450), (506, 536)], [44, 46, 42, 32, 6]),
    ]
    lock_lines = ["M 296,300 Q 300,380 304,460", "M 504,300 Q 500,380 496,460"]
    shine = ["M 318,150 Q 360,118 404,118 Q 364,128 330,160 Z", "M 420,118 Q 462,122 486,148 Q 458,132 424,126 Z"]
    shadow = "M 296,240 L 318,226 L 330,244 L 368,236 L 372,250 L 414,236 L 420,248 L 456,232 L 470,244 L 500,240 L 510,280 L 290,280 Z"
    return dict(back=back, cap=cap, cap_line=cap_line, bangs=bangs, locks=locks, lock_lines=lock_lines,
                shine=shine, forehead_shadow=shadow)


HAIR = {("jy", "front"): _jy_front}


def draw_hair_back(doc, code, pose):
    hp = hair_paths(code, pose)
    hc = PAL.HEROINES[code]
    return part(doc, hp["back"], hc["hair"],
                shades=[(blob([(400, 300), (320, 380), (300, 560), (330, 700), (400, 720), (470, 700), (500, 560),
                               (480, 380)]), hc["hair_shade"])],
                line=line_of(hc["hair"]), sw=SW)


def draw_hair_front(doc, code, pose):
    hp = hair_paths(code, pose)
    hc = PAL.HEROINES[code]
    hair, hs = hc["hair"], hc["hair_shade"]
    ln = line_of(hair)
    lt = tint(hair, 0.28)
    out = []
    for d in hp["locks"]:
        out.append(part(doc, d, hair, shades=[], line=ln, sw=SW))
    for d in hp.get("lock_lines", []):
        out.append(path(d, "none", hs, 3))
    for d in hp["bangs"]:
        out.append(part(doc, d, hair, shades=[("M 0,0 L 800,0 L 800,200 L 0,200 Z", mix(hair, hs, 0.25))],
                        line=ln, sw=SW))
    out.append(path(hp["cap"], hair))
    out.append(clipped(doc, hp["cap"], [path(s, lt) for s in hp["shine"]]))
    out.append(path(hp["cap_line"], "none", ln, SW))
    return "".join(out)


def forehead_shadow(doc, code, pose, G):
    hp = hair_paths(code, pose)
    return clipped(doc, G["face"], [path(hp["forehead_shadow"], SKIN_SH)])


# ======================================================================= body assembly
def body(code, outfit, pose, doc=None):
    G = FRONT if pose == "front" else SIDE
    doc = doc or Doc(W, H, prefix="%s%s%s" % (code, outfit[0], pose[0]))
    hc = PAL.HEROINES[code]
    acc = hc["accent"]
    out = []
    out.append(draw_hair_back(doc, code, pose))
    # legs and lower clothes
    if outfit == "winter":
        out.append(legs(doc, G, "tights"))
    else:
        out.append(legs(doc, G, "bare"))
    out.append(skirt(doc, G, PAL.SKIRT))
    # neck
    out.append(part(doc, G["neck"], SKIN, shades=[(G["neck_shade"], SKIN_SH)], line=SKIN_LINE, sw=SW))
    out.append(shirt_torso(doc, G))
    out.append(collar(doc, G))
    out.append(bow(doc, G["centre"], 452, acc, 0.9))
    if outfit == "winter":
        out.append(blazer_front(doc, G))
    arms_keys = ("clasp_l", "clasp_r")
    hands = []
    for k in arms_keys:
        if outfit == "winter":
            a, h = arm(doc, k, PAL.BLAZER, "long", cuff=C.WHITE)
        else:
            a, h = arm(doc, k, C.WHITE, "short")
        out.append(a)
        hands.append(h)
    out += hands
    # head
    for e in G["ears"]:
        out.append(part(doc, e, SKIN, shades=[], line=SKIN_LINE, sw=SW))
        if pose == "front":
            out.append(part(doc, mirror(e), SKIN, shades=[], line=SKIN_LINE, sw=SW))
    out.append(part(doc, G["face"], SKIN, shades=[], line=SKIN_LINE, sw=SW))
    out.append(forehead_shadow(doc, code, pose, G))
    out.append(draw_hair_front(doc, code, pose))
    doc.add(*out)
    return doc


if __name__ == "__main__":
    import sys
    from common import render
    d = body("jy", sys.argv[1] if len(sys.argv) > 1 else "winter", "front")
    render(d.svg(), "/tmp/chr/test.png")
