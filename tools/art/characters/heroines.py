"""The three heroines: bodies without facial features, and face sprites.

Canvas 800 x 1200, feet at the bottom edge. The head is drawn identically for every
outfit, and a face sprite uses the same canvas and anchor points as the body, so
drawing it at the same place and size puts it exactly on the body's face.
The side body is the front figure turned towards the viewer's left."""

import os

from common import (PAL, Doc, mix, shade, tint, line_of, path, fmt, clipped, part, ell, place, warp,
                    turn, render, CONTENT)
from geom import blob
import colours as C
import figure as FG
from figure import GIRL, SW, SKIN, SKIN_SH, SKIN_LINE, band
import face as FC

W, H = 800, 1200
CODES = ["jy", "hn", "rl"]
OUTFITS = ["winter", "summer", "normal"]

# ----------------------------------------------------------------------- head geometry
FACE = {
    "front": "M 318,196 C 318,244 332,268 360,290 Q 400,316 440,290 C 468,268 482,244 482,196 "
             "C 482,128 446,92 400,92 C 354,92 318,128 318,196 Z",
    "side": "M 328,190 C 322,226 328,252 346,276 C 360,294 372,304 386,304 C 414,300 448,280 468,254 "
            "C 480,236 486,214 484,192 C 484,126 446,92 402,92 C 358,92 330,124 328,190 Z",
}
EARS = {
    "front": ["M 324,204 C 306,194 298,214 302,236 C 306,252 318,258 328,250 Z",
              "M 476,204 C 494,194 502,214 498,236 C 494,252 482,258 472,250 Z"],
    "side": ["M 466,204 C 486,192 498,212 494,234 C 490,252 478,258 464,250 Z"],
}
# the body and hair of the side view are the front ones turned
BODY_TURN = turn(400, -12, far=0.8, near=1.03)
HAIR_TURN = turn(400, -6, far=0.86, near=1.02)

ANCHORS = {
    "front": FC.Anchor(eyes=[(357, 228, -1.0), (443, 228, 1.0)], mouth=(400, 284, 1.0), nose=(401, 259),
                       cheeks=[(360, 262, 0.62), (440, 262, 0.62)], scale=1.18),
    # the far cheek sits well inside the outline: the turned face is narrow there
    "side": FC.Anchor(eyes=[(350, 228, -0.7), (428, 228, 1.0)], mouth=(380, 285, 0.82), nose=(356, 259),
                      cheeks=[(353, 264, 0.3), (436, 264, 0.66)], turned=True, skew=-4, scale=1.18),
}

LOOKS = {
    # 지유: round, gently arched brows that fall at the ends, a soft mouth
    "jy": FC.Look(PAL.HEROINES["jy"]["eyes"], droop=0.7, height=1.08, width=1.04, lash="#3a2620", brow="#33201a",
                  brow_w=1.1, brow_arch=3.0, brow_tilt=3.0),
    # 한나: narrow winged eyes, long straight brows that rise, a wide mouth
    "hn": FC.Look(PAL.HEROINES["hn"]["eyes"], lift=0.8, height=0.9, wing=1.6, brow="#2b2b3a", brow_w=1.25,
                  lash="#1e1e2a", brow_arch=-3.0, brow_tilt=-3.0, brow_len=1.12, mouth_w=1.18),
    # 루리: heavy-lidded eyes, short thin level brows, a small mouth
    "rl": FC.Look(PAL.HEROINES["rl"]["eyes"], droop=0.2, lid=1.0, height=1.0, width=0.95, iris_r=1.04,
                  brow="#8a6a3a", lash="#4a3a2a", brow_w=0.8, brow_arch=-1.5, brow_len=0.85, mouth_w=0.8),
}


def zig(points, bend=0.12):
    """Quadratic segments through points, each bowed sideways by bend (relative)."""
    out = []
    for a, b in zip(points, points[1:]):
        mx, my = (a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0
        dx, dy = b[0] - a[0], b[1] - a[1]
        out.append("Q %s,%s %s,%s" % (fmt(mx - dy * bend), fmt(my + dx * bend), fmt(float(b[0])), fmt(float(b[1]))))
    return " ".join(out)


def fringe(left_root, right_root, edge, crown=74, bend=0.12, width=1.0, bulge=None):
    """Cap of hair over the skull plus bangs: edge runs right to left along the tips.
    bulge, when given, swells the cap's sides outwards (short hair that is all cap)."""
    lx, ly = left_root
    rx, ry = right_root
    if bulge is None:
        c1, c2 = (lx - 10 * width, crown + 40), (400 - 54 * width, crown)
    else:
        c1, c2 = (lx - bulge, ly - 90), (400 - 70, crown)
    d = "M %s,%s C %s,%s %s,%s 400,%s C %s,%s %s,%s %s,%s " % (
        fmt(lx), fmt(ly), fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]), fmt(crown),
        fmt(800 - c2[0]), fmt(c2[1]), fmt(800 - c1[0]), fmt(c1[1]), fmt(rx), fmt(ry))
    d += zig([right_root] + list(edge) + [left_root], bend) + " Z"
    return d


# ----------------------------------------------------------------------- hair of each heroine
def shine_ring(y):
    """The glossy band across the crown, broken into a few curved slivers."""
    out = []
    for x0, x1 in ((336, 374), (382, 418), (426, 464)):
        def yy(x):
            return y + ((x - 400) / 70.0) ** 2 * 16
        mx = (x0 + x1) / 2.0
        out.append("M %s,%s Q %s,%s %s,%s Q %s,%s %s,%s Z" % tuple(fmt(float(v)) for v in (
            x0, yy(x0), mx, yy(mx) - 9, x1, yy(x1), mx, yy(mx) + 3, x0, yy(x0))))
    return out


def hair_jy():
    hc = PAL.HEROINES["jy"]
    back = blob([(400, 66), (336, 74), (296, 108), (280, 168), (278, 240), (276, 320), (268, 400), (258, 480),
                 (252, 560), (256, 616), (270, 640), (282, 612), (298, 650), (318, 616), (340, 630), (352, 560),
                 (400, 540), (448, 560), (460, 630), (482, 616), (502, 650), (518, 612), (530, 640), (544, 616),
                 (548, 560), (542, 480), (532, 400), (524, 320), (522, 240), (520, 168), (504, 108), (464, 74)])
    edge = [(484, 264), (470, 186), (458, 220), (444, 172), (428, 212), (410, 168), (392, 208), (374, 170),
            (356, 214), (342, 178), (320, 256)]
    front = fringe((314, 232), (486, 232), edge, crown=72, bend=0.1)
    locks = [
        blob([(324, 150), (310, 200), (300, 270), (298, 350), (304, 430), (316, 500), (330, 540), (334, 492),
              (338, 420), (340, 340), (334, 262), (330, 200)]),
        blob([(476, 150), (490, 200), (500, 270), (502, 350), (496, 430), (484, 500), (470, 540), (466, 492),
              (462, 420), (460, 340), (466, 262), (470, 200)]),
    ]
    lines = ["M 322,260 Q 318,360 326,470", "M 478,260 Q 482,360 474,470", "M 372,90 Q 350,120 346,170",
             "M 430,90 Q 452,120 458,170", "M 400,84 Q 396,120 402,150"]
    shine = shine_ring(112)
    return dict(back=back, front=front, locks=locks, lines=lines, shine=shine, hair=hc["hair"], shade=hc["hair_shade"],
                forehead=edge, acc=ribbon_jy, ears=False)


def ribbon_jy(doc, pose):
    """Red ribbon tied at the side of the head."""
    acc = PAL.HEROINES["jy"]["accent"]
    return FG.ribbon_bow(doc, 486, 128, acc, 1.25, tails=True)


def hair_hn():
    hc = PAL.HEROINES["hn"]
    # pulled up into the ponytail: only a little shows beside the face
    back = blob([(400, 70), (340, 76), (302, 110), (290, 170), (294, 226), (306, 254), (326, 246), (400, 236),
                 (474, 246), (494, 254), (506, 226), (510, 170), (498, 110), (460, 76)])
    # the high ponytail swings out behind the head to the viewer's right
    tail = blob([(462, 80), (488, 52), (530, 52), (562, 96), (576, 176), (572, 262), (556, 340), (562, 414),
                 (540, 384), (530, 434), (516, 376), (500, 402), (504, 320), (522, 240), (518, 166), (500, 118),
                 (478, 104)])
    edge = [(486, 250), (474, 176), (458, 200), (444, 150), (426, 186), (408, 148), (390, 180), (372, 150),
            (352, 192), (342, 160), (318, 244)]
    front = fringe((314, 228), (486, 228), edge, crown=74, bend=0.16)
    locks = [
        blob([(326, 160), (314, 206), (308, 256), (312, 296), (320, 320), (328, 292), (330, 246), (332, 196)]),
        blob([(474, 160), (486, 206), (492, 256), (488, 296), (480, 320), (472, 292), (470, 246), (468, 196)]),
    ]
    lines = ["M 380,88 Q 360,120 354,170", "M 424,88 Q 444,120 452,160", "M 530,120 Q 552,200 540,300",
             "M 512,140 Q 528,220 518,330"]
    shine = shine_ring(114)
    return dict(back=back, tail=tail, front=front, locks=locks, lines=lines, shine=shine, hair=hc["hair"],
                shade=hc["hair_shade"], forehead=edge, acc=scrunchie_hn, ears=True)


def scrunchie_hn(doc, pose):
    acc = PAL.HEROINES["hn"]["accent"]
    out = []
    # a small hairpin on the fringe
    out.append(path(place("M -16,-3 L 16,-3 L 16,3 L -16,3 Z", 346, 146, -30), "#ffffff", line_of(acc), 2.6))
    return "".join(out)


def hair_rl():
    hc = PAL.HEROINES["rl"]
    back = blob([(400, 70), (332, 78), (290, 116), (274, 180), (272, 250), (276, 310), (290, 344), (316, 352),
                 (340, 336), (400, 330), (460, 336), (484, 352), (510, 344), (524, 310), (528, 250), (526, 180),
                 (510, 116), (468, 78)])
    edge = [(484, 236), (470, 186), (452, 196), (434, 180), (416, 194), (398, 180), (380, 194), (362, 180),
            (344, 196), (330, 186), (316, 236)]
    front = fringe((312, 230), (488, 230), edge, crown=70, bend=0.09, width=1.06)
    locks = [
        blob([(324, 150), (304, 200), (292, 260), (294, 312), (308, 342), (332, 352), (350, 340), (334, 322),
              (328, 280), (332, 230), (340, 190)]),
        blob([(476, 150), (496, 200), (508, 260), (506, 312), (492, 342), (468, 352), (450, 340), (466, 322),
              (472, 280), (468, 230), (460, 190)]),
    ]
    lines = ["M 306,250 Q 304,300 318,336", "M 494,250 Q 496,300 482,336", "M 376,86 Q 358,120 354,176",
             "M 426,86 Q 444,120 448,176"]
    shine = shine_ring(110)
    return dict(back=back, front=front, locks=locks, lines=lines, shine=shine, hair=hc["hair"], shade=hc["hair_shade"],
                forehead=edge, acc=clips_rl, ears=False)


def clips_rl(doc, pose):
    acc = PAL.HEROINES["rl"]["accent"]
    out = []
    for rot, dx in ((-62, 0), (-38, 8)):
        out.append(path(place("M -20,-4 L 20,-4 Q 24,0 20,4 L -20,4 Q -24,0 -20,-4 Z", 334 + dx, 156 + dx * 0.3, rot),
                        acc, line_of(acc), 2.6))
    return "".join(out)


HAIRS = {"jy": hair_jy, "hn": hair_hn, "rl": hair_rl}


def hair_back(doc, code):
    hp = HAIRS[code]()
    hair, hs = hp["hair"], hp["shade"]
    out = []
    if "tail" in hp:
        out.append(part(doc, hp["tail"], hair, shades=[(blob([(500, 150), (560, 200), (560, 420), (500, 420),
                                                               (510, 260)]), hs)], sw=SW))
        acc = PAL.HEROINES[code]["accent"]
        ring = place(blob([(-20, -8), (-6, -13), (8, -13), (20, -8), (22, 4), (8, 11), (-8, 11), (-22, 4)]), 474, 72,
                     38)
        out.append(part(doc, ring, acc, shades=[(place(band(2, 20, -40, 40), 474, 72, 38), shade(acc, 0.2))], sw=SW))
        out.append(path(place("M -6,-11 Q -2,0 -6,10 M 7,-11 Q 11,0 7,10", 474, 72, 38), "none", shade(acc, 0.3),
                        2.4))
    out.append(part(doc, hp["back"], hs, shades=[], line=line_of(hair), sw=SW))
    return "".join(out)


def hair_front(doc, code):
    hp = HAIRS[code]()
    hair, hs = hp["hair"], hp["shade"]
    ln = line_of(hair)
    lt = mix(tint(hair, 0.4), "#ffe6c8", 0.25)
    mid = mix(hair, hs, 0.45)
    out = []
    for d in hp["locks"]:
        out.append(part(doc, d, hair, shades=[(band(330, 800), mid)], line=ln, sw=SW))
    out.append(part(doc, hp["front"], hair, shades=[(band(170, 300), mid)],
                    lights=[(s, lt) for s in hp["shine"]], line=ln, sw=SW))
    for d in hp["lines"]:
        out.append(path(d, "none", mix(hair, hs, 0.7), 2.6))
    return "".join(out)


def forehead_shadow(doc, code, pose):
    hp = HAIRS[code]()
    edge = [(x, y + 12) for (x, y) in hp["forehead"]]
    d = "M 300,80 L 500,80 L %s,%s %s L 300,%s Z" % (fmt(500.0), fmt(float(edge[0][1])), zig(edge, 0.1),
                                                    fmt(float(edge[-1][1])))
    return d


def head(doc, code, pose):
    """Ears, face skin with the hair's shadow, fringe and accessory (no features)."""
    out = []
    for e in (EARS[pose] if HAIRS[code]().get("ears") else []):
        out.append(part(doc, e, SKIN, shades=[(ell(0, 0, 1, 1), SKIN_SH)], line=SKIN_LINE, sw=SW))
    fd = FACE[pose]
    out.append(path(fd, SKIN))
    sh = forehead_shadow(doc, code, pose)
    if pose == "side":
        sh = warp(' d="%s"' % sh, HAIR_TURN)[4:-1]
    out.append(clipped(doc, fd, [path(sh, SKIN_SH, extra='opacity="0.9"')]))
    out.append(path(fd, "none", SKIN_LINE, SW))
    return "".join(out)


# ----------------------------------------------------------------------- outfits
# arm poses (viewer's left arm, right arm) in the front and the side view
POSES = {
    ("jy", "front"): ("clasp", "clasp"), ("jy", "side"): ("behind", "behind"),
    ("hn", "front"): ("down", "hip"), ("hn", "side"): ("hip", "hip"),
    ("rl", "front"): ("book", "book"), ("rl", "side"): ("down", "chest"),
}


def book(doc, F, colour, at=(400, 492), rot=-4):
    cover = place("M -60,-78 L 60,-78 Q 66,-78 66,-72 L 66,72 Q 66,78 60,78 L -60,78 Q -66,78 -66,72 L -66,-72 "
                  "Q -66,-78 -60,-78 Z", at[0], at[1], rot)
    pages = place("M -58,74 L 60,74 L 60,84 L -58,84 Z", at[0], at[1], rot)
    out = [path(pages, "#fffaf0", line_of("#fffaf0"), 2.5)]
    out.append(part(doc, cover, colour, shades=[(place("M -66,-80 L -46,-80 L -46,80 L -66,80 Z", at[0], at[1], rot),
                                                 shade(colour, 0.2))],
                    lights=[(place("M -30,-40 L 44,-40 L 44,-14 L -30,-14 Z", at[0], at[1], rot), tint(colour, 0.45))],
                    sw=SW))
    out.append(path(place("M -24,-30 L 38,-30 M -24,-22 L 26,-22", at[0], at[1], rot), "none", shade(colour, 0.25), 3))
    return "".join(out)


def outfit_layers(doc, code, outfit, pose="front"):
    """Body layers from the legs up to the hands, in the front view."""
    F = GIRL
    acc = PAL.HEROINES[code]["accent"]
    lpose, rpose = POSES[(code, pose)]
    out = []
    behind = []
    # legs and shoes
    if outfit == "winter":
        if code == "hn":
            out.append(FG.legs(doc, F, "socks", sock=C.WHITE, sock_top=930, accent=acc))
        else:
            out.append(FG.legs(doc, F, "tights"))
        out.append(FG.shoes(doc, F, "loafer"))
    elif outfit == "summer":
        out.append(FG.legs(doc, F, "socks", sock=C.WHITE, sock_top=1040 if code != "hn" else 960,
                           accent=acc if code == "hn" else None))
        out.append(FG.shoes(doc, F, "loafer"))
    else:
        if code == "jy":
            out.append(FG.legs(doc, F, "socks", sock="#fff5ea", sock_top=1060))
            out.append(FG.shoes(doc, F, "flat", colour="#a0614c"))
        elif code == "hn":
            out.append(FG.legs(doc, F, "socks", sock=C.WHITE, sock_top=1080))
            out.append(FG.shoes(doc, F, "sneaker", accent=acc))
        else:
            out.append(FG.legs(doc, F, "tights"))
            out.append(FG.shoes(doc, F, "flat", colour="#5d5a86"))
    out.append(FG.neck(doc, F))
    arms = []
    hands = []

    def add_arms(sleeve, length, cuff=None):
        for side, pz in ((-1, lpose), (1, rpose)):
            a, h = FG.arm(doc, F, pz, side, sleeve, length, cuff=cuff, hand=(pz != "behind"))
            if pz == "behind":
                behind.append(a)     # forearms go behind the back: drawn under the clothes
            else:
                arms.append(a)
            hands.append(h)

    if outfit in ("winter", "summer"):
        out.append(FG.top_plain(doc, F, C.WHITE, neckline="collar", shade_col=C.SHIRT_SHADE))
        out.append(FG.skirt_pleated(doc, F, PAL.SKIRT, plaid=mix(PAL.SKIRT, acc, 0.35)))
        if outfit == "winter":
            out.append(FG.blazer(doc, F))
            add_arms(PAL.BLAZER, "long", cuff=PAL.BLAZER_SHADE)
        else:
            if code == "rl":
                out.append(FG.vest(doc, F, C.RL_VEST, C.RL_VEST_SHADE))
            add_arms(C.WHITE, "short")
        out.append(FG.shirt_collar(doc, F, open_=(code == "hn")))
        if code == "hn":
            out.append(FG.necktie(doc, F, acc, loose=4, length=120 if outfit == "winter" else 150))
        else:
            out.append(FG.ribbon_bow(doc, F.c, F.neck_base + 16, acc, 0.85))
    else:
        if code == "jy":
            out.append(FG.skirt_a(doc, F, C.JY_SKIRT, hem=900))
            out.append(FG.top_plain(doc, F, C.JY_SWEATER, bottom=640, widen=6, neckline="round",
                                    trim=C.JY_SWEATER_SHADE))
            # ribbed hem of the sweater
            out.append(path("M 306,618 Q 400,648 494,618 L 494,636 Q 400,666 306,636 Z", C.JY_SWEATER_SHADE,
                            line_of(C.JY_SWEATER), 3))
            add_arms(C.JY_SWEATER, "long", cuff=C.JY_SWEATER_SHADE)
            # a small red heart pendant
            out.append(path("M 400,%s C 392,%s 384,%s 400,%s C 416,%s 408,%s 400,%s Z" % (
                "404", "396", "408", "420", "408", "396", "404"), acc, line_of(acc), 2))
        elif code == "hn":
            out.append(FG.trousers(doc, F, C.HN_SHORTS, shorts=True))
            out.append(FG.top_plain(doc, F, C.HN_TEE, bottom=640, neckline="round", trim=acc))
            out.append(FG.open_jacket(doc, F, C.HN_JACKET, C.HN_JACKET_SHADE, bottom=650, collar=True,
                                      stripe=C.WHITE, zip_col=C.WHITE))
            add_arms(C.HN_JACKET, "long", cuff=C.HN_JACKET_SHADE)
            for side, pz in ((-1, lpose), (1, rpose)):
                (behind if pz == "behind" else arms).append(FG.stripes_on_sleeve(doc, F, pz, side, C.WHITE))
        else:
            out.append(FG.top_plain(doc, F, C.RL_DRESS, neckline="round", bottom=620))
            out.append(FG.skirt_a(doc, F, C.RL_SKIRT, hem=930, flare=1.05, frill=shade(C.RL_SKIRT, 0.12)))
            out.append(FG.open_jacket(doc, F, C.RL_CARDIGAN, C.RL_CARDIGAN_SHADE, bottom=700))
            add_arms(C.RL_CARDIGAN, "long", cuff=C.RL_CARDIGAN_SHADE)
            for y in (500, 560, 620):
                out.append(path(ell(372, y, 5, 5), "#ffffff", line_of(C.RL_CARDIGAN), 2))
    if code == "rl":
        colour = "#6f8fb8" if outfit != "normal" else "#b06a7a"
        out.append(book(doc, F, colour) if pose == "front" else book(doc, F, colour, at=(444, 478), rot=10))
    out += arms
    out += hands
    # arms behind the back go right after the legs, under everything worn on top
    return "".join(out[:2] + behind + out[2:])


# ----------------------------------------------------------------------- assembly
def body_svg(code, outfit, pose):
    doc_b = Doc(W, H, prefix="b")
    doc_h = Doc(W, H, prefix="h")
    doc_f = Doc(W, H, prefix="f")
    hb = hair_back(doc_h, code)
    bd = outfit_layers(doc_b, code, outfit, pose)
    hd = head(doc_f, code, pose)
    hf = hair_front(doc_f, code) + HAIRS[code]()["acc"](doc_f, pose)
    frag_back = "<defs>%s</defs>%s" % ("".join(doc_h.defs), hb)
    frag_body = "<defs>%s</defs>%s" % ("".join(doc_b.defs), bd)
    frag_hair = "<defs>%s</defs>%s" % ("".join(doc_f.defs), hf)
    if pose == "side":
        frag_back = warp(frag_back, HAIR_TURN)
        frag_body = warp(frag_body, BODY_TURN)
        frag_hair = warp(frag_hair, HAIR_TURN)
        # the face and ears have their own side-view shapes; only hair and body turn
    parts = [frag_back, frag_body, hd, frag_hair]
    return svg_wrap("".join(parts))


def face_svg(code, pose, n):
    doc = Doc(W, H, prefix="e")
    expr = FC.EXPRESSIONS[n]
    extra = glasses(doc, pose) if code == "rl" else ""
    body = FC.features(doc, ANCHORS[pose], LOOKS[code], expr, extra)
    return svg_wrap("<defs>%s</defs>%s" % ("".join(doc.defs), body))


def glasses(doc, pose):
    """Round glasses (part of 루리's face sprite so they sit over her eyes)."""
    frame = "#8a6fb8"
    out = []
    if pose == "front":
        lenses = [(358, 226, 31, 29), (442, 226, 31, 29)]
        bridge = "M 389,222 Q 400,214 411,222"
        arms = ["M 327,220 L 314,214", "M 473,220 L 486,214"]
    else:
        lenses = [(352, 226, 22, 28), (430, 226, 31, 29)]
        bridge = "M 374,222 Q 386,214 399,222"
        arms = ["M 461,220 L 474,214"]
    for (x, y, rx, ry) in lenses:
        out.append(path(ell(x, y, rx, ry), "#eef6ff", extra='opacity="0.18"'))
        out.append(path("M %s,%s L %s,%s" % (fmt(x + rx * 0.2), fmt(y - ry * 0.75), fmt(x - rx * 0.55), fmt(y + ry * 0.1)),
                        "none", "#ffffff", 4, 'opacity="0.5"'))
        out.append(path(ell(x, y, rx, ry), "none", frame, 3.6))
    out.append(path(bridge, "none", frame, 3.6))
    for a in arms:
        out.append(path(a, "none", frame, 3.6))
    return "".join(out)


def svg_wrap(inner, w=W, h=H):
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n' % (w, h, w, h, inner))


def out_dir(code):
    return os.path.join(CONTENT, "Sprites", "Characters", code)


def make(codes=None, only_faces=False):
    for code in codes or CODES:
        d = out_dir(code)
        if not only_faces:
            for outfit in OUTFITS:
                for i, pose in enumerate(("front", "side")):
                    render(body_svg(code, outfit, pose), os.path.join(d, "%s_%d.png" % (outfit, i)))
        for pose in ("front", "side"):
            for n in range(len(FC.EXPRESSIONS)):
                render(face_svg(code, pose, n), os.path.join(d, "face_%s_%d.png" % (pose, n)))


if __name__ == "__main__":
    import sys
    make(sys.argv[1:] or None)


def sprite(code, outfit="winter", pose="front", expr=1, tag="s"):
    """Body and face of a heroine as one fragment on the 800 x 1200 canvas, for
    pictures that show her (profiles, SD scenes, album)."""
    from common import reid, svg_inner
    n = expr if isinstance(expr, int) else FC.EXPRESSIONS.index(expr)
    return reid(svg_inner(body_svg(code, outfit, pose)) + svg_inner(face_svg(code, pose, n)), tag)
