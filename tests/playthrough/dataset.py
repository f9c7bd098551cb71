"""What the play-through knows about the game: only what the data set says.

Positions of buttons come from the menu and dialog descriptions and the screens'
configuration files in the program folder, clue points and the story's order from the
answers file the data generator writes beside the data set (build/playthrough/
answers.json), pets from their pictures. Screens are recognised by comparing the
screenshot with the data set's own pictures where the files put them.
"""
import json
import os

from PIL import Image, ImageChops, ImageStat

from harness import SCREEN


def read_config(path):
    """{section: {key: value}} of a configuration file as the game writes them: sections,
    key=value lines, comments after "#" and whole-line comments starting with "#" or ";"."""
    sections = {}
    current = ""
    with open(path, encoding="utf-8", errors="replace") as f:
        for raw in f:
            line = raw.rstrip("\r\n")
            if not line or line[0] in "#;":
                continue
            line = line.split("#", 1)[0].strip()
            if line.startswith("["):
                end = line.find("]")
                current = line[1:end] if end >= 0 else line[1:]
                sections.setdefault(current, {})
            elif "=" in line:
                key, value = line.split("=", 1)
                sections.setdefault(current, {})[key.strip()] = value.strip()
    return sections


def point(text):
    return tuple(int(v) for v in text.split(",")[:2])


class DataSet:
    def __init__(self, folder, answers=None):
        self.folder = folder
        self._configs = {}
        self._pictures = {}
        self.answers = None
        if answers and os.path.exists(answers):
            with open(answers, encoding="utf-8") as f:
                self.answers = json.load(f)

    def path(self, rel):
        return os.path.join(self.folder, rel)

    def has(self, rel):
        return os.path.exists(self.path(rel))

    def cfg(self, rel):
        if rel not in self._configs:
            self._configs[rel] = read_config(self.path(rel))
        return self._configs[rel]

    def picture(self, rel):
        """The picture as RGBA (a picture without alpha is opaque)."""
        if rel not in self._pictures:
            with Image.open(self.path(rel)) as im:
                self._pictures[rel] = im.convert("RGBA")
        return self._pictures[rel]

    def frame(self, rel, index=0, frames=1):
        """Frame index of a strip of frames side by side."""
        im = self.picture(rel)
        w = im.width // frames
        return im.crop((index * w, 0, index * w + w, im.height))

    def frame_size(self, rel, frames=1):
        im = self.picture(rel)
        return im.width // frames, im.height

    def image(self, name):
        """(file, frames across) of a named picture of "cfg/images.cfg"."""
        for section in self.cfg("cfg/images.cfg").values():
            if name in section:
                parts = section[name].split(",")
                frames = int(parts[1]) if len(parts) > 1 and parts[1].strip().isdigit() else 1
                return parts[0].strip(), frames
        raise KeyError("cfg/images.cfg names no picture %s" % name)

    # -- dialogs --------------------------------------------------------------------------

    def dialog_origin(self, rel, section="dialog"):
        """Top left corner of a dialog of a description: its "pos", or centred on the
        screen for -1 (the size is its "minsize")."""
        d = self.cfg(rel)[section]
        x, y = point(d.get("pos", "-1,-1"))
        w, h = point(d.get("minsize", "0,0"))
        if x < 0:
            x = (SCREEN[0] - w) // 2
        if y < 0:
            y = (SCREEN[1] - h) // 2
        return x, y

    def dialog_button(self, rel, section, frames=4, picture_key="img"):
        """(picture, top left on the screen, centre on the screen) of a button of a dialog."""
        s = self.cfg(rel)[section]
        ox, oy = self.dialog_origin(rel)
        x, y = point(s["pos"])
        pic = s.get(picture_key) or s.get("imgname")
        w, h = self.frame_size(pic, frames)
        return pic, (ox + x, oy + y), (ox + x + w // 2, oy + y + h // 2)


class Look:
    """One recognisable piece of a screen: a picture (or a frame of a strip, or a box of a
    full-screen picture) that must be on the screen at its place. Only the picture's opaque
    pixels count; the mean difference per channel must stay under the tolerance (JPEG 2000
    backgrounds, blending and dithering keep it above 0)."""

    def __init__(self, data, rel, pos=(0, 0), frame=0, frames=1, box=None, tolerance=14.0, slack=0):
        self.rel = rel
        self.slack = slack  # how many pixels the place may be off (a dialog centred by the game)
        self.pos = pos
        pic = data.frame(rel, frame, frames)
        if box:
            pic = pic.crop(box)
            self.pos = (pos[0] + box[0], pos[1] + box[1])
        # Keep only what lies on the screen.
        x0, y0 = max(0, -self.pos[0]), max(0, -self.pos[1])
        x1 = min(pic.width, SCREEN[0] - self.pos[0])
        y1 = min(pic.height, SCREEN[1] - self.pos[1])
        pic = pic.crop((x0, y0, x1, y1))
        self.pos = (self.pos[0] + x0, self.pos[1] + y0)
        self.rgb = pic.convert("RGB")
        self.mask = pic.getchannel("A").point(lambda a: 255 if a >= 250 else 0)
        self.tolerance = tolerance
        if not self.mask.getbbox():
            raise ValueError("%s has no opaque pixel to compare" % rel)

    def distance(self, shot):
        best = None
        for dy in range(-self.slack, self.slack + 1):
            for dx in range(-self.slack, self.slack + 1):
                x, y = self.pos[0] + dx, self.pos[1] + dy
                crop = shot.crop((x, y, x + self.rgb.width, y + self.rgb.height))
                stat = ImageStat.Stat(ImageChops.difference(crop, self.rgb), self.mask)
                d = sum(stat.mean) / 3.0
                best = d if best is None else min(best, d)
        return best

    def __call__(self, shot):
        return self.distance(shot) <= self.tolerance

    def __repr__(self):
        return "Look(%s at %s)" % (self.rel, self.pos)


def find(shot, picture, region=(0, 0) + SCREEN, tolerance=4.0):
    """Where a picture (RGBA, its opaque pixels) is on the screen within the region: the
    top left corner of the best place, or None when no place is within the tolerance.
    A coarse pass at a quarter of the size, then the best place refined at full size."""
    mask = picture.getchannel("A").point(lambda a: 255 if a >= 250 else 0)
    rgb = picture.convert("RGB")
    x0, y0, x1, y1 = region
    x1 = min(x1, SCREEN[0]) - picture.width
    y1 = min(y1, SCREEN[1]) - picture.height
    if x1 < x0 or y1 < y0:
        return None
    q = 4
    small_shot = shot.convert("L").resize((SCREEN[0] // q, SCREEN[1] // q), Image.BOX)
    sw, sh = max(1, picture.width // q), max(1, picture.height // q)
    small_pic = rgb.convert("L").resize((sw, sh), Image.BOX)
    small_mask = mask.resize((sw, sh), Image.BOX).point(lambda a: 255 if a >= 250 else 0)
    if not small_mask.getbbox():
        small_mask = None
    best = None
    for sy in range(y0 // q, y1 // q + 1):
        for sx in range(x0 // q, x1 // q + 1):
            crop = small_shot.crop((sx, sy, sx + sw, sy + sh))
            d = ImageStat.Stat(ImageChops.difference(crop, small_pic), small_mask).mean[0]
            if best is None or d < best[0]:
                best = (d, sx * q, sy * q)
    if best is None:
        return None
    found = None
    for y in range(max(y0, best[2] - q), min(y1, best[2] + q) + 1):
        for x in range(max(x0, best[1] - q), min(x1, best[1] + q) + 1):
            crop = shot.crop((x, y, x + rgb.width, y + rgb.height))
            stat = ImageStat.Stat(ImageChops.difference(crop, rgb), mask)
            d = sum(stat.mean) / 3.0
            if found is None or d < found[0]:
                found = (d, x, y)
    if found and found[0] <= tolerance:
        return found[1], found[2]
    return None


def all_of(*looks):
    return lambda shot: all(look(shot) for look in looks)


def any_of(*looks):
    return lambda shot: any(look(shot) for look in looks)


def not_(look):
    return lambda shot: not look(shot)
