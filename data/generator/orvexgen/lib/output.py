"""Writing generated files into the program folder.

Every file is written only when its bytes change, so that the build's time stamps stay
meaningful, and its scrambled companion (the same name with "e" appended, which the game
writes beside a plain file on its first load) is removed whenever the plain file changes:
the game reads a companion in preference to the plain file, so a stale one would hide the
new picture or sound.
"""
import io
import os


class Output:
    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.written = []  # relative paths, in the order they were produced

    def path(self, rel):
        if rel.startswith("/") or ".." in rel.split("/"):
            raise ValueError("output path must stay inside the program folder: " + rel)
        return os.path.join(self.root, *rel.split("/"))

    def write_bytes(self, rel, data):
        full = self.path(rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        try:
            with open(full, "rb") as f:
                same = f.read() == data
        except FileNotFoundError:
            same = False
        if not same:
            tmp = full + ".tmp"
            with open(tmp, "wb") as f:
                f.write(data)
            os.replace(tmp, full)
            companion = full + "e"
            if os.path.exists(companion):
                os.remove(companion)
        self.written.append(rel)

    def png(self, rel, image):
        """Saves a PIL image as PNG with no time stamps or other varying chunks."""
        if image.mode not in ("RGB", "RGBA", "L", "P"):
            image = image.convert("RGBA")
        if image.mode == "RGBA" and image.getpixel((0, 0))[3] != 0:
            # a reader that keys out the top-left pixel's colour instead of using the
            # alpha channel must find nothing of the picture there
            image = image.copy()
            image.putpixel((0, 0), image.getpixel((0, 0))[:3] + (0,))
        buf = io.BytesIO()
        image.save(buf, format="PNG", optimize=False, compress_level=9)
        self.write_bytes(rel, buf.getvalue())

    def gif(self, rel, image):
        buf = io.BytesIO()
        image.save(buf, format="GIF", optimize=False)
        self.write_bytes(rel, buf.getvalue())

    def copy_file(self, rel, source):
        with open(source, "rb") as f:
            self.write_bytes(rel, f.read())
