"""Facial features: eyes, brows, nose, mouths and blush for the seven expressions.

A face is drawn from an 'anchor' record (eye centres, mouth, nose, cheeks and a
per-eye width scale), so the same code serves the front and the three-quarter
view and the extras. Nothing here depends on an outfit."""

from common import PAL, mix, path, fmt, clipped, ell, place
import colours as C

EXPRESSIONS = ["neutral", "smile", "laugh", "surprise", "anger", "sadness", "blush"]

LASH = "#2f2430"
SKIN_LINE = mix(PAL.SKIN_SHADE, PAL.INK, 0.5)


class Look:
    """Per-character eye style."""

    def __init__(self, iris, lash=LASH, droop=0.0, lift=0.0, height=1.0, width=1.0, lid=0.0, wing=1.0,
                 iris_r=1.0, brow=None, brow_w=1.0, lower_lash=True, brow_arch=0.0, brow_tilt=0.0,
                 brow_len=1.0, mouth_w=1.0):
        self.iris = iris
        self.lash = lash
        self.droop = droop      # outer corner lower (gentle look)
        self.lift = lift        # outer corner higher (sharp look)
        self.height = height
        self.width = width
        self.lid = lid          # heavier upper lid (sleepy look)
        self.wing = wing
        self.iris_r = iris_r
        self.brow = brow or mix(lash, "#6b4a3a", 0.3)
        self.brow_w = brow_w
        self.lower_lash = lower_lash
        # each face her own brows and mouth: arch, outer-end drop, length, mouth width
        self.brow_arch = brow_arch
        self.brow_tilt = brow_tilt
        self.brow_len = brow_len
        self.mouth_w = mouth_w


# eye moods: upper lid inner/outer offsets, lower lid raise, iris scale, look offset
MOODS = {
    "normal": dict(lin=0, lout=0, low=0, ir=1.0, lx=0, ly=0),
    "smile": dict(lin=2, lout=1, low=-4, ir=1.0, lx=0, ly=0),
    "surprise": dict(lin=-6, lout=-6, low=3, ir=0.78, lx=0, ly=0),
    "anger": dict(lin=14, lout=2, low=-3, ir=0.95, lx=0, ly=0),
    "sad": dict(lin=-3, lout=9, low=-2, ir=1.0, lx=0, ly=3),
    "shy": dict(lin=3, lout=3, low=-6, ir=1.0, lx=-5, ly=2),
}


def _cubic(p0, p1, p2, p3, t):
    u = 1 - t
    return (u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
            u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1])


def _pts(pts):
    return " ".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for (x, y) in pts)


def eye(doc, cx, cy, sx, look, mood="normal", scale=1.0):
    """One open eye centred at (cx, cy). sx = +1 for the viewer's right eye, -1 for the
    left one (mirrored); |sx| < 1 narrows it for the far eye of a turned head."""
    m = MOODS[mood]
    H = look.height
    W = look.width

    def P(d):
        return place(d, cx, cy, 0, sx * scale * W, scale)
    inner = (-22.0, 6.0)
    outer = (24.0, 2.0 + look.droop * 6 - look.lift * 7)
    c1 = (-18.0, (-12.0 + m["lin"]) * H + look.lid * 3)
    c2 = (8.0, (-23.0 + m["lout"]) * H + look.lid * 5)
    l1 = (20.0, 18.0 * H + m["low"])
    l2 = (-10.0, 23.0 * H + m["low"])
    upper = [inner, c1, c2, outer]
    shape = "M %s C %s C %s Z" % (_pts([inner]), _pts([c1, c2, outer]), _pts([l1, l2, inner]))
    shape = P(shape)
    ir = look.iris_r * m["ir"]
    ix, iy = 1.0 + m["lx"], 5.0 + m["ly"]
    dark = C.eye_dark(look.iris)
    light = C.eye_light(look.iris)
    grad = doc.lingrad([(0, dark), (0.45, look.iris), (1, light)])
    out = [path(shape, C.EYE_WHITE)]
    inner_m = [
        path(P(ell(ix, iy, 15.5 * ir, 19.5 * ir * H)), grad),
        path(P(ell(ix, iy + 2, 8 * ir, 11 * ir * H)), mix(dark, "#000000", 0.25)),
        path(P(ell(ix, iy + 10 * ir, 10 * ir, 6 * ir)), light, extra='opacity="0.55"'),
        # shadow of the upper lid on the eyeball
        path(P("M -30,-30 L 30,-30 L 30,%s Q 0,%s -30,%s Z" % (fmt(-10.0 * H + m["lout"]), fmt(-6.0 * H + m["lin"] * 0.5),
                                                            fmt(-2.0 + m["lin"]))),
             mix(dark, "#ffffff", 0.35), extra='opacity="0.35"'),
        path(P(ell(ix - 6 * ir, iy - 7 * ir, 5.5 * ir, 6.5 * ir)), "#ffffff"),
        path(P(ell(ix + 6 * ir, iy + 8 * ir, 2.6 * ir, 2.6 * ir)), "#ffffff"),
    ]
    out.append(clipped(doc, shape, inner_m))
    # upper lash line, thicker towards the outer corner, with a small wing
    top = [_cubic(inner, c1, c2, outer, t / 10.0) for t in range(11)]
    thick = [1.6 + 3.4 * (t / 10.0) ** 0.8 for t in range(11)]
    upper_edge = [(x, y - th) for (x, y), th in zip(top, thick)]
    lower_edge = [(x, y + 1.6) for (x, y) in top]
    wing = (outer[0] + 5 * look.wing, outer[1] - 5 - 3 * look.wing)
    lash = "M %s L %s L %s Z" % (_pts([lower_edge[0]]), _pts(upper_edge + [wing]), _pts(list(reversed(lower_edge))))
    out.append(path(P(lash), look.lash, look.lash, 2.2))
    # crease above the lid
    if look.lower_lash:
        lo = [_cubic(outer, l1, l2, inner, t / 10.0) for t in range(1, 5)]
        out.append(path(P("M %s" % _pts([lo[0]]) + " L " + " L ".join(_pts([p]) for p in lo[1:])), "none",
                        mix(look.lash, PAL.SKIN, 0.35), 2.2))
    return "".join(out)


def eye_closed(doc, cx, cy, sx, look, kind="happy", scale=1.0):
    """Closed eye: 'happy' (an upward arch, laughing) or 'calm' (a downward curve)."""
    def P(d):
        return place(d, cx, cy, 0, sx * scale * look.width, scale)
    if kind == "happy":
        d = "M -22,10 C -14,-8 12,-12 24,4"
        lash = "M -22,10 C -14,-8 12,-12 24,4 L 28,0 C 14,-18 -16,-14 -24,8 Z"
    else:
        d = "M -22,2 C -12,14 12,14 24,0"
        lash = "M -22,2 C -12,14 12,14 24,0 L 28,-3 C 12,18 -14,18 -24,0 Z"
    return path(P(lash), look.lash, look.lash, 2.0) + path(P(d), "none", look.lash, 4.5)


def brow(doc, cx, cy, sx, look, inner_dy=0.0, outer_dy=0.0, arch=4.0, scale=1.0):
    """Tapered brow above the eye at (cx, cy)."""
    def P(d):
        return place(d, cx, cy, 0, sx * scale * look.width, scale)
    a = (-18.0 * look.brow_len, -40.0 + inner_dy)
    b = (24.0 * look.brow_len, -43.0 + outer_dy - look.lift * 3 + look.brow_tilt)
    mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 - max(-2.0, arch + look.brow_arch))
    w = 3.0 * look.brow_w
    d = "M %s Q %s %s Q %s %s Z" % (_pts([(a[0], a[1] - w)]), _pts([(mid[0], mid[1] - w * 0.8)]), _pts([b]),
                                    _pts([(mid[0], mid[1] + w * 0.9)]), _pts([(a[0] + 1, a[1] + w)]))
    return path(P(d), look.brow, look.brow, 2.0)


BROWS = {
    "neutral": (0, 0, 4), "smile": (-2, -1, 5), "laugh": (-5, -3, 6), "surprise": (-11, -9, 8),
    "anger": (10, -7, -1), "sadness": (-9, 5, 1), "blush": (-7, 3, 2),
}


def mouth(doc, x, y, kind, s=1.0, skew=0.0):
    """Mouth at (x, y); s scales it horizontally, skew bends it for a turned head."""
    def P(d):
        return place(d, x, y, skew, s, 1.0)
    ln = C.MOUTH_DARK
    if kind == "neutral":
        return path(P("M -9,0 Q 0,3.5 9,0"), "none", ln, 3.2)
    if kind == "smile":
        return (path(P("M -15,-3 Q 0,10 15,-3"), "none", ln, 3.4) +
                path(P("M -15,-3 Q -17,-4 -18,-6"), "none", ln, 2.4) +
                path(P("M 15,-3 Q 17,-4 18,-6"), "none", ln, 2.4))
    if kind == "laugh":
        d = "M -20,-5 Q 0,-1 20,-5 Q 17,20 0,23 Q -17,20 -20,-5 Z"
        inner = [path(P("M -30,-10 L 30,-10 L 30,0 Q 0,4 -30,0 Z"), "#ffffff"),
                 path(P(ell(0, 22, 12, 9)), C.TONGUE)]
        return path(P(d), C.MOUTH) + clipped(doc, P(d), inner) + path(P(d), "none", ln, 3.0)
    if kind == "surprise":
        d = ell(0, 4, 9, 12)
        inner = [path(P(ell(0, 14, 8, 6)), C.TONGUE)]
        return path(P(d), C.MOUTH) + clipped(doc, P(d), inner) + path(P(d), "none", ln, 3.0)
    if kind == "anger":
        d = "M -15,6 Q 0,-7 15,6 Q 0,3 -15,6 Z"
        inner = [path(P("M -20,-10 L 20,-10 L 20,2 Q 0,-2 -20,2 Z"), "#ffffff")]
        return path(P(d), C.MOUTH) + clipped(doc, P(d), inner) + path(P(d), "none", ln, 3.0)
    if kind == "sadness":
        return path(P("M -11,5 Q -2,-3 0,-2 Q 3,-3 11,5"), "none", ln, 3.2)
    if kind == "blush":
        return path(P("M -13,1 Q -8,-4 -3,1 Q 2,6 7,1 Q 10,-2 13,0"), "none", ln, 3.0)
    if kind == "pout":
        return path(P("M -8,2 Q 0,-3 8,2"), "none", ln, 3.2)
    if kind == "grin":
        d = "M -18,-4 Q 0,0 18,-4 Q 14,12 0,14 Q -14,12 -18,-4 Z"
        inner = [path(P("M -30,-10 L 30,-10 L 30,6 Q 0,8 -30,6 Z"), "#ffffff")]
        return path(P(d), C.MOUTH) + clipped(doc, P(d), inner) + path(P(d), "none", ln, 3.0)
    raise ValueError(kind)


def blush(doc, x, y, s=1.0, strength=0.35, lines=False):
    g = doc.radgrad([(0, PAL.BLUSH, strength), (0.7, PAL.BLUSH, strength * 0.6), (1, PAL.BLUSH, 0)])
    out = [path(ell(x, y, 27 * s, 13), g)]
    if lines:
        ln = mix(PAL.BLUSH, "#c0404f", 0.5)
        for k in (-1, 0, 1):
            bx = x + k * 11 * s
            out.append(path("M %s,%s L %s,%s" % (fmt(bx + 4 * s), fmt(y - 6), fmt(bx - 3 * s), fmt(y + 6)), "none", ln,
                            2.4))
    return "".join(out)


def tear(x, y, s=1.0):
    d = place("M 0,-10 C 4,-3 8,2 8,7 C 8,12 4,15 0,15 C -4,15 -8,12 -8,7 C -8,2 -4,-3 0,-10 Z", x, y, 0, s, s)
    return (path(d, C.TEAR, mix(C.TEAR, "#3a6b8a", 0.4), 2) +
            path(place(ell(-2.5, 6, 2.2, 3), x, y, 0, s, s), "#ffffff", extra='opacity="0.8"'))


def nose(x, y, turned=False):
    if turned:
        return path("M %s,%s Q %s,%s %s,%s" % (fmt(x + 2), fmt(y - 8), fmt(x - 6), fmt(y + 3), fmt(x + 2), fmt(y + 4)),
                    "none", SKIN_LINE, 2.6)
    return path("M %s,%s Q %s,%s %s,%s" % (fmt(x + 1), fmt(y - 4), fmt(x + 3), fmt(y + 2), fmt(x - 2), fmt(y + 4)),
                "none", SKIN_LINE, 2.6)


class Anchor:
    """Where the features of one head sit."""

    def __init__(self, eyes, mouth, nose, cheeks, turned=False, skew=0.0, scale=1.0):
        self.eyes = eyes          # [(cx, cy, sx), (cx, cy, sx)] left then right
        self.mouth = mouth        # (x, y, s)
        self.nose = nose          # (x, y)
        self.cheeks = cheeks      # [(x, y, s), ...]
        self.turned = turned
        self.skew = skew
        self.scale = scale


def features(doc, A, look, expr, extra=None):
    """All features of expression expr (one of EXPRESSIONS)."""
    out = []
    sc = A.scale
    moods = {"neutral": "normal", "smile": "smile", "laugh": None, "surprise": "surprise", "anger": "anger",
             "sadness": "sad", "blush": "shy"}
    strength = {"neutral": 0.22, "smile": 0.32, "laugh": 0.42, "surprise": 0.22, "anger": 0.3, "sadness": 0.2,
                "blush": 0.75}[expr]
    for (x, y, s) in A.cheeks:
        out.append(blush(doc, x, y + 2, s * sc, strength, lines=(expr == "blush")))
    for (cx, cy, sx) in A.eyes:
        mood = moods[expr]
        if mood is None:
            out.append(eye_closed(doc, cx, cy, sx, look, "happy", sc))
        else:
            out.append(eye(doc, cx, cy, sx, look, mood, sc))
        bi, bo, ba = BROWS[expr]
        out.append(brow(doc, cx, cy, sx, look, bi, bo, ba, sc))
    out.append(nose(A.nose[0], A.nose[1], A.turned))
    mx, my, ms = A.mouth
    out.append(mouth(doc, mx, my, expr, ms * sc * look.mouth_w, A.skew))
    if expr == "sadness":
        cx, cy, sx = A.eyes[1]
        out.append(tear(cx + 14 * abs(sx) * sc, cy + 30 * sc, 0.9 * sc))
    if extra:
        out.append(extra)
    return "".join(out)
