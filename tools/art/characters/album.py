"""Album pictures: three pages of four, each with a 384 x 216 thumbnail.

Each page belongs to one heroine: two close-ups of her on the game's backgrounds
and two SD illustrations. A picture is named after what unlocks it in play: an SD
illustration's own name, or the scenario that the close-up belongs to."""

import os

from common import Doc, path, fmt, ell, render, CONTENT
import heroines as HR
import sd as SD

W, H = 1920, 1080
TW, TH = 384, 216

# close-up: background, code, outfit, pose, expression, x of her centre, light
PAGES = {
    (1, 1): ("close", "school_gate", "jy", "winter", "front", 1, 1280, "spring"),
    (1, 2): ("sd", "sd_jiyoo_rain"),
    (1, 3): ("close", "classroom_sunset", "jy", "summer", "side", 6, 700, "sunset"),
    (1, 4): ("sd", "sd_rooftop_lunch"),
    (2, 1): ("close", "schoolyard", "hn", "winter", "front", 2, 700, "spring"),
    (2, 2): ("sd", "sd_hannah_track"),
    (2, 3): ("close", "park_night", "hn", "normal", "side", 1, 1250, "night"),
    (2, 4): ("sd", "sd_club_fair"),
    (3, 1): ("close", "library", "rl", "winter", "front", 1, 1240, "warm"),
    (3, 2): ("sd", "sd_ruli_library"),
    (3, 3): ("close", "cafe", "rl", "normal", "front", 6, 720, "warm"),
    (3, 4): ("sd", "sd_last_day"),
}


def close_up(doc, bg, code, outfit, pose, expr, x, light):
    r = SD.seeded("%s%s%s" % (bg, code, outfit))
    out = [SD.background(doc, bg, blur=2.5)]
    if light == "sunset":
        out.append(SD.overlay(doc, [(0, "#ffb07a", 0.35), (1, "#c9707a", 0.25)], 1.0))
    elif light == "night":
        out.append(SD.overlay(doc, [(0, "#1f2547", 0.25), (1, "#3d3f6b", 0.35)], 1.0))
    elif light == "warm":
        out.append(SD.overlay(doc, [(0, "#fff0d0", 0.3), (1, "#e8c8a0", 0.2)], 1.0))
    else:
        out.append(SD.overlay(doc, [(0, "#ffffff", 0.25), (1, "#ffe6ee", 0.15)], 1.0))
    # soft bokeh behind her
    for _ in range(16):
        bx, by, br = r.uniform(0, W), r.uniform(0, H * 0.8), r.uniform(30, 110)
        col = {"night": "#ffe6a0", "sunset": "#fff0c8"}.get(light, "#ffffff")
        out.append(path(ell(bx, by, br, br), col, extra='opacity="%s"' % fmt(r.uniform(0.12, 0.3))))
    s = 2.0
    sp = HR.sprite(code, outfit, pose, expr, tag="a")
    out.append('<g transform="translate(%s,%s) scale(%s)">%s</g>' % (fmt(x - 400 * s), fmt(420 - 230 * s), fmt(s), sp))
    if light == "night":
        out.append(SD.overlay(doc, [(0, "#3d3f6b", 0.12), (0.6, "#3d3f6b", 0.2), (1, "#1f2547", 0.35)], 1.0))
        glow = doc.radgrad([(0, "#ffe6a0", 0.45), (1, "#ffe6a0", 0.0)])
        out.append(path(ell(x + 420, 160, 420, 360), glow))
    elif light == "sunset":
        glow = doc.radgrad([(0, "#fff0c8", 0.55), (1, "#ffb07a", 0.0)])
        out.append(path(ell(x + 700, 300, 700, 560), glow))
    else:
        glow = doc.radgrad([(0, "#ffffff", 0.35), (1, "#ffffff", 0.0)])
        out.append(path(ell(x, 250, 700, 420), glow))
    if light in ("spring", "sunset"):
        out.append(SD.petals(r, 26, 0, H, dark=(light == "sunset")))
    if expr in (1, 2, 6):
        for k in range(3):
            side = -1 if k % 2 else 1
            sx, sy = x + side * r.uniform(300, 520), r.uniform(120, 520)
            out.append(SD.sign_at(SD.EM.rimmed(SD.EM.star4(20), "#fff6d0", 2, 6), sx, sy, r.uniform(0.8, 1.4)))
    # a gentle vignette frames the picture
    vg = doc.radgrad([(0, "#000000", 0.0), (0.7, "#000000", 0.0), (1, "#3b2f3a", 0.28)], r=0.75)
    out.append(path("M 0,0 L %d,0 L %d,%d L 0,%d Z" % (W, W, H, H), vg))
    return "".join(out)


# the picture's name, page by page
NAMES = {
    (1, 1): "A_jy_1", (1, 2): "sd_jiyoo_rain", (1, 3): "A_end_jy", (1, 4): "sd_rooftop_lunch",
    (2, 1): "A_hn_1", (2, 2): "sd_hannah_track", (2, 3): "A_end_hn", (2, 4): "sd_club_fair",
    (3, 1): "A_rl_1", (3, 2): "sd_ruli_library", (3, 3): "A_end_rl", (3, 4): "sd_last_day",
}


def svg(p, n):
    entry = PAGES[(p, n)]
    if entry[0] == "sd":
        return SD.svg(entry[1])
    doc = Doc(W, H, prefix="al")
    doc.add(close_up(doc, *entry[1:]))
    return doc.svg()


def make():
    d = os.path.join(CONTENT, "Sprites", "Album")
    for (p, n) in sorted(PAGES):
        text = svg(p, n)
        render(text, os.path.join(d, NAMES[(p, n)] + ".png"))
        render(text, os.path.join(d, NAMES[(p, n)] + "_thumb.png"), w=TW, h=TH)


if __name__ == "__main__":
    make()
