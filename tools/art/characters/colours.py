"""Colours the character art needs beyond palette.py (palette.py stays unchanged)."""

from common import PAL, mix

TIGHTS = "#3d3649"
TIGHTS_SHADE = "#2c2637"
SHIRT_SHADE = "#dfe3ef"
SKIRT_SHADE = "#2c365a"
GOLD = PAL.UI_GOLD
MOUTH = "#b8505e"
MOUTH_DARK = "#7e3441"
TONGUE = "#f08a94"
TEAR = "#8fd0f0"
WHITE = "#ffffff"
EYE_WHITE = "#ffffff"
GLASS = "#e9f3fb"

# casual clothes
JY_SWEATER = "#f6e2cc"
JY_SWEATER_SHADE = "#e6c9ad"
JY_SKIRT = "#c9836a"
JY_SKIRT_SHADE = "#a9674f"
HN_JACKET = "#4fa3d9"
HN_JACKET_SHADE = "#3a82b6"
HN_TEE = "#ffffff"
HN_SHORTS = "#2f3d66"
RL_CARDIGAN = "#c9b6ea"
RL_CARDIGAN_SHADE = "#a994d2"
RL_DRESS = "#f4f0fa"
RL_VEST = "#d9ccef"
RL_VEST_SHADE = "#bfaee0"
RL_SKIRT = "#7d79a3"


def eye_dark(c):
    return mix(c, "#1b1420", 0.55)


def eye_light(c):
    return mix(c, "#ffffff", 0.45)
