#!/usr/bin/env python3
"""Reads the movie tool's output with an independent SWF reader (Debian's python3-yaswfp).

    check_swf_reader.py --tool ORVEX_SWF --work DIR [--movies FOLDER]...

Writes a page movie (compressed and plain) and a frame strip with the tool, and checks them and
every .swf under each FOLDER (the data set's movies) against the reader: the header (signature,
version, file length, frame count equal to the ShowFrame tags), each tag's length (the reader
parses the tags it knows and fails one whose body is not as long as its header says; a tag it
has no name for is refused here), the End tag closing the file, and FileAttributes as the first
tag from version 8. Exit status 0 when every movie passes, 1 otherwise.
"""
import argparse
import io
import os
import shutil
import struct
import subprocess
import sys
import zlib

from PIL import Image
from yaswfp import swfparser

# The reader knows the language codes 1-5 of a font; 0 ("no language", what a device font
# carries) is as valid, and without it the reader fails the font tag.
swfparser.LANGCODES.setdefault(0, "None")


def body_of(data):
    """The movie's bytes after the 8-byte header, inflated when compressed."""
    if data[:3] == b"CWS":
        return zlib.decompress(data[8:])
    return data[8:]


def lossless_faults(i, tag):
    """The reader leaves bitmaps unparsed: their pixels inflate to what the header gives."""
    payload = tag.raw_payload
    if len(payload) < 7:
        return ["tag %d (%s): cut short" % (i, tag.name)]
    form, width, height = payload[2], struct.unpack("<H", payload[3:5])[0], struct.unpack("<H", payload[5:7])[0]
    if form != 5:
        return []  # only 32-bit bitmaps are checked here
    try:
        pixels = zlib.decompress(payload[7:])
    except zlib.error as e:
        return ["tag %d (%s): its pixels do not inflate: %s" % (i, tag.name, e)]
    if len(pixels) != width * height * 4:
        return ["tag %d (%s): %d bytes of pixels for %dx%d" % (i, tag.name, len(pixels), width, height)]
    return []


def check(path):
    """A list of what is wrong with the movie at path (empty when it passes)."""
    faults = []
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 8 or data[:3] not in (b"FWS", b"CWS"):
        return ["no SWF signature"]
    try:
        movie = swfparser.SWFParser(io.BytesIO(data))
    except Exception as e:  # the reader refusing the file at all
        return ["the reader refused it: %r" % e]
    header = movie.header
    version = data[3]
    declared = struct.unpack("<I", data[4:8])[0]
    actual = len(body_of(data)) + 8
    if header.Version != version or version < 1:
        faults.append("version %r" % header.Version)
    if declared != actual:
        faults.append("file length %d in the header, %d in the file" % (declared, actual))
    # Where the reader stopped (after the End tag) must be the end of the movie: the inflated
    # body of a compressed one, the whole file of a plain one.
    end = movie._src.tell()
    expected = actual - 8 if data[:3] == b"CWS" else len(data)
    if end != expected:
        faults.append("the End tag ends at byte %d of %d" % (end, expected))
    names = [tag.name for tag in movie.tags]
    for i, tag in enumerate(movie.tags):
        kind = type(tag).__name__
        if kind == "FailingObject":
            faults.append("tag %d (%s): its body is not the length its header gives" % (i, tag.name))
        elif tag.name.startswith("UnspecifiedObject"):
            faults.append("tag %d: %s is no SWF tag" % (i, tag.name))
        elif tag.name in ("DefineBitsLossless", "DefineBitsLossless2"):
            faults += lossless_faults(i, tag)
    frames = names.count("ShowFrame")
    if header.FrameCount != frames:
        faults.append("frame count %d in the header, %d ShowFrame tags" % (header.FrameCount, frames))
    if version >= 8 and (not names or names[0] != "FileAttributes"):
        faults.append("first tag %s, not FileAttributes" % (names[0] if names else "none"))
    if version >= 8 and names and names[0] == "FileAttributes":
        attributes = movie.tags[0]
        if attributes.HasMetadata and "Metadata" not in names:
            faults.append("FileAttributes says there is metadata, and there is none")
        if attributes.ActionScript3:
            faults.append("FileAttributes says ActionScript 3")
    return faults


def write_pictures(work):
    Image.new("RGB", (16, 12), (200, 30, 30)).save(os.path.join(work, "red.png"))
    Image.new("RGBA", (16, 12), (30, 30, 200, 128)).save(os.path.join(work, "blue.png"))


def tool_movies(tool, work):
    """Movies of every kind the tool writes: (path, command)."""
    red, blue = os.path.join(work, "red.png"), os.path.join(work, "blue.png")
    runs = {
        "pages.swf": ["pages", "--page", red, "--text", "intro:1,1,12,8", "--page", blue, "--text", "more:0,0,8,4"],
        "pages-plain.swf": ["pages", "--plain", "--page", red, "--page", blue],
        "strip.swf": ["strip", "--repeat", "3", "--label", "frame:0,0,16,12", red, blue, red],
        "strip-plain.swf": ["strip", "--plain", "--rate", "12", blue],
    }
    made = []
    for name, args in runs.items():
        out = os.path.join(work, name)
        r = subprocess.run([tool, args[0], "-o", out] + args[1:], capture_output=True, text=True)
        if r.returncode != 0:
            made.append((out, "the tool failed (%d): %s" % (r.returncode, r.stderr.strip())))
        else:
            made.append((out, None))
    return made


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--tool", required=True)
    p.add_argument("--work", required=True)
    p.add_argument("--movies", action="append", default=[])
    args = p.parse_args(argv)
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    write_pictures(args.work)
    movies = tool_movies(args.tool, args.work)
    for folder in args.movies:
        found = []
        for root, _, files in os.walk(folder):
            found += [(os.path.join(root, n), None) for n in sorted(files) if n.endswith(".swf")]
        if not found:
            movies.append((folder, "no movies in the folder"))
        movies += found
    failed = 0
    for path, fault in movies:
        faults = [fault] if fault else check(path)
        if faults:
            failed += 1
            print("FAIL %s: %s" % (path, "; ".join(faults)))
        else:
            print("ok   %s" % path)
    print("%d movies, %d failed" % (len(movies), failed))
    shutil.rmtree(args.work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
