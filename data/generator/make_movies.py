#!/usr/bin/python3
"""Makes the cut-scene movies with the movie tool from the pages the generator drew.

    make_movies.py --tool ORVEX_SWF --build-dir BUILD --out BIN_DIR [--stamp FILE]

Reads BUILD/cutscenes/movies.json (written by the generator's cutscenes area): for each
movie its pages (pictures in BUILD) and the text boxes on them. Each movie is written into
the program folder under its own name; a movie whose bytes did not change is left alone,
and a changed one loses its scrambled companion (the name with "e" appended).
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile


def command(tool, movie, build_dir, out):
    cmd = [tool, "pages", "-o", out, "--font-size", str(movie["font_size"]), "--text-color", movie["text_color"],
           "--align", movie["align"]]
    for page in movie["pages"]:
        cmd += ["--page", os.path.join(build_dir, page["picture"])]
        for t in page["texts"]:
            cmd += ["--text", "%s:%d,%d,%d,%d" % ((t["key"],) + tuple(t["box"]))]
    return cmd


def main(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--tool", required=True)
    p.add_argument("--build-dir", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--stamp")
    args = p.parse_args(argv)
    with open(os.path.join(args.build_dir, "cutscenes", "movies.json"), encoding="utf-8") as f:
        movies = json.load(f)["movies"]
    made = []
    with tempfile.TemporaryDirectory() as tmp:
        for movie in movies:
            out = os.path.join(tmp, "movie.swf")
            r = subprocess.run(command(args.tool, movie, args.build_dir, out))
            if r.returncode:
                sys.stderr.write("make_movies.py: the movie tool failed on %s\n" % movie["movie"])
                return 1
            with open(out, "rb") as f:
                data = f.read()
            target = os.path.join(args.out, *movie["movie"].split("/"))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            try:
                with open(target, "rb") as f:
                    same = f.read() == data
            except FileNotFoundError:
                same = False
            if not same:
                with open(target + ".tmp", "wb") as f:
                    f.write(data)
                os.replace(target + ".tmp", target)
                if os.path.exists(target + "e"):
                    os.remove(target + "e")
            made.append(movie["movie"])
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("\n".join(made) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
