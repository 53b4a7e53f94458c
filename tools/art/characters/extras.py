"""The twelve extras: one sprite each, face drawn in, same style as the heroines.

Canvas 800 x 1200, feet at the bottom edge. Shorter or broader people are the
standard figure squeezed towards the floor or widened about the centre line."""

import os

from common import (PAL, Doc, mix, shade, tint, line_of, path, fmt, clipped, part, mirror, ell, place, warp,
                    render, CONTENT)
from geom import blob, limb, lerp
import colours as C
import figure as FG
from figure import GIRL, BOY, SW, SKIN, SKIN_SH, SKIN_LINE, band
import face as FC
from heroines import FACE, EARS, ANCHORS, fringe, zig, shine_ring, svg_wrap, W, H

NAMES = ["boy1", "boy2", "chaneun", "classleader", "girl1", "girl2", "hwanjun", "man", "moonkyu", "oldman",
         "oldwoman", "woman"]

BOY_TIE = "#b4525e"
TROUSERS = "#3d4668"
SOLE = 1196.0

FACE_M = ("M 316,194 C 316,246 332,272 358,292 Q 400,316 442,292 C 468,272 484,246 484,194 "
          "C 484,128 446,92 400,92 C 354,92 316,128 316,194 Z")


# ----------------------------------------------------------------------- hair
def hair_short(colour, edge=None, tall=0, part_side=0):
    """Short boy's hair: a close back and a spiky fringe."""
    back = blob([(400, 66 - tall), (338, 72 - tall), (302, 102), (292, 150), (298, 196), (314, 222), (322, 200),
                 (400, 190), (478, 200), (486, 222), (502, 196), (508, 150), (498, 102), (462, 72 - tall)])
    edge = edge or [(488, 232), (476, 176), (460, 190), (446, 150), (426, 180), (412, 148), (392, 176),
                    (374, 148), (354, 182), (338, 164), (314, 230)]
    front = fringe((318, 222), (482, 222), edge, crown=66 - tall, bend=0.14 if not part_side else 0.2, bulge=34)
    return dict(back=back, front=front, hair=colour, lines=["M 384,84 Q 368,110 364,150", "M 426,84 Q 440,110 444,146"])


def hair_spiky(colour):
    """Wild hair swept up and to the right: the cap itself is spiky."""
    back = blob([(400, 70), (340, 76), (306, 104), (298, 150), (302, 196), (316, 222), (322, 200), (400, 190),
                 (478, 200), (484, 222), (498, 196), (502, 150), (494, 104), (460, 76)])
    top = [(316, 222), (298, 176), (280, 150), (298, 126), (286, 92), (326, 92), (334, 52), (368, 72), (392, 28),
           (420, 66), (462, 34), (470, 80), (524, 64), (506, 108), (544, 122), (508, 142), (512, 176), (484, 222)]
    edge = [(490, 232), (480, 160), (462, 196), (452, 146), (430, 190), (414, 140), (394, 186), (376, 140),
            (354, 192), (340, 150), (314, 230)]
    front = "M %s,%s " % (fmt(316.0), fmt(222.0)) + zig(top, 0.06) + " " + zig([(484, 222)] + edge + [(316, 222)],
                                                                             0.16) + " Z"
    return dict(back=back, front=front, hair=colour, lines=["M 380,80 Q 360,110 356,150", "M 430,80 Q 450,110 452,146"])


def hair_buzz(colour):
    back = blob([(400, 76), (344, 82), (306, 112), (296, 164), (302, 220), (314, 246), (320, 200), (400, 196),
                 (480, 200), (486, 246), (498, 220), (504, 164), (494, 112), (456, 82)])
    front = ("M 316,196 C 312,120 352,78 400,78 C 448,78 488,120 484,196 C 478,168 464,150 450,144 "
             "Q 400,134 350,144 C 336,150 322,168 316,196 Z")
    return dict(back=back, front=front, hair=colour, lines=[], shine=False, brow_shadow=False)


def hair_parted(colour):
    back = blob([(400, 66), (338, 72), (300, 104), (288, 160), (292, 224), (304, 262), (318, 236), (322, 200),
                 (400, 190), (478, 200), (482, 236), (496, 262), (508, 224), (512, 160), (500, 104), (462, 72)])
    # side parting on the viewer's left, the fringe sweeping right
    front = ("M 314,226 C 304,130 344,70 400,68 C 456,70 496,130 486,226 Q 480,200 470,176 Q 470,196 462,214 "
             "Q 452,172 430,156 Q 430,176 420,190 Q 404,158 372,148 Q 368,168 356,176 Q 350,150 356,120 "
             "Q 330,150 324,200 Z")
    return dict(back=back, front=front, hair=colour, lines=["M 356,120 Q 410,110 470,170", "M 380,100 Q 440,110 476,150"],
                brow_shadow=False)


def hair_old_man():
    grey = "#c9c6cf"
    back = blob([(318, 150), (302, 170), (298, 200), (304, 222), (316, 214), (318, 190), (326, 166)])
    back2 = mirror(back)
    return dict(back=None, sides=[back, back2], front=None, hair=grey, lines=[], shine=False)


def hair_twintails(colour):
    back = blob([(400, 68), (336, 74), (296, 108), (284, 170), (286, 250), (300, 300), (330, 310), (400, 300),
                 (470, 310), (500, 300), (514, 250), (516, 170), (504, 108), (464, 74)])
    tails = [blob([(300, 120), (262, 130), (236, 190), (230, 290), (240, 400), (262, 470), (276, 430), (286, 470),
                   (294, 400), (286, 300), (292, 200), (312, 150)])]
    tails.append(mirror(tails[0]))
    edge = [(484, 250), (470, 180), (454, 206), (440, 166), (422, 198), (404, 160), (386, 196), (368, 164),
            (350, 204), (336, 172), (316, 250)]
    front = fringe((314, 232), (486, 232), edge, crown=70, bend=0.1)
    locks = [blob([(324, 160), (312, 210), (306, 270), (312, 314), (322, 330), (328, 290), (330, 240), (332, 196)])]
    locks.append(mirror(locks[0]))
    return dict(back=back, tails=tails, front=front, locks=locks, hair=colour,
                lines=["M 380,90 Q 360,120 354,170", "M 424,90 Q 444,120 450,166"])


def hair_shoulder(colour):
    back = blob([(400, 68), (334, 76), (294, 110), (280, 176), (278, 260), (282, 340), (292, 390), (318, 400),
                 (350, 380), (400, 370), (450, 380), (482, 400), (508, 390), (518, 340), (522, 260), (520, 176),
                 (506, 110), (466, 76)])
    edge = [(486, 240), (472, 196), (454, 206), (436, 192), (418, 204), (400, 190), (382, 204), (364, 192),
            (346, 206), (330, 196), (314, 240)]
    front = fringe((312, 232), (488, 232), edge, crown=70, bend=0.08)
    locks = [blob([(322, 150), (304, 210), (296, 290), (298, 350), (312, 392), (330, 380), (334, 320), (330, 250),
                   (334, 196)])]
    locks.append(mirror(locks[0]))
    return dict(back=back, front=front, locks=locks, hair=colour,
                lines=["M 312,250 Q 306,320 318,380", "M 488,250 Q 494,320 482,380"])


def hair_pixie(colour):
    back = blob([(400, 68), (336, 74), (296, 108), (284, 170), (288, 240), (300, 292), (322, 300), (330, 250),
                 (400, 240), (470, 250), (478, 300), (500, 292), (512, 240), (516, 170), (504, 108), (464, 74)])
    edge = [(488, 250), (476, 176), (460, 204), (446, 160), (426, 194), (406, 156), (386, 190), (364, 156),
            (348, 196), (336, 166), (314, 262)]
    front = fringe((312, 236), (488, 236), edge, crown=66, bend=0.16, bulge=30)
    return dict(back=back, front=front, hair=colour, lines=["M 380,88 Q 360,120 352,170"])


def hair_bun(colour):
    back = blob([(400, 76), (340, 82), (302, 114), (290, 170), (294, 240), (306, 270), (322, 240), (330, 190),
                 (400, 180), (470, 190), (478, 240), (494, 270), (506, 240), (510, 170), (498, 114), (460, 82)])
    front = ("M 316,214 C 306,130 350,84 400,84 C 450,84 494,130 484,214 C 474,176 456,150 430,140 "
             "Q 400,150 370,140 C 344,150 326,176 316,214 Z")
    bun = ell(400, 70, 46, 36)
    return dict(back=back, front=front, bun=bun, hair=colour,
                lines=["M 400,90 Q 370,100 344,140", "M 400,90 Q 430,100 456,140", "M 370,52 Q 400,66 430,52"])


def hair_wavy_low(colour):
    back = blob([(400, 68), (334, 76), (294, 110), (280, 176), (282, 250), (292, 310), (320, 330), (400, 320),
                 (480, 330), (508, 310), (518, 250), (520, 176), (506, 110), (466, 76)])
    # a loose low ponytail brought over her left shoulder (viewer's right)
    tail = blob([(470, 300), (500, 330), (512, 380), (506, 440), (514, 500), (496, 560), (478, 520), (472, 470),
                 (480, 420), (470, 370), (452, 330)])
    edge = [(488, 262), (480, 190), (458, 200), (430, 160), (418, 190), (380, 150), (366, 172), (348, 160),
            (336, 196), (312, 256)]
    front = fringe((312, 236), (488, 236), edge, crown=70, bend=0.2)
    locks = [blob([(322, 160), (304, 220), (300, 290), (310, 330), (330, 300), (332, 240), (336, 196)])]
    return dict(back=back, front=front, locks=locks, front_tail=tail, hair=colour,
                lines=["M 300,240 Q 296,280 312,320", "M 488,260 Q 500,300 492,330"])


# ----------------------------------------------------------------------- extras table
LOOK_BOY = dict(height=0.78, wing=0.3, lower_lash=False, width=0.92, iris_r=0.92)
LOOK_GIRL = dict(height=0.98, wing=1.0)
LOOK_OLD = dict(height=0.7, wing=0.0, lower_lash=False, width=0.9, iris_r=0.85)

EXTRAS = {
    "boy1": dict(frame=BOY, hair=hair_short("#3a2e2a"), eyes="#4a3a30", look=LOOK_BOY, arms=("down", "down"),
                 outfit="blazer", tie=BOY_TIE, face=("normal", "smile", (0, 0, 3)), k=1.0),
    "boy2": dict(frame=BOY, hair=hair_short("#6b4a34", edge=[(488, 236), (478, 164), (458, 184), (446, 140),
                                                             (424, 176), (412, 136), (392, 172), (372, 140),
                                                             (352, 180), (338, 150), (314, 238)], tall=6),
                 eyes="#5a4030", look=LOOK_BOY, arms=("pocket", "pocket"), outfit="vest", tie=BOY_TIE,
                 face=("normal", "neutral", (2, 0, 2)), k=0.99),
    "chaneun": dict(frame=BOY, hair=hair_spiky("#a0643a"), eyes="#6a4a2a", look=LOOK_BOY, arms=("down", "wave"),
                    outfit="blazer_open", tie=BOY_TIE, face=("smile", "grin", (-4, -2, 6)), k=1.0),
    "classleader": dict(frame=GIRL, hair=hair_shoulder("#2e2630"), eyes="#5a3a4a", look=LOOK_GIRL,
                        arms=("down", "chest"), outfit="girl_blazer", tie="#c2404e", face=("normal", "smile", (1, -2, 3)),
                        k=1.0, band_col="#f2c14e", prop="clipboard", armband=True),
    "girl1": dict(frame=GIRL, hair=hair_twintails("#8c4c3c"), eyes="#8a4a3a", look=LOOK_GIRL,
                  arms=("behind", "behind"), outfit="girl_blazer", tie="#e88fa8", face=("smile", "smile", (-2, -1, 5)),
                  k=0.97, tie_col="#e88fa8", scrunch="#f6c1cf"),
    "girl2": dict(frame=GIRL, hair=hair_pixie("#2f3f4a"), eyes="#3f5f6a", look=LOOK_GIRL, arms=("down", "down"),
                  outfit="girl_cardigan", tie="#5fb0a0", face=("normal", "smile", (0, 0, 4)), k=0.975),
    "hwanjun": dict(frame=BOY, hair=hair_parted("#2b3350"), eyes="#3a3a4a", look=LOOK_BOY, arms=("pocket", "pocket"),
                    outfit="blazer", tie="#3f6fa0", face=("normal", "neutral", (0, -1, 2)), k=1.0, glasses="#3a3a46"),
    "man": dict(frame=BOY, hair=hair_parted("#2a2624"), eyes="#3a3028", look=LOOK_BOY, arms=("down", "bag"),
                outfit="suit", tie="#4f6f9f", face=("normal", "smile", (0, 0, 2)), k=1.0, adult=True),
    "moonkyu": dict(frame=BOY, hair=hair_buzz("#2e2a28"), eyes="#3a3028", look=LOOK_BOY, arms=("hip", "hip"),
                    outfit="gym", tie=None, face=("smile", "grin", (-2, -2, 4)), k=1.0, wide=1.12),
    "oldman": dict(frame=BOY, hair=hair_old_man(), eyes="#4a3a30", look=LOOK_OLD, arms=("behind", "cane"),
                   outfit="grandpa", tie=None, face=("smile", "smile", (-2, -1, 4)), k=0.9, glasses="#8a6a4a",
                   old=True, brows="#b8b4bf"),
    "oldwoman": dict(frame=GIRL, hair=hair_bun("#cfcbd4"), eyes="#4a3a30", look=LOOK_OLD, arms=("clasp", "clasp"),
                     outfit="grandma", tie=None, face=("closed", "smile", (-2, -1, 4)), k=0.87, old=True,
                     brows="#a8a4b0"),
    "woman": dict(frame=GIRL, hair=hair_wavy_low("#6a4030"), eyes="#6a4a30", look=dict(height=0.92, wing=1.0, droop=0.3),
                  arms=("clasp", "clasp"), outfit="woman", tie=None, face=("smile", "smile", (-1, -1, 4)), k=1.0,
                  adult=True),
}


# ----------------------------------------------------------------------- drawing
def draw_hair_back(doc, hp):
    hair = hp["hair"]
    hs = shade(hair, 0.25)
    out = []
    for t in hp.get("tails", []):
        out.append(part(doc, t, hair, shades=[(band(300, 600), mix(hair, hs, 0.5))], sw=SW))
    if hp.get("back"):
        out.append(part(doc, hp["back"], hs, line=line_of(hair), sw=SW))
    return "".join(out)


def draw_hair_front(doc, hp):
    hair = hp["hair"]
    hs = shade(hair, 0.25)
    ln = line_of(hair)
    mid = mix(hair, hs, 0.45)
    lt = mix(tint(hair, 0.4), "#ffe6c8", 0.25)
    out = []
    if hp.get("bun"):
        out.append(part(doc, hp["bun"], hair, shades=[(band(80, 120), mid)], line=ln, sw=SW))
    for d in hp.get("locks", []):
        out.append(part(doc, d, hair, shades=[(band(300, 800), mid)], line=ln, sw=SW))
    for d in hp.get("sides", []):
        out.append(part(doc, d, hair, shades=[(band(220, 300), mid)], line=ln, sw=SW))
    if hp.get("front"):
        lights = [(s, lt) for s in shine_ring(112)] if hp.get("shine", True) else []
        out.append(part(doc, hp["front"], hair, shades=[(band(170, 300), mid)], lights=lights, line=ln, sw=SW))
    if hp.get("front_tail"):
        out.append(part(doc, hp["front_tail"], hair, shades=[(band(460, 600), mid)], line=ln, sw=SW))
    for d in hp.get("lines", []):
        out.append(path(d, "none", mix(hair, hs, 0.7), 2.6))
    return "".join(out)


def body(doc, name, e):
    F = e["frame"]
    out = []
    behind = []
    arms = []
    hands = []
    outfit = e["outfit"]
    lpose, rpose = e["arms"]
    boy = F is BOY

    def add_arms(sleeve, length, cuff=None):
        for side, pz in ((-1, lpose), (1, rpose)):
            a, h = FG.arm(doc, F, pz, side, sleeve, length, cuff=cuff, hand=(pz not in ("behind", "pocket")))
            (behind if pz == "behind" else arms).append(a)
            hands.append(h)

    # legs, shoes
    if boy:
        out.append(FG.legs(doc, F, "bare"))
        shoe = {"gym": ("sneaker", None), "grandpa": ("loafer", "#4a3a30"), "suit": ("black", None)}.get(
            outfit, ("loafer", "#3a2c2a"))
        out.append(FG.shoes(doc, F, shoe[0], colour=shoe[1], accent="#5bb07a"))
    else:
        if outfit in ("girl_blazer",):
            out.append(FG.legs(doc, F, "socks", sock="#2e2a3a", sock_top=930))
        elif outfit == "girl_cardigan":
            out.append(FG.legs(doc, F, "socks", sock=C.WHITE, sock_top=1050))
        elif outfit == "grandma":
            out.append(FG.legs(doc, F, "tights"))
        else:
            out.append(FG.legs(doc, F, "bare"))
        shoe = {"grandma": ("flat", "#6a5a70"), "woman": ("flat", "#8a5a4a")}.get(outfit, ("loafer", None))
        out.append(FG.shoes(doc, F, shoe[0], colour=shoe[1]))
    start_top = len(out)
    out.append(FG.neck(doc, F))
    if outfit in ("blazer", "blazer_open", "vest", "suit", "grandpa", "gym"):
        trouser = {"suit": "#3a3f4f", "grandpa": "#7a6650", "gym": "#2f5a44"}.get(outfit, TROUSERS)
        out.append(FG.trousers(doc, F, trouser))
    shirt = C.WHITE if outfit != "grandpa" else "#efe3c8"
    if outfit == "gym":
        out.append(FG.top_plain(doc, F, C.WHITE, neckline="round", trim="#5bb07a", bottom=700))
        out.append(FG.open_jacket(doc, F, "#5bb07a", shade("#5bb07a", 0.18), bottom=700, collar=True,
                                  zip_col="#ffffff"))
        add_arms("#5bb07a", "long", cuff=shade("#5bb07a", 0.18))
        for side, pz in ((-1, lpose), (1, rpose)):
            arms.append(FG.stripes_on_sleeve(doc, F, pz, side, "#ffffff"))
    elif outfit in ("blazer", "blazer_open", "vest", "suit", "grandpa"):
        out.append(FG.top_plain(doc, F, shirt, neckline="collar", shade_col=C.SHIRT_SHADE, bottom=690))
        if outfit == "blazer":
            out.append(FG.blazer(doc, F))
            add_arms(PAL.BLAZER, "long", cuff=PAL.BLAZER_SHADE)
        elif outfit == "blazer_open":
            add_arms(PAL.BLAZER, "long", cuff=PAL.BLAZER_SHADE)
        elif outfit == "vest":
            out.append(FG.vest(doc, F, "#e6d3a8", bottom=680))
            add_arms(C.WHITE, "elbow")
        elif outfit == "suit":
            add_arms("#6b7285", "long", cuff=C.WHITE)
        else:
            out.append(FG.vest(doc, F, "#8a6a4a", bottom=690))
            add_arms(shirt, "long", cuff=shade(shirt, 0.08))
        out.append(FG.shirt_collar(doc, F, fill=shirt, open_=(outfit == "blazer_open")))
        if e.get("tie"):
            out.append(FG.necktie(doc, F, e["tie"], loose=8 if outfit == "blazer_open" else 0,
                                  length=150 if outfit != "blazer_open" else 170))
        if outfit == "blazer_open":
            out.append(FG.open_jacket(doc, F, PAL.BLAZER, PAL.BLAZER_SHADE, bottom=712, collar=True))
        if outfit == "suit":
            out.append(FG.open_jacket(doc, F, "#6b7285", shade("#6b7285", 0.18), bottom=716, collar=True))
        if outfit == "grandpa":
            for y in (470, 530, 590, 650):
                out.append(path(ell(400, y, 5, 5), "#d9c9a0", line_of("#8a6a4a"), 2))
    elif outfit in ("girl_blazer", "girl_cardigan"):
        out.append(FG.top_plain(doc, F, C.WHITE, neckline="collar", shade_col=C.SHIRT_SHADE))
        out.append(FG.skirt_pleated(doc, F, PAL.SKIRT, plaid=mix(PAL.SKIRT, e["tie"], 0.35)))
        if outfit == "girl_blazer":
            out.append(FG.blazer(doc, F))
            add_arms(PAL.BLAZER, "long", cuff=PAL.BLAZER_SHADE)
        else:
            out.append(FG.open_jacket(doc, F, "#ead9bd", shade("#ead9bd", 0.14), bottom=660))
            add_arms("#ead9bd", "long", cuff=shade("#ead9bd", 0.14))
        out.append(FG.shirt_collar(doc, F))
        out.append(FG.ribbon_bow(doc, F.c, F.neck_base + 16, e["tie"], 0.85))
    elif outfit == "grandma":
        out.append(FG.skirt_a(doc, F, "#7a6656", hem=1010, flare=1.1))
        out.append(FG.top_plain(doc, F, "#f3ece2", neckline="round", bottom=640))
        out.append(FG.open_jacket(doc, F, "#8a6a9a", shade("#8a6a9a", 0.18), bottom=700))
        add_arms("#8a6a9a", "long", cuff=shade("#8a6a9a", 0.18))
        for y in (500, 560, 620):
            out.append(path(ell(372, y, 5, 5), "#f2e6c8", line_of("#8a6a9a"), 2))
    elif outfit == "woman":
        out.append(FG.skirt_a(doc, F, "#6f83a8", hem=960, flare=1.05))
        out.append(FG.top_plain(doc, F, "#fbf1e4", neckline="v", bottom=600))
        out.append(FG.open_jacket(doc, F, "#e9a79c", shade("#e9a79c", 0.16), bottom=660))
        add_arms("#e9a79c", "long", cuff=shade("#e9a79c", 0.16))
    if e.get("armband"):
        arms.append(armband(doc, F, lpose))
    if e.get("prop") == "clipboard":
        out += arms
        arms = []
        out.append(clipboard(doc))
    if rpose == "bag" or lpose == "bag":
        out.append(briefcase(doc, F, 1 if rpose == "bag" else -1))
    if "cane" in (lpose, rpose):
        out.append(cane(doc, F, 1 if rpose == "cane" else -1))
    out += arms
    out += hands
    return "".join(out[:start_top] + behind + out[start_top:])


def armband(doc, F, pose):
    """The class leader's armband on her right upper arm (viewer's left)."""
    s, e, w, kind = FG.arm_joints(F, pose, -1)
    a = lerp(s, e, 0.42)
    b = lerp(s, e, 0.62)
    d = limb([a, b], [50, 48], cap_end=False)
    out = [part(doc, d, "#d94a5a", sw=SW * 0.8)]
    mx, my = lerp(a, b, 0.5)
    out.append('<text x="%s" y="%s" font-family="NanumGothic" font-weight="bold" font-size="15" fill="#ffffff" '
               'text-anchor="middle" transform="rotate(%s %s %s)">반장</text>' % (
                   fmt(mx + 1), fmt(my + 5), fmt(-4), fmt(mx), fmt(my)))
    return "".join(out)


def clipboard(doc):
    at = (450, 500)
    board = place("M -50,-70 L 50,-70 L 50,70 L -50,70 Z", at[0], at[1], 8)
    paper = place("M -42,-56 L 42,-56 L 42,62 L -42,62 Z", at[0], at[1], 8)
    clip = place("M -18,-78 L 18,-78 L 18,-60 L -18,-60 Z", at[0], at[1], 8)
    out = [part(doc, board, "#b8875a", sw=SW), path(paper, "#ffffff", line_of("#ffffff"), 2)]
    for k in range(5):
        out.append(path(place("M -32,%d L 30,%d" % (-34 + k * 18, -34 + k * 18), at[0], at[1], 8), "none", "#b9c2d6", 3))
    out.append(path(clip, "#aab4c0", line_of("#aab4c0"), 2.5))
    return "".join(out)


def briefcase(doc, F, side):
    s, e, w, kind = FG.arm_joints(F, "bag", side)
    x, y = w[0], w[1] + 30
    case = "M %s,%s L %s,%s L %s,%s L %s,%s Z" % tuple(fmt(float(v)) for v in (
        x - 62, y + 12, x + 62, y + 12, x + 62, y + 100, x - 62, y + 100))
    handle = "M %s,%s Q %s,%s %s,%s" % tuple(fmt(float(v)) for v in (x - 18, y + 12, x, y - 16, x + 18, y + 12))
    col = "#5b3a2c"
    return (path(handle, "none", shade(col, 0.2), 7) +
            part(doc, case, col, shades=[(band(y + 70, y + 110), shade(col, 0.15))],
                 lights=[(band(y + 40, y + 46), tint(col, 0.25))], sw=SW) +
            path(ell(x, y + 42, 7, 5), C.GOLD, line_of(C.GOLD), 2))


def cane(doc, F, side):
    s, e, w, kind = FG.arm_joints(F, "cane", side)
    x, y = w[0], w[1] + 14
    d = "M %s,%s L %s,%s" % (fmt(x + 4 * side), fmt(y), fmt(x + 20 * side), fmt(SOLE - 4))
    hook = "M %s,%s Q %s,%s %s,%s" % (fmt(x + 4 * side), fmt(y), fmt(x - 6 * side), fmt(y - 26), fmt(x - 26 * side),
                                      fmt(y - 10))
    col = "#8a5a3a"
    return (path(d, "none", line_of(col), 14) + path(d, "none", col, 8) +
            path(hook, "none", line_of(col), 14) + path(hook, "none", col, 8))


def face_markup(doc, name, e):
    eyes_mood, mouth_kind, brows = e["face"]
    look = FC.Look(e["eyes"], **e["look"])
    if e.get("brows"):
        look.brow = e["brows"]
    else:
        look.brow = mix(e["hair"]["hair"], "#000000", 0.3)
    look.lash = mix(e["hair"]["hair"], "#1b1420", 0.6) if not e.get("old") else "#4a3a3a"
    A = ANCHORS["front"]
    sc = A.scale
    out = []
    strength = 0.3 if eyes_mood == "smile" else 0.22
    if e["frame"] is BOY and not e.get("adult"):
        strength *= 0.7
    for (x, y, s) in A.cheeks:
        out.append(FC.blush(doc, x, y + 2, s * sc, strength))
    for (cx, cy, sx) in A.eyes:
        if eyes_mood == "closed":
            out.append(FC.eye_closed(doc, cx, cy + 4, sx, look, "happy", sc * 0.8))
        else:
            out.append(FC.eye(doc, cx, cy + (4 if e["frame"] is BOY else 0), sx, look, eyes_mood, sc))
        bi, bo, ba = brows
        bw = 1.5 if e["frame"] is BOY else 1.0
        look.brow_w = bw * (1.3 if e.get("old") else 1.0)
        out.append(FC.brow(doc, cx, cy + (6 if e["frame"] is BOY else 0), sx, look, bi, bo, ba, sc))
    out.append(FC.nose(A.nose[0], A.nose[1] + 2, False))
    mx, my, ms = A.mouth
    out.append(FC.mouth(doc, mx, my + 2, mouth_kind, ms * sc))
    if name == "oldman":
        must = "M 372,284 Q 386,270 400,278 Q 414,270 428,284 Q 414,292 400,286 Q 386,292 372,284 Z"
        out.append(path(must, "#d8d4dc", line_of("#d8d4dc"), 2.5))
    if e.get("old"):
        for sx in (-1, 1):
            out.append(path(place("M 10,252 Q 16,262 14,274", 400, 0, 0, sx, 1), "none", SKIN_LINE, 2))
            out.append(path(place("M 66,214 Q 72,222 68,232", 400, 0, 0, sx, 1), "none", SKIN_LINE, 1.8))
    if e.get("glasses"):
        out.append(glasses_rect(e["glasses"]))
    return "".join(out)


def glasses_rect(col):
    out = []
    for x in (357, 443):
        d = "M %s,208 Q %s,204 %s,208 L %s,238 Q %s,246 %s,238 Z" % (fmt(x - 30), fmt(x), fmt(x + 30), fmt(x + 28),
                                                                      fmt(x), fmt(x - 28))
        out.append(path(d, "#eef6ff", extra='opacity="0.2"'))
        out.append(path(d, "none", col, 3.6))
    out.append(path("M 387,214 Q 400,208 413,214", "none", col, 3.6))
    out.append(path("M 327,212 L 314,208 M 473,212 L 486,208", "none", col, 3.6))
    return "".join(out)


def head_markup(doc, e):
    out = []
    for ear in EARS["front"]:
        out.append(part(doc, ear, SKIN, shades=[(ell(0, 0, 1, 1), SKIN_SH)], line=SKIN_LINE, sw=SW))
    fd = FACE_M if e["frame"] is BOY else FACE["front"]
    out.append(path(fd, SKIN))
    if e["hair"].get("front") and e["hair"].get("brow_shadow", True):
        out.append(clipped(doc, fd, [path("M 300,80 L 500,80 L 500,196 Q 400,176 300,196 Z", SKIN_SH,
                                          extra='opacity="0.8"')]))
    out.append(path(fd, "none", SKIN_LINE, SW))
    return "".join(out)


def extra_svg(name):
    e = EXTRAS[name]
    hp = e["hair"]
    docs = [Doc(W, H, prefix="x%d" % i) for i in range(4)]
    hb = draw_hair_back(docs[0], hp)
    bd = body(docs[1], name, e)
    hd = head_markup(docs[2], e)
    hf = draw_hair_front(docs[2], hp)
    if e.get("band_col"):
        hf += path("M 312,188 C 318,110 356,80 400,80 C 444,80 482,110 488,188", "none", line_of(e["band_col"]), 15) + \
            path("M 312,188 C 318,110 356,80 400,80 C 444,80 482,110 488,188", "none", e["band_col"], 10)
    if e.get("scrunch"):
        for sx in (-1, 1):
            hf += part(docs[2], place(ell(0, 0, 16, 12), 400 + sx * 98, 130, 30 * sx), e["scrunch"], sw=SW)
    fc = face_markup(docs[3], name, e)
    k = e.get("k", 1.0)
    wide = e.get("wide", 1.0)

    def squash(fn_wide):
        def fn(x, y):
            return (400 + (x - 400) * fn_wide, SOLE - (SOLE - y) * k)
        return fn
    frags = []
    for doc, markup, wd in ((docs[0], hb, 1.0), (docs[1], bd, wide), (docs[2], hd + hf, 1.0 + (wide - 1) * 0.5),
                            (docs[3], fc, 1.0 + (wide - 1) * 0.5)):
        frag = "<defs>%s</defs>%s" % ("".join(doc.defs), markup)
        if k != 1.0 or wd != 1.0:
            frag = warp(frag, squash(wd))
        frags.append(frag)
    return svg_wrap("".join(frags))


def make(names=None):
    d = os.path.join(CONTENT, "Sprites", "Extras")
    for n in names or NAMES:
        render(extra_svg(n), os.path.join(d, n + ".png"))


if __name__ == "__main__":
    import sys
    make(sys.argv[1:] or None)
