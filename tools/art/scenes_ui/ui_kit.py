"""Shapes shared by the interface sprites: flowers, icons, button bodies, paper panels.

Everything is drawn flat with warm ink lines; sizes are in sprite pixels.
"""

import math

from common import P, rr_path

INK = P.INK
INK_SOFT = P.INK_SOFT
PAPER = P.PAPER
PINK = P.UI_MAIN
PINK_DARK = P.UI_MAIN_DARK
PINK_PALE = "#ffe3ea"
PINK_MIST = "#fff0f3"
SKY = P.UI_SUB
GOLD = P.UI_GOLD
SHADE = "#ead9cc"        # lip under cream buttons


def mix(c1, c2, t):
    """Blend two #rrggbb colours; t = 0 gives c1."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def flower_d(cx, cy, r, petals=5, rot=-90, notch=0.22):
    """A cherry blossom outline: round petals with a small notch at each tip."""
    d = []
    step = 360 / petals
    for i in range(petals):
        a = math.radians(rot + i * step)
        a0, a1 = a - math.radians(step * 0.5), a + math.radians(step * 0.5)
        tip_l = a - math.radians(step * 0.09)
        tip_r = a + math.radians(step * 0.09)
        p0 = (cx + math.cos(a0) * r * 0.28, cy + math.sin(a0) * r * 0.28)
        pl = (cx + math.cos(tip_l) * r, cy + math.sin(tip_l) * r)
        pn = (cx + math.cos(a) * r * (1 - notch), cy + math.sin(a) * r * (1 - notch))
        pr = (cx + math.cos(tip_r) * r, cy + math.sin(tip_r) * r)
        p1 = (cx + math.cos(a1) * r * 0.28, cy + math.sin(a1) * r * 0.28)
        c0 = (cx + math.cos(a0 + math.radians(step * 0.05)) * r * 1.05, cy + math.sin(a0 + math.radians(step * 0.05)) * r * 1.05)
        c1 = (cx + math.cos(a1 - math.radians(step * 0.05)) * r * 1.05, cy + math.sin(a1 - math.radians(step * 0.05)) * r * 1.05)
        if i == 0:
            d.append("M%.2f,%.2f" % p0)
        d.append("Q%.2f,%.2f %.2f,%.2f" % (c0[0], c0[1], pl[0], pl[1]))
        d.append("L%.2f,%.2f L%.2f,%.2f" % (pn[0], pn[1], pr[0], pr[1]))
        d.append("Q%.2f,%.2f %.2f,%.2f" % (c1[0], c1[1], p1[0], p1[1]))
    d.append("Z")
    return " ".join(d)


def flower(s, cx, cy, r, fill=P.BLOSSOM, centre=P.BLOSSOM_DEEP, line=None, rot=-90, op=1.0):
    extra = 'opacity="%.2f"' % op
    if line:
        extra += ' stroke="%s" stroke-width="%.1f" stroke-linejoin="round"' % (line, max(1.5, r * 0.09))
    s.path(flower_d(cx, cy, r, rot=rot), fill, extra)
    if centre:
        s.circle(cx, cy, r * 0.22, centre, 'opacity="%.2f"' % op)
        for i in range(5):
            a = math.radians(rot + 36 + i * 72)
            s.circle(cx + math.cos(a) * r * 0.36, cy + math.sin(a) * r * 0.36, r * 0.06, centre, 'opacity="%.2f"' % op)


def petal(s, cx, cy, r, rot, fill=P.BLOSSOM, op=0.9):
    """A single falling petal: a teardrop with a notch."""
    d = ("M0,%.2f C%.2f,%.2f %.2f,%.2f %.2f,%.2f L0,%.2f L%.2f,%.2f C%.2f,%.2f %.2f,%.2f 0,%.2f Z" % (
        r, -r * 0.9, r * 0.5, -r * 0.8, -r * 0.7, -r * 0.18, -r, -r * 0.72, r * 0.18, -r,
        r * 0.8, -r * 0.7, r * 0.9, r * 0.5, r))
    s.path(d, fill, 'transform="translate(%.1f %.1f) rotate(%.1f)" opacity="%.2f"' % (cx, cy, rot, op))


def sparkle(s, cx, cy, r, fill="#ffffff", op=1.0):
    """A four-point twinkle."""
    k = r * 0.22
    d = "M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f Q%.1f,%.1f %.1f,%.1f Q%.1f,%.1f %.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z" % (
        cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k, cx, cy + r, cx - k, cy + k, cx - r, cy,
        cx - k, cy - k, cx, cy - r)
    s.path(d, fill, 'opacity="%.2f"' % op)


# ---------------------------------------------------------------- panels

def paper_panel(s, x, y, w, h, r=36, fill=PAPER, edge=P.BLOSSOM, edge_w=5, stitch=True, shadow=True, op=1.0):
    """The house panel: cream paper, a soft pink rim, an inner stitched line."""
    if shadow:
        s.add('<path d="%s" fill="%s" opacity="0.18" filter="%s"/>' % (
            rr_path(x, y + 6, w, h, r), INK, s.blur(7)))
    s.add('<path d="%s" fill="%s" opacity="%.3f"/>' % (rr_path(x, y, w, h, r), fill, op))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (
        rr_path(x + edge_w / 2, y + edge_w / 2, w - edge_w, h - edge_w, r - edge_w / 2), edge, edge_w))
    if stitch:
        m = edge_w + 9
        s.add('<path d="%s" fill="none" stroke="%s" stroke-width="2.5" stroke-dasharray="10 8" '
              'stroke-linecap="round" opacity="0.8"/>' % (rr_path(x + m, y + m, w - 2 * m, h - 2 * m, max(4, r - m)), edge))


def header_band(s, x, y, w, h, r, colour=PINK):
    """A coloured band across the top of a panel, its top corners following the panel's."""
    d = ("M%.1f,%.1f v%.1f h%.1f v%.1f a%.1f,%.1f 0 0 0 %.1f,%.1f h%.1f a%.1f,%.1f 0 0 0 %.1f,%.1f z" % (
        x, y + r, h - r, w, -(h - r), r, r, -r, -r, -(w - 2 * r), r, r, -r, r))
    s.path(d, colour)


# ---------------------------------------------------------------- buttons

def pressed_face(face, rim):
    """A pressed face takes a little of its rim colour, so it reads as held down."""
    return mix(face, rim, 0.22)


def round_button(s, cx, cy, r, pressed=False, face=PAPER, rim=PINK, lip=PINK_DARK):
    """A round push button: face, pink rim, a lip under it that disappears when pressed."""
    dip = 5 if pressed else 0
    s.circle(cx, cy + 7, r, INK, 'opacity="0.14" filter="%s"' % s.blur(4))
    if not pressed:
        s.circle(cx, cy + 6, r, lip)
    s.circle(cx, cy + dip, r, rim)
    s.circle(cx, cy + dip, r - r * 0.13, face if not pressed else pressed_face(face, rim))
    if not pressed:
        s.path("M%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f" % (cx - r * 0.55, cy - r * 0.5, r * 0.75, r * 0.75, cx + r * 0.1, cy - r * 0.74),
               "none", 'stroke="#ffffff" stroke-width="%.1f" stroke-linecap="round" opacity="0.8"' % (r * 0.08))
    return dip


def pill_button(s, x, y, w, h, pressed=False, face=PAPER, rim=PINK, lip=PINK_DARK, r=None):
    """A wide push button with the same rim and lip as the round ones."""
    r = h / 2 if r is None else r
    dip = 6 if pressed else 0
    lip_h = 7
    s.add('<path d="%s" fill="%s" opacity="0.16" filter="%s"/>' % (rr_path(x, y + lip_h + 2, w, h, r), INK, s.blur(4)))
    if not pressed:
        s.add('<path d="%s" fill="%s"/>' % (rr_path(x, y + lip_h, w, h, r), lip))
    s.add('<path d="%s" fill="%s"/>' % (rr_path(x, y + dip, w, h, r), rim))
    b = max(4, h * 0.07)
    s.add('<path d="%s" fill="%s"/>' % (rr_path(x + b, y + dip + b, w - 2 * b, h - 2 * b, r - b),
                                        face if not pressed else pressed_face(face, rim)))
    if not pressed:
        s.add('<path d="M%.1f,%.1f H%.1f" stroke="#ffffff" stroke-width="%.1f" stroke-linecap="round" opacity="0.75"/>' % (
            x + r * 0.8, y + b + h * 0.14, x + min(w * 0.3, r * 0.8 + 70), h * 0.07))
    return dip


# ---------------------------------------------------------------- icons
# Each draws inside a square of side `z` centred on (cx, cy).

def _st(colour, w):
    return 'stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"' % (colour, w)


def icon_gear(s, cx, cy, z, c):
    ro, ri, n = z * 0.44, z * 0.33, 8
    pts = []
    for i in range(n * 4):
        a = math.radians(i * 360 / (n * 4) + 360 / (n * 8))
        rr = ro if (i % 4) in (1, 2) else ri
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    d = "M" + " L".join("%.1f,%.1f" % p for p in pts) + " Z"
    hole = z * 0.14
    d += " M%.1f,%.1f a%.1f,%.1f 0 1 0 %.1f,0 a%.1f,%.1f 0 1 0 %.1f,0 Z" % (cx - hole, cy, hole, hole, 2 * hole, hole, hole, -2 * hole)
    s.path(d, c, 'fill-rule="evenodd" stroke="%s" stroke-width="%.1f" stroke-linejoin="round"' % (c, z * 0.03))


def icon_album(s, cx, cy, z, c, bg=PAPER):
    w, h = z * 0.8, z * 0.64
    x, y = cx - w / 2, cy - h / 2
    s.add('<path d="%s" fill="%s" %s/>' % (rr_path(x, y, w, h, z * 0.08), bg, _st(c, z * 0.07)))
    s.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (
        x + w * 0.12, y + h * 0.82, x + w * 0.38, y + h * 0.45, x + w * 0.56, y + h * 0.66, x + w * 0.7, y + h * 0.52,
        x + w * 0.88, y + h * 0.82), c)
    flower(s, x + w * 0.72, y + h * 0.3, z * 0.1, c, None)


def icon_skip(s, cx, cy, z, c):
    h = z * 0.5
    for dx in (-z * 0.3, z * 0.02):
        s.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (cx + dx, cy - h / 2, cx + dx + z * 0.3, cy, cx + dx, cy + h / 2), c,
               'stroke="%s" stroke-width="%.1f" stroke-linejoin="round"' % (c, z * 0.06))
    s.line(cx + z * 0.38, cy - h / 2, cx + z * 0.38, cy + h / 2, c, z * 0.08, 'stroke-linecap="round"')


def icon_phone(s, cx, cy, z, c, bg=PAPER):
    w, h = z * 0.5, z * 0.8
    x, y = cx - w / 2, cy - h / 2
    s.add('<path d="%s" fill="%s" %s/>' % (rr_path(x, y, w, h, z * 0.09), bg, _st(c, z * 0.07)))
    s.line(cx - w * 0.18, y + h * 0.1, cx + w * 0.18, y + h * 0.1, c, z * 0.05, 'stroke-linecap="round"')
    s.circle(cx, y + h * 0.87, z * 0.035, c)
    # a small heart on the screen
    hx, hy, k = cx, cy - z * 0.02, z * 0.11
    s.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z" % (
        hx, hy + k, hx - k * 1.6, hy, hx - k * 0.7, hy - k * 1.2, hx, hy - k * 0.4,
        hx + k * 0.7, hy - k * 1.2, hx + k * 1.6, hy, hx, hy + k), c)


def icon_hide(s, cx, cy, z, c):
    w, h = z * 0.78, z * 0.44
    s.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z" % (
        cx - w / 2, cy, cx, cy - h, cx + w / 2, cy, cx, cy + h, cx - w / 2, cy), "none", _st(c, z * 0.07))
    s.circle(cx, cy, z * 0.12, c)
    s.line(cx - z * 0.34, cy + z * 0.32, cx + z * 0.34, cy - z * 0.32, c, z * 0.08, 'stroke-linecap="round"')


def icon_touch(s, cx, cy, z, c, bg=PAPER):
    # a pointing hand: finger, folded fingers and palm, with a tap ripple
    fx, fy = cx - z * 0.04, cy - z * 0.12
    fw = z * 0.15
    d = ("M%.1f,%.1f V%.1f a%.1f,%.1f 0 0 1 %.1f,0 V%.1f "
         "q%.1f,%.1f %.1f,%.1f q%.1f,%.1f %.1f,%.1f q%.1f,%.1f %.1f,%.1f "
         "V%.1f q0,%.1f %.1f,%.1f H%.1f q%.1f,0 %.1f,%.1f L%.1f,%.1f q%.1f,%.1f %.1f,%.1f Z") % (
        fx - fw / 2, fy + z * 0.18, fy - z * 0.12, fw / 2, fw / 2, fw, fy + z * 0.08,
        z * 0.13, -z * 0.05, z * 0.15, z * 0.04, z * 0.12, -z * 0.04, z * 0.13, z * 0.06, z * 0.1, -z * 0.02, z * 0.11, z * 0.08,
        cy + z * 0.22, z * 0.18, -z * 0.2, z * 0.2, fx - fw / 2 + z * 0.02, -z * 0.08, -z * 0.14, -z * 0.1,
        fx - fw / 2 - z * 0.12, cy + z * 0.08, -z * 0.04, -z * 0.08, z * 0.12, -z * 0.04)
    s.path(d, bg, _st(c, z * 0.06))
    for i, rr in enumerate((z * 0.15, z * 0.25)):
        s.path("M%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f" % (fx - rr * 0.8, fy - z * 0.12 - rr * 0.45, rr, rr,
                                                         fx + rr * 0.8, fy - z * 0.12 - rr * 0.45),
               "none", _st(c, z * 0.05) + ' opacity="%.2f"' % (0.9 - i * 0.35))


def icon_auto(s, cx, cy, z, c):
    r = z * 0.34
    a0, a1 = math.radians(-60), math.radians(240)
    x0, y0 = cx + math.cos(a0) * r, cy + math.sin(a0) * r
    x1, y1 = cx + math.cos(a1) * r, cy + math.sin(a1) * r
    s.path("M%.1f,%.1f A%.1f,%.1f 0 1 1 %.1f,%.1f" % (x0, y0, r, r, x1, y1), "none", _st(c, z * 0.07))
    # arrow head at the start of the arc, pointing along it
    t = (math.cos(a0 - math.pi / 2), math.sin(a0 - math.pi / 2))
    n = (math.cos(a0), math.sin(a0))
    k = z * 0.12
    s.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (
        x0 + t[0] * k, y0 + t[1] * k, x0 + n[0] * k - t[0] * k * 0.3, y0 + n[1] * k - t[1] * k * 0.3,
        x0 - n[0] * k - t[0] * k * 0.3, y0 - n[1] * k - t[1] * k * 0.3), c, _st(c, z * 0.03))
    s.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (cx - z * 0.08, cy - z * 0.14, cx + z * 0.15, cy, cx - z * 0.08, cy + z * 0.14),
           c, _st(c, z * 0.04))


def _speaker(s, cx, cy, z, c):
    s.path("M%.1f,%.1f H%.1f L%.1f,%.1f V%.1f L%.1f,%.1f H%.1f Z" % (
        cx - z * 0.36, cy - z * 0.11, cx - z * 0.22, cx - z * 0.02, cy - z * 0.3, cy + z * 0.3,
        cx - z * 0.22, cy + z * 0.11, cx - z * 0.36), c, _st(c, z * 0.05))


def icon_sound_on(s, cx, cy, z, c):
    _speaker(s, cx, cy, z, c)
    for i, rr in enumerate((z * 0.14, z * 0.27)):
        s.path("M%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f" % (cx + z * 0.08, cy - rr, rr, rr, cx + z * 0.08, cy + rr),
               "none", _st(c, z * 0.065))


def icon_sound_off(s, cx, cy, z, c):
    _speaker(s, cx, cy, z, c)
    k = z * 0.11
    ox = cx + z * 0.24
    s.line(ox - k, cy - k, ox + k, cy + k, c, z * 0.07, 'stroke-linecap="round"')
    s.line(ox - k, cy + k, ox + k, cy - k, c, z * 0.07, 'stroke-linecap="round"')


def icon_backlog(s, cx, cy, z, c, bg=PAPER):
    # a speech bubble with lines of text and a small arrow turning back
    w, h = z * 0.72, z * 0.5
    x, y = cx - w / 2, cy - h / 2 - z * 0.06
    s.add('<path d="%s" fill="%s" %s/>' % (rr_path(x, y, w, h, z * 0.12), bg, _st(c, z * 0.065)))
    s.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f" % (x + w * 0.22, y + h, x + w * 0.16, y + h + z * 0.16, x + w * 0.42, y + h),
           bg, _st(c, z * 0.065))
    for i, k in enumerate((0.3, 0.52, 0.74)):
        s.line(x + w * 0.2, y + h * k, x + w * (0.8 if i < 2 else 0.58), y + h * k, c, z * 0.05, 'stroke-linecap="round"')


def icon_sun(s, cx, cy, z, c):
    s.circle(cx, cy, z * 0.2, c)
    for i in range(8):
        a = math.radians(i * 45)
        s.line(cx + math.cos(a) * z * 0.3, cy + math.sin(a) * z * 0.3, cx + math.cos(a) * z * 0.42,
               cy + math.sin(a) * z * 0.42, c, z * 0.07, 'stroke-linecap="round"')


def icon_heart(s, cx, cy, z, c, line=None):
    k = z * 0.4
    d = "M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z" % (
        cx, cy + k * 0.95, cx - k * 1.5, cy + k * 0.05, cx - k * 0.75, cy - k * 1.15, cx, cy - k * 0.38,
        cx + k * 0.75, cy - k * 1.15, cx + k * 1.5, cy + k * 0.05, cx, cy + k * 0.95)
    s.path(d, c, (_st(line, z * 0.06) if line else ""))
    s.ellipse(cx - k * 0.45, cy - k * 0.35, k * 0.18, k * 0.12, "#ffffff", 'opacity="0.7" transform="rotate(-35 %.1f %.1f)"' % (cx - k * 0.45, cy - k * 0.35))


def icon_star(s, cx, cy, z, c, line=None):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = z * 0.44 if i % 2 == 0 else z * 0.2
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    s.poly(pts, c, (_st(line, z * 0.06) if line else 'stroke="%s" stroke-width="%.1f" stroke-linejoin="round"' % (c, z * 0.05)))


def icon_close(s, cx, cy, z, c):
    k = z * 0.22
    s.line(cx - k, cy - k, cx + k, cy + k, c, z * 0.1, 'stroke-linecap="round"')
    s.line(cx - k, cy + k, cx + k, cy - k, c, z * 0.1, 'stroke-linecap="round"')


def icon_chevron(s, cx, cy, z, c, right=True):
    k = z * 0.2
    sx = 1 if right else -1
    s.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f" % (cx - sx * k * 0.6, cy - k * 1.3, cx + sx * k * 0.8, cy, cx - sx * k * 0.6, cy + k * 1.3),
           "none", _st(c, z * 0.11))


def icon_calendar(s, cx, cy, z, c, bg=PAPER):
    w, h = z * 0.76, z * 0.7
    x, y = cx - w / 2, cy - h / 2 + z * 0.04
    s.add('<path d="%s" fill="%s" %s/>' % (rr_path(x, y, w, h, z * 0.1), bg, _st(c, z * 0.07)))
    s.path("M%.1f,%.1f h%.1f v%.1f h%.1f z" % (x, y + h * 0.3, w, -h * 0.3 + z * 0.1, -w), c)
    s.add('<path d="%s" fill="%s"/>' % (rr_path(x, y, w, h * 0.32, z * 0.1), c))
    for dx in (0.28, 0.72):
        s.line(x + w * dx, y - z * 0.08, x + w * dx, y + z * 0.06, c, z * 0.07, 'stroke-linecap="round"')
    for i in range(3):
        for j in range(2):
            s.circle(x + w * (0.25 + i * 0.25), y + h * (0.55 + j * 0.25), z * 0.04, c)


def coin(s, cx, cy, r):
    """A gold coin with a won sign stamped on it."""
    s.circle(cx, cy + r * 0.1, r, "#c9952c")
    s.circle(cx, cy, r, GOLD)
    s.circle(cx, cy, r * 0.78, "#f7d57a", 'stroke="#d9a53a" stroke-width="%.1f"' % (r * 0.07))
    k = r * 0.42
    c = "#a8741c"
    w = r * 0.12
    s.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f" % (
        cx - k, cy - k * 0.9, cx - k * 0.5, cy + k * 0.9, cx, cy - k * 0.3, cx + k * 0.5, cy + k * 0.9, cx + k, cy - k * 0.9),
        "none", _st(c, w))
    s.line(cx - k * 1.05, cy - k * 0.1, cx + k * 1.05, cy - k * 0.1, c, w * 0.8, 'stroke-linecap="round"')
    s.line(cx - k * 1.05, cy + k * 0.28, cx + k * 1.05, cy + k * 0.28, c, w * 0.8, 'stroke-linecap="round"')
    s.ellipse(cx - r * 0.42, cy - r * 0.45, r * 0.18, r * 0.1, "#ffffff", 'opacity="0.7" transform="rotate(-40 %.1f %.1f)"' % (
        cx - r * 0.42, cy - r * 0.45))
