"""Phone profile pictures: five per heroine, warmer and closer as her love rises
(0 an object she likes, 1 her silhouette, 2 a candid picture looking away,
3 a portrait, 4 a smiling selfie with hearts), and one for unknown senders.

256 x 256, content centred so the picture survives a round mask."""

import math
import os

from common import PAL, Doc, mix, tint, line_of, path, fmt, ell, place, render, CONTENT
import heroines as HR
import figure as FG
import emoticons as EM

S = 256
THEME = {
    "jy": dict(bg=("#ffe3e6", "#ffc7cf"), deep="#e86f7f", sky=("#ffd2b8", "#fff0e0")),
    "hn": dict(bg=("#dff1fb", "#b9dcf2"), deep="#4fa3d9", sky=("#a9d8f5", "#e8f6ff")),
    "rl": dict(bg=("#efe7fb", "#d9ccef"), deep="#a98bd6", sky=("#d4c8ef", "#f6f1ff")),
}


def background(doc, code, kind="soft"):
    t = THEME[code]
    if kind == "soft":
        g = doc.radgrad([(0, t["bg"][0]), (1, t["bg"][1])], cx=0.5, cy=0.4, r=0.75)
        out = [path("M 0,0 L 256,0 L 256,256 L 0,256 Z", g)]
        for (x, y, r, o) in ((40, 50, 26, 0.35), (214, 70, 18, 0.3), (200, 206, 30, 0.25), (58, 196, 14, 0.3)):
            out.append(path(ell(x, y, r, r), "#ffffff", extra='opacity="%s"' % fmt(o)))
        return "".join(out)
    g = doc.lingrad([(0, t["sky"][0]), (1, t["sky"][1])])
    out = [path("M 0,0 L 256,0 L 256,256 L 0,256 Z", g)]
    if code == "jy":
        # evening street: roofs and a low sun
        out.append(path(ell(190, 150, 34, 34), "#fff2c8", extra='opacity="0.9"'))
        out.append(path("M 0,170 L 40,170 L 40,140 L 86,140 L 86,160 L 130,160 L 130,128 L 176,128 L 176,166 "
                        "L 220,166 L 220,146 L 256,146 L 256,256 L 0,256 Z", "#e9a98f"))
        out.append(path("M 0,200 L 256,200 L 256,256 L 0,256 Z", "#d98c78"))
    elif code == "hn":
        out.append(path("M 0,176 Q 128,150 256,176 L 256,256 L 0,256 Z", "#9fcf9a"))
        out.append(path("M 0,206 Q 128,186 256,206 L 256,222 Q 128,202 0,222 Z", "#d98a6a"))
        out.append(path("M 0,216 Q 128,196 256,216", "none", "#ffffff", 3))
        out.append(path(ell(60, 60, 34, 14), "#ffffff", extra='opacity="0.8"'))
        out.append(path(ell(196, 44, 28, 11), "#ffffff", extra='opacity="0.7"'))
    else:
        # library window: shelves and warm light
        out.append(path("M 0,0 L 256,0 L 256,256 L 0,256 Z", "#c9a27a", extra='opacity="0.35"'))
        for y in (60, 130, 200):
            out.append(path("M 0,%d L 256,%d L 256,%d L 0,%d Z" % (y, y, y + 8, y + 8), "#9a6f4b"))
            x = 4
            k = 0
            while x < 250:
                w = 10 + (k * 7) % 9
                col = ["#a98bd6", "#7fb8d9", "#e88fa8", "#9fcf9a", "#f2c14e"][k % 5]
                h = 40 + (k * 13) % 18
                out.append(path("M %d,%d L %d,%d L %d,%d L %d,%d Z" % (x, y, x + w, y, x + w, y - h, x, y - h), col,
                                extra='opacity="0.7"'))
                x += w + 2
                k += 1
    return "".join(out)


def crop(markup, cx, cy, size, rot=0.0, dx=0.0, dy=0.0):
    """Show the 800 x 1200 sprite region centred on (cx, cy) of width size."""
    s = S / float(size)
    return '<g transform="translate(%s,%s) rotate(%s) scale(%s) translate(%s,%s)">%s</g>' % (
        fmt(128 + dx), fmt(128 + dy), fmt(rot), fmt(s), fmt(-cx), fmt(-cy), markup)


def silhouette(doc, markup, colour):
    fid = doc.uid("s")
    doc.defs.append('<filter id="%s">'
                    '<feFlood flood-color="%s"/><feComposite in2="SourceAlpha" operator="in"/></filter>' % (fid, colour))
    return '<g filter="url(#%s)">%s</g>' % (fid, markup)


def object_of(doc, code):
    t = THEME[code]
    if code == "jy":
        return (group(FG.ribbon_bow(doc, 0, 0, PAL.HEROINES["jy"]["accent"], 2.3), 128, 120) +
                "".join(path(place("M 0,-9 C 6,-9 9,-3 0,6 C -9,-3 -6,-9 0,-9 Z", x, y, r, 1.4), PAL.BLOSSOM,
                             line_of(PAL.BLOSSOM), 1.5)
                        for (x, y, r) in ((54, 200, 20), (196, 196, -30), (70, 62, 60), (206, 70, 10))))
    if code == "hn":
        blue = PAL.HEROINES["hn"]["accent"]
        out = [path(ell(128, 140, 74, 74), "#ffffff", line_of(blue), 8)]
        out.append(path(ell(128, 140, 60, 60), "none", tint(blue, 0.6), 4))
        for k in range(12):
            a = math.radians(k * 30)
            r0 = 52 if k % 3 else 44
            out.append(path("M %s,%s L %s,%s" % (fmt(128 + math.sin(a) * r0), fmt(140 - math.cos(a) * r0),
                                                 fmt(128 + math.sin(a) * 58), fmt(140 - math.cos(a) * 58)),
                            "none", PAL.INK, 4))
        out.append(path("M 128,140 L 128,98", "none", "#e85a5a", 6))
        out.append(path("M 128,140 L 160,150", "none", PAL.INK, 6))
        out.append(path(ell(128, 140, 7, 7), PAL.INK))
        out.append(path("M 116,52 L 140,52 L 140,66 L 116,66 Z", blue, line_of(blue), 4))
        out.append(path("M 178,82 L 192,68", "none", line_of(blue), 12))
        out.append(path("M 178,82 L 192,68", "none", blue, 6))
        return "".join(out)
    # an open book with round glasses on it
    out = [path("M 28,170 Q 78,150 128,170 Q 178,150 228,170 L 228,194 Q 178,176 128,196 Q 78,176 28,194 Z",
                "#b06a7a", line_of("#b06a7a"), 4)]
    out.append(path("M 36,80 Q 82,64 128,84 L 128,182 Q 82,162 36,178 Z", "#fffaf0", line_of("#fffaf0"), 4))
    out.append(path("M 220,80 Q 174,64 128,84 L 128,182 Q 174,162 220,178 Z", "#fffaf0", line_of("#fffaf0"), 4))
    for k in range(5):
        y = 100 + k * 14
        out.append(path("M 50,%d Q 86,%d 116,%d" % (y, y - 8, y + 4), "none", "#c9c2d6", 3))
        out.append(path("M 140,%d Q 170,%d 206,%d" % (y + 4, y - 8, y), "none", "#c9c2d6", 3))
    frame = "#8a6fb8"
    out.append(path(ell(98, 132, 26, 24), "#eef6ff", frame, 6, 'fill-opacity="0.35"'))
    out.append(path(ell(158, 132, 26, 24), "#eef6ff", frame, 6, 'fill-opacity="0.35"'))
    out.append(path("M 122,128 Q 128,120 134,128", "none", frame, 6))
    return "".join(out)


def group(inner, x, y, s=1.0, rot=0.0):
    return '<g transform="translate(%s,%s) rotate(%s) scale(%s)">%s</g>' % (fmt(x), fmt(y), fmt(rot), fmt(s), inner)


def picture(code, step):
    doc = Doc(S, S, prefix="p")
    t = THEME[code]
    out = []
    if step == 0:
        out.append(background(doc, code, "soft"))
        out.append(object_of(doc, code))
    elif step == 1:
        out.append(background(doc, code, "scene"))
        sp = HR.sprite(code, "normal", "side", 0, tag="q")
        out.append(crop(silhouette(doc, sp, mix(t["deep"], PAL.INK, 0.55)), 400, 330, 560, dy=26))
    elif step == 2:
        out.append(background(doc, code, "scene"))
        sp = HR.sprite(code, "normal", "side", 0, tag="q")
        out.append(crop(sp, 400, 300, 470, dx=10, dy=20))
    elif step == 3:
        out.append(background(doc, code, "soft"))
        sp = HR.sprite(code, "normal", "front", 1, tag="q")
        out.append(crop(sp, 400, 260, 380, dy=14))
    else:
        out.append(background(doc, code, "soft"))
        expr = 2
        sp = HR.sprite(code, "normal", "front", expr, tag="q")
        out.append(crop(sp, 400, 236, 320, rot=-8, dy=18))
        for (x, y, s, r) in ((38, 44, 0.34, -15), (214, 40, 0.28, 12), (224, 200, 0.22, 20), (30, 196, 0.2, -8)):
            out.append(group(EM.rimmed(EM.HEART, "#f0607a", 6, 16), x, y, s, r))
        out.append(group(EM.rimmed(EM.star4(20), PAL.UI_GOLD, 3, 8), 228, 124, 0.9))
    doc.add(*out)
    return doc.svg()


def unknown():
    doc = Doc(S, S, prefix="u")
    g = doc.radgrad([(0, "#f1f3f7"), (1, "#c9cfda")], cx=0.5, cy=0.4, r=0.75)
    doc.add(path("M 0,0 L 256,0 L 256,256 L 0,256 Z", g))
    doc.add(path(ell(128, 104, 46, 50), "#ffffff", "#aab4c0", 5))
    doc.add(path("M 48,236 C 48,180 84,160 128,160 C 172,160 208,180 208,236 Z", "#ffffff", "#aab4c0", 5))
    return doc.svg()


def make():
    d = os.path.join(CONTENT, "Sprites", "UI")
    for code in HR.CODES:
        for step in range(5):
            render(picture(code, step), os.path.join(d, "profile_%s_%d.png" % (code, step)))
    render(unknown(), os.path.join(d, "profile_unknown.png"))


if __name__ == "__main__":
    make()
