#!/usr/bin/python3
"""Makes the generated part of the game's data set (pictures, cursors, sounds, music).

    generate.py --out DIR [--build-dir DIR] [--area NAME ...] [--stamp FILE]
    generate.py --list-inputs

--out is the program folder (the build's bin folder); files are written below it with
the names the game's configuration files use. --build-dir (default: the folder above
--out) takes what the game does not read: the pages the movie tool turns into the
cut-scene movies, previews of the scenes and the play-through's answers file. --area
limits the run to some areas (ui, sounds, splash, menu, ...). --stamp names a file written
after a complete run (the list of files made), for the build system; --jobs how many
steps run side by side. --list-inputs prints the files outside this folder that the
output depends on (clip art, fonts, the committed texts it reads), one per line.

Run with Debian's /usr/bin/python3 (python3-pil); sound needs sox and oggenc.
The output is the same, byte for byte, on every run.
"""
import argparse
import multiprocessing
import os
import sys
import time

sys.dont_write_bytecode = True  # runs never write into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from orvexgen import areas  # noqa: E402
from orvexgen.context import Context  # noqa: E402
from orvexgen.lib import clipart, strings, theme  # noqa: E402


def list_inputs():
    files = {strings.STRINGS_FILE, theme.FONT_REGULAR, theme.FONT_BOLD, theme.FONT_SERIF_BOLD}
    for area in areas.ALL:
        files.update(clipart.path(rel) for rel in getattr(area, "INPUTS", []))
        files.update(strings.data_path(rel) for rel in getattr(area, "DATA_INPUTS", []))
    return sorted(files)


def _area_name(area):
    return area.__name__.rsplit(".", 1)[1]


def _run_step(job):
    """Runs one step in its own process; returns the files it wrote and its time."""
    out_dir, side_dir, area_index, step_index, final = job
    area = areas.ALL[area_index]
    step = (area.FINAL_STEPS if final else area.STEPS)[step_index]
    ctx = Context(out_dir, side_dir)
    t0 = time.time()
    step(ctx)
    return "%s.%s" % (_area_name(area), step.__name__), ctx.out.written, len(ctx.side.written), time.time() - t0


def main(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--out", help="program folder to write into")
    p.add_argument("--area", action="append", help="build only this area (repeatable)")
    p.add_argument("--build-dir", help="folder for the files the game does not read (default: above --out)")
    p.add_argument("--stamp", help="file to write after a complete run (the list of files made)")
    p.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1), help="steps run side by side")
    p.add_argument("--list-inputs", action="store_true", help="print the input files and exit")
    p.add_argument("--quiet", action="store_true")
    args = p.parse_args(argv)

    if args.list_inputs:
        for f in list_inputs():
            print(f)
        return 0
    if not args.out:
        p.error("--out is required")

    missing = [f for f in list_inputs() if not os.path.exists(f)]
    if missing:
        sys.stderr.write("generate.py: missing input files (install openclipart-png and fonts-dejavu-core):\n  "
                         + "\n  ".join(missing) + "\n")
        return 1
    for tool in ("sox", "oggenc", "opj_compress"):
        if not any(os.access(os.path.join(d, tool), os.X_OK) for d in os.environ.get("PATH", "").split(os.pathsep)):
            sys.stderr.write("generate.py: %s not found (install sox, vorbis-tools and libopenjp2-tools)\n" % tool)
            return 1

    side = args.build_dir or os.path.dirname(os.path.abspath(args.out))
    chosen = [(i, area) for i, area in enumerate(areas.ALL) if not args.area or _area_name(area) in args.area]
    # Steps are independent and run side by side, the slowest first; final steps read
    # what the others wrote and run after them.
    jobs = [(args.out, side, i, k, False) for i, area in chosen for k in range(len(area.STEPS))]
    jobs.sort(key=lambda j: -getattr(areas.ALL[j[2]].STEPS[j[3]], "weight", 1))
    finals = [(args.out, side, i, k, True) for i, area in chosen for k in range(len(getattr(area, "FINAL_STEPS", [])))]
    results = []
    for batch in (jobs, finals):
        if args.jobs > 1 and len(batch) > 1:
            with multiprocessing.get_context("fork").Pool(args.jobs) as pool:
                results += pool.map(_run_step, batch, chunksize=1)
        else:
            results += [_run_step(job) for job in batch]
    written = []
    for name, files, side_files, seconds in results:
        written += files
        if not args.quiet:
            extra = " (+%d in the build folder)" % side_files if side_files else ""
            print("%-28s %3d files%s  %.1f s" % (name, len(files), extra, seconds))
    if args.stamp:
        os.makedirs(os.path.dirname(os.path.abspath(args.stamp)), exist_ok=True)
        with open(args.stamp, "w") as f:
            f.write("\n".join(sorted(written)) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
