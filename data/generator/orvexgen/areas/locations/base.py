"""What every location module shares: building its scene from its lists, the animation
scripts of its animated items, and the check that cfg/images.cfg lists its pictures.

A location module gives LOCATION, ART (name: clip art), paint() (the background),
PROPS, ITEMS, add_specials(scene) and SEARCHES; see bakery.py for the forms. When a
scene's animated pictures change, the generator stops and prints the lines its group of
cfg/images.cfg must have (with ORVEX_PRINT_INDEX=1 in the environment it prints them and
goes on, which helps while a scene is being made).
"""
import inspect
import random
import re

from PIL import Image, ImageChops

from ...lib import cfgtext, clipart, draw, scene as scn, strings

W, H = scn.W, scn.H

# Hiding the items as the genre does: every item a little smaller or larger and turned,
# drawn closer to the colours around it, a look-alike piece of the scene's clutter painted
# beside it, and a piece standing in front of most of them; each keeps at least
# KEEP_VISIBLE of its own pixels in sight, so that it stays recognisable once seen.
EXTRA_TINT, EXTRA_TINT_PET = 0.14, 0.05
MAX_TINT = 0.5
KEEP_VISIBLE = 0.55
HIDE_SHARE = 0.8           # the share of the items that get a piece in front of them


def inputs(module):
    return sorted(set(module.ART.values()))


def art(module, key):
    return clipart.load(module.ART[key], white_key=key in getattr(module, "WHITE_KEY", ()))


def place(image, cx, bottom):
    """Top left corner of a picture standing with its bottom centre at (cx, bottom)."""
    return (int(round(cx - image.width / 2)), int(round(bottom - image.height)))


def clutter_keys(module):
    """The ART keys of pieces that are never asked for and are no furniture or animal:
    what the scene may scatter as look-alikes and hiding places (HIDING of the module
    when it names them)."""
    if hasattr(module, "HIDING"):
        return list(module.HIDING)
    items = {spec[2] for spec in module.ITEMS}
    item_art = {module.ART[k] for k in items}
    used = set(re.findall(r'ART\["(\w+)"\]', inspect.getsource(module)))
    return sorted(k for k, rel in module.ART.items()
                  if k not in items and k not in used and rel not in item_art and "animals/" not in rel)


def _varied(module, rng):
    """The items with sizes and turns varied a little (the same on every run)."""
    out = []
    for spec in module.ITEMS:
        num, name, key, size, cx, bottom, rot, z = spec[:8]
        opts = dict(spec[8]) if len(spec) > 8 else {}
        if not opts.get("pet"):
            # small items only grow: they are small enough to find already
            size = int(round(size * (rng.uniform(1.0, 1.12) if size < 34 else rng.uniform(0.82, 1.08))))
            rot = rot + rng.uniform(-16, 16)
        out.append((num, name, key, size, cx, bottom, rot, z, opts))
    return out


def _standing(items):
    """The numbers of the items that stand on something: in a row of items on one shelf
    or counter, or on the floor (not hung on a wall or in the sky)."""
    return {spec[0] for spec in items
            if sum(1 for other in items if abs(other[5] - spec[5]) <= 4) >= 3 or spec[5] >= 0.72 * H}


def _decoys(bg, module, items, keys, rng):
    """One or two look-alikes of the scene's clutter painted beside each item that stands
    on something (a row of items on one shelf or counter, or the floor), about its size."""
    if not keys:
        return
    standing = _standing(items)
    for num, name, key, size, cx, bottom, rot, z, opts in items:
        if opts.get("pet") or num not in standing:
            continue
        sides = (-1, 1) if rng.random() < 0.5 else (rng.choice((-1, 1)),)
        specs = [(rng.choice(keys), int(size * rng.uniform(0.8, 1.1)), cx + side * size * rng.uniform(0.55, 0.9),
                  bottom + rng.uniform(-2, 3), rng.uniform(-20, 20), rng.random() < 0.5) for side in sides]
        paint_clutter(bg, module.ART, specs, amount=0.3)


def _hide(s, module, keys, rng, standing):
    """One prop in front of the whole scene holding a piece of clutter over part of most
    items, each placed only where every item it touches keeps KEEP_VISIBLE of itself."""
    ordered = s.ordered()
    items = [p for p in ordered if p.kind == "item"]
    blocked = [p.box() for p in ordered if p.kind == "anim" or p.anim]
    own = {p.id: sum(1 for v in p.image.getchannel("A").getdata() if v >= scn.OPAQUE) for p in items}
    seen = {p.id: s.visible(p, ordered) for p in items}
    layer = draw.blank(W, H)
    for p in items:
        if p.anim or not keys or int(p.id[5:]) not in standing or rng.random() > HIDE_SHARE:
            continue
        x0, y0, x1, y1 = p.box()
        w, h = x1 - x0, y1 - y0
        for attempt in range(4):
            size = max(18, int(max(w, h) * rng.uniform(0.5, 0.8) * (1 - 0.12 * attempt)))
            piece = clutter_piece(module.ART[rng.choice(keys)], size, rng.uniform(-18, 18), s.bg_color(p.box()), 0.28,
                                  mirror=rng.random() < 0.5)
            side = rng.choice((-1, 1))
            cx = (x0 + x1) / 2 + side * w * rng.uniform(0.25, 0.45)
            pos = place(piece, cx, y1 + rng.uniform(1, 5))
            box = (pos[0], pos[1], pos[0] + piece.width, pos[1] + piece.height)
            if any(box[0] < b[2] and b[0] < box[2] and box[1] < b[3] and b[1] < box[3] for b in blocked):
                continue
            cover = Image.new("L", (W, H), 0)
            cover.paste(piece.getchannel("A").point(lambda v: 255 if v >= scn.COVER else 0), pos)
            trial = {}
            for q in items:
                qb = q.box()
                if box[0] < qb[2] and qb[0] < box[2] and box[1] < qb[3] and qb[1] < box[3]:
                    trial[q.id] = ImageChops.subtract(seen[q.id], cover)
            if all(_fair(trial[q], own[q]) for q in trial):
                seen.update(trial)
                draw.over(layer, piece, pos)
                break
    if layer.getbbox():
        s.prop("hiding_front", layer, (0, 0), max(p.z for p in ordered) + 1)


def _fair(mask, own):
    visible = sum(1 for v in mask.getdata() if v)
    if visible < max(scn.MIN_VISIBLE * 2, KEEP_VISIBLE * own):
        return False
    return scn.Scene.deepest_point(mask)[1] >= scn.MIN_DEPTH + 2


def clutter_piece(path, size, rot, tint, amount, mirror=False):
    piece = scn.hidden(path, size, rot=rot, tint=tint, amount=amount, mirror=mirror)
    return draw.with_soft_shadow(piece, (1, 2), 2, 0.25, pad=3)


def build(ctx, module):
    s = scn.Scene(module.LOCATION)
    rng = random.Random("hiding " + module.LOCATION)
    keys = clutter_keys(module)
    items = _varied(module, rng)
    bg = module.paint()
    _decoys(bg, module, items, keys, rng)
    s.background(bg)
    for pid, maker, anchor, z in module.PROPS:
        if callable(maker):
            img = maker(bg) if len(inspect.signature(maker).parameters) else maker()
        else:
            img = maker
        pos = place(img, *anchor[1:]) if anchor[0] == "bottom" else anchor[1:]
        s.prop(pid, img, pos, z)
    def item_picture(key, size, cx, bottom, rot, opts):
        probe = draw.fit(art(module, key), size, size)
        box = (cx - probe.width / 2, bottom - probe.height, cx + probe.width / 2, bottom)
        tint = s.bg_color(box)
        amount = min(MAX_TINT, opts.get("tint", 0.2) + (EXTRA_TINT_PET if opts.get("pet") else EXTRA_TINT))
        img = scn.hidden(module.ART[key], size, rot=rot, tint=tint, amount=amount,
                         mirror=opts.get("mirror", False), white_key=key in getattr(module, "WHITE_KEY", ()),
                         saturation=opts.get("saturation", 0.85))
        return img, place(img, cx, bottom)

    for num, name, key, size, cx, bottom, rot, z, opts in items:
        img, pos = item_picture(key, size, cx, bottom, rot, opts)
        s.item(num, name, img, pos, z, pet=opts.get("pet"), clue=opts.get("clue", 1))
    module.add_specials(s)
    # An item that the props around it now hide too much keeps the size and turn it was given.
    ordered = s.ordered()
    for spec in module.ITEMS:
        p = next(q for q in s.pieces if q.id == "item_%03d" % spec[0])
        own = sum(1 for v in p.image.getchannel("A").getdata() if v >= scn.OPAQUE)
        if not _fair(s.visible(p, ordered), own):
            num, name, key, size, cx, bottom, rot, z = spec[:8]
            p.image, p.pos = item_picture(key, size, cx, bottom, rot, dict(spec[8]) if len(spec) > 8 else {})
    _hide(s, module, keys, rng, _standing(items))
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
