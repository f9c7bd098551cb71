#!/usr/bin/python3
"""Runs the generator twice into two fresh folders and compares the outputs byte for byte
(the program folder and the build-side files: movie pages, previews, answers).

    check_deterministic.py --work DIR

DIR (in the build folder) is emptied and holds the two runs. Exits 1 and names the
files that differ, or that only one run made.
"""
import argparse
import filecmp
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def files_below(root):
    out = set()
    for base, _, files in os.walk(root):
        for f in files:
            out.add(os.path.relpath(os.path.join(base, f), root))
    return out


def main(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--work", required=True)
    args = p.parse_args(argv)
    shutil.rmtree(args.work, ignore_errors=True)
    runs = [os.path.join(args.work, name) for name in ("first", "second")]
    for out in runs:
        subprocess.run([sys.executable, "-B", os.path.join(HERE, "generate.py"), "--out", os.path.join(out, "bin"),
                        "--build-dir", out, "--quiet"], check=True)
    a, b = (files_below(r) for r in runs)
    problems = ["only in the %s run: %s" % (which, f) for which, f in
                [("first", f) for f in sorted(a - b)] + [("second", f) for f in sorted(b - a)]]
    for f in sorted(a & b):
        if not filecmp.cmp(os.path.join(runs[0], f), os.path.join(runs[1], f), shallow=False):
            problems.append("differs: " + f)
    for line in problems:
        print(line)
    print("%d files compared, %d problems" % (len(a & b), len(problems)))
    if not problems:
        shutil.rmtree(args.work, ignore_errors=True)
    return 1 if problems or not a else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
