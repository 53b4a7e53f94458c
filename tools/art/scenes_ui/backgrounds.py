"""The fourteen backgrounds: flat shapes, soft gradients, early-March light.

The lower 300 px sits under the text box, so the scenes keep their detail above it
and fill the bottom with calm floor, ground or road.
"""

import math
import os

from common import BG_DIR, P, Room, Svg, render, rng, pts_d, rr_path

W, H = 1920, 1080

# Colours this module adds to the shared palette.
BOARD = "#3f6b5a"
BOARD_EDGE = "#8a6a4a"
GLASS = "#cfe8f2"
TRACK = "#c9835f"
GRASS = "#a8d49a"
ROAD = "#a9a6ad"
NIGHT_INK = "#151a33"
LAMP = "#ffe7a8"
SUNSET_LIGHT = "#ffb36b"
CONCRETE = "#cfcac4"
TRUNK = "#7a5a48"
METAL_DARK = "#8f9aa6"
UI_STRIPE = "#ff8fa3"

# Time-of-day looks.
LOOKS = {
    "day": {"sky": P.SKY_DAY, "tint": None},
    "sunset": {"sky": P.SKY_SUNSET, "tint": ("#ff9a4d", 0.16)},
    "night": {"sky": P.SKY_NIGHT, "tint": ("#1a1f45", 0.45)},
}


# ---------------------------------------------------------------- outdoor pieces

def sky(s, look, x=0, y=0, w=W, h=H):
    top, bottom = LOOKS[look]["sky"]
    s.rect(x, y, w, h, s.lin([(0, top), (1, bottom)]))


def clouds(s, r, n, y0, y1, colour="#ffffff", op=0.75):
    for _ in range(n):
        cx, cy = r.uniform(-100, W + 100), r.uniform(y0, y1)
        sc = r.uniform(0.6, 1.4)
        s.g('opacity="%.2f"' % op)
        for dx, dy, rx, ry in ((0, 0, 120, 40), (-80, 12, 80, 28), (90, 10, 90, 30), (20, -25, 70, 38)):
            s.ellipse(cx + dx * sc, cy + dy * sc, rx * sc, ry * sc, colour)
        s.end()


def stars(s, r, n, y1):
    for _ in range(n):
        s.circle(r.uniform(0, W), r.uniform(0, y1), r.uniform(1, 2.6), "#fff8e0",
                 'opacity="%.2f"' % r.uniform(0.4, 0.95))


def moon(s, x, y, rad):
    s.circle(x, y, rad * 3, s.rad([(0, "#fff6d8", 0.35), (1, "#fff6d8", 0)]))
    s.circle(x, y, rad, "#fff3cf")
    s.circle(x + rad * 0.35, y - rad * 0.2, rad * 0.85, P.SKY_NIGHT[0], 'opacity="0.0"')


def hills(s, r, y, colour, amp=40, step=160, op=1.0):
    pts = [(-50, H)]
    x = -50
    while x <= W + 200:
        pts.append((x, y - r.uniform(0, amp)))
        x += step
    pts.append((W + 200, H))
    d = "M%.1f,%.1f " % pts[0]
    d += "L%.1f,%.1f " % pts[1]
    for i in range(2, len(pts) - 1):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i]
        d += "Q%.1f,%.1f %.1f,%.1f " % (x0 + step / 2, y0, (x0 + x1) / 2 + step / 4, (y0 + y1) / 2)
    d += "L%.1f,%.1f Z" % (W + 200, H)
    s.path(d, colour, 'opacity="%.2f"' % op)


def skyline(s, r, y, colour, op=1.0, lit=None):
    s.g('opacity="%.2f"' % op)
    x = -20
    while x < W:
        w = r.uniform(60, 150)
        h = r.uniform(40, 170)
        s.rect(x, y - h, w, h + 400, colour)
        if lit:
            for wy in range(int(y - h + 14), int(y), 22):
                for wx in range(int(x + 10), int(x + w - 14), 22):
                    if r.random() < 0.35:
                        s.rect(wx, wy, 9, 11, lit, 0, 'opacity="0.8"')
        x += w + r.uniform(-10, 12)
    s.end()


def blossom_tree(s, r, x, ground, scale=1.0, bloom=0.75, dark=False, avoid=None):
    """A cherry tree at the start of its bloom: pink clusters with gaps and a few bare twigs.

    `avoid` is a rectangle (x0, y0, x1, y1) kept free of clusters, for signs behind the tree.
    """
    trunk = "#4a3a44" if dark else TRUNK
    h = 420 * scale
    s.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f L%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z" % (
        x - 26 * scale, ground, x - 16 * scale, ground - h * 0.4, x - 30 * scale, ground - h * 0.7,
        x - 8 * scale, ground - h, x + 10 * scale, ground - h, x + 22 * scale, ground - h * 0.6,
        x + 14 * scale, ground - h * 0.3, x + 28 * scale, ground), trunk)
    branches = []
    for i in range(7):
        a = math.radians(-160 + i * 23 + r.uniform(-8, 8))
        ln = r.uniform(150, 260) * scale
        bx, by = x, ground - h * r.uniform(0.55, 0.9)
        ex, ey = bx + math.cos(a) * ln, by + math.sin(a) * ln * 0.7
        branches.append((ex, ey))
        s.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" % (bx, by, (bx + ex) / 2, by - 30 * scale, ex, ey),
               "none", 'stroke="%s" stroke-width="%.1f" stroke-linecap="round"' % (trunk, 11 * scale))
    cols = ([P.BLOSSOM, P.BLOSSOM_DEEP, "#fde4ea"] if not dark else ["#b98aa6", "#9c6f8f", "#d8b2c6"])
    for ex, ey in branches + [(x, ground - h * 1.05)]:
        for _ in range(int(16 * bloom)):
            cx = ex + r.gauss(0, 70 * scale)
            cy = ey + r.gauss(0, 45 * scale)
            rad = r.uniform(22, 48) * scale
            c = cols[0] if r.random() < 0.6 else cols[2] if r.random() < 0.6 else cols[1]
            op = r.uniform(0.75, 0.95)
            if avoid and avoid[0] - rad < cx < avoid[2] + rad and avoid[1] - rad < cy < avoid[3] + rad:
                continue
            s.circle(cx, cy, rad, c, 'opacity="%.2f"' % op)
    # lit side of the canopy
    for ex, ey in branches[:4]:
        s.circle(ex - 20 * scale, ey - 25 * scale, 26 * scale, "#ffffff", 'opacity="0.35"')


def petals(s, r, n, y0=0, y1=760, dark=False):
    c = P.BLOSSOM if not dark else "#c79ab4"
    for _ in range(n):
        x, y = r.uniform(0, W), r.uniform(y0, y1)
        a = r.uniform(0, 180)
        sz = r.uniform(6, 12)
        s.ellipse(0, 0, sz, sz * 0.55, c,
                  'transform="translate(%.1f %.1f) rotate(%.1f)" opacity="%.2f"' % (x, y, a, r.uniform(0.6, 0.95)))


def school_building(s, r, x, y, w, h, look="day", sign=True):
    """Cream concrete school block with blue-green windows and a clock."""
    wall = "#f4ede2" if look == "day" else "#f0c9a8" if look == "sunset" else "#50517a"
    shade = "#e2d6c4" if look == "day" else "#dba884" if look == "sunset" else "#3c3d63"
    win = "#a9d4e6" if look == "day" else "#ffd39a" if look == "sunset" else "#2a2e55"
    s.rect(x, y, w, h, wall)
    s.rect(x, y, w, 14, shade)
    floors = 4
    fh = h / floors
    for i in range(floors):
        fy = y + 30 + i * fh
        s.rect(x, fy + fh - 22, w, 6, shade)
        n = int(w // 90)
        for j in range(n):
            wx = x + 24 + j * (w - 48) / n
            lit = look == "night" and r.random() < 0.25
            s.rect(wx, fy, (w - 48) / n - 18, fh - 52, LAMP if lit else win, 3)
            s.rect(wx + ((w - 48) / n - 18) / 2 - 1.5, fy, 3, fh - 52, wall, 0, 'opacity="0.7"')
    # central stair tower with the clock
    cx = x + w / 2
    s.rect(cx - 80, y - 70, 160, h + 70, wall)
    s.rect(cx - 80, y - 70, 160, 12, shade)
    s.circle(cx, y - 10, 34, "#ffffff", 'stroke="%s" stroke-width="5"' % shade)
    s.line(cx, y - 10, cx, y - 34, P.INK, 4)
    s.line(cx, y - 10, cx + 16, y - 4, P.INK, 4)
    s.rect(cx - 50, y + 50, 100, h - 50, win, 4)


def soft_light(s, look, cx=0.25, cy=0.1, strength=0.35):
    if look == "night":
        return
    c = "#fffdf4" if look == "day" else "#ffd7a0"
    s.rect(0, 0, W, H, s.rad([(0, c, strength), (1, c, 0)], cx=cx, cy=cy, r=0.8))


def tint(s, look):
    t = LOOKS[look]["tint"]
    if t:
        s.rect(0, 0, W, H, t[0], 0, 'opacity="%s"' % t[1])


def bottom_calm(s, colour, op=0.18):
    """A quiet band where the text box sits: evens out the ground under the box."""
    s.rect(0, 760, W, 320, s.lin([(0, colour, 0), (0.4, colour, op), (1, colour, op)]))


# ---------------------------------------------------------------- indoor pieces

def window_view(s, room, quad3, look, r, blossoms=True):
    """Sky, far trees and blossom seen through a window quad in the room."""
    d = room.d(quad3)
    s.g('clip-path="%s"' % s.clip(d))
    pts = [room.p(*q) for q in quad3]
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    bx0, bx1, by0, by1 = min(xs), max(xs), min(ys), max(ys)
    top, bottom = LOOKS[look]["sky"]
    s.rect(bx0, by0, bx1 - bx0, by1 - by0, s.lin([(0, top), (1, bottom)]))
    if look == "night":
        for _ in range(int((bx1 - bx0) * (by1 - by0) / 9000)):
            s.circle(r.uniform(bx0, bx1), r.uniform(by0, by1 - 80), r.uniform(1, 2.2), "#fff8e0", 'opacity="0.8"')
    else:
        for _ in range(3):
            cx, cy = r.uniform(bx0, bx1), r.uniform(by0, by0 + (by1 - by0) * 0.5)
            s.ellipse(cx, cy, 70, 22, "#ffffff", 'opacity="0.7"')
    far = "#9cc79a" if look == "day" else "#c99a7a" if look == "sunset" else "#2c3357"
    s.rect(bx0, by1 - (by1 - by0) * 0.25, bx1 - bx0, by1, far)
    if blossoms:
        cols = [P.BLOSSOM, "#fde4ea", P.BLOSSOM_DEEP] if look != "night" else ["#8f6f95", "#a583a6"]
        for _ in range(int((bx1 - bx0) / 14) + 4):
            s.circle(r.uniform(bx0, bx1), by1 - r.uniform(0, (by1 - by0) * 0.45), r.uniform(16, 38),
                     r.choice(cols), 'opacity="0.9"')
    s.end()
    s.add('<path d="%s" fill="%s" opacity="0.18"/>' % (d, "#ffffff"))


def frame_quad(s, room, quad3, colour, w=5):
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (room.d(quad3), colour, w))


def chair(s, room, x, z, w=0.4, d=0.4, back="x0", seat=("#c9a070", P.WOOD, P.WOOD_DARK),
          leg="#8d6a4c", h=0.45, back_h=0.9):
    """A four-legged chair; `back` names the side its backrest stands on (x0, x1, z0, z1, or None)."""
    t = 0.035
    legs = [(x, z), (x + w - t, z), (x, z + d - t), (x + w - t, z + d - t)]
    # far legs first so the near ones overlap them
    for lx, lz in sorted(legs, key=lambda q: -q[1]):
        room.box(s, lx, lx + t, 0, h, lz, lz + t, leg, leg, leg)
    if back == "z1":
        room.box(s, x, x + w, h, back_h, z + d - 0.04, z + d, seat[0], seat[1], seat[2])
    room.box(s, x, x + w, h, h + 0.05, z, z + d, seat[0], seat[1], seat[2])
    if back == "x0":
        room.box(s, x, x + 0.04, h + 0.05, back_h, z, z + d, seat[0], seat[1], seat[2])
    elif back == "x1":
        room.box(s, x + w - 0.04, x + w, h + 0.05, back_h, z, z + d, seat[0], seat[1], seat[2])
    elif back == "z0":
        room.box(s, x, x + w, h + 0.05, back_h, z, z + 0.04, seat[0], seat[1], seat[2])


# ---------------------------------------------------------------- scenes

def classroom(look):
    s = Svg(W, H)
    r = rng("classroom")
    room = Room(vx=1010, vy=430, f=900, eye=1.25)
    X0, X1, Y1, Z1 = -4.2, 4.2, 3.0, 7.2
    wall = P.WALL if look == "day" else "#f5d6b8"
    wall_side = "#ecdcc5" if look == "day" else "#eec4a0"
    floor = P.FLOOR if look == "day" else "#dcb08c"
    ceil = "#f8f1e6" if look == "day" else "#f2d2b6"
    room.quad(s, [(X0, Y1, 0.3), (X1, Y1, 0.3), (X1, Y1, Z1), (X0, Y1, Z1)], ceil)
    room.quad(s, [(X0, 0, 0.3), (X1, 0, 0.3), (X1, 0, Z1), (X0, 0, Z1)], floor)
    room.quad(s, [(X0, 0, 0.3), (X0, 0, Z1), (X0, Y1, Z1), (X0, Y1, 0.3)], wall_side)
    room.quad(s, [(X1, 0, 0.3), (X1, 0, Z1), (X1, Y1, Z1), (X1, Y1, 0.3)], wall_side)
    room.quad(s, [(X0, 0, Z1), (X1, 0, Z1), (X1, Y1, Z1), (X0, Y1, Z1)], wall)
    # floor boards
    for i in range(1, 14):
        x = X0 + i * (X1 - X0) / 14
        s.add('<path d="%s" stroke="%s" stroke-width="2" opacity="0.35" fill="none"/>' % (
            pts_d([room.p(x, 0, 0.3), room.p(x, 0, Z1)])[:-2], P.WOOD_DARK))
    # skirting
    room.quad(s, [(X0, 0, Z1), (X1, 0, Z1), (X1, 0.12, Z1), (X0, 0.12, Z1)], P.WOOD)
    room.quad(s, [(X0, 0, 0.3), (X0, 0, Z1), (X0, 0.12, Z1), (X0, 0.12, 0.3)], P.WOOD)
    room.quad(s, [(X1, 0, 0.3), (X1, 0, Z1), (X1, 0.12, Z1), (X1, 0.12, 0.3)], P.WOOD)
    # windows on the left wall
    for z0 in (1.0, 2.7, 4.4):
        q = [(X0, 0.95, z0), (X0, 0.95, z0 + 1.5), (X0, 2.6, z0 + 1.5), (X0, 2.6, z0)]
        window_view(s, room, q, look, r)
        frame_quad(s, room, q, "#ffffff", 8)
        mid = z0 + 0.75
        s.add('<path d="%s" stroke="#ffffff" stroke-width="6" fill="none"/>' % pts_d([room.p(X0, 0.95, mid), room.p(X0, 2.6, mid)])[:-2])
    # curtains
    for z0 in (0.9, 5.95):
        room.quad(s, [(X0, 0.9, z0), (X0, 0.9, z0 + 0.25), (X0, 2.75, z0 + 0.25), (X0, 2.75, z0)], "#f2e1c0")
    # sunlight patches on the floor
    light = "#fff6d8" if look == "day" else SUNSET_LIGHT
    for z0 in (1.0, 2.7, 4.4):
        sh = 1.4 if look == "day" else 2.6
        room.quad(s, [(X0, 0.01, z0 + 0.2), (X0, 0.01, z0 + 1.4), (X0 + sh + 1.0, 0.01, z0 + 1.6), (X0 + sh, 0.01, z0 + 0.35)],
                  light, 'opacity="%s"' % (0.35 if look == "day" else 0.45))
    # right wall: door, notice board
    room.quad(s, [(X1, 0, 5.4), (X1, 0, 6.6), (X1, 2.1, 6.6), (X1, 2.1, 5.4)], P.WOOD)
    room.quad(s, [(X1, 1.2, 5.55), (X1, 1.2, 6.45), (X1, 1.9, 6.45), (X1, 1.9, 5.55)], GLASS)
    room.quad(s, [(X1, 1.1, 1.6), (X1, 1.1, 4.4), (X1, 2.2, 4.4), (X1, 2.2, 1.6)], "#c9a27a")
    for i, c in enumerate(("#fffbe8", "#ffe1e6", "#e3f1fb", "#fffbe8", "#e8f5e0")):
        z = 1.8 + i * 0.52
        room.quad(s, [(X1, 1.3 + (i % 2) * 0.1, z), (X1, 1.3 + (i % 2) * 0.1, z + 0.38),
                      (X1, 1.95, z + 0.38), (X1, 1.95, z)], c)
    # front: blackboard, tray, clock, speaker, lectern
    s.g()
    room.quad(s, [(-2.6, 0.85, Z1), (2.6, 0.85, Z1), (2.6, 2.3, Z1), (-2.6, 2.3, Z1)], BOARD_EDGE)
    room.quad(s, [(-2.5, 0.92, Z1), (2.5, 0.92, Z1), (2.5, 2.23, Z1), (-2.5, 2.23, Z1)], BOARD)
    room.quad(s, [(-2.6, 0.85, Z1), (2.6, 0.85, Z1), (2.6, 0.9, Z1 - 0.08), (-2.6, 0.9, Z1 - 0.08)], "#b8946c")
    s.end()
    # nothing dated: the same board hangs there all month
    bx, by = room.p(-2.2, 2.05, Z1)
    chalk = 'opacity="0.8"'
    s.add('<text x="%.1f" y="%.1f" font-family="NanumGothic" font-size="30" fill="#f4f1e6" %s>2학년 3반</text>' % (bx, by, chalk))
    s.add('<text x="%.1f" y="%.1f" font-family="NanumGothic" font-size="30" fill="#f4f1e6" %s>떠든 사람:</text>' % (room.p(1.3, 1.25, Z1)[0], room.p(1.3, 1.25, Z1)[1], chalk))
    s.add('<text x="%.1f" y="%.1f" font-family="NanumGothic" font-size="40" fill="#ffd6df" %s>3월 목표: 지각 없는 한 달!</text>' % (room.p(-1.75, 1.7, Z1)[0], room.p(-1.75, 1.7, Z1)[1], chalk))
    cx, cy = room.p(0, 2.65, Z1)
    s.circle(cx, cy, 26, "#ffffff", 'stroke="%s" stroke-width="4"' % P.WOOD_DARK)
    s.line(cx, cy, cx, cy - 17, P.INK, 3)
    s.line(cx, cy, cx + 12, cy + 3, P.INK, 3)
    sx, sy = room.p(2.9, 2.7, Z1)
    s.rect(sx, sy, 46, 30, "#e6dccd", 4)
    s.rect(*room.p(-3.9, 1.0, Z1), 70, 60, "#fff7d6", 2)
    room.box(s, -0.7, 0.7, 0, 1.0, 6.0, 6.5, "#b48558", P.WOOD, P.WOOD_DARK)
    room.box(s, -2.8, 2.8, 0, 0.12, 6.4, Z1, "#cfa97d", P.WOOD_DARK, P.WOOD_DARK)
    # desks and chairs, far to near
    top, front, side = "#e3c49a", P.WOOD, P.WOOD_DARK
    metal = "#8d98a6"
    for z in (5.2, 4.1, 3.0, 1.9):
        for x in (-2.9, -1.65, -0.4, 0.85, 2.1, 3.35):
            if z < 2 and x < -2:
                continue
            # chair behind the desk
            room.box(s, x + 0.1, x + 0.5, 0.42, 0.47, z - 0.55, z - 0.2, "#c9a070", P.WOOD_DARK, P.WOOD_DARK)
            for lx in (x + 0.12, x + 0.46):
                room.box(s, lx, lx + 0.03, 0, 0.42, z - 0.25, z - 0.22, metal, metal, metal)
            room.box(s, x + 0.1, x + 0.5, 0.47, 0.85, z - 0.58, z - 0.55, "#c9a070", P.WOOD, P.WOOD_DARK)
            # desk
            for lx in (x + 0.03, x + 0.57):
                room.box(s, lx, lx + 0.03, 0, 0.72, z + 0.36, z + 0.39, metal, metal, metal)
                room.box(s, lx, lx + 0.03, 0, 0.72, z + 0.02, z + 0.05, metal, metal, metal)
            room.box(s, x, x + 0.6, 0.58, 0.72, z, z + 0.42, "#7f8b99", "#9aa5b2", "#7f8b99")
            room.box(s, x, x + 0.6, 0.72, 0.75, z, z + 0.42, top, front, side)
            if r.random() < 0.3:
                room.box(s, x + 0.15, x + 0.4, 0.75, 0.79, z + 0.08, z + 0.3, "#ffffff", "#e8e2d8", "#e8e2d8")
    # ceiling lights
    for z in (2.0, 4.0, 6.0):
        for x in (-2.0, 2.0):
            room.quad(s, [(x - 0.7, Y1 - 0.01, z), (x + 0.7, Y1 - 0.01, z), (x + 0.7, Y1 - 0.01, z + 0.2), (x - 0.7, Y1 - 0.01, z + 0.2)], "#ffffff")
    soft_light(s, look, cx=0.05, cy=0.3, strength=0.5 if look == "day" else 0.45)
    tint(s, look)
    if look == "sunset":
        for i in range(3):
            x0 = 0 + i * 260
            s.poly([(x0, 80), (x0 + 160, 80), (x0 + 1200, 1080), (x0 + 700, 1080)], "#ffcf8a", 'opacity="0.12"')
    return s


def corridor():
    s = Svg(W, H)
    r = rng("corridor")
    room = Room(vx=960, vy=450, f=850, eye=1.3)
    X0, X1, Y1, Z1 = -1.6, 1.6, 2.9, 30
    room.quad(s, [(X0, Y1, 0.3), (X1, Y1, 0.3), (X1, Y1, Z1), (X0, Y1, Z1)], "#f7f0e4")
    room.quad(s, [(X0, 0, 0.3), (X1, 0, 0.3), (X1, 0, Z1), (X0, 0, Z1)], "#d9ccb8")
    room.quad(s, [(X0, 0, 0.3), (X0, 0, Z1), (X0, Y1, Z1), (X0, Y1, 0.3)], "#f1e4cf")
    room.quad(s, [(X1, 0, 0.3), (X1, 0, Z1), (X1, Y1, Z1), (X1, Y1, 0.3)], "#efe0ca")
    # end window
    q = [(X0, 0.4, Z1), (X1, 0.4, Z1), (X1, 2.6, Z1), (X0, 2.6, Z1)]
    window_view(s, room, q, "day", r)
    frame_quad(s, room, q, "#ffffff", 3)
    # floor tiles and shine
    for z in range(1, 30, 2):
        s.add('<path d="%s" stroke="#c6b7a0" stroke-width="2" fill="none" opacity="0.6"/>' % pts_d([room.p(X0, 0, z), room.p(X1, 0, z)])[:-2])
    room.quad(s, [(-0.5, 0.001, 0.5), (0.5, 0.001, 0.5), (0.3, 0.001, Z1), (-0.3, 0.001, Z1)], "#ffffff", 'opacity="0.25"')
    # left: windows onto the yard
    for z0 in range(1, 28, 3):
        qw = [(X0, 1.0, z0 + 0.2), (X0, 1.0, z0 + 2.6), (X0, 2.5, z0 + 2.6), (X0, 2.5, z0 + 0.2)]
        window_view(s, room, qw, "day", r)
        frame_quad(s, room, qw, "#ffffff", max(1.5, 8 / (z0 * 0.5 + 0.5)))
        room.quad(s, [(X0, 0.001, z0 + 0.3), (X0, 0.001, z0 + 2.6), (X0 + 1.3, 0.001, z0 + 3.1), (X0 + 1.3, 0.001, z0 + 0.8)],
                  "#fff4d6", 'opacity="0.45"')
    room.quad(s, [(X0, 0, 0.3), (X0, 0, Z1), (X0, 0.1, Z1), (X0, 0.1, 0.3)], P.WOOD)
    room.quad(s, [(X1, 0, 0.3), (X1, 0, Z1), (X1, 0.1, Z1), (X1, 0.1, 0.3)], P.WOOD)
    # right: classroom doors with class plates
    for i, z0 in enumerate((3.0, 7.5, 12.0, 16.5, 21.0, 25.5)):
        room.quad(s, [(X1, 0, z0), (X1, 0, z0 + 1.0), (X1, 2.05, z0 + 1.0), (X1, 2.05, z0)], P.WOOD)
        room.quad(s, [(X1, 1.15, z0 + 0.15), (X1, 1.15, z0 + 0.85), (X1, 1.85, z0 + 0.85), (X1, 1.85, z0 + 0.15)], GLASS)
        room.quad(s, [(X1, 1.15, z0 + 2.0), (X1, 1.15, z0 + 3.6), (X1, 2.0, z0 + 3.6), (X1, 2.0, z0 + 2.0)], GLASS)
        room.quad(s, [(X1 - 0.25, 2.2, z0 - 0.05), (X1, 2.2, z0 - 0.05), (X1, 2.45, z0 - 0.05), (X1 - 0.25, 2.45, z0 - 0.05)], "#ffffff")
        if i < 3:
            px, py = room.p(X1 - 0.125, 2.28, z0 - 0.06)
            s.text(px, py, "2-%d" % (i + 1), 170 / z0 * 1.0 / 1.0 * 0.6 + 6, P.INK)
    # notice board on the left near the camera
    room.quad(s, [(X0, 1.05, 0.5), (X0, 1.05, 0.95), (X0, 2.4, 0.95), (X0, 2.4, 0.5)], "#c9a27a")
    # lights
    for z in range(2, 30, 3):
        room.quad(s, [(-0.35, Y1 - 0.01, z), (0.35, Y1 - 0.01, z), (0.35, Y1 - 0.01, z + 0.5), (-0.35, Y1 - 0.01, z + 0.5)], "#ffffff")
    soft_light(s, "day", cx=0.0, cy=0.4, strength=0.45)
    return s


def library():
    s = Svg(W, H)
    r = rng("library")
    room = Room(vx=960, vy=440, f=900, eye=1.3)
    X0, X1, Y1, Z1 = -3.6, 3.6, 3.2, 11
    room.quad(s, [(X0, Y1, 0.3), (X1, Y1, 0.3), (X1, Y1, Z1), (X0, Y1, Z1)], "#f4ead9")
    room.quad(s, [(X0, 0, 0.3), (X1, 0, 0.3), (X1, 0, Z1), (X0, 0, Z1)], "#b9a58c")
    room.quad(s, [(-1.4, 0.002, 0.5), (1.4, 0.002, 0.5), (1.4, 0.002, Z1), (-1.4, 0.002, Z1)], "#a7c4b0")
    room.quad(s, [(X0, 0, 0.3), (X0, 0, Z1), (X0, Y1, Z1), (X0, Y1, 0.3)], "#ecdcc5")
    room.quad(s, [(X1, 0, 0.3), (X1, 0, Z1), (X1, Y1, Z1), (X1, Y1, 0.3)], "#ecdcc5")
    room.quad(s, [(X0, 0, Z1), (X1, 0, Z1), (X1, Y1, Z1), (X0, Y1, Z1)], P.WALL)
    # big end windows
    for x0 in (-2.6, -0.8, 1.0):
        q = [(x0, 0.8, Z1), (x0 + 1.6, 0.8, Z1), (x0 + 1.6, 2.8, Z1), (x0, 2.8, Z1)]
        window_view(s, room, q, "day", r)
        frame_quad(s, room, q, "#ffffff", 5)
    book_cols = ["#d9667d", "#7fb8d9", "#f2c14e", "#9fcf9a", "#a98bd6", "#e9a077", "#6d8fb0", "#c9b48a", "#f0e2c8"]
    # shelves along both walls
    for side in (X0, X1):
        for z0 in (0.8, 2.6, 4.4, 6.2, 8.0):
            z1 = z0 + 1.6
            room.quad(s, [(side, 0, z0), (side, 0, z1), (side, 2.4, z1), (side, 2.4, z0)], P.WOOD_DARK)
            for lev in range(5):
                y0 = 0.12 + lev * 0.46
                z = z0 + 0.05
                while z < z1 - 0.08:
                    bw = r.uniform(0.04, 0.09)
                    bh = r.uniform(0.28, 0.4)
                    room.quad(s, [(side, y0, z), (side, y0, z + bw), (side, y0 + bh, z + bw), (side, y0 + bh, z)], r.choice(book_cols))
                    z += bw + 0.005
                room.quad(s, [(side, y0 - 0.03, z0), (side, y0 - 0.03, z1), (side, y0, z1), (side, y0, z0)], P.WOOD)
    # reading tables with chairs
    for z in (6.5, 4.2):
        for x in (-2.3, 1.0):
            for cx in (x + 0.2, x + 0.8):
                chair(s, room, cx, z + 1.3, 0.35, 0.36, back="z1", seat=("#b07d55", P.WOOD, P.WOOD_DARK),
                      leg=P.WOOD_DARK, h=0.44, back_h=0.95)
            room.box(s, x, x + 0.06, 0, 0.72, z + 0.1, z + 0.16, P.WOOD_DARK, P.WOOD_DARK, P.WOOD_DARK)
            room.box(s, x + 1.24, x + 1.3, 0, 0.72, z + 0.1, z + 0.16, P.WOOD_DARK, P.WOOD_DARK, P.WOOD_DARK)
            room.box(s, x, x + 1.3, 0.72, 0.78, z, z + 1.2, "#e3c49a", P.WOOD, P.WOOD_DARK)
            room.box(s, x + 0.2, x + 0.5, 0.78, 0.83, z + 0.2, z + 0.45, book_cols[int(z) % 9], "#ffffff", "#ffffff")
            room.box(s, x + 0.9, x + 1.02, 0.78, 0.95, z + 0.6, z + 0.7, "#9fcf9a", "#7fb07a", "#7fb07a")
    # pendant lamps
    for z in (3.0, 6.0, 9.0):
        for x in (-1.6, 1.6):
            tx, ty = room.p(x, Y1, z)
            bx, by = room.p(x, 2.55, z)
            s.line(tx, ty, bx, by, P.INK_SOFT, 2)
            rad = 260 / z
            s.circle(bx, by + rad * 0.4, rad * 2.5, s.rad([(0, LAMP, 0.45), (1, LAMP, 0)]))
            s.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (bx - rad * 0.3, by, bx + rad * 0.3, by, bx + rad, by + rad * 0.7, bx - rad, by + rad * 0.7), "#6e8f7a")
    soft_light(s, "day", cx=0.5, cy=0.35, strength=0.4)
    return s


def club_room():
    s = Svg(W, H)
    r = rng("club_room")
    room = Room(vx=900, vy=440, f=900, eye=1.25)
    X0, X1, Y1, Z1 = -3.0, 3.4, 2.9, 5.5
    room.quad(s, [(X0, Y1, 0.3), (X1, Y1, 0.3), (X1, Y1, Z1), (X0, Y1, Z1)], "#f6efe3")
    room.quad(s, [(X0, 0, 0.3), (X1, 0, 0.3), (X1, 0, Z1), (X0, 0, Z1)], "#cdb89a")
    room.quad(s, [(X0, 0, 0.3), (X0, 0, Z1), (X0, Y1, Z1), (X0, Y1, 0.3)], "#e9dcc8")
    room.quad(s, [(X1, 0, 0.3), (X1, 0, Z1), (X1, Y1, Z1), (X1, Y1, 0.3)], "#e6d5bd")
    room.quad(s, [(X0, 0, Z1), (X1, 0, Z1), (X1, Y1, Z1), (X0, Y1, Z1)], "#f3e3cc")
    # rug
    room.quad(s, [(-1.9, 0.002, 1.6), (1.9, 0.002, 1.6), (1.9, 0.002, 4.2), (-1.9, 0.002, 4.2)], "#e9b7c2", 'opacity="0.85"')
    # window on the back wall, right side
    q = [(0.9, 0.9, Z1), (2.9, 0.9, Z1), (2.9, 2.5, Z1), (0.9, 2.5, Z1)]
    window_view(s, room, q, "day", r)
    frame_quad(s, room, q, "#ffffff", 6)
    s.add('<path d="%s" stroke="#ffffff" stroke-width="5" fill="none"/>' % pts_d([room.p(1.9, 0.9, Z1), room.p(1.9, 2.5, Z1)])[:-2])
    # whiteboard with notes on the back wall, left
    room.quad(s, [(-2.6, 1.0, Z1), (0.4, 1.0, Z1), (0.4, 2.4, Z1), (-2.6, 2.4, Z1)], "#b9c2cc")
    room.quad(s, [(-2.53, 1.05, Z1), (0.33, 1.05, Z1), (0.33, 2.35, Z1), (-2.53, 2.35, Z1)], "#ffffff")
    tx, ty = room.p(-2.35, 2.1, Z1)
    s.text(tx, ty, "동아리 활동 계획", 30, "#d9667d", anchor="start")
    for i, t in enumerate(("1. 신입 부원 모집", "2. 축제 준비", "3. 간식 당번 정하기")):
        tx, ty = room.p(-2.3, 1.85 - i * 0.22, Z1)
        s.text(tx, ty, t, 24, "#5a8de8", bold=False, anchor="start")
    for i, c in enumerate(("#fff3a8", "#ffd3dc", "#cdeaf7")):
        room.quad(s, [(-0.5 + i * 0.25, 1.55, Z1), (-0.3 + i * 0.25, 1.55, Z1), (-0.3 + i * 0.25, 1.75, Z1), (-0.5 + i * 0.25, 1.75, Z1)], c)
    # shelf on the left wall with boxes and trophies
    room.quad(s, [(X0, 0, 1.4), (X0, 0, 3.6), (X0, 2.1, 3.6), (X0, 2.1, 1.4)], P.WOOD_DARK)
    cols = ["#7fb8d9", "#f2c14e", "#e86f7f", "#9fcf9a", "#a98bd6", "#f0e2c8"]
    for lev in range(4):
        y0 = 0.1 + lev * 0.5
        room.quad(s, [(X0, y0 - 0.03, 1.4), (X0, y0 - 0.03, 3.6), (X0, y0, 3.6), (X0, y0, 1.4)], P.WOOD)
        z = 1.5
        while z < 3.4:
            bw = r.uniform(0.12, 0.35)
            room.quad(s, [(X0, y0, z), (X0, y0, z + bw), (X0, y0 + r.uniform(0.2, 0.4), z + bw), (X0, y0 + 0.3, z)], r.choice(cols))
            z += bw + 0.05
    # poster on the right wall
    room.quad(s, [(X1, 1.2, 1.6), (X1, 1.2, 2.6), (X1, 2.4, 2.6), (X1, 2.4, 1.6)], "#ffe7c2")
    room.quad(s, [(X1, 1.35, 1.75), (X1, 1.35, 2.45), (X1, 2.0, 2.45), (X1, 2.0, 1.75)], "#f6c1cf")
    px, py = room.p(X1, 2.15, 2.1)
    s.text(px, py, "부원 모집", 30, P.INK)
    # sofa against the back wall under the window
    room.box(s, 0.8, 3.0, 0, 0.45, 4.7, 5.4, "#9fb7d9", "#86a3cc", "#7391bd")
    room.box(s, 0.8, 3.0, 0.45, 0.9, 5.2, 5.45, "#9fb7d9", "#9fb7d9", "#7391bd")
    room.box(s, 1.0, 1.5, 0.45, 0.75, 5.0, 5.15, "#f6c1cf", "#f6c1cf", "#e88fa8")
    # table with chairs in the middle
    seat = ("#c9a070", P.WOOD, P.WOOD_DARK)
    for cx, cz in ((-1.65, 3.3), (0.7, 3.3)):
        chair(s, room, cx, cz, back="x0" if cx < 0 else "x1", seat=seat, h=0.42)
    for lx, lz in ((-1.1, 3.7), (0.5, 3.7), (-1.1, 2.6), (0.5, 2.6)):
        room.box(s, lx, lx + 0.06, 0, 0.72, lz, lz + 0.06, P.WOOD_DARK, P.WOOD_DARK, P.WOOD_DARK)
    room.box(s, -1.2, 0.6, 0.72, 0.78, 2.5, 3.85, "#e3c49a", P.WOOD, P.WOOD_DARK)
    room.box(s, -0.9, -0.5, 0.78, 0.82, 2.8, 3.1, "#ffffff", "#eeeeee", "#eeeeee")
    room.box(s, 0.1, 0.22, 0.78, 0.9, 3.2, 3.3, "#e86f7f", "#d9566a", "#d9566a")
    for cx, cz in ((-1.65, 2.55), (0.7, 2.55)):
        chair(s, room, cx, cz, back="x0" if cx < 0 else "x1", seat=seat, h=0.42)
    # door at the near right
    room.quad(s, [(X1, 0, 0.6), (X1, 0, 1.35), (X1, 2.05, 1.35), (X1, 2.05, 0.6)], P.WOOD)
    soft_light(s, "day", cx=0.7, cy=0.3, strength=0.45)
    return s


def bum_room(look):
    s = Svg(W, H)
    r = rng("bum_room")
    night = look == "night"
    room = Room(vx=1000, vy=430, f=900, eye=1.2)
    X0, X1, Y1, Z1 = -2.8, 2.8, 2.5, 4.6
    wall = "#e9eef2" if not night else "#3b4168"
    wall2 = "#dde5ec" if not night else "#323759"
    floor = "#d6b994" if not night else "#5b4e5e"
    room.quad(s, [(X0, Y1, 0.3), (X1, Y1, 0.3), (X1, Y1, Z1), (X0, Y1, Z1)], "#f4f6f8" if not night else "#2e3355")
    room.quad(s, [(X0, 0, 0.3), (X1, 0, 0.3), (X1, 0, Z1), (X0, 0, Z1)], floor)
    room.quad(s, [(X0, 0, 0.3), (X0, 0, Z1), (X0, Y1, Z1), (X0, Y1, 0.3)], wall2)
    room.quad(s, [(X1, 0, 0.3), (X1, 0, Z1), (X1, Y1, Z1), (X1, Y1, 0.3)], wall2)
    room.quad(s, [(X0, 0, Z1), (X1, 0, Z1), (X1, Y1, Z1), (X0, Y1, Z1)], wall)
    for i in range(1, 10):
        x = X0 + i * (X1 - X0) / 10
        s.add('<path d="%s" stroke="%s" stroke-width="2" opacity="0.3" fill="none"/>' % (pts_d([room.p(x, 0, 0.3), room.p(x, 0, Z1)])[:-2], P.WOOD_DARK))
    # window on the back wall
    q = [(-0.6, 0.95, Z1), (1.4, 0.95, Z1), (1.4, 2.2, Z1), (-0.6, 2.2, Z1)]
    window_view(s, room, q, "night" if night else "day", r, blossoms=False)
    if night:
        mx, my = room.p(0.9, 1.95, Z1)
        s.circle(mx, my, 22, "#fff3cf")
        s.circle(mx, my, 60, s.rad([(0, "#fff3cf", 0.4), (1, "#fff3cf", 0)]))
    frame_quad(s, room, q, "#ffffff" if not night else "#8a90b8", 7)
    s.add('<path d="%s" stroke="%s" stroke-width="5" fill="none"/>' % (pts_d([room.p(0.4, 0.95, Z1), room.p(0.4, 2.2, Z1)])[:-2], "#ffffff" if not night else "#8a90b8"))
    curtain = "#9fc4e0" if not night else "#4c5b8a"
    room.quad(s, [(-0.95, 0.85, Z1 - 0.02), (-0.55, 0.85, Z1 - 0.02), (-0.55, 2.3, Z1 - 0.02), (-0.95, 2.3, Z1 - 0.02)], curtain)
    room.quad(s, [(1.35, 0.85, Z1 - 0.02), (1.75, 0.85, Z1 - 0.02), (1.75, 2.3, Z1 - 0.02), (1.35, 2.3, Z1 - 0.02)], curtain)
    # posters and shelf on the back wall, left
    room.quad(s, [(-2.4, 1.3, Z1), (-1.7, 1.3, Z1), (-1.7, 2.2, Z1), (-2.4, 2.2, Z1)], "#f2c14e" if not night else "#8a7a4a")
    room.quad(s, [(-2.3, 1.45, Z1), (-1.8, 1.45, Z1), (-1.8, 2.05, Z1), (-2.3, 2.05, Z1)], "#5a8de8" if not night else "#34467a")
    room.quad(s, [(-1.5, 1.6, Z1), (-0.95, 1.6, Z1), (-0.95, 2.1, Z1), (-1.5, 2.1, Z1)], "#e88fa8" if not night else "#7a5068")
    # wall calendar, open at March
    room.quad(s, [(1.95, 1.35, Z1), (2.45, 1.35, Z1), (2.45, 2.05, Z1), (1.95, 2.05, Z1)], "#ffffff" if not night else "#9aa0c4")
    room.quad(s, [(1.95, 1.9, Z1), (2.45, 1.9, Z1), (2.45, 2.05, Z1), (1.95, 2.05, Z1)], "#e86f7f" if not night else "#7a4f63")
    cx, cy = room.p(2.2, 1.52, Z1)
    s.text(cx, cy, "3", 46, P.INK if not night else "#3b3f66")
    # desk with monitor and lamp on the left wall side
    wood = P.WOOD if not night else "#6a5560"
    wood_d = P.WOOD_DARK if not night else "#4e3f4a"
    room.box(s, -2.8, -2.7, 0, 0.74, 2.2, 3.9, wood_d, wood_d, wood_d)
    room.box(s, -2.8, -1.6, 0, 0.7, 3.8, 3.9, wood_d, wood_d, wood_d)
    room.box(s, -2.8, -1.6, 0.7, 0.76, 2.1, 3.9, "#e3c49a" if not night else "#7d6670", wood, wood_d)
    room.box(s, -2.7, -2.6, 0.76, 1.2, 3.0, 3.5, "#333344", "#333344", "#222230")
    mon = room.d([(-2.6, 0.86, 3.0), (-2.6, 0.86, 3.5), (-2.6, 1.16, 3.5), (-2.6, 1.16, 3.0)])
    s.add('<path d="%s" fill="%s"/>' % (mon, "#9fd0ea" if not night else "#7fa8e0"))
    room.box(s, -2.2, -1.8, 0.76, 0.79, 2.5, 2.8, "#ffffff", "#dddddd", "#dddddd")
    # lamp
    lx, ly = room.p(-2.0, 1.15, 3.6)
    bx, by = room.p(-2.0, 0.76, 3.6)
    s.line(bx, by, lx, ly, "#666677", 6)
    s.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (lx - 22, ly, lx + 22, ly, lx + 40, ly + 36, lx - 40, ly + 36), "#f2c14e")
    # chair
    cushion = ("#5a6a8a", "#4a5a7a", "#3a4a6a") if not night else ("#3f4a66", "#343e58", "#2a334a")
    base = "#444455" if not night else "#2c2c3a"
    bx0, by0 = room.p(-1.62, 0, 2.85)
    for dx in (-46, 46):
        s.line(bx0, by0, bx0 + dx, by0 + 14, base, 9, 'stroke-linecap="round"')
    s.line(bx0, by0, bx0, by0 + 22, base, 9, 'stroke-linecap="round"')
    room.box(s, -1.64, -1.58, 0.02, 0.45, 2.82, 2.88, base, base, base)
    room.box(s, -1.85, -1.38, 0.45, 0.53, 2.6, 3.1, cushion[0], cushion[1], cushion[2])
    room.box(s, -1.42, -1.34, 0.53, 1.1, 2.62, 3.08, cushion[0], cushion[1], cushion[2])
    # bed along the right wall: headboard first, it stands behind the mattress
    room.box(s, 1.0, 2.8, 0, 1.0, 4.3, 4.4, wood_d, wood, wood_d)
    room.box(s, 1.0, 2.8, 0, 0.3, 1.2, 4.3, wood, wood_d, wood_d)
    room.box(s, 1.05, 2.8, 0.3, 0.5, 1.25, 4.25, "#ffffff" if not night else "#b8bddc", "#f4f4f4" if not night else "#a8add0", "#e8e8ee")
    room.box(s, 1.0, 2.8, 0.5, 0.52, 1.2, 3.2, "#7fb8d9" if not night else "#4f6f9a", "#6aa5c9" if not night else "#42608a", "#5c96bb")
    room.box(s, 1.4, 2.5, 0.5, 0.62, 3.6, 4.1, "#ffffff" if not night else "#c2c6e2", "#f0f0f0", "#e0e0e8")
    # rug
    cx, cy = room.p(-0.2, 0, 2.2)
    s.ellipse(cx, cy, 300, 60, "#f6c1cf" if not night else "#6b4f73", 'opacity="0.8"')
    # clothes on the door hook: school blazer on the left wall near camera
    room.quad(s, [(X0, 0, 0.5), (X0, 0, 1.4), (X0, 2.05, 1.4), (X0, 2.05, 0.5)], wood)
    room.quad(s, [(X0 + 0.01, 1.1, 1.5), (X0 + 0.01, 1.1, 1.9), (X0 + 0.01, 1.75, 1.9), (X0 + 0.01, 1.75, 1.5)], P.BLAZER if not night else "#1f2847")
    if night:
        s.rect(0, 0, W, H, "#10143a", 0, 'opacity="0.35"')
        s.circle(lx, ly + 60, 520, s.rad([(0, LAMP, 0.7), (0.4, "#ffcf7a", 0.25), (1, "#ffcf7a", 0)]))
        s.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (lx - 40, ly + 36, lx + 40, ly + 36, lx + 260, ly + 300, lx - 200, ly + 300), LAMP, 'opacity="0.25"')
        s.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (lx - 22, ly, lx + 22, ly, lx + 40, ly + 36, lx - 40, ly + 36), "#ffd980")
    else:
        soft_light(s, "day", cx=0.55, cy=0.3, strength=0.5)
    return s


def cafe():
    s = Svg(W, H)
    r = rng("cafe")
    room = Room(vx=900, vy=440, f=900, eye=1.25)
    X0, X1, Y1, Z1 = -3.4, 3.0, 3.0, 6.0
    room.quad(s, [(X0, Y1, 0.3), (X1, Y1, 0.3), (X1, Y1, Z1), (X0, Y1, Z1)], "#efe1cf")
    room.quad(s, [(X0, 0, 0.3), (X1, 0, 0.3), (X1, 0, Z1), (X0, 0, Z1)], "#b68d6a")
    for i in range(1, 16):
        z = 0.3 + i * 0.4
        s.add('<path d="%s" stroke="#9a7454" stroke-width="2" opacity="0.4" fill="none"/>' % pts_d([room.p(X0, 0, z), room.p(X1, 0, z)])[:-2])
    room.quad(s, [(X0, 0, 0.3), (X0, 0, Z1), (X0, Y1, Z1), (X0, Y1, 0.3)], "#f4e6d2")
    room.quad(s, [(X1, 0, 0.3), (X1, 0, Z1), (X1, Y1, Z1), (X1, Y1, 0.3)], "#e9d3b8")
    room.quad(s, [(X0, 0, Z1), (X1, 0, Z1), (X1, Y1, Z1), (X0, Y1, Z1)], "#f1dcc3")
    # big street window on the left wall
    q = [(X0, 0.6, 1.2), (X0, 0.6, 5.4), (X0, 2.6, 5.4), (X0, 2.6, 1.2)]
    window_view(s, room, q, "day", r)
    frame_quad(s, room, q, "#6e4e3a", 10)
    for z in (2.6, 4.0):
        s.add('<path d="%s" stroke="#6e4e3a" stroke-width="7" fill="none"/>' % pts_d([room.p(X0, 0.6, z), room.p(X0, 2.6, z)])[:-2])
    # green wall tiles behind the counter
    room.quad(s, [(-1.2, 0.0, Z1), (X1, 0.0, Z1), (X1, 1.9, Z1), (-1.2, 1.9, Z1)], "#cfe6d6")
    for i in range(12):
        y = 0.15 * i
        s.add('<path d="%s" stroke="#b6d3c0" stroke-width="2" fill="none"/>' % pts_d([room.p(-1.2, y, Z1), room.p(X1, y, Z1)])[:-2])
    # menu board
    room.quad(s, [(-0.9, 2.0, Z1), (1.5, 2.0, Z1), (1.5, 2.8, Z1), (-0.9, 2.8, Z1)], "#3f4a44")
    tx, ty = room.p(0.3, 2.58, Z1)
    s.text(tx, ty, "MENU", 30, "#fff4d6")
    for i, t in enumerate(("딸기 라떼  4.5", "아메리카노  3.0")):
        tx, ty = room.p(0.3, 2.38 - i * 0.17, Z1)
        s.text(tx, ty, t, 20, "#ffe0e8", bold=False)
    # shelf with cups
    room.quad(s, [(1.7, 1.35, Z1), (2.8, 1.35, Z1), (2.8, 1.39, Z1), (1.7, 1.39, Z1)], P.WOOD_DARK)
    for i in range(5):
        cx, cy = room.p(1.82 + i * 0.2, 1.39, Z1)
        s.rect(cx, cy - 26, 22, 26, ["#ffffff", P.BLOSSOM, "#7fb8d9"][i % 3], 4)
    # counter
    room.box(s, -1.0, 2.9, 0, 1.05, 4.3, 5.0, "#e3c49a", P.WOOD, P.WOOD_DARK)
    room.box(s, -1.05, 2.95, 1.05, 1.1, 4.25, 5.05, "#f7ecdf", "#e6d6c2", "#e6d6c2")
    room.box(s, 1.6, 2.2, 1.1, 1.5, 4.5, 4.9, "#4a4a55", "#5a5a66", "#3a3a44")
    room.box(s, 0.0, 0.5, 1.1, 1.35, 4.45, 4.8, "#ffffff", "#f0f0f0", "#dddddd")
    # pendant lamps
    for x, z in ((-2.0, 2.3), (-2.0, 4.0), (-1.0, 4.6), (2.4, 4.6)):
        tx, ty = room.p(x, Y1, z)
        bx, by = room.p(x, 2.2, z)
        s.line(tx, ty, bx, by, "#5a4a44", 2)
        rad = 200 / z
        s.circle(bx, by + rad * 0.4, rad * 3, s.rad([(0, LAMP, 0.5), (1, LAMP, 0)]))
        s.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z" % (bx - rad, by + rad * 0.7, bx, by - rad * 0.8, bx + rad, by + rad * 0.7), "#f2c14e")
    # small round tables by the window
    green = ("#9fcf9a", "#86b884", "#76a874")
    for x, z in ((-2.3, 3.9), (-2.3, 2.5), (0.3, 2.4)):
        chair(s, room, x - 0.68, z - 0.12, 0.36, 0.36, back="x0", seat=green, leg="#5a4a44", h=0.44, back_h=0.85)
        chair(s, room, x + 0.32, z - 0.12, 0.36, 0.36, back="x1", seat=green, leg="#5a4a44", h=0.44, back_h=0.85)
        fx, fy = room.p(x, 0, z + 0.03)
        s.ellipse(fx, fy, 0.22 * 900 / z, 0.035 * 900 / z, "#5a4a44")
        room.box(s, x - 0.03, x + 0.03, 0, 0.72, z, z + 0.06, "#5a4a44", "#5a4a44", "#5a4a44")
        cx, cy = room.p(x, 0.72, z + 0.03)
        rx = 0.4 * 900 / z
        s.ellipse(cx, cy, rx, rx * 0.18, "#ffffff", 'stroke="#e6d6c2" stroke-width="3"')
        s.rect(cx - rx * 0.15, cy - rx * 0.22, rx * 0.22, rx * 0.2, P.BLOSSOM, 4)
    # plant
    px, py = room.p(X1 - 0.35, 0, 3.0)
    s.rect(px - 40, py - 90, 80, 90, "#e9d3b8", 8)
    for i in range(9):
        a = -150 + i * 15
        s.ellipse(px + math.cos(math.radians(a)) * 60, py - 120 + math.sin(math.radians(a)) * 60, 26, 60, P.LEAF,
                  'transform="rotate(%d %.1f %.1f)"' % (a + 90, px + math.cos(math.radians(a)) * 60, py - 120 + math.sin(math.radians(a)) * 60))
    soft_light(s, "day", cx=0.1, cy=0.4, strength=0.5)
    s.rect(0, 0, W, H, "#ffcf9a", 0, 'opacity="0.07"')
    return s


def rooftop():
    s = Svg(W, H)
    r = rng("rooftop")
    sky(s, "day")
    clouds(s, r, 7, 60, 380)
    hills(s, rng("rt_hills"), 560, "#b7d4c4", amp=70, step=260)
    skyline(s, rng("rt_city"), 600, "#c9d6e2", 1.0)
    hills(s, rng("rt_hills2"), 640, "#a9cf9f", amp=20, step=300)
    # concrete floor
    s.rect(0, 660, W, 420, s.lin([(0, "#d9d3cb"), (1, "#c6bfb6")]))
    for y in (720, 800, 900, 1020):
        s.line(0, y, W, y, "#b7afa4", 2, 'opacity="0.6"')
    for x in range(-400, 2400, 240):
        s.line(960 + (x - 960) * 0.5, 660, x, 1080, "#b7afa4", 2, 'opacity="0.5"')
    # stair house on the right with door
    s.rect(1500, 330, 440, 380, "#ece4d8")
    s.rect(1490, 318, 460, 24, "#d6ccbd")
    s.rect(1600, 460, 150, 250, "#8fa9b8", 4)
    s.rect(1612, 472, 126, 80, GLASS, 2)
    s.circle(1730, 600, 7, "#e6e6e6")
    s.rect(1790, 400, 90, 60, GLASS, 4)
    # water tank
    s.rect(1560, 230, 200, 90, "#9fb9c9", 10)
    s.rect(1560, 250, 200, 10, "#8aa6b8")
    # fence: posts, top rail and mesh
    fence_y0, fence_y1 = 470, 700
    mesh = []
    for x in range(-40, 1500, 34):
        mesh.append("M%d,%d L%d,%d" % (x, fence_y0, x + 230, fence_y1))
        mesh.append("M%d,%d L%d,%d" % (x + 230, fence_y0, x, fence_y1))
    s.g('clip-path="%s"' % s.clip("M0,%d H1500 V%d H0 Z" % (fence_y0, fence_y1)))
    s.add('<path d="%s" stroke="#8f9aa6" stroke-width="2.5" fill="none" opacity="0.7"/>' % " ".join(mesh))
    s.end()
    for x in range(0, 1520, 250):
        s.rect(x, fence_y0 - 10, 14, fence_y1 - fence_y0 + 20, "#7f8b98", 3)
    s.rect(0, fence_y0 - 16, 1500, 14, "#8f9aa6", 5)
    s.rect(0, fence_y1 - 8, 1500, 12, "#8f9aa6", 3)
    # bench
    s.rect(280, 760, 520, 26, P.WOOD, 6)
    s.rect(280, 716, 520, 22, P.WOOD, 6)
    for x in (310, 750):
        s.rect(x, 786, 18, 80, "#7f8b98")
    # drifting petals
    petals(s, r, 40, 100, 700)
    soft_light(s, "day", cx=0.2, cy=0.05, strength=0.45)
    return s


def gate_scene(s, r, title=False):
    sky(s, "day")
    clouds(s, r, 6, 40, 300)
    hills(s, rng("gate_hills"), 470, "#bcd9c4", amp=50, step=280)
    school_building(s, r, 360, 300, 1200, 330)
    # ground and path
    s.rect(0, 610, W, 470, s.lin([(0, "#bfdca6"), (1, "#a9cf95")]))
    s.path("M820,620 L1100,620 L1500,1080 L420,1080 Z", "#e8dcc6")
    s.path("M840,620 L1080,620 L1150,700 L770,700 Z", "#efe5d3")
    # the rows of trees stand behind the wall, so the pillar plate stays readable
    # the first day of term: the buds are only opening (the title shows the spring to come)
    far, near = (0.7, 0.9) if title else (0.18, 0.22)
    for x in range(0, 700, 120):
        blossom_tree(s, rng("gt_l%d" % x), x - 40, 600, 0.55, far)
    for x in range(1260, 1980, 120):
        blossom_tree(s, rng("gt_r%d" % x), x + 60, 600, 0.55, far)
    # wall and gate pillars
    s.rect(0, 560, 700, 90, "#d8cdbd")
    s.rect(1220, 560, 700, 90, "#d8cdbd")
    s.rect(0, 548, 700, 16, "#c7baa7")
    s.rect(1220, 548, 700, 16, "#c7baa7")
    s.rect(640, 420, 110, 260, "#c9bca8")
    s.rect(1170, 420, 110, 260, "#c9bca8")
    s.rect(630, 404, 130, 26, "#b5a792")
    s.rect(1160, 404, 130, 26, "#b5a792")
    s.rect(660, 440, 70, 222, "#f6efe3", 3)
    s.rect(660, 440, 70, 222, "none", 3, 'stroke="#b5a792" stroke-width="3"')
    for i, ch in enumerate("봄날고등학교"):
        s.text(695, 476 + i * 35, ch, 29, P.INK)
    # sliding gate rail
    s.rect(750, 660, 90, 14, METAL_DARK)
    blossom_tree(s, rng("gate_big_l"), 170, 900, 1.25, near, avoid=(655, 435, 735, 667))
    blossom_tree(s, rng("gate_big_r"), 1790, 920, 1.3, near)
    petals(s, r, 90 if title else 20, 0, 1040)
    # petals on the path
    for _ in range(70 if title else 12):
        x, y = r.uniform(450, 1450), r.uniform(700, 1060)
        s.ellipse(x, y, 7, 4, P.BLOSSOM, 'opacity="0.8"')
    soft_light(s, "day", cx=0.5, cy=0.0, strength=0.5)



def school_gate():
    s = Svg(W, H)
    gate_scene(s, rng("school_gate"))
    return s


def street():
    s = Svg(W, H)
    r = rng("street")
    sky(s, "day")
    clouds(s, r, 6, 40, 300)
    hills(s, rng("st_hills"), 470, "#bcd9c4", amp=60, step=260)
    # houses and shops along the far side
    x = -30
    cols = ["#f3e6d3", "#e9d7c7", "#f7efe6", "#e5e0d6", "#f2dcd0"]
    roofs = ["#c46a5a", "#6d8fb0", "#8a9a6a", "#b07d55"]
    while x < W:
        w = r.uniform(200, 320)
        h = r.uniform(180, 300)
        c = r.choice(cols)
        s.rect(x, 600 - h, w, h, c)
        s.poly([(x - 12, 600 - h), (x + w / 2, 600 - h - 70), (x + w + 12, 600 - h)], r.choice(roofs))
        for wx in range(int(x + 30), int(x + w - 60), 90):
            s.rect(wx, 600 - h + 40, 50, 50, "#bfe0ee", 3)
        if r.random() < 0.5:
            s.rect(x + 20, 520, w - 40, 70, "#ffffff", 3)
            s.rect(x + 20, 505, w - 40, 22, r.choice(["#ff8fa3", "#7fb8d9", "#9fcf9a"]), 3)
        x += w + 10
    # sidewalk, road and crossing
    s.rect(0, 600, W, 70, "#e4d8c8")
    s.rect(0, 660, W, 12, "#cbbba6")
    s.rect(0, 672, W, 408, s.lin([(0, "#b3b0b8"), (1, ROAD)]))
    for x in range(-100, W + 200, 260):
        s.rect(x, 850, 150, 14, "#ffffff", 4, 'opacity="0.85"')
    for i in range(8):
        x0 = 1300 + i * 70
        s.poly([(x0, 676), (x0 + 38, 676), (x0 + 60 + i * 10, 840), (x0 + 10 + i * 10, 840)], "#ffffff", 'opacity="0.7"')
    # telephone poles and wires
    for px in (300, 1150):
        s.rect(px, 170, 20, 500, "#9c958d")
        s.rect(px - 50, 210, 120, 10, "#8c857d")
    s.path("M0,240 Q220,280 310,215 Q720,290 1160,215 Q1500,290 1920,240", "none", 'stroke="#4a4550" stroke-width="2"')
    s.path("M0,270 Q240,300 310,225 Q720,310 1160,225 Q1500,310 1920,270", "none", 'stroke="#4a4550" stroke-width="2"')
    # cherry trees along the sidewalk
    for x in (120, 620, 1500, 1880):
        blossom_tree(s, rng("st_tree%d" % x), x, 650, 0.8, 0.75)
    # traffic mirror and sign
    s.rect(880, 380, 10, 280, "#d9666a")
    s.circle(885, 380, 44, "#ff9a70")
    s.circle(885, 380, 34, "#dff1f8")
    petals(s, r, 50, 80, 760)
    soft_light(s, "day", cx=0.3, cy=0.0, strength=0.5)
    return s


def park_night():
    s = Svg(W, H)
    r = rng("park_night")
    sky(s, "night")
    stars(s, r, 160, 500)
    moon(s, 1560, 170, 46)
    skyline(s, rng("pk_city"), 560, "#262b52", 1.0, lit="#ffe08a")
    # dark trees
    for x in range(-60, 2000, 150):
        cy = 520 - r.uniform(0, 60)
        s.circle(x, cy, r.uniform(90, 140), "#1f2d44")
    s.rect(0, 560, W, 520, s.lin([(0, "#2a3a4a"), (1, "#1f2a3a")]))
    # path
    s.path("M700,560 C820,640 500,760 360,1080 L1560,1080 C1300,820 1200,640 1000,560 Z", "#4a4a62")
    # blossoming trees under lamp light
    for x, gy, sc in ((220, 760, 1.0), (1700, 780, 1.1)):
        blossom_tree(s, rng("pk_tree%d" % x), x, gy, sc, 0.85, dark=True)
    # benches
    for bx, by, sc in ((1240, 700, 0.8), (330, 820, 1.0)):
        s.rect(bx, by, 260 * sc, 18 * sc, "#6a5560", 5)
        s.rect(bx, by - 50 * sc, 260 * sc, 16 * sc, "#6a5560", 5)
        s.rect(bx, by - 26 * sc, 260 * sc, 16 * sc, "#6a5560", 5)
        for lx in (bx + 20 * sc, bx + 220 * sc):
            s.rect(lx, by, 12 * sc, 60 * sc, "#3a3448")
    # street lamps with glow
    for lx, ly, h in ((620, 600, 330), (1380, 560, 300), (1000, 520, 200)):
        s.circle(lx, ly - h, h * 1.1, s.rad([(0, LAMP, 0.55), (0.3, "#ffd98a", 0.2), (1, "#ffd98a", 0)]))
        s.ellipse(lx, ly + 10, h * 0.9, h * 0.18, s.rad([(0, LAMP, 0.35), (1, LAMP, 0)]))
        s.rect(lx - 6, ly - h, 12, h, "#3a3448")
        s.rect(lx - 26, ly - h - 14, 52, 22, "#3a3448", 6)
        s.circle(lx, ly - h + 16, 18, LAMP)
    petals(s, r, 40, 200, 760, dark=True)
    s.rect(0, 0, W, H, "#1a1f45", 0, 'opacity="0.12"')
    return s


def schoolyard():
    s = Svg(W, H)
    r = rng("schoolyard")
    sky(s, "day")
    clouds(s, r, 6, 40, 260)
    hills(s, rng("sy_hills"), 390, "#bcd9c4", amp=50, step=260)
    school_building(s, r, 200, 230, 1500, 300)
    s.rect(0, 520, W, 30, "#9fcf9a")
    # trees along the building
    for x in range(40, 1900, 260):
        blossom_tree(s, rng("sy_t%d" % x), x, 560, 0.45, 0.6)
    # track ground
    s.rect(0, 550, W, 530, s.lin([(0, "#d8a47f"), (1, TRACK)]))
    # oval track lines in perspective
    for i, (rx, ry) in enumerate(((1500, 300), (1350, 250), (1200, 205))):
        s.ellipse(960, 860, rx, ry, "none", 'stroke="#ffffff" stroke-width="%d" opacity="0.9"' % (7 - i))
    s.ellipse(960, 880, 1040, 170, "#a8c890", 'opacity="0.55"')
    # goal on the left, stand on the right
    net = []
    for i in range(13):
        t = i / 12
        net.append("M%.1f,%.1f L%.1f,%.1f" % (250 + 270 * t, 520 - 20 * t, 300 + 240 * t, 560 - 20 * t))
        net.append("M%.1f,%.1f L%.1f,%.1f" % (300 + 240 * t, 560 - 20 * t, 300 + 240 * t, 630 - 20 * t))
    for i in range(1, 5):
        y = 560 + i * 14
        net.append("M300,%d L540,%d" % (y, y - 20))
    s.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.55"/>' % " ".join(net))
    s.add('<path d="M250,520 L300,560 L300,630 M520,500 L540,540 L540,612" fill="none" stroke="#e8e8e8" stroke-width="5"/>')
    s.add('<path d="M250,640 L250,520 L520,500 L520,620" fill="none" stroke="#ffffff" stroke-width="10" stroke-linejoin="round"/>')
    for i in range(4):
        s.rect(1380 + i * 40, 600 - i * 28, 460 - i * 40, 30, ["#7fb8d9", "#a9d0e6"][i % 2])
    # flag poles
    for x, c in ((1130, "#e86f7f"), (1180, "#7fb8d9")):
        s.rect(x, 330, 8, 260, "#c0c6ce")
        s.path("M%d,335 L%d,355 L%d,375 Z" % (x + 8, x + 70, x + 8), c)
    petals(s, r, 30, 100, 650)
    soft_light(s, "day", cx=0.3, cy=0.0, strength=0.5)
    return s


def nurse_office():
    s = Svg(W, H)
    r = rng("nurse_office")
    room = Room(vx=900, vy=430, f=900, eye=1.25)
    X0, X1, Y1, Z1 = -3.2, 3.2, 2.8, 6.0
    wall, wall_side = "#eef4ef", "#e2ece5"
    room.quad(s, [(X0, Y1, 0.3), (X1, Y1, 0.3), (X1, Y1, Z1), (X0, Y1, Z1)], "#f6f8f5")
    room.quad(s, [(X0, 0, 0.3), (X1, 0, 0.3), (X1, 0, Z1), (X0, 0, Z1)], "#dcd3c2")
    for i in range(1, 16):
        z = 0.3 + i * 0.38
        s.add('<path d="%s" stroke="#c9bfac" stroke-width="2" opacity="0.5" fill="none"/>' % pts_d([room.p(X0, 0, z), room.p(X1, 0, z)])[:-2])
    room.quad(s, [(X0, 0, 0.3), (X0, 0, Z1), (X0, Y1, Z1), (X0, Y1, 0.3)], wall_side)
    room.quad(s, [(X1, 0, 0.3), (X1, 0, Z1), (X1, Y1, Z1), (X1, Y1, 0.3)], wall_side)
    room.quad(s, [(X0, 0, Z1), (X1, 0, Z1), (X1, Y1, Z1), (X0, Y1, Z1)], wall)
    for side in (X0, X1):
        room.quad(s, [(side, 0, 0.3), (side, 0, Z1), (side, 0.1, Z1), (side, 0.1, 0.3)], "#b9cbbf")
    room.quad(s, [(X0, 0, Z1), (X1, 0, Z1), (X1, 0.1, Z1), (X0, 0.1, Z1)], "#b9cbbf")
    # afternoon window on the left wall
    q = [(X0, 0.9, 1.4), (X0, 0.9, 4.6), (X0, 2.5, 4.6), (X0, 2.5, 1.4)]
    window_view(s, room, q, "day", r)
    s.add('<path d="%s" fill="#ffcf8a" opacity="0.25"/>' % room.d(q))
    frame_quad(s, room, q, "#ffffff", 8)
    for z in (2.47, 3.53):
        s.add('<path d="%s" stroke="#ffffff" stroke-width="6" fill="none"/>' % pts_d([room.p(X0, 0.9, z), room.p(X0, 2.5, z)])[:-2])
    # long warm light across the floor
    for z0 in (1.4, 2.47, 3.53):
        room.quad(s, [(X0, 0.01, z0 + 0.1), (X0, 0.01, z0 + 1.0), (X0 + 3.4, 0.01, z0 + 1.5), (X0 + 3.0, 0.01, z0 + 0.5)],
                  "#ffe2b0", 'opacity="0.5"')
    # back wall: medicine cabinet, sink with mirror, poster, height chart
    room.box(s, -2.9, -1.5, 0, 2.1, 5.65, Z1, "#f7faf8", "#ffffff", "#dfe8e2")
    room.quad(s, [(-2.82, 1.15, 5.64), (-2.22, 1.15, 5.64), (-2.22, 2.0, 5.64), (-2.82, 2.0, 5.64)], GLASS)
    room.quad(s, [(-2.18, 1.15, 5.64), (-1.58, 1.15, 5.64), (-1.58, 2.0, 5.64), (-2.18, 2.0, 5.64)], GLASS)
    bottle = ["#ffffff", "#f6c1cf", "#9fcf9a", "#f2c14e", "#7fb8d9"]
    for lev, y0 in enumerate((1.2, 1.6)):
        x = -2.76
        while x < -1.65:
            bw = r.uniform(0.07, 0.13)
            room.quad(s, [(x, y0, 5.63), (x + bw, y0, 5.63), (x + bw, y0 + r.uniform(0.14, 0.3), 5.63), (x, y0 + 0.2, 5.63)],
                      r.choice(bottle))
            x += bw + 0.04
        room.quad(s, [(-2.82, y0 - 0.02, 5.63), (-1.58, y0 - 0.02, 5.63), (-1.58, y0, 5.63), (-2.82, y0, 5.63)], "#cfd9d3")
    room.quad(s, [(-2.85, 0.1, 5.64), (-1.55, 0.1, 5.64), (-1.55, 1.05, 5.64), (-2.85, 1.05, 5.64)], "#e9f0eb")
    # red cross on the cabinet
    cx, cy = room.p(-2.2, 0.6, 5.64)
    s.rect(cx - 8, cy - 26, 16, 52, "#e86f7f", 3)
    s.rect(cx - 26, cy - 8, 52, 16, "#e86f7f", 3)
    # sink and mirror
    room.quad(s, [(-0.9, 1.2, Z1), (-0.1, 1.2, Z1), (-0.1, 2.0, Z1), (-0.9, 2.0, Z1)], "#dceef5")
    frame_quad(s, room, [(-0.9, 1.2, Z1), (-0.1, 1.2, Z1), (-0.1, 2.0, Z1), (-0.9, 2.0, Z1)], "#b9cbbf", 5)
    room.box(s, -1.0, 0.0, 0.78, 0.88, 5.55, Z1, "#ffffff", "#f1f4f2", "#dde4df")
    room.box(s, -0.92, -0.08, 0, 0.78, 5.7, 5.9, "#dde4df", "#e6ece8", "#d3dbd5")
    room.box(s, -0.52, -0.48, 0.88, 1.02, 5.75, 5.85, P.METAL, P.METAL, METAL_DARK)
    # poster
    room.quad(s, [(0.35, 1.3, Z1), (1.1, 1.3, Z1), (1.1, 2.3, Z1), (0.35, 2.3, Z1)], "#fff6e2")
    room.quad(s, [(0.45, 1.45, Z1), (1.0, 1.45, Z1), (1.0, 1.9, Z1), (0.45, 1.9, Z1)], "#cfe8d8")
    for dx in (0.6, 0.85):
        hx, hy = room.p(dx, 1.67, Z1)
        s.circle(hx, hy, 14, "#ffffff")
        s.circle(hx, hy, 14, "none", 'stroke="%s" stroke-width="3"' % "#7fb8d9")
    tx, ty = room.p(0.725, 2.08, Z1)
    s.text(tx, ty, "손을 깨끗이", 20, "#d9667d")
    # height chart
    room.quad(s, [(1.3, 0.3, Z1), (1.5, 0.3, Z1), (1.5, 2.2, Z1), (1.3, 2.2, Z1)], "#fffbe8")
    for i in range(10):
        y = 0.4 + i * 0.19
        hx, hy = room.p(1.3, y, Z1)
        s.line(hx, hy, hx + (18 if i % 2 else 10), hy, "#c9a27a", 2)
    # desk and chair by the window
    room.box(s, -2.4, -2.34, 0, 0.72, 3.1, 3.16, P.WOOD_DARK, P.WOOD_DARK, P.WOOD_DARK)
    room.box(s, -2.4, -2.34, 0, 0.72, 4.24, 4.3, P.WOOD_DARK, P.WOOD_DARK, P.WOOD_DARK)
    room.box(s, X0, -2.3, 0.72, 0.77, 3.0, 4.4, "#e3c49a", P.WOOD, P.WOOD_DARK)
    room.box(s, -2.9, -2.6, 0.77, 0.8, 3.5, 3.8, "#ffffff", "#eeeeee", "#eeeeee")
    room.box(s, -2.75, -2.7, 0.8, 0.98, 3.95, 4.0, "#7fb8d9", "#6aa5c9", "#6aa5c9")
    chair(s, room, -2.15, 3.5, 0.4, 0.4, back="x1", seat=("#9fcf9a", "#86b884", "#76a874"), leg=METAL_DARK, h=0.45)
    # curtain rail over the bed's long side
    rail = [room.p(1.05, 2.62, 2.6), room.p(1.05, 2.62, 5.2)]
    s.line(rail[0][0], rail[0][1], rail[1][0], rail[1][1], METAL_DARK, 5)
    curtain, fold = "#d6ecdf", "#bcdccb"

    def curtain_panel(z0, z1, folds):
        room.quad(s, [(1.05, 0.25, z0), (1.05, 0.25, z1), (1.05, 2.6, z1), (1.05, 2.6, z0)], curtain, 'opacity="0.96"')
        for i in range(1, folds):
            z = z0 + (z1 - z0) * i / folds
            s.add('<path d="%s" stroke="%s" stroke-width="3" fill="none"/>' % (
                pts_d([room.p(1.05, 0.25, z), room.p(1.05, 2.6, z)])[:-2], fold))

    curtain_panel(4.45, 5.15, 6)
    # bed with a tubular metal frame, sheet, pillow and folded blanket
    frame, frame_d = "#c3ccd4", "#aab4bd"
    room.box(s, 1.35, 2.95, 0.55, 0.95, 4.85, 4.9, frame, "#d3dae0", frame_d)
    for lx in (1.35, 2.9):
        room.box(s, lx, lx + 0.05, 0, 0.95, 4.85, 4.9, frame, frame, frame_d)
        room.box(s, lx, lx + 0.05, 0, 0.4, 2.85, 2.9, frame, frame, frame_d)
    room.box(s, 1.35, 2.95, 0.3, 0.4, 2.9, 4.85, frame, "#d3dae0", frame_d)
    room.box(s, 1.38, 2.92, 0.4, 0.58, 2.92, 4.83, "#ffffff", "#f6f8f8", "#e6eaec")
    room.box(s, 1.6, 2.7, 0.58, 0.68, 4.3, 4.72, "#ffffff", "#f2f4f5", "#e3e7ea")
    room.box(s, 1.4, 2.9, 0.58, 0.66, 2.95, 3.6, "#bfe0ee", "#a9d4e6", "#98c6da")
    room.box(s, 1.35, 2.95, 0.62, 0.66, 2.85, 2.9, frame, "#d3dae0", frame_d)
    # the near panel is drawn back, bunched at the start of the rail
    curtain_panel(2.6, 3.35, 7)
    # door at the near right
    room.quad(s, [(X1, 0, 0.5), (X1, 0, 1.3), (X1, 2.05, 1.3), (X1, 2.05, 0.5)], "#e6d5bd")
    soft_light(s, "sunset", cx=0.02, cy=0.35, strength=0.28)
    s.rect(0, 0, W, H, "#ffcf9a", 0, 'opacity="0.06"')
    return s


def convenience_store():
    s = Svg(W, H)
    r = rng("convenience_store")
    room = Room(vx=980, vy=440, f=850, eye=1.45)
    X0, X1, Y1, Z1 = -3.4, 3.4, 2.8, 9.0
    room.quad(s, [(X0, Y1, 0.3), (X1, Y1, 0.3), (X1, Y1, Z1), (X0, Y1, Z1)], "#f3f5f7")
    room.quad(s, [(X0, 0, 0.3), (X1, 0, 0.3), (X1, 0, Z1), (X0, 0, Z1)], "#e3e1dc")
    for i in range(-8, 9):
        x = i * 0.45
        s.add('<path d="%s" stroke="#cfcbc3" stroke-width="2" opacity="0.6" fill="none"/>' % pts_d([room.p(x, 0, 0.3), room.p(x, 0, Z1)])[:-2])
    for i in range(1, 22):
        z = 0.3 + i * 0.42
        s.add('<path d="%s" stroke="#cfcbc3" stroke-width="2" opacity="0.6" fill="none"/>' % pts_d([room.p(X0, 0, z), room.p(X1, 0, z)])[:-2])
    room.quad(s, [(X0, 0, 0.3), (X0, 0, Z1), (X0, Y1, Z1), (X0, Y1, 0.3)], "#e8ecef")
    room.quad(s, [(X1, 0, 0.3), (X1, 0, Z1), (X1, Y1, Z1), (X1, Y1, 0.3)], "#e8ecef")
    room.quad(s, [(X0, 0, Z1), (X1, 0, Z1), (X1, Y1, Z1), (X0, Y1, Z1)], "#eef1f3")
    # brand stripe along the right wall
    for y0, c in ((2.25, "#7fb8d9"), (2.37, "#9fcf9a"), (2.49, UI_STRIPE)):
        room.quad(s, [(X1, y0, 0.3), (X1, y0, Z1), (X1, y0 + 0.1, Z1), (X1, y0 + 0.1, 0.3)], c)
    # evening shop window on the left wall
    q = [(X0, 0.5, 0.6), (X0, 0.5, 4.2), (X0, 2.15, 4.2), (X0, 2.15, 0.6)]
    d = room.d(q)
    s.g('clip-path="%s"' % s.clip(d))
    s.rect(0, 0, 900, H, s.lin([(0, "#6f6aa8"), (0.6, "#e6a4a8"), (1, "#ffcf9a")]))
    skyline(s, rng("cs_city"), 640, "#5b5a86", 1.0, lit="#ffe08a")
    s.rect(0, 640, 900, 500, "#6e6a80")
    for lx in (120, 420):
        s.circle(lx, 330, 60, s.rad([(0, LAMP, 0.6), (1, LAMP, 0)]))
        s.rect(lx - 4, 330, 8, 300, "#3f3c55")
        s.circle(lx, 330, 12, LAMP)
    s.end()
    s.add('<path d="%s" fill="#ffffff" opacity="0.12"/>' % d)
    frame_quad(s, room, q, METAL_DARK, 8)
    for z in (1.8, 3.0):
        s.add('<path d="%s" stroke="%s" stroke-width="6" fill="none"/>' % (pts_d([room.p(X0, 0.5, z), room.p(X0, 2.15, z)])[:-2], METAL_DARK))
    goods = ["#e86f7f", "#f2c14e", "#7fb8d9", "#9fcf9a", "#a98bd6", "#ffffff", "#f6c1cf", "#e9a077", "#6d8fb0", "#fff1a8"]

    def stock_face(plane_x, z0, z1, y_levels, depth_dir=1):
        # rows of packets on a shelf face that runs along z at x = plane_x
        for y0 in y_levels:
            room.quad(s, [(plane_x, y0 - 0.03, z0), (plane_x, y0 - 0.03, z1), (plane_x, y0, z1), (plane_x, y0, z0)], "#c3c9cf")
            z = z0 + 0.03
            while z < z1 - 0.08:
                bw = r.uniform(0.1, 0.22)
                bh = r.uniform(0.16, 0.3)
                room.quad(s, [(plane_x, y0, z), (plane_x, y0, z + bw), (plane_x, y0 + bh, z + bw), (plane_x, y0 + bh, z)], r.choice(goods))
                z += bw + 0.02

    # drinks fridges across the back wall, glowing
    room.box(s, X0 + 0.1, X1 - 0.1, 0, 2.1, Z1 - 0.6, Z1, "#dfe5ea", "#cfd7de", "#c2cbd3")
    for i in range(8):
        x0 = X0 + 0.2 + i * (X1 - X0 - 0.4) / 8
        x1 = x0 + (X1 - X0 - 0.4) / 8 - 0.06
        zf = Z1 - 0.62
        room.quad(s, [(x0, 0.15, zf), (x1, 0.15, zf), (x1, 1.95, zf), (x0, 1.95, zf)], "#f4fbff")
        for lev in range(5):
            y0 = 0.22 + lev * 0.35
            x = x0 + 0.03
            while x < x1 - 0.09:
                bw = r.uniform(0.08, 0.12)
                room.quad(s, [(x, y0, zf - 0.01), (x + bw, y0, zf - 0.01), (x + bw, y0 + 0.26, zf - 0.01), (x, y0 + 0.26, zf - 0.01)], r.choice(goods))
                x += bw + 0.025
        frame_quad(s, room, [(x0, 0.15, zf), (x1, 0.15, zf), (x1, 1.95, zf), (x0, 1.95, zf)], "#aab4c0", 3)
    sx0, sy0 = room.p(-0.5, 2.55, Z1)
    sx1, sy1 = room.p(0.5, 2.17, Z1)
    s.rect(sx0, sy0, sx1 - sx0, sy1 - sy0, "#ffffff", 6, 'stroke="#7fb8d9" stroke-width="3"')
    s.text((sx0 + sx1) / 2, sy1 - 8, "음료", 26, "#5a8de8")
    # shelves along the right wall
    for z0 in (3.5, 5.6):
        room.quad(s, [(X1, 0, z0), (X1, 0, z0 + 1.9), (X1, 1.7, z0 + 1.9), (X1, 1.7, z0)], "#dde3e8")
        stock_face(X1 - 0.01, z0, z0 + 1.9, (0.2, 0.6, 1.0, 1.4))
    # two aisle gondolas, each showing its stocked side to the camera
    for gx0, gx1 in ((-2.2, -1.3), (0.9, 1.8)):
        top, front, side = "#f1f3f5", "#d3d9de", "#e2e7eb"
        room.box(s, gx0, gx1, 0, 1.55, 3.2, 7.6, top, front, side)
        face = gx1 if gx1 < 0 else gx0
        stock_face(face + (0.01 if gx1 < 0 else -0.01), 3.3, 7.5, (0.15, 0.5, 0.85, 1.2))
        room.quad(s, [(gx0, 0, 3.2), (gx1, 0, 3.2), (gx1, 1.55, 3.2), (gx0, 1.55, 3.2)], front)
        for y0 in (0.15, 0.5, 0.85, 1.2):
            x = gx0 + 0.04
            while x < gx1 - 0.12:
                bw = r.uniform(0.1, 0.18)
                room.quad(s, [(x, y0, 3.19), (x + bw, y0, 3.19), (x + bw, y0 + 0.22, 3.19), (x, y0 + 0.22, 3.19)], r.choice(goods))
                x += bw + 0.03
        # price rail labels
        hx, hy = room.p((gx0 + gx1) / 2, 1.75, 3.2)
        s.rect(hx - 70, hy - 22, 140, 40, "#ffffff", 8, 'stroke="%s" stroke-width="3"' % "#e86f7f")
        s.text(hx, hy + 8, "과자" if gx0 < 0 else "라면", 24, "#e86f7f")
    # counter with till near the camera, right
    room.box(s, 2.0, 3.3, 0, 1.0, 1.4, 2.9, "#f7ecdf", "#7fb8d9", "#6aa5c9")
    room.box(s, 2.0, 3.3, 1.0, 1.05, 1.35, 2.95, "#ffffff", "#eeeeee", "#e2e2e2")
    room.box(s, 2.3, 2.75, 1.05, 1.3, 2.1, 2.45, "#4a4a55", "#5a5a66", "#3a3a44")
    room.box(s, 2.35, 2.7, 1.3, 1.5, 2.35, 2.4, "#9fd0ea", "#9fd0ea", "#7fb0ca")
    room.box(s, 2.1, 2.3, 1.05, 1.22, 1.55, 1.75, "#f2c14e", "#e6b33f", "#d9a530")
    # ceiling light strips
    for z in (2.0, 3.8, 5.6, 7.4):
        for x in (-1.8, 0.0, 1.8):
            room.quad(s, [(x - 0.6, Y1 - 0.01, z), (x + 0.6, Y1 - 0.01, z), (x + 0.6, Y1 - 0.01, z + 0.18), (x - 0.6, Y1 - 0.01, z + 0.18)], "#ffffff")
    soft_light(s, "day", cx=0.5, cy=0.1, strength=0.35)
    s.rect(0, 0, W, H, "#5a4a8a", 0, 'opacity="0.05"')
    return s


def black():
    s = Svg(W, H)
    s.rect(0, 0, W, H, "#000000")
    return s


SCENES = {
    "classroom": lambda: classroom("day"),
    "classroom_sunset": lambda: classroom("sunset"),
    "corridor": corridor,
    "rooftop": rooftop,
    "school_gate": school_gate,
    "street": street,
    "bum_room": lambda: bum_room("day"),
    "bum_room_night": lambda: bum_room("night"),
    "cafe": cafe,
    "park_night": park_night,
    "library": library,
    "schoolyard": schoolyard,
    "club_room": club_room,
    "nurse_office": nurse_office,
    "convenience_store": convenience_store,
    "black": black,
}


def make(only=None):
    for name, fn in SCENES.items():
        if only and name not in only:
            continue
        backdrop = "#000000" if "night" in name or name == "black" else "#fff9f2"
        render(fn(), os.path.join(BG_DIR, name + ".png"), backdrop=backdrop)
        print("background", name)


if __name__ == "__main__":
    import sys
    make(sys.argv[1:] or None)
