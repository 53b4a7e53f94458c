"""The studio logo card, the title illustration and the game's title lettering.

Run: python3 title.py [logo|title_art|title_logo ...]
"""

import math
import os
import sys

from common import UI_DIR, P, Svg, render, rng
import backgrounds as B
import ui_kit as K

W, H = 1920, 1080
ROUND_FONT = "NanumSquareRound"


def lettering(s, x, y, text, size, fill, stroke=None, stroke_w=0, anchor="middle", spacing=0, extra=""):
    st = ""
    if stroke:
        st = 'stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"' % (stroke, stroke_w)
    s.add('<text x="%.1f" y="%.1f" font-family="%s" font-size="%s" font-weight="bold" fill="%s" '
          'text-anchor="%s" letter-spacing="%s" %s %s>%s</text>' % (x, y, ROUND_FONT, size, fill, anchor, spacing, st, extra, text))


def branch(s, r, x0, y0, x1, y1, thick, flowers, scale=1.0):
    """A close-up blossom branch from (x0, y0) towards (x1, y1), flowers along it."""
    mx, my = (x0 + x1) / 2 + (y1 - y0) * 0.15, (y0 + y1) / 2 - (x1 - x0) * 0.15
    s.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" % (x0, y0, mx, my, x1, y1), "none",
           'stroke="%s" stroke-width="%.1f" stroke-linecap="round"' % (B.TRUNK, thick))
    pts = []
    for i in range(flowers):
        t = 0.25 + 0.75 * i / max(1, flowers - 1)
        # point on the quadratic curve, pushed off it a little
        bx = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * x1
        by = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * my + t * t * y1
        pts.append((bx + r.uniform(-50, 50) * scale, by + r.uniform(-40, 40) * scale))
    for i, (bx, by) in enumerate(pts):
        tx, ty = bx + r.uniform(-30, 30) * scale, by + r.uniform(-30, 30) * scale
        s.line(bx, by, tx, ty, B.TRUNK, 5 * scale, 'stroke-linecap="round"')
    for bx, by in pts:
        for _ in range(3):
            fx, fy = bx + r.uniform(-45, 45) * scale, by + r.uniform(-35, 35) * scale
            rr = r.uniform(22, 40) * scale
            fill = P.BLOSSOM if r.random() < 0.6 else "#fde4ea"
            K.flower(s, fx, fy, rr, fill, P.BLOSSOM_DEEP, line="#e79aae", rot=r.uniform(0, 72))
        if r.random() < 0.6:
            s.circle(bx + r.uniform(-50, 50) * scale, by + r.uniform(-50, 50) * scale, 9 * scale, "#e88fa8")


def logo():
    s = Svg(W, H)
    s.rect(0, 0, W, H, K.PAPER)
    s.rect(0, 0, W, H, s.rad([(0, "#ffe3ea", 0.9), (1, K.PAPER, 0)], cx=0.5, cy=0.42, r=0.55))
    r = rng("logo")
    for _ in range(36):
        K.petal(s, r.uniform(80, W - 80), r.uniform(60, H - 60), r.uniform(8, 16), r.uniform(0, 360),
                r.choice([P.BLOSSOM, "#fde4ea", P.BLOSSOM_DEEP]), r.uniform(0.35, 0.8))
    cx, cy = 960, 390
    # badge: a sun behind a cherry blossom
    s.circle(cx, cy + 10, 190, P.INK, 'opacity="0.12" filter="%s"' % s.blur(10))
    s.circle(cx, cy, 190, "#ffffff", 'stroke="%s" stroke-width="8"' % P.BLOSSOM)
    s.circle(cx, cy, 170, "none", 'stroke="%s" stroke-width="3" stroke-dasharray="12 10" stroke-linecap="round"' % P.BLOSSOM)
    for i in range(12):
        a = math.radians(i * 30 + 15)
        s.line(cx + math.cos(a) * 118, cy + math.sin(a) * 118, cx + math.cos(a) * 150, cy + math.sin(a) * 150,
               K.GOLD, 10, 'stroke-linecap="round" opacity="0.85"')
    K.flower(s, cx, cy, 118, P.BLOSSOM, None, line=P.INK, rot=-90)
    s.circle(cx, cy, 40, K.GOLD, 'stroke="%s" stroke-width="5"' % P.INK)
    for i in range(5):
        a = math.radians(-90 + 36 + i * 72)
        s.line(cx + math.cos(a) * 50, cy + math.sin(a) * 50, cx + math.cos(a) * 78, cy + math.sin(a) * 78,
               P.BLOSSOM_DEEP, 5, 'stroke-linecap="round"')
        s.circle(cx + math.cos(a) * 82, cy + math.sin(a) * 82, 8, P.BLOSSOM_DEEP)
    # wordmark
    lettering(s, cx, 760, "Bomnal", 150, P.INK, spacing=6)
    s.line(cx - 330, 840, cx - 110, 840, P.BLOSSOM, 5, 'stroke-linecap="round"')
    s.line(cx + 110, 840, cx + 330, 840, P.BLOSSOM, 5, 'stroke-linecap="round"')
    lettering(s, cx, 862, "봄날", 64, K.PINK_DARK, spacing=14)
    return s


def title_art():
    s = Svg(W, H)
    B.gate_scene(s, rng("title_art"), title=True)
    # a brighter, dreamier sky for the title and room above for the lettering
    s.rect(0, 0, W, H, s.rad([(0, "#ffffff", 0.55), (1, "#ffffff", 0)], cx=0.5, cy=0.18, r=0.45))
    s.rect(0, 0, W, H, "#ffd6e0", 0, 'opacity="0.08"')
    r = rng("title_branches")
    branch(s, r, -40, 120, 620, 40, 26, 7)
    branch(s, r, -30, 330, 380, 230, 18, 4, 0.9)
    branch(s, r, W + 40, 90, 1320, 30, 26, 7)
    branch(s, r, W + 30, 360, 1560, 250, 18, 4, 0.9)
    r2 = rng("title_petals")
    for _ in range(70):
        K.petal(s, r2.uniform(0, W), r2.uniform(0, H), r2.uniform(9, 20), r2.uniform(0, 360),
                r2.choice([P.BLOSSOM, "#fde4ea", P.BLOSSOM_DEEP]), r2.uniform(0.55, 0.95))
    # soft light from the top and a gentle fade at the bottom where the buttons sit
    s.rect(0, 760, W, 320, s.lin([(0, "#fff9f2", 0), (1, "#fff9f2", 0.35)]))
    return s


def title_logo():
    s = Svg(1200, 480)
    cx = 600
    grad = s.lin([(0, "#ff9fb4"), (0.55, K.PINK), (1, K.PINK_DARK)])
    # soft ink shadow, then the white outline, then the letters
    lettering(s, cx, 262, "봄날의 우리", 168, P.INK, stroke=P.INK, stroke_w=26, spacing=4,
              extra='opacity="0.22" filter="%s"' % s.blur(6))
    lettering(s, cx, 250, "봄날의 우리", 168, "#ffffff", stroke="#ffffff", stroke_w=30, spacing=4)
    lettering(s, cx, 250, "봄날의 우리", 168, grad, stroke=P.INK, stroke_w=5, spacing=4)
    # shine across the top of the letters
    clip = s.uid("t")
    s.defn('<clipPath id="%s"><text x="%d" y="250" font-family="%s" font-size="168" font-weight="bold" '
           'text-anchor="middle" letter-spacing="4">봄날의 우리</text></clipPath>' % (clip, cx, ROUND_FONT))
    s.rect(0, 100, 1200, 56, "#ffffff", 0, 'opacity="0.35" clip-path="url(#%s)"' % clip)
    # blossoms perched on the lettering
    K.flower(s, 150, 110, 46, P.BLOSSOM, P.BLOSSOM_DEEP, line=P.INK, rot=-80)
    K.flower(s, 212, 64, 26, "#fde4ea", P.BLOSSOM_DEEP, line=P.INK, rot=-60)
    K.flower(s, 1060, 290, 40, P.BLOSSOM, P.BLOSSOM_DEEP, line=P.INK, rot=-100)
    K.flower(s, 1110, 236, 22, "#fde4ea", P.BLOSSOM_DEEP, line=P.INK, rot=-70)
    for x, y, rr, a in ((260, 300, 12, 30), (980, 90, 14, -20), (1010, 140, 9, 60), (120, 200, 10, -50)):
        K.petal(s, x, y, rr, a, P.BLOSSOM, 0.95)
    K.sparkle(s, 300, 70, 16, K.GOLD)
    K.sparkle(s, 930, 56, 12, K.GOLD)
    # subtitle ribbon
    s.add('<path d="M330,330 H870 L900,362 L870,394 H330 L300,362 Z" fill="%s" stroke="%s" stroke-width="4" '
          'stroke-linejoin="round"/>' % (K.SKY, "#4f86a8"))
    lettering(s, cx, 374, "SPRING DAYS WITH US", 32, "#ffffff", spacing=6)
    return s


PICTURES = {"logo": logo, "title_art": title_art, "title_logo": title_logo}


def make(only=None):
    for name, fn in PICTURES.items():
        if only and name not in only:
            continue
        render(fn(), os.path.join(UI_DIR, name + ".png"))
        print("title", name)


if __name__ == "__main__":
    make(sys.argv[1:] or None)
