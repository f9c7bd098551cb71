"""Debian's public-domain clip art (package openclipart-png): loading and restyling.

Clip art comes from many hands in many styles; the helpers here pull pieces towards one
look: trimmed, scaled, tinted towards the palette, turned into flat silhouettes for
scenery, or given a cream sticker outline and a soft shadow for the pieces in front.
"""
import os

from PIL import Image, ImageChops, ImageDraw, ImageEnhance, ImageOps

from . import draw

ROOT = "/usr/share/openclipart/png"


# Pictures the package lacks in a usable form (its only bucket is a red blot), drawn
# here and named like clip art, so that scenes list them beside the others.
PAINTED_PREFIX = "painted/"


def path(rel):
    return os.path.join(ROOT, rel)


def inputs(rels):
    """The clip-art files among picture names (painted ones read no file)."""
    return sorted({r for r in rels if not r.startswith(PAINTED_PREFIX)})


def load(rel, white_key=False):
    """The picture as RGBA, trimmed to its visible pixels.

    white_key: the picture has an opaque white background; make near-white pixels that
    touch the border transparent.
    """
    if rel.startswith(PAINTED_PREFIX):
        return draw.trim(PAINTED[rel[len(PAINTED_PREFIX):]](), threshold=8)
    img = Image.open(path(rel)).convert("RGBA")
    if white_key:
        img = _key_border_white(img)
    return draw.trim(img, threshold=8)


def _key_border_white(img):
    rgb = img.convert("RGB")
    w, h = img.size
    # Flood the near-white area that touches a corner with a marker colour, then make
    # exactly the marked pixels transparent.
    marker = (1, 254, 3)
    for seed in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        if sum(rgb.getpixel(seed)) > 720:
            ImageDraw.floodfill(rgb, seed, marker, thresh=40)
    r, g, b = rgb.split()
    hit = ImageChops.multiply(ImageChops.multiply(r.point(lambda v: 255 if v == 1 else 0),
                                                  g.point(lambda v: 255 if v == 254 else 0)),
                              b.point(lambda v: 255 if v == 3 else 0))
    out = img.copy()
    out.putalpha(ImageChops.subtract(img.getchannel("A"), hit))
    return out


def silhouette(img, color, alpha=255):
    """A flat shape of one colour with the picture's outline."""
    a = img.getchannel("A")
    if alpha != 255:
        a = a.point(lambda v: v * alpha // 255)
    return draw.fill(img.width, img.height, color, a)


def tint(img, color, amount=0.3):
    """Mixes every visible pixel towards a colour, keeping the shading."""
    flat = Image.new("RGBA", img.size, tuple(color) + (255,))
    mixed = Image.blend(img.convert("RGBA"), flat, amount)
    mixed.putalpha(img.getchannel("A"))
    return mixed


def warm(img, saturation=0.9, warmth=0.12, brightness=1.0):
    """Softens loud colours and warms them, so clip art sits in the palette."""
    a = img.getchannel("A")
    rgb = img.convert("RGB")
    rgb = ImageEnhance.Color(rgb).enhance(saturation)
    if brightness != 1.0:
        rgb = ImageEnhance.Brightness(rgb).enhance(brightness)
    out = rgb.convert("RGBA")
    out = tint(out, (255, 196, 120), warmth) if warmth else out
    out.putalpha(a)
    return out


def mirrored(img):
    return ImageOps.mirror(img)


def sticker(img, outline_width=3, outline_color=(255, 250, 238), shadow=True):
    """A piece in front of the scene: cream outline and a soft shadow."""
    out = draw.outline(img, outline_width, outline_color)
    if shadow:
        out = draw.with_soft_shadow(out, offset=(2, 4), blur=4, opacity=0.3)
    return out


def _tin_bucket(w=300, h=320):
    """A tin pail with a wire handle, drawn large like clip art (scaled down where used)."""
    top, bottom = 120, h - 12
    out = draw.blank(w, h)
    handle = draw.mask_supersample(w, h, lambda d, s: d.arc([40 * s, 8 * s, (w - 40) * s, 236 * s], 180, 360,
                                                            fill=255, width=int(9 * s)))
    out.alpha_composite(draw.fill(w, h, (88, 92, 100), handle))
    body = draw.polygon_mask(w, h, [(20, top), (w - 20, top), (w - 52, bottom), (52, bottom)])
    metal = draw.hgradient(w, h, [(0.0, (150, 158, 168)), (0.25, (226, 232, 238)), (0.4, (186, 194, 204)),
                                  (0.8, (128, 136, 146)), (1.0, (104, 110, 120))])
    out.alpha_composite(draw.with_mask(metal, body))

    def bands(d, s):
        for y in (top + 62, bottom - 44):
            inset = 20 + 32 * (y - top) / (bottom - top)
            d.line([(inset * s, y * s), ((w - inset) * s, y * s)], fill=255, width=int(6 * s))
        d.line([(52 * s, (bottom - 3) * s), ((w - 52) * s, (bottom - 3) * s)], fill=255, width=int(7 * s))
    out.alpha_composite(draw.fill(w, h, (98, 104, 114, 200), ImageChops.multiply(draw.mask_supersample(w, h, bands), body)))
    out.alpha_composite(draw.fill(w, h, (178, 186, 196), draw.ellipse_mask(w, h, (14, top - 22, w - 14, top + 22))))
    out.alpha_composite(draw.fill(w, h, (70, 74, 82), draw.ellipse_mask(w, h, (26, top - 14, w - 26, top + 14))))
    for x in (20, w - 34):
        out.alpha_composite(draw.fill(w, h, (88, 92, 100), draw.ellipse_mask(w, h, (x, top + 6, x + 14, top + 22))))
    return out


PAINTED = {"tin_bucket": _tin_bucket}
