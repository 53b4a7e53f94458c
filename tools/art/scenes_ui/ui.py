"""Interface sprites for content/Sprites/UI: text box, name tags, status bar, buttons,
sliders, panels, phones, draw panel and the loading circle.

Sizes and the places where the engine draws text on top are listed in README.md.
Run: python3 ui.py [name ...]
"""

import math
import os
import sys

from common import UI_DIR, P, Svg, render, rng, rr_path
import ui_kit as K

ROUND_FONT = "NanumSquareRound"

# name-tag looks by tag index: 최범 / nobody, 김지유, 강한나, 이루리, anyone else
TAG_COLOURS = [
    "#c79a78",                    # warm sand for the player
    P.HEROINES["jy"]["accent"],   # red-pink
    P.HEROINES["hn"]["accent"],   # blue
    P.HEROINES["rl"]["accent"],   # lilac
    "#9ea3ab",                    # grey
]

HP_LIGHT = "#ff9a94"
MP_LIGHT = "#93b8f7"
LILAC = P.HEROINES["rl"]["accent"]


def label(s, x, y, text, size, fill, anchor="middle", weight="bold", extra=""):
    """Baked-in lettering in the rounded Nanum face (labels of buttons and headers)."""
    text = text.replace("&", "&amp;").replace("<", "&lt;")
    s.add('<text x="%.1f" y="%.1f" font-family="%s" font-size="%s" font-weight="%s" fill="%s" '
          'text-anchor="%s" %s>%s</text>' % (x, y, ROUND_FONT, size, weight, fill, anchor, extra, text))


def out(svg, name):
    render(svg, os.path.join(UI_DIR, name + ".png"))


# ---------------------------------------------------------------- text box and strips

def textbox():
    s = Svg(1800, 300)
    x, y, w, h, r = 12, 12, 1776, 264, 40
    fill = s.lin([(0, "#fffdf9"), (1, "#fff3ee")])
    K.paper_panel(s, x, y, w, h, r, fill=fill, edge=P.BLOSSOM, edge_w=5, op=0.94)
    # a sprig on the top-right corner and one at the bottom-left; the text area stays plain
    for cx, cy, rr, rot in ((1748, 26, 30, -80), (1702, 14, 18, -60), (1778, 62, 14, -100)):
        K.flower(s, cx, cy, rr, P.BLOSSOM, P.BLOSSOM_DEEP, line="#e79aae", rot=rot)
    K.petal(s, 1660, 30, 9, 40)
    K.flower(s, 34, 268, 20, P.BLOSSOM, P.BLOSSOM_DEEP, line="#e79aae", rot=-70)
    K.petal(s, 70, 284, 8, -30)
    return s


def upper_strip():
    s = Svg(1920, 90)
    band = s.lin([(0, K.PAPER, 0.92), (1, K.PAPER, 0.78)])
    s.path("M0,0 H1920 V70 Q1900,82 1880,70 " + " ".join(
        "Q%d,82 %d,70" % (1880 - 20 - i * 40, 1880 - 40 - i * 40) for i in range(47)) + " V0 Z", band)
    s.rect(0, 66, 1920, 3, P.BLOSSOM)
    # date pill on the left; the date and weekday are written over it from x 84
    s.add('<path d="%s" fill="%s"/>' % (rr_path(24, 12, 380, 48, 24), K.PINK_PALE))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="3"/>' % (rr_path(25.5, 13.5, 377, 45, 22.5), P.BLOSSOM))
    K.icon_calendar(s, 52, 36, 34, K.PINK, bg="#ffffff")
    # blossoms only where the status row leaves the strip bare
    for i, (cx, rr) in enumerate(((1640, 10), (1668, 6), (1830, 7), (1856, 11))):
        K.flower(s, cx, 34 + (i % 2) * 8, rr, P.BLOSSOM, None, op=0.8)
    return s


def side_strip():
    s = Svg(140, 700)
    K.paper_panel(s, 12, 12, 116, 670, 54, fill=K.PAPER, edge=P.BLOSSOM, edge_w=4, op=0.86)
    K.flower(s, 70, 22, 16, P.BLOSSOM, P.BLOSSOM_DEEP, line="#e79aae")
    return s


def tail():
    s = Svg(48, 48)
    d = "M10,14 Q24,8 38,14 Q40,17 37,21 L27,36 Q24,40 21,36 L11,21 Q8,17 10,14 Z"
    s.path(d, K.PINK_DARK, 'transform="translate(0 3)" opacity="0.5"')
    s.path(d, K.PINK, 'stroke="%s" stroke-width="2.5" stroke-linejoin="round"' % K.PINK_DARK)
    s.path("M15,16 Q24,12 31,15", "none", 'stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.85"')
    return s


def nametag(i):
    s = Svg(320, 72)
    c = TAG_COLOURS[i]
    dark = K.mix(c, P.INK, 0.25)
    x, y, w, h = 6, 6, 308, 56
    s.add('<path d="%s" fill="%s" opacity="0.2" filter="%s"/>' % (rr_path(x, y + 4, w, h, 28), P.INK, s.blur(3)))
    s.add('<path d="%s" fill="%s"/>' % (rr_path(x, y, w, h, 28), K.mix(c, "#ffffff", 0.84)))
    # left cap in the accent colour with a white blossom
    cap = s.clip(rr_path(x, y, w, h, 28))
    s.g('clip-path="%s"' % cap)
    s.path("M0,0 H58 Q66,34 58,72 H0 Z", c)
    s.path("M%d,0 h10 l-8,72 h-10 z" % (w - 4), c, 'opacity="0.9"')
    s.end()
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="3.5"/>' % (rr_path(x + 1.75, y + 1.75, w - 3.5, h - 3.5, 26.25), dark))
    K.flower(s, 33, 34, 15, "#ffffff", K.mix(c, "#ffffff", 0.35))
    return s


# ---------------------------------------------------------------- status bar

# One row inside the top strip, right of the date: the stage below stays free
# for the heroines' heads wherever the story places them.
FRAME_W, FRAME_H = 1160, 64
ROW_Y = 18                       # top of the 28 px wells
HP_X, MP_X, MONEY_X = 66, 496, 920


def well(s, x, y, w, h, fill):
    r = h / 2
    s.add('<path d="%s" fill="%s"/>' % (rr_path(x, y, w, h, r), fill))
    clip = s.clip(rr_path(x, y, w, h, r))
    s.g('clip-path="%s"' % clip)
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="6" opacity="0.12"/>' % (rr_path(x - 2, y + 1, w + 4, h + 6, r), P.INK))
    s.end()


def status_frame():
    s = Svg(FRAME_W, FRAME_H)
    K.paper_panel(s, 6, 4, FRAME_W - 12, FRAME_H - 10, 27, fill=K.PAPER, edge=P.BLOSSOM,
                  edge_w=3, op=0.95, stitch=False)
    mid = ROW_Y + 14
    K.icon_heart(s, HP_X - 26, mid, 34, P.HP_RED, line=K.mix(P.HP_RED, P.INK, 0.3))
    K.icon_star(s, MP_X - 26, mid, 34, P.MP_BLUE, line=K.mix(P.MP_BLUE, P.INK, 0.3))
    well(s, HP_X, ROW_Y, 300, 28, "#f4e3dc")
    well(s, MP_X, ROW_Y, 300, 28, "#e3e8f4")
    # money: a soft pill for the amount, the coin sprite sits on the ring at its left
    s.add('<path d="%s" fill="%s"/>' % (rr_path(MONEY_X, ROW_Y - 3, 220, 34, 17), "#fbf0d8"))
    s.circle(MONEY_X - 30, mid, 22, "none", 'stroke="%s" stroke-width="3" stroke-dasharray="5 5" opacity="0.7"' % K.GOLD)
    return s


def bar(light, base):
    s = Svg(300, 28)
    s.add('<path d="%s" fill="%s"/>' % (rr_path(0, 0, 300, 28, 14), s.lin([(0, light), (1, base)])))
    s.add('<path d="M14,7 H286" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.45"/>')
    for x in range(40, 300, 60):
        s.circle(x, 19, 2.5, "#ffffff", 'opacity="0.35"')
    return s


def bar_mask(fill):
    s = Svg(300, 28)
    well(s, 0, 0, 300, 28, fill)
    return s


def money_icon():
    s = Svg(56, 56)
    K.coin(s, 28, 26, 24)
    return s


# ---------------------------------------------------------------- buttons

# Mode buttons of the settings panel: name -> (icon, selected look).
# Touch and auto each have one button with a selected (_on) and a plain (_off) look.
# Effects have two buttons, "on" and "off"; each has its selected look under the plain
# name and its plain look under _idle.
MODE_BUTTONS = {
    "btn_touch_on": ("touch", True),
    "btn_touch_off": ("touch", False),
    "btn_auto_on": ("auto", True),
    "btn_auto_off": ("auto", False),
    "btn_effect_on": ("effect_on", True),
    "btn_effect_on_idle": ("effect_on", False),
    "btn_effect_off": ("effect_off", True),
    "btn_effect_off_idle": ("effect_off", False),
}


def mode_button(kind, on, pressed):
    s = Svg(200, 88)
    if on:
        face, rim, lip, ink = K.PINK, K.PINK_DARK, "#b94f66", "#ffffff"
    else:
        face, rim, lip, ink = K.PAPER, "#f3d3da", "#dcb9c0", K.mix(K.INK_SOFT, "#ffffff", 0.25)
    dip = K.pill_button(s, 6, 4, 188, 74, pressed, face=face, rim=rim, lip=lip)
    cx, cy = 100, 41 + dip
    if kind == "touch":
        K.icon_touch(s, cx, cy + 2, 58, ink, bg=face if not pressed else K.mix(face, K.PINK, 0.22))
    elif kind == "auto":
        K.icon_auto(s, cx, cy, 54, ink)
    elif kind == "effect_on":
        K.icon_sound_on(s, cx, cy, 58, ink)
    else:
        K.icon_sound_off(s, cx, cy, 58, ink)
    if on:
        K.flower(s, 34, cy, 10, "#ffffff", None, op=0.9)
        K.flower(s, 166, cy, 10, "#ffffff", None, op=0.9)
    return s


def start_button(kind, pressed):
    s = Svg(480, 120)
    if kind == "new":
        rim, lip, text, accent = K.PINK, K.PINK_DARK, "새로 시작", K.PINK_DARK
    else:
        rim, lip, text, accent = K.SKY, "#5f97b8", "이어하기", "#4f86a8"
    dip = K.pill_button(s, 10, 6, 460, 98, pressed, face=K.PAPER, rim=rim, lip=lip)
    cy = 55 + dip
    if kind == "new":
        K.flower(s, 82, cy, 22, P.BLOSSOM, K.PINK_DARK, line=K.PINK_DARK)
    else:
        # a bookmark: go on where the story stopped
        s.path("M70,%.1f h26 v44 l-13,-10 l-13,10 z" % (cy - 22), K.SKY,
               'stroke="%s" stroke-width="3.5" stroke-linejoin="round"' % accent)
    label(s, 256, cy + 15, text, 42, P.INK)
    K.icon_chevron(s, 410, cy, 40, accent)
    return s


ICON_BUTTONS = {
    "btn_settings": lambda s, cx, cy, z, c: K.icon_gear(s, cx, cy, z, c),
    "btn_album": lambda s, cx, cy, z, c: K.icon_album(s, cx, cy, z, c),
    "btn_skip": lambda s, cx, cy, z, c: K.icon_skip(s, cx, cy, z, c),
    "btn_phone": lambda s, cx, cy, z, c: K.icon_phone(s, cx, cy, z, c),
    "btn_hidebox": lambda s, cx, cy, z, c: K.icon_hide(s, cx, cy, z, c),
    "btn_close": lambda s, cx, cy, z, c: K.icon_close(s, cx, cy, z, c),
    "btn_backlog": lambda s, cx, cy, z, c: K.icon_backlog(s, cx, cy, z, c),
    "btn_replay": lambda s, cx, cy, z, c: K.icon_sound_on(s, cx + z * 0.06, cy, z, c),
    "btn_prev": lambda s, cx, cy, z, c: K.icon_chevron(s, cx - z * 0.04, cy, z, c, right=False),
    "btn_next": lambda s, cx, cy, z, c: K.icon_chevron(s, cx + z * 0.04, cy, z, c, right=True),
}

ICON_BUTTON_SIZE = {"btn_close": 96, "btn_replay": 80}


def icon_button(name, pressed):
    n = ICON_BUTTON_SIZE.get(name, 112)
    s = Svg(n, n)
    r = n * 0.41
    cx, cy = n / 2, n * 0.46
    dip = K.round_button(s, cx, cy, r, pressed)
    bg = K.PAPER if not pressed else K.mix(K.PAPER, K.PINK, 0.22)
    fn = ICON_BUTTONS[name]
    z = r * 1.1
    if name == "btn_backlog":
        K.icon_backlog(s, cx, cy + dip, z, K.PINK_DARK, bg=bg)
    elif name in ("btn_album", "btn_phone"):
        # these icons carry their own paper fill; give it the face colour
        if name == "btn_album":
            K.icon_album(s, cx, cy + dip, z, K.PINK_DARK, bg=bg)
        else:
            K.icon_phone(s, cx, cy + dip, z, K.PINK_DARK, bg=bg)
    else:
        fn(s, cx, cy + dip, z, K.PINK_DARK)
    return s


def next_day_button(pressed):
    s = Svg(360, 110)
    dip = K.pill_button(s, 8, 6, 344, 88, pressed, face=K.PINK, rim=K.PINK_DARK, lip="#b94f66")
    cy = 50 + dip
    K.icon_sun(s, 64, cy, 44, "#ffffff")
    label(s, 188, cy + 13, "다음 날", 38, "#ffffff")
    K.icon_chevron(s, 300, cy, 36, "#ffffff")
    return s


def plain_button(pressed):
    s = Svg(280, 96)
    K.pill_button(s, 6, 5, 268, 78, pressed, face=K.PAPER, rim=K.PINK, lip=K.PINK_DARK)
    return s


def choice_box(pressed):
    """A wide paper bar for one choice: its text centred, its conditions at the right end."""
    s = Svg(1200, 132)
    K.pill_button(s, 8, 6, 1184, 110, pressed, face=K.PAPER, rim=K.PINK, lip=K.PINK_DARK, r=40)
    for cx, cy, rr, rot in ((52, 58, 16, -70), (84, 40, 10, -40)):
        K.flower(s, cx, cy + (6 if pressed else 0), rr, P.BLOSSOM, P.BLOSSOM_DEEP, line="#e79aae", rot=rot)
    # a soft divider in front of the condition column
    s.add('<path d="M%d,%d V%d" stroke="%s" stroke-width="3" stroke-dasharray="3 9" stroke-linecap="round" opacity="0.7"/>' % (
        930, 30 + (6 if pressed else 0), 92 + (6 if pressed else 0), K.PINK_DARK))
    return s


# ---------------------------------------------------------------- sliders

def slider_track():
    s = Svg(600, 24)
    well(s, 0, 0, 600, 24, "#f1e2da")
    return s


def slider_fill():
    s = Svg(600, 24)
    s.add('<path d="%s" fill="%s"/>' % (rr_path(0, 0, 600, 24, 12), s.lin([(0, "#ffc2cf"), (1, K.PINK)], 0, 0, 1, 0)))
    s.add('<path d="M12,7 H588" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.5"/>')
    return s


def slider_knob():
    s = Svg(56, 56)
    s.circle(28, 31, 23, P.INK, 'opacity="0.2" filter="%s"' % s.blur(2.5))
    s.circle(28, 28, 23, "#ffffff", 'stroke="%s" stroke-width="5"' % K.PINK)
    K.flower(s, 28, 28, 13, K.PINK, "#ffffff")
    return s


# ---------------------------------------------------------------- panels

def corner_sprigs(s, w, h, inset=0):
    for cx, cy, rr, rot in ((40 + inset, 34 + inset, 30, -80), (84 + inset, 20 + inset, 17, -60), (20 + inset, 80 + inset, 14, -100)):
        K.flower(s, cx, cy, rr, P.BLOSSOM, P.BLOSSOM_DEEP, line="#e79aae", rot=rot)
    for cx, cy, rr, rot in ((w - 40 - inset, h - 40 - inset, 30, -70), (w - 86 - inset, h - 24 - inset, 17, -50),
                            (w - 22 - inset, h - 86 - inset, 14, -90)):
        K.flower(s, cx, cy, rr, P.BLOSSOM, P.BLOSSOM_DEEP, line="#e79aae", rot=rot)


def panel(kind="plain"):
    s = Svg(1600, 900)
    x, y, w, h, r = 24, 16, 1552, 856, 50
    K.paper_panel(s, x, y, w, h, r, fill=K.PAPER, edge=P.BLOSSOM, edge_w=6)
    # header: the title is written centred at y 92
    s.add('<path d="%s" fill="%s"/>' % (rr_path(x + 60, y + 34, w - 120, 84, 42), K.PINK_PALE))
    s.add('<path d="M%d,%d H%d" stroke="%s" stroke-width="3" stroke-dasharray="2 12" stroke-linecap="round"/>' % (
        x + 80, y + 146, x + w - 80, P.BLOSSOM))
    if kind == "settings":
        K.icon_gear(s, x + 130, y + 76, 52, K.PINK)
        K.icon_gear(s, x + w - 130, y + 76, 52, K.PINK)
    else:
        K.flower(s, x + 130, y + 76, 26, K.PINK, "#ffffff")
        K.flower(s, x + w - 130, y + 76, 26, K.PINK, "#ffffff")
    corner_sprigs(s, 1600, 900, 6)
    return s


def backlog_row(phone):
    # one entry of the backlog; the name column at x 24..264, the sentence from x 290
    w, h = 1360, 120
    s = Svg(w, h)
    face = "#f6f1fc" if phone else "#ffffff"
    edge = "#e3d6f4" if phone else K.PINK_PALE
    s.add('<path d="%s" fill="%s" opacity="0.12" filter="%s"/>' % (rr_path(6, 7, w - 12, h - 12, 24), P.INK, s.blur(3)))
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (rr_path(6, 4, w - 12, h - 12, 24), face, edge))
    s.add('<path d="M%d,%d V%d" stroke="%s" stroke-width="3" stroke-dasharray="2 10" stroke-linecap="round"/>' % (
        276, 22, h - 26, edge if phone else P.BLOSSOM))
    if phone:
        K.icon_phone(s, 44, h / 2 - 2, 40, LILAC, bg=face)
    return s


def quit_box():
    s = Svg(800, 440)
    K.paper_panel(s, 16, 12, 768, 404, 44, fill=K.PAPER, edge=P.BLOSSOM, edge_w=6)
    # a small drooping blossom over the question, which is written centred at y 190
    K.flower(s, 400, 82, 34, P.BLOSSOM, P.BLOSSOM_DEEP, line="#e79aae", rot=-72)
    K.petal(s, 452, 120, 10, 30)
    K.petal(s, 350, 128, 8, -40)
    corner_sprigs(s, 800, 440, 4)
    return s


def next_day_panel():
    s = Svg(900, 520)
    x, y, w, h, r = 18, 12, 864, 484, 48
    K.paper_panel(s, x, y, w, h, r, fill=K.PAPER, edge="#c9b6e4", edge_w=6, stitch=False)
    clip = s.clip(rr_path(x + 6, y + 6, w - 12, h - 12, r - 6))
    s.g('clip-path="%s"' % clip)
    # evening sky over the top, down to a horizon of rooftops
    s.rect(x, y, w, 200, s.lin([(0, "#3d3f6b"), (0.6, "#a98bd6"), (1, "#f7c6b6")]))
    r_ = rng("next_day_panel")
    for _ in range(26):
        s.circle(r_.uniform(x + 20, x + w - 20), r_.uniform(y + 10, y + 120), r_.uniform(1.2, 3), "#fff8e0",
                 'opacity="%.2f"' % r_.uniform(0.5, 1))
    s.circle(720, 80, 34, "#fff3cf")
    s.circle(738, 70, 30, "#5d5a8e")
    # rooftops of the town along the horizon
    xx = x
    while xx < x + w:
        bw = r_.uniform(40, 90)
        bh = r_.uniform(20, 60)
        s.rect(xx, y + 200 - bh, bw, bh, "#8a78b8", 0, 'opacity="0.55"')
        for wy in range(int(y + 210 - bh), int(y + 194), 14):
            for wx in range(int(xx + 8), int(xx + bw - 10), 16):
                if r_.random() < 0.3:
                    s.rect(wx, wy, 6, 7, "#ffe08a", 1, 'opacity="0.9"')
        xx += bw + 4
    s.end()
    s.rect(x + 6, y + 198, w - 12, 4, "#d9c9ee")
    for cx, cy in ((120, 84), (200, 56)):
        K.sparkle(s, cx, cy, 12, "#fff3cf", 0.9)
    s.add('<path d="M%d,%d H%d" stroke="%s" stroke-width="3" stroke-dasharray="2 12" stroke-linecap="round"/>' % (
        x + 80, y + 340, x + w - 80, "#d9c9ee"))
    return s


def info_box():
    s = Svg(900, 140)
    K.paper_panel(s, 10, 8, 880, 116, 58, fill=K.PAPER, edge=K.GOLD, edge_w=5, stitch=False, op=0.96)
    s.circle(72, 66, 44, K.PINK)
    s.circle(72, 66, 44, "none", 'stroke="%s" stroke-width="4"' % K.PINK_DARK)
    K.icon_star(s, 72, 68, 60, K.GOLD, line="#c9952c")
    K.sparkle(s, 118, 30, 10, K.GOLD)
    K.sparkle(s, 850, 100, 9, K.GOLD)
    K.sparkle(s, 832, 38, 6, K.PINK)
    return s


# ---------------------------------------------------------------- phones

def phone_body(s, w, h, body, body_dark, screen_fill):
    """Phone shell with a screen; returns the screen rectangle."""
    r = 78
    s.add('<path d="%s" fill="%s" opacity="0.25" filter="%s"/>' % (rr_path(8, 14, w - 16, h - 20, r), P.INK, s.blur(8)))
    s.add('<path d="%s" fill="%s"/>' % (rr_path(6, 4, w - 12, h - 14, r), body_dark))
    s.add('<path d="%s" fill="%s"/>' % (rr_path(6, 4, w - 12, h - 20, r), body))
    s.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.5"/>' % rr_path(14, 12, w - 28, h - 36, r - 8))
    sx, sy, sw, sh = 30, 28, w - 60, h - 66
    s.add('<path d="%s" fill="%s"/>' % (rr_path(sx, sy, sw, sh, 56), screen_fill))
    # side buttons
    s.rect(0, 220, 8, 70, body_dark, 3)
    s.rect(w - 8, 180, 8, 110, body_dark, 3)
    return sx, sy, sw, sh


def status_icons(s, sx, sy, sw, c):
    # camera notch, signal bars and battery along the top of the screen
    s.add('<path d="%s" fill="%s"/>' % (rr_path(sx + sw / 2 - 60, sy + 10, 120, 28, 14), "#2f2a33"))
    s.circle(sx + sw / 2 + 38, sy + 24, 6, "#4a4458")
    for i in range(4):
        s.rect(sx + 56 + i * 10, sy + 34 - i * 5, 6, 8 + i * 5, c, 1.5)
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (rr_path(sx + sw - 96, sy + 18, 40, 20, 5), c))
    s.rect(sx + sw - 92, sy + 22, 26, 12, c, 2)
    s.rect(sx + sw - 54, sy + 24, 4, 8, c, 1)


def phone_frame():
    w, h = 740, 1060
    s = Svg(w, h)
    sx, sy, sw, sh = phone_body(s, w, h, "#ffc9d4", "#e79aae", "#f6f9fc")
    status_icons(s, sx, sy, sw, K.INK_SOFT)
    # header: the sender's name is written centred at y 128
    s.add('<path d="M%d,%d H%d V%d H%d Z" fill="%s"/>' % (sx, sy + 62, sx + sw, sy + 150, sx, K.PINK_MIST))
    s.rect(sx, sy + 150, sw, 3, "#f6c1cf")
    K.icon_chevron(s, sx + 46, sy + 106, 40, K.PINK_DARK, right=False)
    for i in range(3):
        s.circle(sx + sw - 46, sy + 90 + i * 15, 4.5, K.PINK_DARK)
    # the message list sits between y 185 and y 895 (645 x 684 at x 48)
    clip = s.clip(rr_path(sx, sy, sw, sh, 56))
    s.g('clip-path="%s"' % clip)
    for cx, cy, rr in ((sx + 70, sy + 800, 60), (sx + sw - 40, sy + 330, 44), (sx + 120, sy + 420, 24)):
        K.flower(s, cx, cy, rr, "#fbe3ea", None, op=0.7)
    # input bar with a text field and a send button
    s.rect(sx, sy + sh - 110, sw, 110, "#ffffff")
    s.rect(sx, sy + sh - 110, sw, 3, "#f1e4e8")
    s.end()
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (
        rr_path(sx + 30, sy + sh - 86, sw - 150, 56, 28), "#f7f2f4", "#ecdde3"))
    s.circle(sx + sw - 62, sy + sh - 58, 32, K.PINK)
    s.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (
        sx + sw - 78, sy + sh - 72, sx + sw - 44, sy + sh - 58, sx + sw - 78, sy + sh - 44, sx + sw - 72, sy + sh - 58),
        "#ffffff", 'stroke="#ffffff" stroke-width="3" stroke-linejoin="round"')
    # home bar on the shell
    s.add('<path d="%s" fill="%s"/>' % (rr_path(w / 2 - 70, h - 30, 140, 8, 4), "#ffffff"))
    return s


def ability_phone():
    w, h = 640, 1040
    s = Svg(w, h)
    body, dark = "#d9c8f0", "#b59ddc"
    sx, sy, sw, sh = phone_body(s, w, h, body, dark, "#fbf8ff")
    status_icons(s, sx, sy, sw, K.INK_SOFT)
    s.add('<path d="M%d,%d H%d V%d H%d Z" fill="%s"/>' % (sx, sy + 62, sx + sw, sy + 156, sx, "#efe6fb"))
    s.rect(sx, sy + 156, sw, 3, "#d9c8f0")
    K.icon_star(s, sx + 64, sy + 110, 46, K.GOLD, line="#c9952c")
    label(s, sx + sw / 2 + 14, sy + 124, "나의 특성", 38, P.INK)
    clip = s.clip(rr_path(sx, sy, sw, sh, 56))
    s.g('clip-path="%s"' % clip)
    for cx, cy, rr in ((sx + sw - 60, sy + sh - 120, 56), (sx + 40, sy + 520, 30)):
        K.flower(s, cx, cy, rr, "#efe6fb", None, op=0.9)
    s.end()
    for cx, cy, rr in ((sx + sw - 70, sy + 96, 10), (sx + sw - 104, sy + 126, 6)):
        K.sparkle(s, cx, cy, rr, K.GOLD)
    s.add('<path d="%s" fill="%s"/>' % (rr_path(w / 2 - 64, h - 30, 128, 8, 4), "#ffffff"))
    return s


def ability_item():
    # 68 tall: all ten abilities fit the phone's 770 px list area at once
    s = Svg(560, 68)
    s.add('<path d="%s" fill="%s" opacity="0.15" filter="%s"/>' % (rr_path(8, 7, 544, 56, 20), P.INK, s.blur(3)))
    s.add('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (rr_path(8, 4, 544, 56, 20), "#e3d6f4"))
    clip = s.clip(rr_path(8, 4, 544, 56, 20))
    s.g('clip-path="%s"' % clip)
    s.rect(8, 4, 60, 56, "#efe6fb")
    s.end()
    K.icon_star(s, 38, 32, 32, LILAC, line=K.mix(LILAC, P.INK, 0.3))
    return s


def bubble(mine):
    # 280 wide: about the middle of the widths the message view stretches bubbles to
    w = 280
    s = Svg(w, 100)
    if mine:
        fill, edge = "#ffd9e1", "#f5b3c3"
        tail = "M%d,70 Q%d,88 %d,96 Q%d,92 %d,84 Z" % (w - 14, w - 4, w, w - 16, w - 32)
        cover = "M%d,64 Q%d,84 %d,90 Q%d,88 %d,80 Z" % (w - 18, w - 9, w - 6, w - 20, w - 36)
    else:
        fill, edge = "#ffffff", "#e6dbe0"
        tail = "M14,70 Q4,88 0,96 Q16,92 32,84 Z"
        cover = "M18,64 Q9,84 6,90 Q20,88 36,80 Z"
    s.path(tail, fill, 'stroke="%s" stroke-width="3" stroke-linejoin="round"' % edge)
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (rr_path(4, 4, w - 8, 88, 40), fill, edge))
    # cover the seam where the tail meets the body
    s.path(cover, fill)
    return s


# ---------------------------------------------------------------- ability draw

# The reel window is 540 x 110 at the middle of the frame sprites.
WIN = (80, 65, 540, 110)


def gatcha_panel():
    s = Svg(1200, 820)
    x, y, w, h, r = 20, 14, 1160, 780, 56
    K.paper_panel(s, x, y, w, h, r, fill=K.PAPER, edge=K.PINK, edge_w=8, stitch=False)
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="10 9" stroke-linecap="round"/>' % (
        rr_path(x + 22, y + 22, w - 44, h - 44, r - 18), P.BLOSSOM))
    # title banner
    s.add('<path d="%s" fill="%s"/>' % (rr_path(330, 44, 540, 100, 50), K.PINK))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="5"/>' % (rr_path(332.5, 46.5, 535, 95, 47.5), K.PINK_DARK))
    label(s, 600, 112, "특성 뽑기", 52, "#ffffff", extra='stroke="%s" stroke-width="2" paint-order="stroke"' % K.PINK_DARK)
    K.sparkle(s, 372, 94, 14, "#ffffff")
    K.sparkle(s, 828, 94, 14, "#ffffff")
    # marquee bulbs around the reel area, which is centred at (600, 430)
    bulbs = []
    bx0, by0, bx1, by1 = 180, 250, 1020, 610
    # walk the rectangle once so the two bulb colours alternate all the way round
    for i in range(14):
        bulbs.append((bx0 + i * (bx1 - bx0) / 14, by0))
    for i in range(6):
        bulbs.append((bx1, by0 + i * (by1 - by0) / 6))
    for i in range(14):
        bulbs.append((bx1 - i * (bx1 - bx0) / 14, by1))
    for i in range(6):
        bulbs.append((bx0, by1 - i * (by1 - by0) / 6))
    s.add('<path d="%s" fill="%s"/>' % (rr_path(bx0, by0, bx1 - bx0, by1 - by0, 40), K.PINK_MIST))
    for i, (bx, by) in enumerate(bulbs):
        c = K.GOLD if i % 2 == 0 else "#ffffff"
        s.circle(bx, by, 11, c, 'stroke="%s" stroke-width="3"' % ("#d9a53a" if i % 2 == 0 else P.BLOSSOM))
    # a row of the three grades along the bottom
    for i, (c, n) in enumerate(((P.BLOSSOM, 1), ("#9fd0ea", 2), (K.GOLD, 3))):
        cx = 480 + i * 120
        s.circle(cx, 700, 34, c, 'stroke="%s" stroke-width="4"' % K.mix(c, P.INK, 0.3))
        for j in range(n):
            K.icon_star(s, cx - (n - 1) * 11 + j * 22, 700, 24, "#ffffff")
    corner_sprigs(s, 1200, 820, 8)
    return s


def gatcha_frame(grade):
    s = Svg(700, 240)
    wx, wy, ww, wh = WIN
    outer = rr_path(14, 10, 672, 220, 48)
    hole = rr_path(wx, wy, ww, wh, 18)
    if grade == "normal":
        rim, rim_dark, face = "#f6c1cf", "#d9667d", s.lin([(0, "#ffe3ea"), (1, "#f6c1cf")])
    elif grade == "rare":
        rim, rim_dark, face = "#9fd0ea", "#4f86a8", s.lin([(0, "#e6f4fb"), (0.5, "#b9def1"), (1, "#8cc3e0")])
    else:
        rim, rim_dark, face = K.GOLD, "#b8862a", s.lin([(0, "#fff3c4"), (0.45, "#f7d57a"), (1, "#e8b54a")])
    s.add('<path d="%s" fill="%s" opacity="0.25" filter="%s"/>' % (rr_path(14, 16, 672, 220, 48), P.INK, s.blur(5)))
    s.add('<path d="%s %s" fill="%s" fill-rule="evenodd"/>' % (outer, hole, face))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="5"/>' % (rr_path(16.5, 12.5, 667, 215, 45.5), rim_dark))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="5"/>' % (rr_path(wx - 2.5, wy - 2.5, ww + 5, wh + 5, 20), rim_dark))
    s.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.7"/>' % rr_path(28, 22, 644, 196, 38))
    # pointers at both sides of the window mark the line that wins
    for sx in (1, -1):
        x0 = wx - 12 if sx > 0 else wx + ww + 12
        s.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (x0 - sx * 30, 104, x0, 120, x0 - sx * 30, 136), "#ffffff",
               'stroke="%s" stroke-width="4" stroke-linejoin="round"' % rim_dark)
    if grade == "normal":
        for cx, cy in ((60, 40), (640, 200)):
            K.flower(s, cx, cy, 20, "#ffffff", P.BLOSSOM_DEEP)
    elif grade == "rare":
        for cx, cy, rr in ((52, 40, 16), (650, 42, 12), (640, 198, 16), (64, 196, 11), (350, 34, 10), (350, 208, 10)):
            K.sparkle(s, cx, cy, rr, "#ffffff")
    else:
        for cx, cy in ((350, 36), (350, 204)):
            s.path("M%d,%d l14,-14 l14,14 l-14,14 z" % (cx - 14, cy), "#e86f7f", 'stroke="#ffffff" stroke-width="3"')
        for cx, cy, rr in ((60, 38, 16), (642, 40, 14), (640, 200, 16), (60, 202, 13), (200, 30, 9), (500, 212, 9)):
            K.sparkle(s, cx, cy, rr, "#ffffff")
    return s


def gatcha_glow(kind):
    s = Svg(1100, 600)
    cx, cy = 550, 300
    if kind == 1:
        core, ray = "#dff3ff", "#9fd0ea"
    else:
        core, ray = "#fff6cf", K.GOLD
    n = 16
    rays = []
    for i in range(n):
        a0 = math.radians(i * 360 / n - 4)
        a1 = math.radians(i * 360 / n + 4)
        rays.append("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (cx, cy, cx + math.cos(a0) * 700, cy + math.sin(a0) * 420,
                                                             cx + math.cos(a1) * 700, cy + math.sin(a1) * 420))
    fade = s.rad([(0, "#ffffff", 1), (0.55, "#ffffff", 0.5), (1, "#ffffff", 0)], cx=0.5, cy=0.5, r=0.5)
    mid = s.uid("m")
    s.defn('<mask id="%s"><rect x="0" y="0" width="1100" height="600" fill="%s"/></mask>' % (mid, fade))
    s.g('mask="url(#%s)"' % mid)
    s.path(" ".join(rays), ray, 'opacity="0.75"')
    if kind == 2:
        # the unique glow carries a second, pink fan between the gold rays
        rays2 = []
        for i in range(n):
            a0 = math.radians(i * 360 / n + 360 / n / 2 - 2.5)
            a1 = math.radians(i * 360 / n + 360 / n / 2 + 2.5)
            rays2.append("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (cx, cy, cx + math.cos(a0) * 700, cy + math.sin(a0) * 420,
                                                                  cx + math.cos(a1) * 700, cy + math.sin(a1) * 420))
        s.path(" ".join(rays2), K.PINK, 'opacity="0.6"')
    s.ellipse(cx, cy, 520, 280, s.rad([(0, core, 1), (0.45, ray, 0.6), (1, ray, 0)]))
    s.end()
    r_ = rng("glow%d" % kind)
    for _ in range(18 if kind == 1 else 28):
        a = r_.uniform(0, math.tau)
        d = r_.uniform(180, 420)
        K.sparkle(s, cx + math.cos(a) * d, cy + math.sin(a) * d * 0.55, r_.uniform(6, 16), "#ffffff", r_.uniform(0.6, 1))
    return s


def gatcha_reel_box():
    s = Svg(520, 100)
    s.add('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (rr_path(6, 6, 508, 88, 20), "#f3d3da"))
    for cx in (40, 480):
        K.flower(s, cx, 50, 14, P.BLOSSOM, P.BLOSSOM_DEEP)
    return s


# ---------------------------------------------------------------- loading circle

def loading(frame):
    s = Svg(160, 160)
    n = 8
    for i in range(n):
        # frame k lights blossom k; the two before it fade out behind it, going clockwise
        age = (frame - i) % n
        a = math.radians(-90 + i * 360 / n)
        cx, cy = 80 + math.cos(a) * 54, 80 + math.sin(a) * 54
        if age == 0:
            K.flower(s, cx, cy, 20, K.PINK, "#ffffff", rot=-90 + i * 45)
        elif age <= 2:
            K.flower(s, cx, cy, 17 - age * 1.5, K.mix(K.PINK, P.BLOSSOM, age / 2.5), "#ffffff", rot=-90 + i * 45)
        else:
            s.circle(cx, cy, 8, P.BLOSSOM, 'opacity="0.55"')
    return s


# ---------------------------------------------------------------- table of sprites

def sprites():
    t = {
        "textbox": textbox,
        "upper_strip": upper_strip,
        "side_strip": side_strip,
        "tail": tail,
        "status_frame": status_frame,
        "hp_bar": lambda: bar(HP_LIGHT, P.HP_RED),
        "mp_bar": lambda: bar(MP_LIGHT, P.MP_BLUE),
        "hp_mask": lambda: bar_mask("#f4e3dc"),
        "mp_mask": lambda: bar_mask("#e3e8f4"),
        "money_icon": money_icon,
        "btn_start_new": lambda: start_button("new", False),
        "btn_start_new_pressed": lambda: start_button("new", True),
        "btn_continue": lambda: start_button("continue", False),
        "btn_continue_pressed": lambda: start_button("continue", True),
        "btn_next_day": lambda: next_day_button(False),
        "btn_next_day_pressed": lambda: next_day_button(True),
        "btn_plain": lambda: plain_button(False),
        "btn_plain_pressed": lambda: plain_button(True),
        "choice_box": lambda: choice_box(False),
        "choice_box_pressed": lambda: choice_box(True),
        "slider_track": slider_track,
        "slider_fill": slider_fill,
        "slider_knob": slider_knob,
        "panel": panel,
        "panel_settings": lambda: panel("settings"),
        "quit_box": quit_box,
        "backlog_row": lambda: backlog_row(False),
        "backlog_row_phone": lambda: backlog_row(True),
        "next_day_panel": next_day_panel,
        "info_box": info_box,
        "ability_phone": ability_phone,
        "ability_item": ability_item,
        "phone_frame": phone_frame,
        "bubble_mine": lambda: bubble(True),
        "bubble_other": lambda: bubble(False),
        "gatcha_panel": gatcha_panel,
        "gatcha_frame_normal": lambda: gatcha_frame("normal"),
        "gatcha_frame_rare": lambda: gatcha_frame("rare"),
        "gatcha_frame_unique": lambda: gatcha_frame("unique"),
        "gatcha_glow_1": lambda: gatcha_glow(1),
        "gatcha_glow_2": lambda: gatcha_glow(2),
        "gatcha_reel_box": gatcha_reel_box,
    }
    for i in range(5):
        t["nametag_%d" % i] = (lambda i=i: nametag(i))
    for name, (icon, selected) in MODE_BUTTONS.items():
        for pressed in (False, True):
            t[name + ("_pressed" if pressed else "")] = (
                lambda icon=icon, selected=selected, pressed=pressed: mode_button(icon, selected, pressed))
    for name in ICON_BUTTONS:
        t[name] = (lambda name=name: icon_button(name, False))
        t[name + "_pressed"] = (lambda name=name: icon_button(name, True))
    for f in range(8):
        t["loading_%d" % f] = (lambda f=f: loading(f))
    return t


def make(only=None):
    for name, fn in sprites().items():
        if only and name not in only:
            continue
        out(fn(), name)
        print("ui", name)


if __name__ == "__main__":
    make(sys.argv[1:] or None)
