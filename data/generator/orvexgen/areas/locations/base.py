"""What every location module shares: building its scene from its lists, the animation
scripts of its animated items, and the check that cfg/images.cfg lists its pictures.

A location module gives LOCATION, ART (name: clip art), paint() (the background),
PROPS, ITEMS, add_specials(scene) and SEARCHES; see bakery.py for the forms. When a
scene's animated pictures change, the generator stops and prints the lines its group of
cfg/images.cfg must have (with ORVEX_PRINT_INDEX=1 in the environment it prints them and
goes on, which helps while a scene is being made).
"""
from ...lib import cfgtext, clipart, draw, scene as scn, strings

W, H = scn.W, scn.H


def inputs(module):
    return sorted(set(module.ART.values()))


def art(module, key):
    return clipart.load(module.ART[key], white_key=key in getattr(module, "WHITE_KEY", ()))


def place(image, cx, bottom):
    """Top left corner of a picture standing with its bottom centre at (cx, bottom)."""
    return (int(round(cx - image.width / 2)), int(round(bottom - image.height)))


def build(ctx, module):
    s = scn.Scene(module.LOCATION)
    bg = module.paint()
    s.background(bg)
    import inspect
    for pid, maker, anchor, z in module.PROPS:
        if callable(maker):
            img = maker(bg) if len(inspect.signature(maker).parameters) else maker()
        else:
            img = maker
        pos = place(img, *anchor[1:]) if anchor[0] == "bottom" else anchor[1:]
        s.prop(pid, img, pos, z)
    for spec in module.ITEMS:
        num, name, key, size, cx, bottom, rot, z = spec[:8]
        opts = spec[8] if len(spec) > 8 else {}
        probe = draw.fit(art(module, key), size, size)
        box = (cx - probe.width / 2, bottom - probe.height, cx + probe.width / 2, bottom)
        tint = s.bg_color(box)
        img = scn.hidden(module.ART[key], size, rot=rot, tint=tint, amount=opts.get("tint", 0.2),
                         mirror=opts.get("mirror", False), white_key=key in getattr(module, "WHITE_KEY", ()),
                         saturation=opts.get("saturation", 0.85))
        s.item(num, name, img, place(img, cx, bottom), z, pet=opts.get("pet"), clue=opts.get("clue", 1))
    module.add_specials(s)
    for n, spec in module.SEARCHES.items():
        s.search(n, spec["required"], spec.get("replay"), spec.get("exclusions"))
    s.groups.update(getattr(module, "GROUPS", {}))
    s.name_overrides.update(getattr(module, "NAME_OVERRIDES", {}))
    check_index(s)
    return s.write(ctx)


def check_index(s):
    """cfg/images.cfg must list the location's animated pictures with their frames."""
    want = s.index_entries()
    have = strings.data_config("cfg/images.cfg").get(s.location, {})
    if want != have:
        import os
        if os.environ.get("ORVEX_PRINT_INDEX"):
            print("[%s]" % s.location)
            for kv in sorted(want.items()):
                print("%s=%s" % kv)
            return
        lines = "\n".join("%s=%s" % kv for kv in sorted(want.items()))
        raise ValueError("cfg/images.cfg [%s] must read:\n%s" % (s.location, lines))


# ---- animation scripts of animated items ------------------------------------------------

def script(piece, location, header, index_name, frame=0):
    """A script whose [Init] gives the member what the scene gives it anyway (its name,
    picture, place and priority), so that starting it changes nothing of that."""
    f = cfgtext.CfgFile(header)
    f.section("Init")
    kind = "Anim" if piece.kind == "anim" else "Item"
    f.key("Name", "Search.%s:{id:%s}" % (kind, piece.id))
    f.key("Image", index_name)
    f.key("Move", scn.Scene.screen(None, piece.pos))
    f.key("Priority", scn.Scene.priority(piece))
    f.key("Frame", frame)
    f.key("FirstState", 0)
    return f


def frame_loop(f, first, frames, delay):
    """States first.. that show the frames in turn, then start again at `first`."""
    for i, (fr, ms) in enumerate(frames):
        f.section("State%d" % (first + i))
        f.key("Frame", fr)
        if i + 1 < len(frames):
            f.key("ChangeNextState", ms)
        else:
            f.key("ChangeState", (first, ms))


def decoration(s, num, index_name, frames, pos, z, delays, file_name, header, covers=True):
    """A decorative animation: cycling frames, no input, in every search that lists it."""
    piece = scn.Piece("item_%03d" % num, "anim", frames[0], pos, z)

    def make(p):
        f = script(p, s.location, header, index_name)
        frame_loop(f, 0, [(i, d) for i, d in enumerate(delays)], 0)
        return f
    piece.anim = scn.Animated(frames, file_name, make, index_name=index_name)
    if covers:
        piece.attrs["covers"] = [(fr, (0, 0)) for fr in frames[1:]]
    s.add(piece)
    return piece


def intersect_alpha(frames):
    from PIL import ImageChops
    m = frames[0].getchannel("A")
    for f in frames[1:]:
        m = ImageChops.darker(m, f.getchannel("A"))
    return m


# ---- clutter: what fills the scene around the items ----------------------------------------

def _clutter_piece(path, size, rot, tint, amount, mirror=False):
    return scn.hidden(path, size, rot=rot, tint=tint, amount=amount, mirror=mirror)


def _avg(img, box):
    x0, y0, x1, y1 = (max(0, int(box[0])), max(0, int(box[1])), min(W, int(box[2])), min(H, int(box[3])))
    from PIL import Image
    return img.crop((x0, y0, max(x0 + 1, x1), max(y0 + 1, y1))).convert("RGB").resize((1, 1), Image.BOX).getpixel((0, 0))


def paint_clutter(img, art, specs, amount=0.3):
    """Draws clip art into the background itself: things that fill the scene and are
    never asked for. specs: (key of art or clip-art path, size, centre x, bottom y, turn[, mirror])."""
    for spec in specs:
        key, size, cx, bottom, rot = spec[:5]
        path = art.get(key, key)
        probe = draw.fit(clipart.load(path), size, size)
        tint = _avg(img, (cx - probe.width / 2, bottom - probe.height, cx + probe.width / 2, bottom))
        piece = _clutter_piece(path, size, rot, tint, amount, mirror=len(spec) > 5 and spec[5])
        draw.over(img, piece, place(piece, cx, bottom))
    return img


def clutter_layer(art, bg, specs, amount=0.25):
    """A prop of several clip-art pieces (one transparent picture of the scene's size),
    lying in front of the items built before it."""
    layer = draw.blank(W, H)
    for spec in specs:
        key, size, cx, bottom, rot = spec[:5]
        path = art.get(key, key)
        probe = draw.fit(clipart.load(path), size, size)
        tint = _avg(bg, (cx - probe.width / 2, bottom - probe.height, cx + probe.width / 2, bottom))
        piece = _clutter_piece(path, size, rot, tint, amount, mirror=len(spec) > 5 and spec[5])
        piece = draw.with_soft_shadow(piece, (1, 2), 2, 0.25, pad=3)
        draw.over(layer, piece, place(piece, cx, bottom + 3))
    return layer
