"""One palette for every generated picture: soft spring pastels with warm ink lines."""

INK = "#3b2f3a"          # outlines and text on light ground
INK_SOFT = "#6d5a6b"
PAPER = "#fff9f2"        # light panels
CREAM = "#f7ecdf"
SKY_DAY = ("#bfe3f5", "#eaf6fb")
SKY_SUNSET = ("#f7a987", "#ffe0b8")
SKY_NIGHT = ("#1f2547", "#3d3f6b")
BLOSSOM = "#f6c1cf"
BLOSSOM_DEEP = "#e88fa8"
LEAF = "#9fcf9a"
WOOD = "#c99b6d"
WOOD_DARK = "#9a6f4b"
WALL = "#f3e6d3"
FLOOR = "#d8c3a5"
METAL = "#aab4c0"
SKIN = "#fde3d0"
SKIN_SHADE = "#f3c7ad"
BLUSH = "#f59aa6"

# Uniform: navy blazer, white shirt, each heroine's own tie colour.
BLAZER = "#2f3d66"
BLAZER_SHADE = "#243052"
SHIRT = "#ffffff"
SKIRT = "#3a4670"

# Heroines: hair, hair shade, eyes, tie / accent.
HEROINES = {
    "jy": {"hair": "#5a3a2e", "hair_shade": "#3f281f", "eyes": "#7a4b2a", "accent": "#e86f7f"},   # 김지유: warm brown, long, red ribbon
    "hn": {"hair": "#2b2b3a", "hair_shade": "#1b1b26", "eyes": "#3d5a8a", "accent": "#4fa3d9"},   # 강한나: black ponytail, sporty, blue
    "rl": {"hair": "#e9c77a", "hair_shade": "#c9a45a", "eyes": "#6a8f4e", "accent": "#a98bd6"},   # 이루리: light blonde bob, glasses, lilac
}

UI_MAIN = "#ff8fa3"      # buttons, highlights
UI_MAIN_DARK = "#d9667d"
UI_SUB = "#7fb8d9"
UI_GOLD = "#f2c14e"
HP_RED = "#e85a5a"
MP_BLUE = "#5a8de8"
