"""Geometry helpers: smooth curves through points, tapered limbs, strands."""

import math

from common import fmt


def _p(pt):
    return "%s,%s" % (fmt(float(pt[0])), fmt(float(pt[1])))


def smooth(points, closed=False, tension=1.0):
    """Catmull-Rom spline through points as cubic Bezier path data (no M if continuing)."""
    pts = list(points)
    n = len(pts)
    if n < 2:
        return ""
    segs = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6.0, p1[1] + (p2[1] - p0[1]) * tension / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6.0, p2[1] - (p3[1] - p1[1]) * tension / 6.0)
        segs.append("C %s %s %s" % (_p(c1), _p(c2), _p(p2)))
    return " ".join(segs)


def blob(points, tension=1.0):
    """Closed smooth shape through points."""
    return "M %s %s Z" % (_p(points[0]), smooth(points, closed=True, tension=tension))


def spline(points, tension=1.0):
    """Open smooth curve through points."""
    return "M %s %s" % (_p(points[0]), smooth(points, tension=tension))


def poly(points, closed=True):
    s = "M " + " L ".join(_p(p) for p in points)
    return s + (" Z" if closed else "")


def _norm(dx, dy):
    l = math.hypot(dx, dy) or 1.0
    return dx / l, dy / l


def limb(points, widths, cap_end=True, cap_start=False):
    """Tapered tube along a polyline of points with given full widths.
    Returns a closed path. Ends are rounded when cap_* is true, else flat."""
    n = len(points)
    left, right = [], []
    for i in range(n):
        if i == 0:
            dx, dy = points[1][0] - points[0][0], points[1][1] - points[0][1]
        elif i == n - 1:
            dx, dy = points[-1][0] - points[-2][0], points[-1][1] - points[-2][1]
        else:
            a = _norm(points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1])
            b = _norm(points[i + 1][0] - points[i][0], points[i + 1][1] - points[i][1])
            dx, dy = a[0] + b[0], a[1] + b[1]
        ux, uy = _norm(dx, dy)
        nx, ny = -uy, ux
        w = widths[i] / 2.0
        left.append((points[i][0] + nx * w, points[i][1] + ny * w))
        right.append((points[i][0] - nx * w, points[i][1] - ny * w))
    d = "M %s %s" % (_p(left[0]), smooth(left))
    # end cap
    ex, ey = points[-1]
    ux, uy = _norm(points[-1][0] - points[-2][0], points[-1][1] - points[-2][1])
    w = widths[-1] / 2.0
    if cap_end:
        nx, ny = -uy, ux
        k = 0.5523 * w
        L = (ex + nx * w, ey + ny * w)
        T = (ex + ux * w, ey + uy * w)
        R = (ex - nx * w, ey - ny * w)
        d += " L %s" % _p(L)
        d += " C %s %s %s" % (_p((L[0] + ux * k, L[1] + uy * k)), _p((T[0] + nx * k, T[1] + ny * k)), _p(T))
        d += " C %s %s %s" % (_p((T[0] - nx * k, T[1] - ny * k)), _p((R[0] + ux * k, R[1] + uy * k)), _p(R))
        d += " L %s" % _p(right[-1])
    else:
        d += " L %s" % _p(right[-1])
    rr = list(reversed(right))
    d += " " + smooth(rr)
    if cap_start:
        sx, sy = points[0]
        ux, uy = _norm(points[1][0] - points[0][0], points[1][1] - points[0][1])
        w = widths[0] / 2.0
        tip = (sx - ux * w * 1.1, sy - uy * w * 1.1)
        d += " Q %s %s Q %s %s" % (_p((right[0][0] - ux * w, right[0][1] - uy * w)), _p(tip),
                                   _p((left[0][0] - ux * w, left[0][1] - uy * w)), _p(left[0]))
    return d + " Z"


def strand(root_a, root_b, tip, bend=0.0, fat=0.5):
    """A pointed hair lock from a root edge (two points) to a tip.
    bend shifts the curve sideways (positive = to the right of root->tip)."""
    mx, my = (root_a[0] + root_b[0]) / 2.0, (root_a[1] + root_b[1]) / 2.0
    dx, dy = tip[0] - mx, tip[1] - my
    nx, ny = -dy, dx
    l = math.hypot(nx, ny) or 1.0
    nx, ny = nx / l, ny / l
    L = math.hypot(dx, dy)
    b = bend * L
    # control points
    ca = (root_a[0] + dx * fat + nx * b, root_a[1] + dy * fat + ny * b)
    cb = (root_b[0] + dx * fat + nx * b, root_b[1] + dy * fat + ny * b)
    return "M %s Q %s %s Q %s %s Z" % (_p(root_a), _p(ca), _p(tip), _p(cb), _p(root_b))


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
