"""The look of the game in one place: palette, fonts and the names shown on screen.

A calm, warm palette: cream paper, caramel wood, a soft orange for the main actions and
a muted teal as the cool accent. Every area takes its colours from here, so the screens
match each other.
"""
import os

GAME_TITLE = "Paws & Clues"
GAME_TAGLINE = "A Pet Detective Story"
STUDIO = "orvex"

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONT_REGULAR = os.path.join(FONT_DIR, "DejaVuSans.ttf")
FONT_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
FONT_SERIF_BOLD = os.path.join(FONT_DIR, "DejaVuSerif-Bold.ttf")

# Paper and wood
CREAM = (255, 250, 238)
PAPER = (250, 241, 222)
PAPER_SHADE = (236, 220, 192)
CARAMEL = (199, 132, 74)
CARAMEL_DARK = (146, 90, 48)
WOOD_DARK = (104, 64, 38)

# Text
INK = (82, 52, 32)
INK_SOFT = (132, 98, 70)
INK_FAINT = (176, 150, 124)
INK_ERROR = (184, 74, 46)

# Actions
ORANGE_TOP = (255, 181, 92)
ORANGE = (244, 142, 58)
ORANGE_DEEP = (212, 104, 38)
ORANGE_EDGE = (170, 78, 28)
SAND_TOP = (255, 246, 226)
SAND = (240, 222, 190)
SAND_DEEP = (222, 196, 156)
SAND_EDGE = (170, 128, 84)
TEAL = (78, 150, 142)
TEAL_DEEP = (52, 112, 108)
GREY_TOP = (232, 226, 216)
GREY = (206, 198, 186)
GREY_EDGE = (166, 156, 144)
GREY_TEXT = (150, 140, 128)

# Scenery
SKY_HIGH = (255, 214, 170)
SKY_LOW = (255, 238, 205)
SUN = (255, 246, 214)
HILL_FAR = (214, 166, 150)
HILL_MID = (186, 150, 128)
GRASS_LIGHT = (172, 196, 112)
GRASS = (128, 168, 86)
GRASS_DEEP = (92, 134, 66)
HEART = (232, 96, 88)
GOLD = (255, 206, 84)

# The dialog frame. A dialog drawn without alpha fills its canvas with the frame's
# "fillcolor" and keys that colour out, so the fill colour is a near twin of the outer
# border: the corners' soft edge then blends border into fill and shows no fringe, while
# the border itself (not exactly the fill colour) is not keyed out.
FRAME_BORDER = (120, 76, 44)
FRAME_FILL = (121, 77, 46)  # "fillcolor" of the dialogs' background controls
FRAME_TILE = 24

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def rgb(c):
    """"r,g,b" as the configuration files write a colour."""
    return "%d,%d,%d" % tuple(c[:3])
