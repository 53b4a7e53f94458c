"""SD illustrations: small chibi scenes at 1920 x 1080 over the game's own
backgrounds (tinted to the moment), with props drawn on top.

A missing background falls back to a plain gradient, so the scenes can always
be built."""

import base64
import os
import random

from common import PAL, Doc, tint, line_of, path, fmt, clipped, part, ell, place, render, CONTENT
from geom import limb
import chibi as CB
import emoticons as EM

W, H = 1920, 1080
BG_DIR = os.path.join(CONTENT, "1_Background")
NAMES = ["sd_jiyoo_rain", "sd_hannah_track", "sd_ruli_library", "sd_rooftop_lunch", "sd_club_fair", "sd_last_day"]


def seeded(name):
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2147483647
    return random.Random(seed)


def background(doc, name, fallback=("#bfe3f5", "#f7ecdf"), blur=0.0):
    p = os.path.join(BG_DIR, name + ".png")
    if os.path.exists(p):
        with open(p, "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        flt = ""
        if blur:
            flt = ' filter="url(#%s)"' % doc.blur_id(blur)
        return ('<image x="0" y="0" width="%d" height="%d" preserveAspectRatio="none"%s '
                'xlink:href="data:image/png;base64,%s"/>' % (W, H, flt, data))
    g = doc.lingrad([(0, fallback[0]), (1, fallback[1])])
    return path("M 0,0 L %d,0 L %d,%d L 0,%d Z" % (W, W, H, H), g)


def overlay(doc, stops, opacity=1.0, mode=None):
    g = doc.lingrad(stops)
    extra = 'opacity="%s"' % fmt(opacity)
    if mode:
        extra += ' style="mix-blend-mode:%s"' % mode
    return path("M 0,0 L %d,0 L %d,%d L 0,%d Z" % (W, W, H, H), g, extra=extra)


def shadow(x, y, rx, ry=None, op=0.22):
    return path(ell(x, y, rx, ry or rx * 0.18), "#3b2f3a", extra='opacity="%s"' % fmt(op))


def fig(doc, who, x, y, s, outfit="winter", pose="stand", expr=("open", "smile", "normal"), flip=False, rot=0.0,
        tilt=0.0, blush=0.35, shadow_w=None):
    out = []
    if shadow_w != 0:
        out.append(shadow(x, y, (shadow_w or 90) * s))
    out.append(CB.place_fig(CB.figure(doc, who, outfit, pose, expr, tilt=tilt, blush=blush, flip=flip), x, y, s, flip,
                            rot))
    return "".join(out)


def petals(r, n, y0=0, y1=H, dark=False):
    out = []
    for _ in range(n):
        x, y = r.uniform(0, W), r.uniform(y0, y1)
        s = r.uniform(0.8, 1.8)
        a = r.uniform(0, 360)
        d = place("M 0,-9 C 6,-9 9,-3 0,6 C -9,-3 -6,-9 0,-9 Z", x, y, a, s)
        out.append(path(d, PAL.BLOSSOM if not dark else "#e8a0b4", line_of(PAL.BLOSSOM), 1.2,
                        'opacity="%s"' % fmt(r.uniform(0.7, 1.0))))
    return "".join(out)


def text(x, y, s, size, colour, weight="bold", anchor="middle", rot=0.0, stroke=None):
    st = ""
    if stroke:
        st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"' % (stroke[0], fmt(stroke[1]))
    return ('<text x="%s" y="%s" font-family="NanumGothic" font-weight="%s" font-size="%s" fill="%s" '
            'text-anchor="%s" transform="rotate(%s %s %s)"%s>%s</text>' % (
                fmt(x), fmt(y), weight, fmt(size), colour, anchor, fmt(rot), fmt(x), fmt(y), st, s))


def heart_at(x, y, s, rot=0.0, colour="#f0607a"):
    return '<g transform="translate(%s,%s) rotate(%s) scale(%s)">%s</g>' % (
        fmt(x), fmt(y), fmt(rot), fmt(s), EM.rimmed(EM.HEART, colour, 6, 16))


def sign_at(markup, x, y, s, rot=0.0):
    return '<g transform="translate(%s,%s) rotate(%s) scale(%s)">%s</g>' % (fmt(x), fmt(y), fmt(rot), fmt(s), markup)


# ----------------------------------------------------------------------- scenes
def jiyoo_rain(doc):
    r = seeded("rain")
    out = [background(doc, "street", ("#8fa3bf", "#c9d3e0"))]
    out.append(overlay(doc, [(0, "#53627e"), (0.6, "#7d8aa3"), (1, "#9aa6bb")], 0.55))
    # wet road shine and puddles
    for (x, y, rx) in ((300, 930, 150), (1560, 980, 190), (980, 1040, 120)):
        out.append(path(ell(x, y, rx, rx * 0.16), "#c9d8ec", extra='opacity="0.55"'))
        for k in (0.45, 0.8):
            out.append(path(ell(x + 20, y, rx * k * 0.6, rx * k * 0.1), "none", "#ffffff", 3, 'opacity="0.6"'))
    # the two of them under her pink umbrella
    out.append(shadow(960, 1010, 320, 32, 0.25))
    k = 1.46
    jy = fig(doc, "jy", 830, 1006, k, pose="hold", expr=("look", "smile", "worried"), tilt=6, blush=0.7, shadow_w=0)
    bum = fig(doc, "bum", 1080, 1010, k * 1.04, pose="umbrella", expr=("open", "smile", "normal"), flip=True, tilt=4,
              shadow_w=0)
    hand = (1080 - 74 * k * 1.04, 1010 - 196 * k * 1.04)
    hub = (950, 370)
    shaft = "M %s,%s L %s,%s" % (fmt(hub[0]), fmt(hub[1] - 40), fmt(hand[0] + 4), fmt(hand[1] + 60))
    crook = "M %s,%s Q %s,%s %s,%s" % (fmt(hand[0] + 4), fmt(hand[1] + 60), fmt(hand[0] + 8), fmt(hand[1] + 110),
                                       fmt(hand[0] - 30), fmt(hand[1] + 100))
    out.append(jy)
    out.append(bum)
    # the shaft over the two of them, so the canopy hangs from his hand
    for d in (shaft, crook):
        out.append(path(d, "none", CB.INK, 14))
        out.append(path(d, "none", "#d9d4de" if d is shaft else "#b06a4a", 8))
    out.append(path(ell(hand[0], hand[1], 14 * k, 14 * k), CB.SKIN, CB.SKIN_LINE, 4.5 * k))
    out.append(CB.umbrella(doc, hub[0], hub[1], 380, PAL.HEROINES["jy"]["accent"], tilt=-3))
    out.append(heart_at(1250, 450, 0.4, 14))
    # rain: long thin streaks, a few splashes
    streaks = []
    for _ in range(420):
        x, y = r.uniform(-100, W), r.uniform(-40, H)
        l = r.uniform(30, 70)
        streaks.append("M %s,%s L %s,%s" % (fmt(x), fmt(y), fmt(x - l * 0.22), fmt(y + l)))
    out.append(path(" ".join(streaks), "none", "#e6eef8", 2.4, 'opacity="0.55"'))
    for _ in range(24):
        x, y = r.uniform(0, W), r.uniform(900, 1075)
        out.append(path("M %s,%s Q %s,%s %s,%s M %s,%s Q %s,%s %s,%s" % (
            fmt(x - 14), fmt(y), fmt(x - 10), fmt(y - 12), fmt(x - 4), fmt(y - 14),
            fmt(x + 14), fmt(y), fmt(x + 10), fmt(y - 12), fmt(x + 4), fmt(y - 14)), "none", "#ffffff", 3,
            'opacity="0.7"'))
    return "".join(out)


def bunting(r, y, sag, colours, x0=-20, x1=W + 20, n=26):
    out = [path("M %s,%s Q %s,%s %s,%s" % (fmt(x0), fmt(y), fmt((x0 + x1) / 2), fmt(y + sag * 2), fmt(x1), fmt(y)),
                "none", "#8a7a6a", 3)]
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + (x1 - x0) * t
        yy = y + sag * 4 * t * (1 - t)
        c = colours[i % len(colours)]
        d = "M %s,%s L %s,%s L %s,%s Z" % (fmt(x - 26), fmt(yy), fmt(x + 26), fmt(yy), fmt(x), fmt(yy + 58))
        out.append(path(d, c, line_of(c), 2.5))
    return "".join(out)


def hannah_track(doc):
    r = seeded("track")
    out = [background(doc, "schoolyard", ("#bfe3f5", "#d98a6a"))]
    out.append(overlay(doc, [(0, "#fff4d8", 0.0), (1, "#ffe3b0", 0.5)], 0.6))
    out.append(bunting(r, 70, 70, ["#e86f7f", "#4fa3d9", "#f2c14e", "#9fcf9a", "#a98bd6"]))
    out.append(bunting(r, 190, 40, ["#4fa3d9", "#ffffff", "#e86f7f", "#f2c14e"], x0=900, x1=W + 20, n=14))
    # cheering friends with a banner, behind the finish line
    out.append(fig(doc, "jy", 1640, 650, 0.85, pose="wave2", expr=("happy", "open", "normal")))
    out.append(fig(doc, "bum", 1800, 660, 0.9, pose="wave", expr=("happy", "open", "normal"), flip=True))
    banner = "M 1540,250 L 1900,230 L 1904,330 L 1544,350 Z"
    out.append(path(banner, "#fffaf0", line_of("#fffaf0"), 4))
    out.append(text(1722, 308, "한나 화이팅!", 56, PAL.HEROINES["hn"]["accent"], rot=-3.2))
    # the finish line: two posts and the tape between them
    for (x, y0, y1, w) in ((1760, 520, 800, 10), (1470, 560, 1010, 14)):
        out.append(path("M %s,%s L %s,%s" % (fmt(x), fmt(y0), fmt(x), fmt(y1)), "none", line_of("#ffffff"), w + 6))
        out.append(path("M %s,%s L %s,%s" % (fmt(x), fmt(y0), fmt(x), fmt(y1)), "none", "#ffffff", w))
    out.append(path("M 1470,640 Q 1610,640 1760,585", "none", "#b83a4a", 16))
    out.append(path("M 1470,640 Q 1610,640 1760,585", "none", "#e85a5a", 10))
    # speed lines and dust behind her
    lines = []
    for _ in range(22):
        y = r.uniform(380, 920)
        x = r.uniform(80, 420)
        lines.append("M %s,%s L %s,%s" % (fmt(x), fmt(y), fmt(x + r.uniform(160, 360)), fmt(y)))
    out.append(path(" ".join(lines), "none", "#ffffff", 6, 'opacity="0.8"'))
    for k in range(6):
        x = 420 - k * 70 + r.uniform(-10, 10)
        y = 990 - r.uniform(0, 30)
        rr = 40 - k * 4
        out.append(path(ell(x, y, rr, rr * 0.8), "#f3e1c9", "#d8b99a", 3, 'opacity="%s"' % fmt(0.9 - k * 0.12)))
    out.append(fig(doc, "hn", 860, 1010, 1.7, outfit="gym", pose="run", expr=("effort", "grit", "effort"), rot=10,
                   flip=True, shadow_w=110))
    drop = "M 0,-52 C 14,-30 34,-6 34,16 C 34,36 18,48 0,48 C -18,48 -34,36 -34,16 C -34,-6 -14,-30 0,-52 Z"
    for (x, y, rot, s) in ((560, 330, -50, 0.4), (600, 250, -30, 0.3)):
        out.append(sign_at(EM.rimmed(drop, "#8fd0f0", 5, 12), x, y, s, rot))
    out.append(petals(r, 18, 0, 700))
    return "".join(out)


def ruli_library(doc):
    r = seeded("library")
    out = [background(doc, "library", ("#f3e6d3", "#c99b6d"), blur=2.0)]
    out.append(overlay(doc, [(0, "#ffe9c4", 0.4), (1, "#c99b6d", 0.35)], 1.0))
    # afternoon light from the window
    for x in (300, 620, 900):
        out.append(path("M %s,0 L %s,0 L %s,1080 L %s,1080 Z" % (fmt(x), fmt(x + 140), fmt(x + 520), fmt(x + 300)),
                        "#fff6dc", extra='opacity="0.22"'))
    # the reading table
    out.append(path("M 0,700 L 1920,700 L 1920,1080 L 0,1080 Z", "#c99b6d"))
    out.append(path("M 0,700 L 1920,700 L 1920,730 L 0,730 Z", "#b08258"))
    out.append(path("M 0,700 L 1920,700", "none", "#9a6f4b", 5))
    grain = " ".join("M %s,%s Q %s,%s %s,%s" % (fmt(x), fmt(y), fmt(x + 200), fmt(y - 6), fmt(x + 420), fmt(y))
                     for (x, y) in ((100, 800), (700, 860), (1300, 790), (300, 960), (1100, 1010), (1500, 930)))
    out.append(path(grain, "none", "#b68a60", 4))
    # books: a stack on the right, a mug
    stack = [("#7fb8d9", 1500, 640, 260, 48), ("#e88fa8", 1520, 592, 230, 48), ("#9fcf9a", 1490, 548, 250, 44),
             ("#a98bd6", 1530, 508, 200, 40)]
    for (c, x, y, w, h) in stack:
        out.append(part(doc, "M %s,%s L %s,%s L %s,%s L %s,%s Z" % (fmt(x), fmt(y), fmt(x + w), fmt(y), fmt(x + w),
                                                                     fmt(y + h), fmt(x), fmt(y + h)), c,
                        lights=[("M %s,%s L %s,%s L %s,%s L %s,%s Z" % (fmt(x + w - 30), fmt(y), fmt(x + w - 18),
                                                                        fmt(y), fmt(x + w - 18), fmt(y + h),
                                                                        fmt(x + w - 30), fmt(y + h)), tint(c, 0.5))],
                        sw=4))
    mug = "M 360,560 L 470,560 L 462,690 Q 415,702 368,690 Z"
    out.append(path("M 466,590 Q 510,592 506,630 Q 502,664 462,660", "none", line_of("#ffffff"), 16))
    out.append(path("M 466,590 Q 510,592 506,630 Q 502,664 462,660", "none", "#ffffff", 9))
    out.append(part(doc, mug, "#ffffff", shades=[("M 430,540 L 500,540 L 500,720 L 430,720 Z", "#e6e9f2")], sw=4))
    out.append(path(ell(415, 562, 55, 12), "#a0674a", line_of("#ffffff"), 3))
    for dx in (-18, 14):
        out.append(path("M %s,540 Q %s,510 %s,486 Q %s,462 %s,440" % (fmt(415 + dx), fmt(400 + dx), fmt(415 + dx),
                                                                      fmt(430 + dx), fmt(415 + dx)), "none", "#ffffff",
                        5, 'opacity="0.6"'))
    # a pencil and a sticky note left on the table
    out.append(path(place("M -120,-9 L 100,-9 L 126,0 L 100,9 L -120,9 Z", 1420, 900, -12), "#f2c14e", "#b8903a", 3))
    out.append(path(place("M 100,-9 L 126,0 L 100,9 Z", 1420, 900, -12), "#f3e1c9", "#b8903a", 3))
    out.append(path(place("M -120,-9 L -140,-9 L -140,9 L -120,9 Z", 1420, 900, -12), "#e88fa8", "#b8607a", 3))
    out.append(path(place("M -50,-50 L 50,-50 L 50,50 L -50,50 Z", 380, 900, 8), "#fff3a0", "#d9c060", 3))
    out.append(path(place("M -32,-20 L 30,-20 M -32,0 L 20,0 M -32,20 L 26,20", 380, 900, 8), "none", "#c9b060", 4))
    # 루리 asleep on an open book
    out.append(rl_sleeping(doc))
    out.append(text(1230, 300, "Z", 90, "#8a6fb8", rot=-12, stroke=("#ffffff", 10)))
    out.append(text(1310, 220, "z", 70, "#a98bd6", rot=-8, stroke=("#ffffff", 9)))
    out.append(text(1370, 160, "z", 52, "#b9a6e0", rot=-4, stroke=("#ffffff", 8)))
    # dust in the light
    for _ in range(30):
        x, y = r.uniform(300, 1300), r.uniform(60, 680)
        out.append(path(ell(x, y, 3, 3), "#fffbe8", extra='opacity="0.8"'))
    return "".join(out)


def rl_sleeping(doc):
    """루리 folded over the table, cheek on her book, glasses slipped up her fringe."""
    s = 1.75
    cx, cy = 940, 700
    out = []
    book = "M -300,-40 Q -150,-70 0,-40 Q 150,-70 300,-40 L 320,40 Q 160,10 0,40 Q -160,10 -320,40 Z"
    pages = []
    for k in range(4):
        y = -26 + k * 14
        pages.append("M -270,%s Q -140,%s -20,%s M 20,%s Q 140,%s 270,%s" % (y, y - 22, y, y, y - 22, y))
    g = [part(doc, "M -330,30 Q -160,0 0,30 Q 160,0 330,30 L 330,54 Q 160,24 0,54 Q -160,24 -330,54 Z", "#6f8fb8", sw=4),
         part(doc, book, "#fffaf0", sw=4), path(" ".join(pages), "none", "#c9c2d6", 4),
         path("M 0,-40 L 0,40", "none", "#d8cfc0", 4)]
    out.append('<g transform="translate(%s,%s) scale(1.45)">%s</g>' % (fmt(cx), fmt(cy + 118), "".join(g)))
    hb, hf = CB.head(doc, "rl", ("closed", "sleep", "normal"), 0.45)
    # shoulders and back behind the head, arms folded in front
    body = [part(doc, "M -150,60 C -150,-40 -90,-90 0,-90 C 90,-90 150,-40 150,60 Z", CB.PAL.BLAZER,
                 shades=[("M -160,0 L 160,0 L 160,80 L -160,80 Z", CB.PAL.BLAZER_SHADE)], sw=4.5)]
    arms = [part(doc, limb([(-190, 40), (-40, 52)], [70, 70], cap_end=True, cap_start=True), tint(CB.PAL.BLAZER, 0.07),
                 sw=4.5),
            part(doc, limb([(190, 36), (30, 50)], [70, 70], cap_end=True, cap_start=True), tint(CB.PAL.BLAZER, 0.07),
                 sw=4.5),
            path(ell(-30, 56, 22, 20), CB.SKIN, CB.SKIN_LINE, 4.5), path(ell(26, 54, 22, 20), CB.SKIN, CB.SKIN_LINE, 4.5)]
    head = '<g transform="translate(40,-70) rotate(-22)">%s%s</g>' % (hb, hf)
    out.append('<g transform="translate(%s,%s) scale(%s)">%s%s%s</g>' % (
        fmt(cx), fmt(cy - 30), fmt(s), "".join(body), head, "".join(arms)))
    return "".join(out)


def mat(doc, x, y, w, h):
    d = "M %s,%s L %s,%s L %s,%s L %s,%s Z" % (fmt(x + 80), fmt(y), fmt(x + w - 80), fmt(y), fmt(x + w), fmt(y + h),
                                              fmt(x), fmt(y + h))
    inner = []
    n = 12
    for i in range(n + 1):
        t = i / float(n)
        xt = x + 80 + (w - 160) * t
        xb = x + w * t
        inner.append(path("M %s,%s L %s,%s" % (fmt(xt), fmt(y), fmt(xb), fmt(y + h)), "none", "#7fb8d9", 26,
                          'opacity="0.55"') if i % 2 == 0 else "")
    for k in range(6):
        yy = y + h * (k + 0.5) / 6.0
        inner.append(path("M 0,%s L 1920,%s" % (fmt(yy), fmt(yy)), "none", "#7fb8d9", 22, 'opacity="0.45"'))
    return path(d, "#ffffff") + clipped(doc, d, inner) + path(d, "none", "#8aa7c0", 5)


def bento(doc, x, y, s, colour):
    d = place("M -70,-36 L 70,-36 Q 80,-36 80,-26 L 80,26 Q 80,36 70,36 L -70,36 Q -80,36 -80,26 L -80,-26 "
              "Q -80,-36 -70,-36 Z", x, y, 0, s)
    food = [path(place(ell(-40, -6, 30, 22), x, y, 0, s), "#ffffff", "#d8d2c8", 2.5),
            path(place(ell(-40, -10, 6, 5), x, y, 0, s), "#e85a5a"),
            path(place(ell(16, -12, 22, 14), x, y, 0, s), "#f2c14e", "#c9a040", 2.5),
            path(place(ell(46, 10, 18, 14), x, y, 0, s), "#9fcf9a", "#6fa06a", 2.5),
            path(place(ell(10, 16, 16, 12), x, y, 0, s), "#e88fa8", "#c0607a", 2.5)]
    return part(doc, d, colour, sw=4) + path(place("M -72,-28 L 72,-28 L 72,28 L -72,28 Z", x, y, 0, s), "#fff8ee") + \
        "".join(food)


def milk(doc, x, y, s):
    body = place("M -24,-30 L 24,-30 L 24,40 L -24,40 Z", x, y, 0, s)
    top = place("M -24,-30 L 0,-52 L 24,-30 Z", x, y, 0, s)
    return (part(doc, body, "#f7d66a", lights=[(place("M -24,0 L 24,0 L 24,20 L -24,20 Z", x, y, 0, s), "#ffffff")],
                 sw=4) + part(doc, top, "#f2c14e", sw=4) +
            path(place("M 8,-44 L 14,-72", x, y, 0, s), "none", "#e85a5a", 5 * s))


def rooftop_lunch(doc):
    r = seeded("rooftop")
    out = [background(doc, "rooftop", ("#bfe3f5", "#d8d8d8"))]
    out.append(overlay(doc, [(0, "#ffffff", 0.0), (1, "#fff2dc", 0.4)], 1.0))
    out.append(mat(doc, 200, 780, 1520, 280))
    out.append(fig(doc, "jy", 560, 900, 1.15, pose="sit_eat", expr=("happy", "open", "normal"), tilt=-6))
    out.append(fig(doc, "bum", 840, 880, 1.2, pose="sit", expr=("open", "smile", "normal"), tilt=4))
    out.append(fig(doc, "hn", 1150, 880, 1.15, pose="sit_eat", expr=("happy", "open", "normal"), tilt=6, flip=True))
    out.append(fig(doc, "rl", 1420, 905, 1.12, pose="sit", expr=("open", "cat", "normal"), tilt=-8, blush=0.55))
    # 한나's rice ball and 지유's chopsticks
    rx, ry = 1150 - 34 * 1.15, 880 - 170 * 1.15 + 26
    out.append(path(place("M 0,-30 Q 4,-34 8,-28 L 30,16 Q 32,22 26,22 L -26,22 Q -32,22 -30,16 L -8,-28 "
                          "Q -4,-34 0,-30 Z", rx, ry, 0, 1.2), "#ffffff", "#c9cfda", 4))
    out.append(path(place("M -18,6 L 18,6 L 20,22 L -20,22 Z", rx, ry, 0, 1.2), "#2f3a2f"))
    cx, cy = 560 + 34 * 1.15, 900 - 170 * 1.15 + 46
    out.append(path("M %s,%s L %s,%s M %s,%s L %s,%s" % (fmt(cx - 4), fmt(cy), fmt(cx - 40), fmt(cy - 70), fmt(cx + 6),
                                                         fmt(cy), fmt(cx - 26), fmt(cy - 74)), "none", "#9a6f4b", 6))
    # lunch on the mat, in front of everyone
    out.append(bento(doc, 640, 985, 1.1, "#e86f7f"))
    out.append(bento(doc, 1270, 990, 1.1, "#4fa3d9"))
    out.append(milk(doc, 1460, 990, 1.0))
    out.append(milk(doc, 800, 1010, 1.1))
    # 김밥 on a plate
    out.append(path(ell(960, 990, 130, 34), "#ffffff", "#c9cfda", 4))
    for k in range(6):
        x = 870 + k * 36
        y = 980 + (k % 2) * 8
        out.append(path(ell(x, y, 18, 18), "#2f3a2f", "#1f261f", 3))
        out.append(path(ell(x, y, 13, 13), "#ffffff"))
        out.append(path(ell(x, y, 5, 5), "#f2c14e"))
        out.append(path(ell(x - 6, y + 4, 3, 3), "#e88fa8"))
        out.append(path(ell(x + 5, y + 3, 3, 3), "#9fcf9a"))
    out.append(heart_at(1260, 520, 0.35, 12))
    out.append(sign_at(EM.rimmed(EM.star4(30), PAL.UI_GOLD, 3, 8), 700, 500, 1.0))
    out.append(petals(r, 28, 0, 800))
    return "".join(out)


def poster(doc, x, y, w, h, colour, title, rot=0.0):
    d = "M %s,%s L %s,%s L %s,%s L %s,%s Z" % (fmt(x), fmt(y), fmt(x + w), fmt(y), fmt(x + w), fmt(y + h), fmt(x),
                                              fmt(y + h))
    g = [path(d, colour, line_of(colour), 4),
         path("M %s,%s L %s,%s L %s,%s L %s,%s Z" % (fmt(x + 14), fmt(y + h * 0.45), fmt(x + w - 14), fmt(y + h * 0.45),
                                                     fmt(x + w - 14), fmt(y + h - 14), fmt(x + 14), fmt(y + h - 14)),
              "#ffffff", extra='opacity="0.8"'),
         text(x + w / 2.0, y + h * 0.32, title, min(w / (len(title) * 1.05), 44), "#ffffff"),
         path(ell(x + w / 2.0, y + 10, 8, 8), "#e85a5a", line_of("#e85a5a"), 2)]
    return '<g transform="rotate(%s %s %s)">%s</g>' % (fmt(rot), fmt(x + w / 2.0), fmt(y), "".join(g))


def flyer(x, y, rot, colour, s=1.0):
    d = place("M -40,-54 L 40,-54 L 40,54 L -40,54 Z", x, y, rot, s)
    lines = " ".join(place("M -26,%d L 26,%d" % (yy, yy), x, y, rot, s) for yy in (-10, 6, 22, 38))
    return (path(d, "#ffffff", "#c9cfda", 3) + path(place("M -40,-54 L 40,-54 L 40,-22 L -40,-22 Z", x, y, rot, s),
                                                    colour) + path(lines, "none", "#c9cfda", 4))


def club_fair(doc):
    r = seeded("club fair")
    out = [background(doc, "corridor", ("#f3e6d3", "#d8c3a5"), blur=1.5)]
    out.append(overlay(doc, [(0, "#ffffff", 0.0), (1, "#fff3e0", 0.35)], 1.0))
    out.append(poster(doc, 1300, 160, 170, 230, "#e86f7f", "요리부", 3))
    out.append(poster(doc, 1500, 120, 190, 260, "#4fa3d9", "육상부", -4))
    out.append(poster(doc, 1720, 170, 160, 220, "#a98bd6", "도서부", 2))
    out.append(poster(doc, 60, 180, 180, 230, "#9fcf9a", "사진부", -3))
    out.append(poster(doc, 260, 140, 170, 220, "#f2c14e", "밴드부", 4))
    # a hand-made banner across the corridor
    out.append(path("M 520,90 Q 960,150 1400,90 L 1400,170 Q 960,230 520,170 Z", "#fffaf0", line_of("#fffaf0"), 5))
    out.append(text(960, 178, "동아리 박람회", 70, PAL.UI_MAIN_DARK))
    # the crowd, back rows smaller
    styles = ["short", "long", "bob", "twin", "short", "short"]
    cols = ["#3a2e2a", "#6b4a34", "#2f3f4a", "#8c4c3c", "#a0643a", "#242430", "#5a4a6a", "#4a3a30"]
    for row, (y, s, n) in enumerate(((700, 0.62, 12), (800, 0.74, 10))):
        for i in range(n):
            x = 60 + (1800.0 / (n - 1)) * i + r.uniform(-30, 30)
            if 760 < x < 1160 and row == 1:
                continue
            st = styles[r.randrange(len(styles))]
            boy = st == "short"
            who = ("extra", st, cols[r.randrange(len(cols))], boy)
            pose = ["stand", "flyer", "hold", "wave"][r.randrange(4)]
            expr = [("open", "smile", "normal"), ("happy", "open", "normal"), ("look", "o", "normal")][r.randrange(3)]
            out.append(fig(doc, who, x, y, s, pose=pose, expr=expr, flip=bool(r.randrange(2)), shadow_w=0))
    # 최범 in the middle, offered three flyers at once
    out.append(fig(doc, "bum", 960, 1040, 1.35, pose="hold", expr=("surprise", "o", "worried"), blush=0.2))
    out.append(fig(doc, "jy", 620, 1050, 1.25, pose="flyer", expr=("happy", "open", "normal"), flip=True))
    out.append(fig(doc, "hn", 1320, 1050, 1.25, pose="flyer", expr=("open", "open", "normal")))
    out.append(fig(doc, "rl", 1560, 1060, 1.15, pose="hold", expr=("look", "cat", "worried"), blush=0.6, flip=True))
    out.append(flyer(760, 770, -16, "#e86f7f", 1.2))
    out.append(flyer(1160, 770, 14, "#4fa3d9", 1.2))
    out.append(flyer(1540, 880, -6, "#a98bd6", 1.0))
    for k in range(7):
        out.append(flyer(r.uniform(100, 1800), r.uniform(250, 560), r.uniform(-40, 40),
                         ["#e86f7f", "#4fa3d9", "#a98bd6", "#9fcf9a", "#f2c14e"][k % 5], 0.7))
    out.append(sign_at(EM.sweat(doc, 3), 990, 400, 0.9))
    return "".join(out)


def last_day(doc):
    r = seeded("last day")
    out = [background(doc, "school_gate", ("#f7a987", "#ffe0b8"))]
    out.append(overlay(doc, [(0, "#f08a5a"), (0.55, "#f7b27a"), (1, "#c9707a")], 0.5, "multiply"))
    out.append(overlay(doc, [(0, "#ffd9a0", 0.5), (0.6, "#ffb07a", 0.1), (1, "#7a4a6a", 0.25)], 1.0))
    sun = doc.radgrad([(0, "#fff6d8", 0.95), (0.4, "#ffd8a0", 0.5), (1, "#ffb07a", 0.0)])
    out.append(path(ell(1500, 360, 520, 400), sun))
    # long shadows towards the viewer's left
    for x in (560, 840, 1100, 1370):
        out.append(path("M %s,1000 L %s,1000 L %s,1080 L %s,1080 Z" % (fmt(x - 40), fmt(x + 50), fmt(x - 260),
                                                                        fmt(x - 420)), "#6a3a4a",
                        extra='opacity="0.28"'))
    out.append(fig(doc, "jy", 560, 1000, 1.3, pose="wave", expr=("happy", "open", "normal"), shadow_w=0, tilt=-4))
    out.append(fig(doc, "bum", 840, 1006, 1.38, pose="stand", expr=("happy", "smile", "normal"), shadow_w=0))
    out.append(fig(doc, "hn", 1100, 1000, 1.3, pose="wave2", expr=("happy", "open", "normal"), shadow_w=0, tilt=5))
    out.append(fig(doc, "rl", 1370, 1004, 1.26, pose="hold", expr=("happy", "smile", "normal"), shadow_w=0, tilt=-5,
                   blush=0.55))
    out.append(overlay(doc, [(0, "#ffb07a", 0.0), (0.7, "#ffb07a", 0.0), (1, "#ff9a6a", 0.18)], 1.0))
    out.append(petals(r, 40, 0, 1000, dark=True))
    return "".join(out)


SCENES = {"sd_jiyoo_rain": jiyoo_rain, "sd_hannah_track": hannah_track, "sd_ruli_library": ruli_library,
          "sd_rooftop_lunch": rooftop_lunch, "sd_club_fair": club_fair, "sd_last_day": last_day}


def svg(name):
    doc = Doc(W, H, prefix="d")
    doc.add(SCENES[name](doc))
    return doc.svg()


def make(names=None):
    d = os.path.join(CONTENT, "5_SDScene")
    for n in names or NAMES:
        render(svg(n), os.path.join(d, n + ".png"))


if __name__ == "__main__":
    import sys
    make(sys.argv[1:] or None)
