"""JPEG 2000 pictures for the search scenes, written with OpenJPEG's opj_compress.

The scene's background is stored lossy (it is large and opaque); every picture with an
alpha channel is stored losslessly, so that the game's pixel-accurate hit test sees
exactly the outline the generator placed (and computed the click points from).
opj_compress writes no time stamps: the same picture gives the same bytes.
"""
import os
import shutil
import subprocess
import tempfile

from PIL import Image

TOOL = "opj_compress"


def available():
    return shutil.which(TOOL) is not None


def encode(image, lossy_ratio=None):
    """The picture as the bytes of a .jp2 file.

    RGBA pictures keep their alpha as a fourth component; lossy_ratio (for example 12)
    compresses an opaque picture with that ratio instead of losslessly.
    """
    if image.mode not in ("RGB", "RGBA"):
        image = image.convert("RGBA")
    if lossy_ratio and image.mode == "RGBA":
        raise ValueError("only opaque pictures are stored lossy: their alpha would be blurred")
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.png")
        dst = os.path.join(tmp, "out.jp2")
        image.save(src, format="PNG", compress_level=1)
        # a small picture takes fewer wavelet levels (each level halves the picture)
        levels = max(1, min(6, min(image.size).bit_length()))
        cmd = [TOOL, "-i", src, "-o", dst, "-n", str(levels)]
        if lossy_ratio:
            cmd += ["-r", str(lossy_ratio)]
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(dst, "rb") as f:
            return f.read()


def decode(path):
    """Reads a .jp2 back (opj_decompress), for checks."""
    with tempfile.TemporaryDirectory() as tmp:
        dst = os.path.join(tmp, "out.png")
        subprocess.run(["opj_decompress", "-i", path, "-o", dst], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        with Image.open(dst) as im:
            return im.copy()
