"""Drawing helpers: gradients, anti-aliased shapes, soft shadows, compositing.

Shapes are drawn four times larger and scaled down, which gives smooth edges without an
anti-aliasing rasteriser. Every helper works on RGBA images and returns new ones.
"""
from PIL import Image, ImageDraw, ImageFilter, ImageChops

SS = 4  # supersampling factor of `supersample`


def blank(w, h, color=(0, 0, 0, 0)):
    if len(color) == 3:
        color = tuple(color) + (255,)
    return Image.new("RGBA", (int(w), int(h)), color)


def supersample(w, h, painter, ss=SS):
    """Calls painter(draw, s) on a canvas s times larger, returns it scaled to w x h.

    The painter receives an ImageDraw of the large canvas and the factor, and draws in
    large coordinates (multiply every size by s).
    """
    big = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))
    painter(ImageDraw.Draw(big), ss)
    return big.resize((w, h), Image.BOX)


def mask_supersample(w, h, painter, ss=SS):
    """As `supersample`, for a one-channel mask (painter draws with fill=255)."""
    big = Image.new("L", (w * ss, h * ss), 0)
    painter(ImageDraw.Draw(big), ss)
    return big.resize((w, h), Image.BOX)


def rounded_mask(w, h, r, inset=0.0):
    """Mask of a rounded rectangle filling w x h, inset by `inset` pixels."""
    def paint(d, s):
        a = inset * s
        d.rounded_rectangle([a, a, w * s - 1 - a, h * s - 1 - a], radius=max(0, (r - inset)) * s, fill=255)
    return mask_supersample(w, h, paint)


def ellipse_mask(w, h, box):
    """Mask of an ellipse inside box (x0, y0, x1, y1), in pixels of a w x h mask."""
    def paint(d, s):
        d.ellipse([box[0] * s, box[1] * s, box[2] * s - 1, box[3] * s - 1], fill=255)
    return mask_supersample(w, h, paint)


def polygon_mask(w, h, points):
    def paint(d, s):
        d.polygon([(x * s, y * s) for x, y in points], fill=255)
    return mask_supersample(w, h, paint)


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def _stops_color(stops, t):
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return lerp(c0, c1, 0 if p1 == p0 else (t - p0) / (p1 - p0))
    return stops[-1][1]


def vgradient(w, h, stops):
    """Vertical gradient; stops are (position 0..1, colour) pairs in order."""
    stops = [(p, tuple(c) + ((255,) if len(c) == 3 else ())) for p, c in stops]
    col = Image.new("RGBA", (1, h))
    for y in range(h):
        col.putpixel((0, y), _stops_color(stops, y / max(1, h - 1)))
    return col.resize((w, h), Image.NEAREST)


def hgradient(w, h, stops):
    return vgradient(h, w, stops).transpose(Image.ROTATE_270).transpose(Image.FLIP_LEFT_RIGHT)


def radial_values(w, h, cx, cy, rx, ry=None):
    """L image: 0 at (cx, cy), 255 at the ellipse of radii rx, ry and beyond."""
    ry = rx if ry is None else ry
    # PIL's gradient is 0 in the centre of its 256 x 256 square and 255 only in the corners
    # (about 181 at radius 128): stretched so that 255 lies on the circle, or the square's
    # border would show as a hard edge against the 255 around it.
    g = Image.radial_gradient("L").point(lambda v: min(255, (v * 255 + 90) // 181))
    g = g.resize((max(1, int(rx * 2)), max(1, int(ry * 2))), Image.BILINEAR)
    out = Image.new("L", (w, h), 255)
    out.paste(g, (int(cx - rx), int(cy - ry)))
    return out


def map_values(values, stops):
    """Colours an L image through a gradient: value 0 is stop 0, value 255 stop 1."""
    stops = [(p, tuple(c) + ((255,) if len(c) == 3 else ())) for p, c in stops]
    lut = [_stops_color(stops, v / 255.0) for v in range(256)]
    bands = [values.point([lut[v][i] for v in range(256)]) for i in range(4)]
    return Image.merge("RGBA", bands)


def fill(w, h, color, mask):
    """An image of one colour whose alpha is the mask (scaled by the colour's alpha)."""
    color = tuple(color) + ((255,) if len(color) == 3 else ())
    img = Image.new("RGBA", (w, h), color[:3] + (0,))
    a = mask if color[3] == 255 else mask.point(lambda v: v * color[3] // 255)
    img.putalpha(a)
    return img


def with_mask(image, mask):
    """Multiplies an image's alpha by a mask of the same size."""
    out = image.copy()
    out.putalpha(ImageChops.multiply(image.getchannel("A"), mask))
    return out


def over(dst, src, xy=(0, 0)):
    """Composites src over dst in place at xy; parts outside dst are cut off."""
    x, y = int(round(xy[0])), int(round(xy[1]))
    sx, sy = max(0, -x), max(0, -y)
    dx, dy = max(0, x), max(0, y)
    w = min(src.width - sx, dst.width - dx)
    h = min(src.height - sy, dst.height - dy)
    if w <= 0 or h <= 0:
        return dst
    part = src if (sx, sy, w, h) == (0, 0, src.width, src.height) else src.crop((sx, sy, sx + w, sy + h))
    if part.mode != "RGBA":
        part = part.convert("RGBA")
    dst.alpha_composite(part, (dx, dy))
    return dst


def stack(*layers):
    """Composites same-sized layers, the first at the bottom."""
    out = layers[0].copy()
    for layer in layers[1:]:
        out.alpha_composite(layer)
    return out


def shadow_of(alpha, blur, color=(0, 0, 0), opacity=0.35, spread=0):
    """A soft shadow layer from an alpha mask (same size; offset it when compositing)."""
    a = alpha
    if spread > 0:
        a = a.filter(ImageFilter.MaxFilter(spread * 2 + 1))
    if blur > 0:
        a = a.filter(ImageFilter.GaussianBlur(blur))
    a = a.point(lambda v: int(v * opacity))
    return fill(alpha.width, alpha.height, color, a)


def glow_of(alpha, blur, color, opacity=0.6, spread=2):
    return shadow_of(alpha, blur, color, opacity, spread)


def padded(image, left, top, right=None, bottom=None):
    right = left if right is None else right
    bottom = top if bottom is None else bottom
    out = blank(image.width + left + right, image.height + top + bottom)
    out.alpha_composite(image, (left, top))
    return out


def with_soft_shadow(image, offset=(0, 4), blur=4, opacity=0.35, color=(60, 36, 20), pad=None):
    """The image on a larger transparent canvas with a soft drop shadow under it."""
    pad = pad if pad is not None else blur * 2 + max(abs(offset[0]), abs(offset[1]))
    base = padded(image, pad, pad)
    sh = shadow_of(base.getchannel("A"), blur, color, opacity)
    out = blank(base.width, base.height)
    over(out, sh, offset)
    out.alpha_composite(base)
    return out


def outline(image, width, color, blur=0.0):
    """A sticker outline: the image on a silhouette grown by `width` pixels."""
    base = padded(image, width + 2, width + 2)
    a = base.getchannel("A").point(lambda v: 255 if v > 24 else 0)
    grown = a.filter(ImageFilter.MaxFilter(width * 2 + 1))
    if blur:
        grown = grown.filter(ImageFilter.GaussianBlur(blur))
    else:
        # soften the stair steps of the grown edge a little
        grown = grown.filter(ImageFilter.GaussianBlur(0.7))
    out = fill(base.width, base.height, color, grown)
    out.alpha_composite(base)
    return out


def trim(image, threshold=0):
    """Cuts an RGBA image to the box of its pixels whose alpha is above threshold."""
    a = image.getchannel("A")
    if threshold:
        a = a.point(lambda v: 255 if v > threshold else 0)
    box = a.getbbox()
    return image.crop(box) if box else image


def strip(frames):
    """Frames side by side, left to right, as frame grids and button strips are laid out."""
    w = sum(f.width for f in frames)
    h = max(f.height for f in frames)
    out = blank(w, h)
    x = 0
    for f in frames:
        out.alpha_composite(f, (x, 0))
        x += f.width
    return out


def opaque(image, background):
    """Flattens an RGBA image onto one colour (for pictures loaded without alpha)."""
    out = blank(image.width, image.height, background)
    out.alpha_composite(image)
    return out.convert("RGB")


def color_keyed(image, key, matte, threshold=110):
    """For pictures the game shows with a colour key instead of alpha.

    Pixels more transparent than the threshold become the key colour; the others are
    flattened onto `matte`, a colour close to what the picture will be drawn over, so
    the hard edge of the key does not show a dark or light fringe.
    """
    flat = blank(image.width, image.height, matte)
    flat.alpha_composite(image)
    keyed = Image.new("RGB", image.size, key)
    m = image.getchannel("A").point(lambda v: 255 if v > threshold else 0)
    keyed.paste(flat.convert("RGB"), (0, 0), m)
    # The top-left pixel names the key colour to the loader.
    keyed.putpixel((0, 0), key)
    return keyed


def rotate(image, degrees):
    return image.rotate(degrees, resample=Image.BICUBIC, expand=True)


def scale(image, factor):
    w = max(1, int(round(image.width * factor)))
    h = max(1, int(round(image.height * factor)))
    return image.resize((w, h), Image.LANCZOS)


def fit(image, w, h):
    """Scales an image to fit inside w x h, keeping its proportions."""
    f = min(w / image.width, h / image.height)
    return scale(image, f)


def noise_texture(w, h, rng, strength=8, blur=0.6):
    """Soft grain as an L image centred on 128, for paper and wood."""
    data = bytes(128 + rng.randint(-strength, strength) for _ in range(w * h))
    img = Image.frombytes("L", (w, h), data)
    return img.filter(ImageFilter.GaussianBlur(blur)) if blur else img


def apply_grain(image, grain, amount=1.0):
    """Lightens and darkens an RGB(A) image by an L grain centred on 128."""
    base = image.convert("RGBA")
    r, g, b, a = base.split()
    def adj(ch):
        return ImageChops.add(ImageChops.subtract(ch, grain.point(lambda v: int(max(0, 128 - v) * amount))),
                              grain.point(lambda v: int(max(0, v - 128) * amount)))
    return Image.merge("RGBA", (adj(r), adj(g), adj(b), a))
