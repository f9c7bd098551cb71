"""Search scenes: the pieces of one location, their files, and where a player can click.

A location is a background, furniture and other props, and the findable items, stacked
back to front in the order of its layout file (the game builds them in that order and
gives each later piece a priority nearer the front). This module keeps that stack,
writes the location's four data files (layout, searches, items, names), its pictures
(JPEG 2000 behind the ".png" names the files use, frame strips for animated items) and
its animation scripts, and computes for every item a click point inside its own visible
pixels: opaque in the item's picture and covered by nothing that lies in front of it.
The play-through driver reads those points from the answers file, so they are computed
from the very pictures that are written and cannot drift from them.
"""
import json

from PIL import Image, ImageChops, ImageFilter

from . import cfgtext, clipart, draw, jp2

W, H = 650, 600
OFFSET = (150, 0)          # the left panel takes the first 150 pixels of the screen
OPAQUE = 250               # alpha a pixel needs to count as the item's own for a click
COVER = 8                  # alpha from which a piece in front hides what is behind
MIN_DEPTH = 2              # a click point lies at least this many pixels inside the visible part
MIN_VISIBLE = 120          # an item shows at least this many clickable pixels
FIRST_PRIORITY, PRIORITY_STEP = 10000, -10


class Piece:
    """One element of the layout: the background, a prop, an item or a decoration."""

    def __init__(self, eid, kind, image, pos, z, **attrs):
        self.id = eid
        self.kind = kind          # "bg", "prop", "item" (findable), "anim" (decoration)
        self.image = image        # RGBA still, the picture drawn when the piece is a prop
        self.pos = (int(pos[0]), int(pos[1]))
        self.z = z
        self.name = attrs.pop("name", None)
        self.clue = attrs.pop("clue", 1 if kind == "item" else 0)
        self.pet = attrs.pop("pet", None)
        self.anim = attrs.pop("anim", None)   # Animated, for animated items and decorations
        self.click_mask = attrs.pop("click_mask", None)  # where in the still a click is safe
        self.attrs = attrs
        self.index = None

    @property
    def file(self):
        return "%s.png" % self.id

    def box(self):
        x, y = self.pos
        return (x, y, x + self.image.width, y + self.image.height)


class Animated:
    """An item or decoration scripted by an animation file, its frames in the image index.

    frames: RGBA pictures of one size (a strip of them becomes the index entry); script:
    a CfgFile written to cfg/animations/SearchScreen/<location>/<file>, or a function of
    the piece making it (called once the layout order, and so the priority, is known); special: the
    behaviour class named by "special"; events: {event text: action text}; cover: extra
    pictures (frame index, offset) the piece may show while it plays, taken as covering
    what lies behind it.
    """

    def __init__(self, frames, script_file, script, special="", events=None, index_name=None, rows=1):
        self.frames = frames
        self.script_file = script_file
        self.script = script
        self.special = special
        self.events = events or {}
        self.index_name = index_name
        self.rows = rows


class Scene:
    def __init__(self, location):
        self.location = location
        self.pieces = []
        self.searches = {}        # number -> dict(required=[...], replay=[...], exclusions=[...])
        self.groups = {}          # group section -> [names]
        self.name_overrides = {}  # (item id, search number) -> name
        self.sequences = {}       # item id -> [actions] to collect it (special items)
        self.extra_index = []     # (name, file, columns, rows) further pictures of the location's group
        self.extra_files = []     # (rel path, PIL image) written as PNG

    # ---- building --------------------------------------------------------------------

    def add(self, piece):
        if any(p.id == piece.id for p in self.pieces):
            raise ValueError("%s: element %s added twice" % (self.location, piece.id))
        self.pieces.append(piece)
        return piece

    def background(self, image):
        return self.add(Piece("bg", "bg", image.convert("RGBA"), (0, 0), z=0))

    def prop(self, eid, image, pos, z):
        return self.add(Piece(eid, "prop", image, pos, z))

    def item(self, num, name, image, pos, z, **attrs):
        return self.add(Piece("item_%03d" % num, "item", image, pos, z, name=name, **attrs))

    def search(self, number, required, replay=None, exclusions=None):
        self.searches[number] = dict(required=list(required), replay=list(replay or []),
                                     exclusions=list(exclusions or []))

    def ordered(self):
        """The layout order: by depth, then in the order the pieces were added."""
        out = sorted(self.pieces, key=lambda p: (p.z, self.pieces.index(p)))
        for i, p in enumerate(out):
            p.index = i
        return out

    def bg_color(self, box):
        """The background's average colour under a box (x0, y0, x1, y1) of the scene."""
        bg = self.pieces[0].image
        x0, y0, x1, y1 = (max(0, int(box[0])), max(0, int(box[1])), min(W, int(box[2])), min(H, int(box[3])))
        return bg.crop((x0, y0, max(x0 + 1, x1), max(y0 + 1, y1))).convert("RGB").resize((1, 1), Image.BOX).getpixel((0, 0))

    # ---- pictures ---------------------------------------------------------------------

    def composite(self, ordered=None, skip=()):
        out = draw.blank(W, H)
        for p in ordered or self.ordered():
            if p.id not in skip:
                draw.over(out, p.image, p.pos)
        return out

    def _cover_mask(self, ordered, after_index):
        """Everything drawn in front of the piece at after_index, as one mask."""
        m = Image.new("L", (W, H), 0)
        for p in ordered[after_index + 1:]:
            a = p.image.getchannel("A").point(lambda v: 255 if v >= COVER else 0)
            layer = Image.new("L", (W, H), 0)
            layer.paste(a, p.pos)
            m = ImageChops.lighter(m, layer)
            for extra, off in p.attrs.get("covers", []):
                layer = Image.new("L", (W, H), 0)
                layer.paste(extra.getchannel("A").point(lambda v: 255 if v >= COVER else 0),
                            (p.pos[0] + off[0], p.pos[1] + off[1]))
                m = ImageChops.lighter(m, layer)
        return m

    def visible(self, piece, ordered):
        own = piece.click_mask if piece.click_mask is not None else piece.image.getchannel("A")
        own = own.point(lambda v: 255 if v >= OPAQUE else 0)
        full = Image.new("L", (W, H), 0)
        full.paste(own, piece.pos)
        cover = self._cover_mask(ordered, piece.index)
        return ImageChops.subtract(full, cover)

    @staticmethod
    def deepest_point(mask):
        """The pixel of a mask farthest inside it (by repeated erosion) and its depth."""
        box = mask.getbbox()
        if not box:
            return None, 0
        x0, y0, x1, y1 = box
        pad = 2
        part = mask.crop((x0 - pad, y0 - pad, x1 + pad, y1 + pad))
        depth = 0
        last = part
        while True:
            nxt = last.filter(ImageFilter.MinFilter(3))
            if not nxt.getbbox():
                break
            last = nxt
            depth += 1
        bx0, by0, bx1, by1 = last.getbbox()
        cx, cy = (bx0 + bx1 - 1) / 2, (by0 + by1 - 1) / 2
        best, best_d = None, None
        px = last.load()
        for y in range(by0, by1):
            for x in range(bx0, bx1):
                if px[x, y]:
                    d = (x - cx) ** 2 + (y - cy) ** 2
                    if best_d is None or d < best_d:
                        best, best_d = (x, y), d
        return (best[0] + x0 - pad, best[1] + y0 - pad), depth

    def screen(self, pt):
        return [pt[0] + OFFSET[0], pt[1] + OFFSET[1]]

    def click_point(self, piece):
        """A piece's click point on the screen, from its own picture and what lies in front."""
        ordered = self.ordered()
        pt, depth = self.deepest_point(self.visible(piece, ordered))
        if pt is None or depth < MIN_DEPTH:
            getattr(self, "failures", []).append("%s has no safe click point" % piece.id)
            return self.screen(pt or (0, 0))
        return self.screen(pt)

    @staticmethod
    def priority(piece):
        """The priority the search screen gives the piece (earlier pieces lie behind)."""
        return FIRST_PRIORITY + PRIORITY_STEP * piece.index

    # ---- files ------------------------------------------------------------------------

    def write(self, ctx):
        loc = self.location
        ordered = self.ordered()
        self._check_searches()
        img_dir = "images/SearchScreen/%s/" % loc
        cfg_dir = "cfg/animations/SearchScreen/%s/" % loc
        for p in ordered:
            if p.kind == "bg":
                data = jp2.encode(p.image.convert("RGB"), lossy_ratio=10)
            else:
                data = jp2.encode(p.image)
            ctx.out.write_bytes(img_dir + p.id + ".jp2", data)
            if p.anim:
                strip = _strip(p.anim.frames, p.anim.rows)
                ctx.out.png("art/scenes/%s/%s.png" % (loc, p.id), strip)
                script = p.anim.script(p) if callable(p.anim.script) else p.anim.script
                ctx.out.write_bytes(cfg_dir + p.anim.script_file, script.bytes())
        for rel, image in self.extra_files:
            ctx.out.png(rel, image)
        ctx.out.write_bytes(cfg_dir + "layout.cfg", self._layout(ordered).bytes())
        ctx.out.write_bytes(cfg_dir + "items.cfg", self._items(ordered).bytes())
        ctx.out.write_bytes(cfg_dir + "names.cfg", self._names(ordered).bytes())
        ctx.out.write_bytes(cfg_dir + "searches.cfg", self._searches_file().bytes())
        ctx.side.png("preview/scenes/%s.png" % loc, self.composite(ordered).convert("RGB"))
        self.failures = []
        answers = self._answers(ordered)
        ctx.side.png("preview/scenes/%s_answers.png" % loc, self._debug_picture(ordered, answers))
        # the same points in each item's own picture, for a test that decodes the pictures
        # with the game's loader and looks at those pixels
        lines = ["# item picture x y: a click point inside the item's own picture (%s)" % loc]
        for p in ordered:
            if p.id in answers["items"]:
                sx, sy = answers["items"][p.id]["click"]
                lines.append("%s %s%s.jp2 %d %d" % (p.id, img_dir, p.id, sx - OFFSET[0] - p.pos[0], sy - OFFSET[1] - p.pos[1]))
        ctx.side.write_bytes("playthrough/clicks/%s.txt" % loc, ("\n".join(lines) + "\n").encode("utf-8"))
        # each search's clicks in order, as lines "click x y wait_ms", for the same test
        for n, entry in answers["searches"].items():
            for kind, e in entry.items():
                out = ["# %s search %s (%s): %d clues" % (loc, n, kind, e["clue_count"])]
                for a in e["actions"]:
                    out.append("click %d %d %d" % (a["click"][0], a["click"][1], a.get("wait_ms", 900)))
                ctx.side.write_bytes("playthrough/actions/%s_%s_%s.txt" % (loc, n, kind),
                                     ("\n".join(out) + "\n").encode("utf-8"))
        if self.failures:
            raise ValueError("%s: items a player cannot click:\n  " % loc + "\n  ".join(self.failures))
        ctx.side.write_bytes("playthrough/locations/%s.json" % loc,
                             json.dumps(answers, indent=1, sort_keys=True).encode("utf-8"))
        return answers

    def index_entries(self):
        """The location's image group for cfg/images.cfg: name -> value."""
        out = {}
        for p in self.ordered():
            if p.anim:
                cols = len(p.anim.frames) // p.anim.rows
                out[p.anim.index_name] = "art/scenes/%s/%s.png,%d,%d,perpixel" % (self.location, p.id, cols, p.anim.rows)
        for name, rel, cols, rows in self.extra_index:
            out[name] = "%s,%d,%d,perpixel" % (rel, cols, rows)
        return out

    def _layout(self, ordered):
        f = cfgtext.CfgFile("The pieces of the %s scene, back to front. An \"item\" that a search asks for\n"
                            "is a findable item; every other piece is a prop. img names a picture of\n"
                            "images/SearchScreen/%s/, stored as .jp2; pos is relative to the scene,\n"
                            "which the search screen places at its searchoffset." % (self.location, self.location))
        f.section("elements").key("elements", len(ordered))
        for p in ordered:
            f.section("element_%d" % p.index)
            f.key("id", p.id)
            f.key("type", "item" if p.kind in ("item", "anim") else "prop")
            f.key("img", p.file)
            f.key("pos", p.pos)
        return f

    def _items(self, ordered):
        f = cfgtext.CfgFile("What each findable item of the %s scene is and does. An item with an\n"
                            "\"animation\" is scripted by that file (next to this one) and shows the\n"
                            "picture of the image index named by \"img\"; its clicks and the other\n"
                            "members' events reach it through its \"events\" section." % self.location)
        for p in ordered:
            if p.kind not in ("item", "anim"):
                continue
            f.section(p.id)
            f.key("id", p.id)
            if p.kind == "anim":
                f.key("behavior", "animation")
                f.key("img", p.anim.index_name)
                f.key("pos", p.pos)
                f.key("type", "decoration")
                f.key("animation", p.anim.script_file)
                continue
            f.key("behavior", "item")
            f.key("type", "pet" if p.pet else ("clue" if p.clue else "helper"))
            f.key("clue", p.clue)
            if p.pet:
                f.key("pet_id", p.pet)
            if p.anim:
                f.key("img", p.anim.index_name)
                f.key("animation", p.anim.script_file)
                if p.anim.special:
                    f.key("special", p.anim.special)
                if p.anim.events:
                    f.key("events", p.id + "_events")
            for k in ("above", "below", "UseHitRectangle"):
                if k in p.attrs:
                    f.key(k, p.attrs[k])
        for p in ordered:
            if p.anim and p.anim.events and p.kind == "item":
                f.section(p.id + "_events")
                for ev, action in p.anim.events.items():
                    f.key(ev, action)
        return f

    def _names(self, ordered):
        f = cfgtext.CfgFile("The names of the %s scene's items in the clue list. A key \"<id>_<n>\"\n"
                            "names the item in search n only." % self.location)
        f.section("names")
        for p in ordered:
            if p.kind == "item":
                f.key(p.id, p.name)
        for (eid, n), name in sorted(self.name_overrides.items()):
            f.key("%s_%d" % (eid, n), name)
        return f

    def _searches_file(self):
        f = cfgtext.CfgFile("The searches of the %s scene. Each line of a section names an item or a\n"
                            "further section of this file; \"required\" is played first, \"replay\" when\n"
                            "the level is played again, \"exclusions\" take pieces out of the scene." % self.location)
        f.section("searches").key("searches", len(self.searches))
        for n in sorted(self.searches):
            s = self.searches[n]
            for kind in ("required", "replay", "exclusions"):
                if s[kind]:
                    f.section("search_%d_%s" % (n, kind))
                    for name in s[kind]:
                        f.key(name)
        for g in sorted(self.groups):
            f.section(g)
            for name in self.groups[g]:
                f.key(name)
        return f

    # ---- what a search holds ----------------------------------------------------------

    def expand(self, names):
        """The leaf item ids of a search section's lines (groups expanded, variants folded)."""
        out = []
        for name in names:
            if name in self.groups:
                out += self.expand(self.groups[name])
                continue
            parts = name.split("_")
            if len(parts) == 3 and parts[0] == "item":
                name = "_".join(parts[:2])
            if name not in out:
                out.append(name)
        return out

    def _check_searches(self):
        ids = {p.id: p for p in self.pieces}
        for n, s in self.searches.items():
            for kind in ("required", "replay"):
                if not s[kind] and kind == "replay":
                    continue
                leaves = self.expand(s[kind])
                for eid in leaves:
                    if eid not in ids or ids[eid].kind not in ("item", "anim"):
                        raise ValueError("%s search %d %s: %s is no item of the scene" % (self.location, n, kind, eid))
                clues = [eid for eid in leaves if ids[eid].kind == "item" and ids[eid].clue]
                lines = {self._clue_name(ids[e], n) for e in clues}
                if not 8 <= len(clues) <= 12 or len(lines) > 12:
                    raise ValueError("%s search %d %s: %d clues in %d lines (8 to 12 clues, at most 12 lines)"
                                     % (self.location, n, kind, len(clues), len(lines)))
            for eid in s["exclusions"]:
                if any(eid in self.expand(s[k]) for k in ("required", "replay")):
                    raise ValueError("%s search %d excludes %s, which it asks for" % (self.location, n, eid))

    def _clue_name(self, p, n):
        return self.name_overrides.get((p.id, n), p.name)

    def _answers(self, ordered):
        by_id = {p.id: p for p in ordered}
        points = {}
        for p in ordered:
            if p.kind != "item":
                continue
            mask = self.visible(p, ordered)
            pt, depth = self.deepest_point(mask)
            visible = sum(1 for v in mask.getdata() if v)
            if pt is None or depth < MIN_DEPTH or visible < MIN_VISIBLE:
                self.failures.append("%s (%s): only %d clickable pixels, %d deep" % (p.id, p.name, visible, depth))
                pt = pt or (0, 0)
            points[p.id] = self.screen(pt)
        result = {"location": self.location, "scene_offset": list(OFFSET), "searches": {},
                  "wrong_click_points": self._wrong_click_points(ordered),
                  "items": {p.id: {"name": p.name, "click": points[p.id], "clue": p.clue, "pet": p.pet,
                                   "special": p.anim.special if p.anim else ""}
                            for p in ordered if p.kind == "item"}}
        for n, s in sorted(self.searches.items()):
            entry = {}
            for kind in ("required", "replay"):
                names = s[kind] or (s["required"] if kind == "replay" else [])
                leaves = [e for e in self.expand(names) if by_id[e].kind == "item"]
                in_order = [p for p in ordered if p.id in leaves]
                lines, seen = [], {}
                for p in in_order:
                    if not p.clue:
                        continue
                    key = self._clue_name(p, n)
                    if key not in seen:
                        seen[key] = {"name": key, "items": []}
                        lines.append(seen[key])
                    seen[key]["items"].append(p.id)
                actions = []
                done = set()
                for line in lines:
                    for eid in line["items"]:
                        if eid in done:
                            continue
                        done.add(eid)
                        seq = self.sequences.get(eid)
                        if callable(seq):
                            seq = seq(self)
                        if seq:
                            actions += seq
                        else:
                            actions.append({"click": points[eid], "item": eid, "collects": eid})
                entry[kind] = {"clue_lines": [dict(l, count=len(l["items"])) for l in lines],
                               "clue_count": sum(len(l["items"]) for l in lines),
                               "pets": [p.pet for p in in_order if p.pet],
                               "actions": actions,
                               "uses_replay_section": bool(s[kind]) if kind == "replay" else True}
            result["searches"][str(n)] = entry
        return result

    def _debug_picture(self, ordered, answers):
        """The scene with every item's box, number and click point, and the wrong-click
        points, for a person checking the placements."""
        from PIL import ImageDraw
        img = self.composite(ordered).convert("RGB")
        d = ImageDraw.Draw(img)
        for p in ordered:
            if p.kind not in ("item", "anim"):
                continue
            x0, y0, x1, y1 = p.box()
            color = (0, 160, 0) if p.kind == "item" and p.clue else (0, 90, 200)
            d.rectangle([x0, y0, x1 - 1, y1 - 1], outline=color)
            d.text((x0 + 2, y0 + 1), p.id[5:], fill=color)
            if p.id in answers["items"]:
                cx, cy = answers["items"][p.id]["click"]
                cx, cy = cx - OFFSET[0], cy - OFFSET[1]
                d.ellipse([cx - 3, cy - 3, cx + 3, cy + 3], fill=(255, 0, 0))
        for x, y in answers["wrong_click_points"]:
            x, y = x - OFFSET[0], y - OFFSET[1]
            d.line([x - 4, y - 4, x + 4, y + 4], fill=(200, 0, 200))
            d.line([x - 4, y + 4, x + 4, y - 4], fill=(200, 0, 200))
        return img

    def _wrong_click_points(self, ordered):
        """Points of bare background, well away from every other piece."""
        cover = self._cover_mask(ordered, 0).filter(ImageFilter.MaxFilter(21))
        px = cover.load()
        pts = []
        for y in range(40, H - 40, 37):
            for x in range(30, W - 30, 41):
                if not px[x, y]:
                    pts.append(self.screen((x, y)))
        step = max(1, len(pts) // 16)
        return pts[::step][:16]


def _strip(frames, rows=1):
    cols = len(frames) // rows
    fw, fh = frames[0].width, frames[0].height
    out = draw.blank(fw * cols, fh * rows)
    for i, f in enumerate(frames):
        if f.size != (fw, fh):
            raise ValueError("frames of one strip differ in size")
        out.alpha_composite(f, ((i % cols) * fw, (i // cols) * fh))
    return out


# ---- making hidden pictures ------------------------------------------------------------

def hidden(src, size, rot=0.0, tint=None, amount=0.25, mirror=False, white_key=False, saturation=0.85):
    """A clip-art picture made into a hidden item: scaled to `size` pixels (its longer
    side), turned by rot degrees, and drawn towards the colour of the place it hides in."""
    img = clipart.load(src, white_key=white_key)
    if mirror:
        img = clipart.mirrored(img)
    img = draw.fit(img, size, size)
    img = clipart.warm(img, saturation=saturation, warmth=0.06)
    if tint is not None and amount:
        img = clipart.tint(img, tint, amount)
    if rot:
        img = draw.trim(draw.rotate(img, rot))
    # the game keys out the top-left pixel's colour when a picture has no alpha
    img = draw.padded(img, 1, 1)
    return img
