"""Body building blocks shared by the heroines and the extras: limbs, hands,
legs and shoes, and the pieces of clothing.

Everything is absolute path data (M L C Q Z only), so a finished layer can be bent
into the three-quarter view with common.warp. Coordinates are those of the
800 x 1200 canvas with the figure's centre line at x = 400."""

import math

from common import (PAL, mix, shade, tint, line_of, path, fmt, clipped, part, mirror, ell, place)
from geom import blob, spline, poly, limb, lerp
import colours as C

SW = 4.0
SKIN, SKIN_SH = PAL.SKIN, PAL.SKIN_SHADE
SKIN_LINE = mix(PAL.SKIN_SHADE, PAL.INK, 0.5)


def sym(left, axis=400.0):
    """Closed smooth outline from a left half running top centre -> bottom centre."""
    pts = list(left) + [(2 * axis - x, y) for (x, y) in reversed(left[1:-1])]
    return blob(pts)


def msym(pts, axis=400.0):
    return [(2 * axis - x, y) for (x, y) in pts]


def band(y0, y1, x0=0, x1=800):
    return "M %s,%s L %s,%s L %s,%s L %s,%s Z" % (fmt(x0), fmt(y0), fmt(x1), fmt(y0), fmt(x1), fmt(y1),
                                                  fmt(x0), fmt(y1))


# ======================================================================= skeletons
class Frame:
    """Joint positions of one body type (front view)."""

    def __init__(self, **kw):
        self.__dict__.update(kw)


GIRL = Frame(
    c=400, chin=302, neck_w=17, neck_base=360,
    shoulder=(311, 404), shoulder_y=370, waist_y=560, hip_y=640,
    hip=(362, 650), knee=(368, 900), ankle=(377, 1128), sole=1196,
    leg_w=[92, 78, 58, 64, 46, 36], arm_w=(44, 37, 29), sleeve_w=(52, 46, 40),
    torso=[(400, 352), (383, 350), (356, 358), (326, 368), (306, 380), (294, 402), (294, 440), (300, 482),
           (312, 528), (330, 566), (332, 600), (400, 606)],
)

BOY = Frame(
    c=400, chin=300, neck_w=22, neck_base=362,
    shoulder=(294, 398), shoulder_y=372, waist_y=600, hip_y=660,
    hip=(360, 690), knee=(362, 915), ankle=(370, 1128), sole=1196,
    leg_w=[96, 84, 66, 66, 52, 42], arm_w=(52, 44, 36), sleeve_w=(64, 56, 48),
    torso=[(400, 352), (378, 350), (346, 360), (312, 372), (290, 388), (282, 416), (286, 470), (296, 530),
           (306, 590), (312, 640), (314, 700), (400, 706)],
)


def arm_joints(F, pose, side):
    """(shoulder, elbow, wrist, hand kind) of the left (side=-1, viewer's left) or right arm."""
    c = F.c
    sx, sy = F.shoulder
    if side > 0:
        sx = 2 * c - sx

    def m(p):
        return p if side < 0 else (2 * c - p[0], p[1])
    boy = F is BOY
    table = {
        "down": ((sx, sy), m((292 if not boy else 278, 540 if not boy else 560)),
                 m((300 if not boy else 284, 682 if not boy else 720)), "hang"),
        "clasp": ((sx, sy), m((294, 536)), m((372, 622)), "clasp"),
        "hip": ((sx, sy), m((236 if not boy else 218, 508)), m((318 if not boy else 304, 588)), "fist"),
        "book": ((sx, sy), m((298, 546)), m((346, 566)), "book"),
        "chest": ((sx, sy), m((290, 548)), m((352, 500)), "chest"),
        "pocket": ((sx, sy), m((282, 556)), m((300, 668)), "pocket"),
        "behind": ((sx, sy), m((300, 540)), m((340, 600)), "none"),
        "wave": ((sx, sy), m((214, 450)), m((220, 312)), "wave"),
        "cane": ((sx, sy), m((280, 560)), m((268, 700)), "cane"),
        "bag": ((sx, sy), m((288, 548)), m((296, 690)), "bag"),
    }
    return table[pose]


# ======================================================================= hands
_HANG = "M -15,-4 C -19,12 -18,30 -11,42 C -6,51 6,52 11,44 C 17,34 18,14 15,-4 Z"
_HANG_THUMB = "M 12,4 C 22,12 22,28 14,36"
_FIST = "M -20,-14 C -27,0 -22,20 -6,24 C 10,28 24,18 24,2 C 24,-13 12,-22 -3,-22 C -11,-22 -17,-19 -20,-14 Z"


def _hand_shapes(doc, d, knuckles, skin, sw):
    sh = mix(skin, SKIN_SH, 0.9) if skin == SKIN else shade(skin, 0.12)
    ln = SKIN_LINE if skin == SKIN else line_of(skin)
    out = [part(doc, d, skin, shades=[(place(ell(14, 30, 14, 28), 0, 0), sh)], line=ln, sw=sw)]
    for k in knuckles:
        out.append(path(k, "none", ln, sw * 0.65))
    return "".join(out)


def hand_hang(doc, wrist, angle, flip, skin=SKIN, size=1.0):
    """A relaxed hand hanging from the wrist; angle 0 points straight down."""
    def P(d):
        return place(d, wrist[0], wrist[1], -angle, flip * size, size)
    d = P(_HANG)
    inner = _hand_shapes(doc, d, [P(_HANG_THUMB), P("M -6,34 C -4,42 0,45 5,45")], skin, SW)
    return inner


def hand_fist(doc, at, flip, skin=SKIN, size=1.0):
    def P(d):
        return place(d, at[0], at[1], 0, flip * size, size)
    return _hand_shapes(doc, P(_FIST), [P("M -8,-18 C -2,-8 -3,4 -6,12"), P("M 5,-18 C 11,-8 10,4 8,12")],
                        skin, SW)


def hands_clasped(doc, at, skin=SKIN, size=1.0):
    """Both hands held together in front of the skirt."""
    x, y = at

    def P(d):
        return place(d, x, y, 0, size, size)
    back = P("M -34,-10 C -38,8 -28,26 -8,30 C 10,34 30,26 34,8 C 36,-6 26,-16 12,-16 L -18,-16 C -26,-16 -32,-14 -34,-10 Z")
    front = P("M -30,-6 C -30,8 -18,20 0,22 C 16,22 28,12 28,-2 C 28,-12 20,-16 10,-14 L -20,-12 C -26,-12 -30,-10 -30,-6 Z")
    out = [_hand_shapes(doc, back, [], skin, SW)]
    out.append(_hand_shapes(doc, front, [P("M -10,-10 C -6,2 -8,12 -12,18"), P("M 2,-12 C 6,0 4,12 0,20"),
                                         P("M 14,-12 C 18,-2 16,8 12,16")], skin, SW))
    return "".join(out)


def hand_holding(doc, at, flip, skin=SKIN, size=1.0, rot=0):
    """Fingers curled over an edge (a book, a strap): four small finger pads."""
    def P(d):
        return place(d, at[0], at[1], rot, flip * size, size)
    d = P("M -14,-18 C -22,-10 -22,14 -14,22 C -6,28 10,26 16,18 C 20,10 20,-10 14,-18 C 8,-24 -8,-24 -14,-18 Z")
    return _hand_shapes(doc, d, [P("M -6,-16 L -8,18"), P("M 4,-16 L 4,20")], skin, SW)


# ======================================================================= arms
def arm(doc, F, pose, side, sleeve=None, sleeve_len="long", cuff=None, skin=SKIN, hand=True, fat=1.0):
    """One arm. sleeve_len: 'long' (to the wrist), 'short' (half the upper arm), 'elbow', 'none'.
    Returns (arm markup, hand markup) so the hand can sit above whatever the arm holds."""
    s, e, w, kind = arm_joints(F, pose, side)
    flip = 1 if side < 0 else -1
    aw = [v * fat for v in F.arm_w]
    sw_ = [v * fat for v in F.sleeve_w]
    out = []
    if sleeve_len != "long":
        bare = limb([s, e, w], [aw[0], aw[1], aw[2]], cap_end=False, cap_start=True)
        inner = limb([(s[0] - 8 * side, s[1] + 10), (e[0] - 8 * side, e[1]), (w[0] - 6 * side, w[1])],
                     [aw[0] * 0.5, aw[1] * 0.5, aw[2] * 0.5], cap_end=False)
        out.append(part(doc, bare, skin, shades=[(inner, SKIN_SH if skin == SKIN else shade(skin, 0.1))],
                        line=SKIN_LINE if skin == SKIN else line_of(skin), sw=SW))
    if sleeve_len in ("long", "short", "elbow"):
        if sleeve_len == "long":
            pts, ws = [s, e, w], [sw_[0], sw_[1], sw_[2]]
        elif sleeve_len == "elbow":
            m = lerp(e, w, 0.12)
            pts, ws = [s, e, m], [sw_[0], sw_[1] + 4, sw_[1] + 4]
        else:
            m = lerp(s, e, 0.5)
            pts, ws = [s, m], [sw_[0] + 8, sw_[0] + 6]
        d = limb(pts, ws, cap_end=False, cap_start=True)
        inner = [(limb([(p[0] - 14 * side, p[1] + 10) for p in pts], [v * 0.3 for v in ws], cap_end=False),
                  shade(sleeve, 0.1 if sleeve_len == "short" else 0.16))]
        out.append(part(doc, d, tint(sleeve, 0.07), shades=inner, sw=SW))
        if sleeve_len == "long":
            # elbow crease
            ex, ey = e
            out.append(path("M %s,%s Q %s,%s %s,%s" % (fmt(ex - 10), fmt(ey - 2), fmt(ex), fmt(ey + 6), fmt(ex + 10),
                                                      fmt(ey - 1)), "none", line_of(sleeve), SW * 0.6))
        if cuff or sleeve_len != "long":
            a, b = pts[-2], pts[-1]
            ux, uy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(ux, uy) or 1
            ux, uy = ux / ln, uy / ln
            c0 = (b[0] - ux * 12, b[1] - uy * 12)
            cc = cuff or shade(sleeve, 0.08)
            out.append(part(doc, limb([c0, b], [ws[-1] + 2, ws[-1] + 2], cap_end=False), cc, sw=SW * 0.8))
    hnd = ""
    if hand:
        ang = math.degrees(math.atan2(w[0] - e[0], w[1] - e[1]))
        if kind in ("hang", "pocket_out"):
            hnd = hand_hang(doc, w, ang, flip, skin)
        elif kind == "clasp":
            # the hands meet in front of the skirt, the right one over the left
            hnd = hand_hang(doc, (w[0] - 4 * side, w[1] - 2), ang * 0.8, flip, skin, 1.08)
        elif kind == "fist":
            hnd = hand_fist(doc, (w[0] + 6 * side, w[1] + 4), -flip, skin)
        elif kind == "book":
            hnd = hand_holding(doc, (w[0] - 10 * side, w[1] - 14), flip, skin, rot=-70 * side, size=0.95)
        elif kind == "chest":
            hnd = hand_holding(doc, (w[0] + 8 * (-side), w[1] + 2), flip, skin, rot=10 * side)
        elif kind == "wave":
            hnd = place_wave(doc, w, flip, skin)
        elif kind in ("cane", "bag"):
            hnd = hand_fist(doc, (w[0], w[1] + 14), flip, skin, 0.9)
    return "".join(out), hnd


def place_wave(doc, w, flip, skin=SKIN):
    """An open hand raised in greeting."""
    def P(d):
        return place(d, w[0], w[1], 0, flip, 1)
    d = P("M -16,4 C -20,-10 -20,-26 -16,-40 C -14,-48 -8,-48 -7,-40 L -6,-26 L -4,-50 C -3,-58 5,-58 5,-50 "
          "L 6,-28 L 10,-48 C 12,-55 19,-53 18,-45 L 15,-24 L 20,-36 C 23,-42 29,-39 27,-32 L 20,-6 "
          "C 18,6 8,12 -2,12 C -10,12 -15,9 -16,4 Z")
    return _hand_shapes(doc, d, [], skin, SW)


# ======================================================================= legs and shoes
def leg_path(F, side, forward=0.0):
    c = F.c

    def m(p):
        return p if side < 0 else (2 * c - p[0], p[1])
    hx, hy = F.hip
    kx, ky = F.knee
    ax, ay = F.ankle
    pts = [m((hx, hy)), m(((hx + kx) / 2 - 2, (hy + ky) / 2)), m((kx, ky)), m((kx + 1, ky + 85)),
           m((ax - 1, ay - 48)), m((ax, ay))]
    if forward:
        pts = [(x + forward * (i / 5.0) * -side, y) for i, (x, y) in enumerate(pts)]
    return limb(pts, F.leg_w, cap_end=False, cap_start=True), pts


def legs(doc, F, wear="bare", sock=None, sock_top=980, accent=None):
    """Both legs. wear: 'bare', 'tights', 'socks' (sock colour from sock, top at sock_top),
    'trousers' (drawn by trousers())."""
    out = []
    for side in (-1, 1):
        d, pts = leg_path(F, side)
        if wear == "tights":
            fill, sh = C.TIGHTS, C.TIGHTS_SHADE
            ln = line_of(fill)
        else:
            fill, sh = SKIN, SKIN_SH
            ln = SKIN_LINE
        inner = limb([(x - side * 0.36 * w, y) for (x, y), w in zip(pts, F.leg_w)], [w * 0.26 for w in F.leg_w],
                     cap_end=False)
        shades = [(band(0, 800), sh), (inner, mix(fill, sh, 0.7))]
        lights = []
        if wear == "socks":
            lights.append((band(sock_top, 1200), sock))
            lights.append((band(sock_top, sock_top + 14), shade(sock, 0.1)))
            if accent:
                lights.append((band(sock_top + 24, sock_top + 34), accent))
        out.append(part(doc, d, fill, shades=shades, lights=lights, line=ln, sw=SW))
        kx, ky = pts[2]
        if wear == "tights":
            sx = kx + side * 12
            out.append(path("M %s,%s Q %s,%s %s,%s" % (fmt(sx), fmt(ky - 70), fmt(sx + side * 4), fmt(ky),
                                                       fmt(sx + side * 2), fmt(ky + 60)),
                            "none", tint(fill, 0.3), 6, 'opacity="0.55"'))
            out.append(path("M %s,%s Q %s,%s %s,%s" % (fmt(sx + side * 2), fmt(ky + 100), fmt(sx + side * 5),
                                                       fmt(ky + 140), fmt(sx + side * 3), fmt(ky + 170)),
                            "none", tint(fill, 0.3), 5, 'opacity="0.45"'))
        elif wear in ("bare", "socks"):
            out.append(path("M %s,%s Q %s,%s %s,%s" % (fmt(kx - 8), fmt(ky + 2), fmt(kx), fmt(ky + 8), fmt(kx + 8),
                                                       fmt(ky + 2)), "none", SKIN_LINE, SW * 0.5))
    return "".join(out)


def shoes(doc, F, kind="loafer", colour=None, accent=None):
    """Shoes seen from the front and a little above, toes turned slightly out."""
    out = []
    col = colour or {"loafer": "#5b3a2c", "sneaker": "#ffffff", "flat": "#7a4b5a", "boot": "#6b4a36",
                     "black": "#2e2a33"}.get(kind, "#5b3a2c")
    ln = line_of(col) if kind != "sneaker" else mix("#c7ccd8", PAL.INK, 0.4)
    for side in (-1, 1):
        ax = F.ankle[0] if side < 0 else 2 * F.c - F.ankle[0]
        ay = F.ankle[1] - 10
        sc = (F.sole - ay) / 74.0
        wide = 1.0 if F is GIRL else 1.14
        if kind == "sneaker":
            wide *= 1.08

        def P(d):
            return place(d, ax, ay, -7 * side, -side * wide * sc, sc)
        body = P("M -19,0 Q 0,9 19,0 C 24,12 30,30 32,46 C 34,60 22,70 2,70 C -18,70 -31,62 -30,48 "
                 "C -29,32 -24,12 -19,0 Z")
        sole = P("M -31,54 C -30,64 -18,70 2,70 C 22,70 34,62 33,52 C 34,60 30,72 2,74 C -22,74 -32,66 -31,54 Z")
        lights = [(P(ell(-6, 48, 14, 8)), tint(col, 0.3) if kind != "sneaker" else "#f3f5fa")]
        shades = [(P("M 10,0 L 40,0 L 40,80 L 14,80 C 26,50 22,20 10,0 Z"), shade(col, 0.12))]
        if kind == "loafer":
            lights.append((P("M -20,16 Q 0,24 21,16 L 23,26 Q 0,34 -22,26 Z"), shade(col, 0.22)))
        if kind == "sneaker":
            acc = accent or PAL.UI_SUB
            lights.append((P("M -32,40 Q 0,50 34,40 L 34,52 Q 0,62 -32,52 Z"), acc))
        if kind == "flat":
            lights.append((P(ell(0, 12, 6, 4)), tint(col, 0.5)))
        out.append(part(doc, body, col, shades=shades, lights=lights, line=ln, sw=SW))
        out.append(path(sole, shade(col, 0.35) if kind != "sneaker" else "#d9dde6", ln, SW * 0.8))
        if kind == "sneaker":
            for k in range(3):
                out.append(path(P("M -10,%d L 10,%d" % (8 + k * 9, 8 + k * 9)), "none", ln, 3))
        if kind == "flat":
            out.append(path(P("M -19,0 Q 0,9 19,0"), "none", ln, SW))
    return "".join(out)


# ======================================================================= skirts and trousers
def skirt_pleated(doc, F, fill, hem=776, flare=1.0, plaid=None, top=None):
    c = F.c
    top = top or F.waist_y - 6
    wl = 66
    hl = 138 * flare
    n = 9
    # hem: a shallow zig-zag of pleats
    hem_pts = []
    for i in range(n + 1):
        t = i / float(n)
        x = c - hl + 2 * hl * t
        y = hem + 10 * math.sin(math.pi * t) + (6 if i % 2 else 0)
        hem_pts.append((x, y))
    d = "M %s,%s L %s,%s Q %s,%s %s,%s " % (fmt(c - wl), fmt(top), fmt(c + wl), fmt(top),
                                           fmt(c + wl + 40 * flare), fmt((top + hem) / 2 - 20),
                                           fmt(hem_pts[-1][0]), fmt(hem_pts[-1][1]))
    d += " ".join("L %s,%s" % (fmt(x), fmt(y)) for (x, y) in reversed(hem_pts[:-1]))
    d += " Q %s,%s %s,%s Z" % (fmt(c - wl - 40 * flare), fmt((top + hem) / 2 - 20), fmt(c - wl), fmt(top))
    sh = shade(fill, 0.22)
    inner = []
    for i in range(n):
        t = (i + 0.5) / n
        xb = c - hl + 2 * hl * t
        xt = c - wl + 2 * wl * t
        if i % 2 == 0:
            inner.append(path("M %s,%s L %s,%s L %s,%s L %s,%s Z" % (fmt(xt), fmt(top), fmt(xt + 8), fmt(top),
                                                                   fmt(xb + hl / n * 0.9), fmt(hem + 30),
                                                                   fmt(xb), fmt(hem + 30)), sh))
    if plaid:
        for y in (top + 60, top + 130, top + 190):
            inner.append(path("M 0,%s L 800,%s" % (fmt(y), fmt(y + 3)), "none", plaid, 5, 'opacity="0.5"'))
        for k in (-2, 0, 2):
            inner.append(path("M %s,%s L %s,%s" % (fmt(c + k * wl / 3.0), fmt(top), fmt(c + k * hl / 3.0),
                                                   fmt(hem + 20)), "none", plaid, 4, 'opacity="0.45"'))
    inner.append(path(band(top, top + 22), sh))
    out = [path(d, fill), clipped(doc, d, inner), path(d, "none", line_of(fill), SW)]
    for i in range(1, n):
        t = i / float(n)
        out.append(path("M %s,%s L %s,%s" % (fmt(c - wl + 2 * wl * t), fmt(top + 24),
                                             fmt(c - hl + 2 * hl * t), fmt(hem + 8)), "none", line_of(fill), SW * 0.55))
    return "".join(out)


def skirt_a(doc, F, fill, hem=900, flare=1.0, top=None, frill=None):
    """A plain flared skirt (casual)."""
    c = F.c
    top = top or F.waist_y - 6
    wl, hl = 66, 150 * flare
    d = ("M %s,%s L %s,%s C %s,%s %s,%s %s,%s Q %s,%s %s,%s Q %s,%s %s,%s Q %s,%s %s,%s Q %s,%s %s,%s "
         "C %s,%s %s,%s %s,%s Z" % tuple(fmt(float(v)) for v in (
             c - wl, top, c + wl, top, c + wl + 30, top + 80, c + hl - 20, hem - 120, c + hl, hem,
             c + hl * 0.75, hem + 16, c + hl * 0.5, hem + 6, c + hl * 0.25, hem + 20, c, hem + 10,
             c - hl * 0.25, hem + 20, c - hl * 0.5, hem + 6, c - hl * 0.75, hem + 16, c - hl, hem,
             c - hl + 20, hem - 120, c - wl - 30, top + 80, c - wl, top)))
    sh = shade(fill, 0.2)
    inner = [path("M %s,%s Q %s,%s %s,%s L %s,%s Q %s,%s %s,%s Z" % tuple(fmt(float(v)) for v in (
        c - 30, top + 40, c - 60, hem - 100, c - hl * 0.55, hem + 30, c - hl * 0.3, hem + 30,
        c - 30, hem - 140, c - 10, top + 40)), sh),
        path("M %s,%s Q %s,%s %s,%s L %s,%s Q %s,%s %s,%s Z" % tuple(fmt(float(v)) for v in (
            c + 50, top + 40, c + 80, hem - 100, c + hl * 0.7, hem + 30, c + hl * 0.95, hem + 30,
            c + hl * 0.7, hem - 140, c + 66, top + 40)), sh),
        path(band(top, top + 18), sh)]
    if frill:
        inner.append(path(band(hem - 24, hem + 40), frill))
    out = [path(d, fill), clipped(doc, d, inner), path(d, "none", line_of(fill), SW)]
    return "".join(out)


def trousers(doc, F, fill, hem=None, shorts=False, turnup=None):
    """Trousers or shorts, drawn over the legs."""
    c = F.c
    top = F.waist_y - 4
    out = []
    ln = line_of(fill)
    sh = shade(fill, 0.18)
    for side in (-1, 1):
        d, pts = leg_path(F, side)
        if shorts:
            cut = F.hip[1] + 120
            pts2 = [pts[0], lerp(pts[0], pts[1], 0.6), (pts[1][0], cut)]
            ws = [F.leg_w[0] + 14, F.leg_w[1] + 16, F.leg_w[1] + 18]
        else:
            cut = hem or (F.ankle[1] - 6)
            pts2 = [pts[0], pts[1], pts[2], pts[3], pts[4], (pts[5][0], cut)]
            ws = [F.leg_w[0] + 12, F.leg_w[1] + 14, F.leg_w[2] + 16, F.leg_w[3] + 10, F.leg_w[4] + 14,
                  F.leg_w[5] + 18]
        dl = limb(pts2, ws, cap_end=False)
        inner_x = c - side * 6
        shades = [("M %s,500 L %s,1200 L %s,1200 L %s,500 Z" % (fmt(inner_x), fmt(inner_x), fmt(inner_x + side * 36),
                                                              fmt(inner_x + side * 36)), sh)]
        out.append(part(doc, dl, fill, shades=shades, line=ln, sw=SW))
        # crease
        kx = pts2[2][0] if not shorts else pts2[1][0]
        if not shorts:
            out.append(path("M %s,%s L %s,%s" % (fmt(kx), fmt(pts2[1][1]), fmt(kx + side * -2), fmt(cut - 20)),
                            "none", sh, 3))
    # seat / waist block joining the legs
    hip = "M %s,%s L %s,%s C %s,%s %s,%s %s,%s L %s,%s C %s,%s %s,%s %s,%s Z" % tuple(fmt(float(v)) for v in (
        c - 72 if F is BOY else c - 68, top, c + (72 if F is BOY else 68), top,
        c + 90, top + 40, c + 92, F.hip[1] + 20, c + 86, F.hip[1] + 60, c - 86, F.hip[1] + 60,
        c - 92, F.hip[1] + 20, c - 90, top + 40, c - (72 if F is BOY else 68), top))
    out.append(part(doc, hip, fill, shades=[(band(top, top + 16), sh)], line=ln, sw=SW))
    out.append(path("M %s,%s L %s,%s" % (fmt(c), fmt(top + 18), fmt(c), fmt(F.hip[1] + 56)), "none", ln, SW * 0.6))
    return "".join(out)


# ======================================================================= tops
def neck(doc, F, skin=SKIN):
    c = F.c
    w = F.neck_w
    d = "M %s,%s L %s,%s Q %s,%s %s,%s L %s,%s Z" % (fmt(c - w), fmt(F.chin - 30), fmt(c - w - 1), fmt(F.neck_base),
                                                     fmt(c), fmt(F.neck_base + 14), fmt(c + w + 1), fmt(F.neck_base),
                                                     fmt(c + w), fmt(F.chin - 30))
    sh = "M %s,%s Q %s,%s %s,%s L %s,%s L %s,%s Z" % (fmt(c - w - 4), fmt(F.chin - 10), fmt(c), fmt(F.chin + 30),
                                                      fmt(c + w + 4), fmt(F.chin - 10), fmt(c + w + 4), fmt(F.chin - 40),
                                                      fmt(c - w - 4), fmt(F.chin - 40))
    ln = SKIN_LINE if skin == SKIN else line_of(skin)
    return part(doc, d, skin, shades=[(sh, SKIN_SH if skin == SKIN else shade(skin, 0.1))], line=ln, sw=SW)


def torso_path(F, extend=0, bottom=None, widen=0):
    pts = [(x - widen if x < F.c else x, y) for (x, y) in F.torso]
    if bottom:
        pts[-2] = (pts[-2][0], bottom - 6)
        pts[-1] = (F.c, bottom)
    pts = [(x - extend if x < F.c - 40 else x, y) for (x, y) in pts]
    return sym(pts, F.c)


def top_plain(doc, F, fill, bottom=None, widen=0, neckline="round", trim=None, shade_col=None):
    """A shirt, tee or sweater body. neckline: 'round', 'v', 'collar' (collar drawn separately)."""
    c = F.c
    d = torso_path(F, bottom=bottom, widen=widen)
    sh = shade_col or shade(fill, 0.12)
    yb = (bottom or F.waist_y) - 34
    shades = [("M %s,300 L %s,300 L %s,900 L 0,900 Z" % (fmt(0), fmt(c - 78), fmt(c - 96)), sh),
              ("M 0,%s Q %s,%s 800,%s L 800,1000 L 0,1000 Z" % (fmt(yb), fmt(c), fmt(yb + 30), fmt(yb)), sh)]
    if F is GIRL:
        # a soft fold under the chest
        for side in (-1, 1):
            x0 = c + side * 8
            x1 = c + side * 78
            shades.append(("M %s,%s Q %s,%s %s,%s Q %s,%s %s,%s Z" % tuple(fmt(float(v)) for v in (
                x0, 482, (x0 + x1) / 2, 500, x1, 470, (x0 + x1) / 2, 492, x0, 482)), sh))
    out = [part(doc, d, fill, shades=shades, line=line_of(fill) if fill != C.WHITE else mix(C.SHIRT_SHADE, PAL.INK, 0.5),
                sw=SW)]
    if neckline == "round":
        w = F.neck_w + 10
        nd = "M %s,%s Q %s,%s %s,%s" % (fmt(c - w - 6), fmt(F.neck_base - 6), fmt(c), fmt(F.neck_base + 34),
                                        fmt(c + w + 6), fmt(F.neck_base - 6))
        skin_d = "M %s,%s Q %s,%s %s,%s Z" % (fmt(c - w - 6), fmt(F.neck_base - 8), fmt(c), fmt(F.neck_base + 32),
                                              fmt(c + w + 6), fmt(F.neck_base - 8))
        out.append(path(skin_d, SKIN))
        out.append(path(nd, "none", trim or line_of(fill), SW * (2.2 if trim else 1)))
    elif neckline == "v":
        w = F.neck_w + 8
        skin_d = "M %s,%s L %s,%s L %s,%s Z" % (fmt(c - w - 4), fmt(F.neck_base - 10), fmt(c), fmt(F.neck_base + 56),
                                               fmt(c + w + 4), fmt(F.neck_base - 10))
        out.append(path(skin_d, SKIN, trim or line_of(fill), SW * (2.2 if trim else 1)))
    return "".join(out)


def shirt_collar(doc, F, fill=C.WHITE, open_=False):
    c = F.c
    w = F.neck_w
    ln = mix(C.SHIRT_SHADE, PAL.INK, 0.5)
    y0 = F.neck_base - 16
    if open_:
        dl = "M %s,%s L %s,%s L %s,%s L %s,%s Z" % (fmt(c - w - 2), fmt(y0), fmt(c - w - 34), fmt(y0 + 44),
                                                   fmt(c - 8), fmt(y0 + 62), fmt(c - 4), fmt(y0 + 40))
    else:
        dl = "M %s,%s L %s,%s L %s,%s L %s,%s Z" % (fmt(c - w - 2), fmt(y0), fmt(c - w - 26), fmt(y0 + 40),
                                                   fmt(c - 2), fmt(y0 + 48), fmt(c), fmt(y0 + 26))
    dr = mirror(dl, c)
    back = "M %s,%s Q %s,%s %s,%s L %s,%s Q %s,%s %s,%s Z" % (fmt(c - w - 2), fmt(y0 - 2), fmt(c), fmt(y0 + 6),
                                                             fmt(c + w + 2), fmt(y0 - 2), fmt(c + w + 2), fmt(y0 + 14),
                                                             fmt(c), fmt(y0 + 30), fmt(c - w - 2), fmt(y0 + 14))
    return path(back, C.SHIRT_SHADE, ln, SW * 0.8) + path(dl, fill, ln, SW * 0.9) + path(dr, fill, ln, SW * 0.9)


def ribbon_bow(doc, cx, cy, fill, size=1.0, tails=True):
    s = size
    ln = line_of(fill)
    sh = shade(fill, 0.22)
    out = []
    if tails:
        tl = "M %s,%s L %s,%s L %s,%s L %s,%s Z" % tuple(fmt(float(v)) for v in (
            cx - 6 * s, cy + 4 * s, cx - 24 * s, cy + 54 * s, cx - 10 * s, cy + 48 * s, cx + 2 * s, cy + 8 * s))
        tr = mirror(tl, cx)
        out += [path(tl, sh, ln, SW * 0.8), path(tr, sh, ln, SW * 0.8)]
    loop_l = "M %s,%s C %s,%s %s,%s %s,%s C %s,%s %s,%s %s,%s Z" % tuple(fmt(float(v)) for v in (
        cx, cy, cx - 18 * s, cy - 26 * s, cx - 44 * s, cy - 20 * s, cx - 42 * s, cy + 2 * s,
        cx - 40 * s, cy + 22 * s, cx - 16 * s, cy + 20 * s, cx, cy))
    loop_r = mirror(loop_l, cx)
    for lp in (loop_l, loop_r):
        out.append(part(doc, lp, fill, shades=[("M %s,%s L %s,%s L %s,%s Z" % tuple(fmt(float(v)) for v in (
            cx, cy, cx - 60 * s, cy + 30 * s, cx + 60 * s, cy + 30 * s)), sh)], line=ln, sw=SW * 0.8))
    out.append(path(ell(cx, cy, 9 * s, 10 * s), fill, ln, SW * 0.8))
    out.append(path("M %s,%s Q %s,%s %s,%s" % (fmt(cx - 30 * s), fmt(cy - 4 * s), fmt(cx - 20 * s), fmt(cy),
                                               fmt(cx - 14 * s), fmt(cy + 8 * s)), "none", ln, SW * 0.5))
    out.append(path("M %s,%s Q %s,%s %s,%s" % (fmt(cx + 30 * s), fmt(cy - 4 * s), fmt(cx + 20 * s), fmt(cy),
                                               fmt(cx + 14 * s), fmt(cy + 8 * s)), "none", ln, SW * 0.5))
    return "".join(out)


def necktie(doc, F, fill, loose=0, length=150, stripes=True):
    c = F.c + loose
    y0 = F.neck_base + 12
    knot = "M %s,%s L %s,%s L %s,%s L %s,%s Z" % tuple(fmt(float(v)) for v in (
        c - 12, y0, c + 12, y0, c + 8, y0 + 22, c - 8, y0 + 22))
    blade = "M %s,%s L %s,%s L %s,%s L %s,%s L %s,%s Z" % tuple(fmt(float(v)) for v in (
        c - 8, y0 + 22, c + 8, y0 + 22, c + 18 + loose * 0.4, y0 + length, c + loose * 0.4, y0 + length + 20,
        c - 18 + loose * 0.4, y0 + length))
    sh = shade(fill, 0.22)
    lights = []
    if stripes:
        for k in range(4):
            y = y0 + 44 + k * 30
            lights.append(("M %s,%s L %s,%s L %s,%s L %s,%s Z" % tuple(fmt(float(v)) for v in (
                c - 30, y + 14, c + 30, y - 6, c + 30, y + 1, c - 30, y + 21)), tint(fill, 0.5)))
    out = [part(doc, blade, fill, shades=[("M 0,0 L %s,0 L %s,1000 L 0,1000 Z" % (fmt(c), fmt(c + loose)), sh)],
                lights=lights, sw=SW * 0.85),
           part(doc, knot, fill, shades=[(band(y0 + 14, y0 + 24), sh)], sw=SW * 0.85)]
    return "".join(out)


def blazer(doc, F, fill=None, sh=None, open_=False, emblem=True, length=None):
    """School blazer over the shirt: body with lapels and two buttons (sleeves are arms)."""
    fill = fill or PAL.BLAZER
    sh = sh or PAL.BLAZER_SHADE
    c = F.c
    ln = mix(sh, PAL.INK, 0.6)
    boy = F is BOY
    bottom = length or (668 if not boy else 712)
    vy = 520 if not boy else 540       # bottom of the V opening
    left = [(c - F.neck_w - 4, F.neck_base - 14), (c - 50, F.neck_base - 4), (c - 80, F.neck_base + 6),
            (F.shoulder[0] - 4, F.shoulder_y + 12), (F.shoulder[0] - 14, F.shoulder_y + 34),
            (F.shoulder[0] - 14, F.shoulder_y + 80), (F.shoulder[0] - 8, F.shoulder_y + 130),
            (F.shoulder[0] + 6 if not boy else F.shoulder[0], F.waist_y - 30),
            (F.shoulder[0] + 14 if not boy else F.shoulder[0] + 6, F.waist_y + 10),
            (F.shoulder[0] + 6 if not boy else F.shoulder[0] + 8, bottom - 6)]
    d = blob(left + [(c - 2, bottom + 6), (c + 2, bottom + 6)] + [(2 * c - x, y) for (x, y) in reversed(left)])
    out = []
    shades = [("M 0,300 L %s,300 L %s,900 L 0,900 Z" % (fmt(c - 84), fmt(c - 104)), sh),
              ("M 0,%s Q %s,%s 800,%s L 800,900 L 0,900 Z" % (fmt(bottom - 50), fmt(c), fmt(bottom - 20),
                                                              fmt(bottom - 50)), sh)]
    out.append(part(doc, d, fill, shades=shades, line=ln, sw=SW))
    # the V shows the shirt: cut it out by drawing shirt-coloured wedge, collar and tie come on top later
    v = "M %s,%s L %s,%s L %s,%s L %s,%s Z" % tuple(fmt(float(v)) for v in (
        c - F.neck_w - 6, F.neck_base - 16, c, vy, c + F.neck_w + 6, F.neck_base - 16, c, F.neck_base - 20))
    out.append(path(v, C.WHITE, mix(C.SHIRT_SHADE, PAL.INK, 0.5), SW * 0.8))
    out.append(clipped(doc, v, [path(band(0, 1000, 0, c - 12), C.SHIRT_SHADE)]))
    # lapels
    lap_l = poly([(c - F.neck_w - 6, F.neck_base - 16), (c - 2, vy), (c - 34, vy - 70), (c - 62, F.neck_base + 56),
                  (c - 50, F.neck_base + 44), (c - 64, F.neck_base + 30), (c - 46, F.neck_base - 4)])
    lap_r = mirror(lap_l, c)
    lapc = mix(fill, "#ffffff", 0.1)
    for lp in (lap_l, lap_r):
        out.append(part(doc, lp, lapc, line=ln, sw=SW * 0.85))
    out.append(path("M %s,%s L %s,%s" % (fmt(c), fmt(vy), fmt(c), fmt(bottom + 4)), "none", ln, SW * 0.8))
    for by in (vy + 30, vy + 78):
        out.append(path(ell(c + 8, by, 7, 7), C.GOLD, mix(C.GOLD, PAL.INK, 0.5), 2.5))
    # pockets
    py = bottom - 60
    out.append(path("M %s,%s L %s,%s" % (fmt(c - 92), fmt(py), fmt(c - 36), fmt(py + 3)), "none", ln, SW * 0.8))
    out.append(path("M %s,%s L %s,%s" % (fmt(c + 36), fmt(py + 3), fmt(c + 92), fmt(py)), "none", ln, SW * 0.8))
    if emblem:
        ex, ey = c + 56, F.neck_base + 110
        em = "M %s,%s L %s,%s L %s,%s Q %s,%s %s,%s Q %s,%s %s,%s Z" % tuple(fmt(float(v)) for v in (
            ex - 12, ey - 12, ex + 12, ey - 12, ex + 12, ey + 2, ex + 12, ey + 12, ex, ey + 17, ex - 12, ey + 12,
            ex - 12, ey + 2))
        out.append(path(em, C.GOLD, mix(C.GOLD, PAL.INK, 0.5), 2.5))
        # a small blossom on the emblem
        out.append(path(ell(ex, ey + 1, 4.5, 4.5), PAL.BLOSSOM_DEEP))
    return "".join(out)


def vest(doc, F, fill, sh=None, bottom=None):
    """Knit vest over the shirt."""
    c = F.c
    sh = sh or shade(fill, 0.14)
    bottom = bottom or (F.waist_y + 30)
    left = [(c - F.neck_w - 2, F.neck_base - 4), (c - 52, F.neck_base + 12), (F.shoulder[0] + 14, F.shoulder_y + 26),
            (F.shoulder[0] + 4, F.shoulder_y + 90), (F.shoulder[0] + 8, F.shoulder_y + 140),
            (F.shoulder[0] + 22, F.waist_y - 20), (F.shoulder[0] + 26, bottom - 4)]
    d = blob(left + [(c, bottom + 4)] + [(2 * c - x, y) for (x, y) in reversed(left)])
    v = "M %s,%s L %s,%s L %s,%s Z" % (fmt(c - F.neck_w - 2), fmt(F.neck_base - 8), fmt(c), fmt(F.neck_base + 90),
                                        fmt(c + F.neck_w + 2), fmt(F.neck_base - 8))
    shades = [("M 0,300 L %s,300 L %s,900 L 0,900 Z" % (fmt(c - 70), fmt(c - 84)), sh),
              (band(bottom - 22, bottom + 10), sh)]
    out = [part(doc, d, fill, shades=shades, sw=SW)]
    out.append(path(v, C.WHITE))
    out.append(path("M %s,%s L %s,%s L %s,%s" % (fmt(c - F.neck_w - 2), fmt(F.neck_base - 8), fmt(c),
                                                 fmt(F.neck_base + 90), fmt(c + F.neck_w + 2), fmt(F.neck_base - 8)),
                    "none", sh, 8))
    out.append(clipped(doc, d, [path("M 0,%s L 800,%s" % (fmt(y), fmt(y)), "none", sh, 2.5)
                                for y in (bottom - 16, bottom - 8)]))
    return "".join(out)


def open_jacket(doc, F, fill, sh=None, bottom=None, stripe=None, zip_col=None, inner_col=None, collar=False):
    """A jacket or cardigan worn open: two front panels."""
    c = F.c
    sh = sh or shade(fill, 0.16)
    bottom = bottom or (F.waist_y + 110)
    gap = 34
    left = [(c - F.neck_w - 6, F.neck_base - 14), (c - 52, F.neck_base - 4), (c - 80, F.neck_base + 6),
            (F.shoulder[0] - 4, F.shoulder_y + 12), (F.shoulder[0] - 14, F.shoulder_y + 34),
            (F.shoulder[0] - 14, F.shoulder_y + 80), (F.shoulder[0] - 8, F.shoulder_y + 130),
            (F.shoulder[0] + 6, F.waist_y - 30), (F.shoulder[0] + 10, F.waist_y + 10),
            (F.shoulder[0] + 2, bottom - 4), (F.shoulder[0] + 2, bottom), (c - gap, bottom + 4),
            (c - gap, bottom + 4), (c - gap + 4, F.waist_y), (c - gap + 6, F.neck_base + 90),
            (c - F.neck_w - 10, F.neck_base + 10)]
    dl = blob(left)
    dr = blob([(2 * c - x, y) for (x, y) in left])
    ln = line_of(fill)
    out = []
    for d, side in ((dl, -1), (dr, 1)):
        shades = [("M 0,300 L %s,300 L %s,900 L 0,900 Z" % (fmt(c - 86), fmt(c - 104)), sh),
                  (band(bottom - 18, bottom + 20), sh),
                  ("M %s,300 L %s,300 L %s,1000 L %s,1000 Z" % (fmt(c + side * (gap - 2)), fmt(c + side * (gap + 8)),
                                                                fmt(c + side * (gap + 8)),
                                                                fmt(c + side * (gap - 2))), sh)]
        out.append(part(doc, d, fill, shades=shades, line=ln, sw=SW))
    if collar:
        for side in (-1, 1):
            cd = "M %s,%s L %s,%s L %s,%s L %s,%s Z" % tuple(fmt(float(v)) for v in (
                c + side * (F.neck_w + 4), F.neck_base - 22, c + side * (F.neck_w + 40), F.neck_base - 6,
                c + side * (gap + 6), F.neck_base + 70, c + side * (F.neck_w + 4), F.neck_base + 4))
            out.append(part(doc, cd, tint(fill, 0.1) if not stripe else stripe, line=ln, sw=SW * 0.85))
    if zip_col:
        for side in (-1, 1):
            x = c + side * (gap - 4)
            out.append(path("M %s,%s L %s,%s" % (fmt(x), fmt(F.neck_base + 60), fmt(x), fmt(bottom)), "none", zip_col, 3))
    return "".join(out)


def stripes_on_sleeve(doc, F, pose, side, colour, width=8):
    """Two stripes down a long sleeve (track jacket)."""
    s, e, w, kind = arm_joints(F, pose, side)
    out = []
    for off in (-8, 6):
        pts = [(p[0] + off * -side, p[1]) for p in (s, e, w)]
        out.append(path(spline(pts), "none", colour, width * 0.6))
    return "".join(out)
