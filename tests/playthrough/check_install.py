#!/usr/bin/python3 -B
"""cmake --install into a fresh folder, then checks what it put there: the data set exactly
as the build's lists name it (nothing a run left in the program folder), the desktop file
and its icon, and, once the game is built, the program in its folder with the data set
linked in and the command in bin/. With --play it then plays the installed game (as an
ordinary user, from another working folder) up to the milestone given, and fails when the
game writes anywhere but the per-user folder.

    /usr/bin/python3 -B tests/playthrough/check_install.py --build build [--play menu]
"""
import argparse
import atexit
import configparser
import os
import shutil
import stat
import subprocess
import sys
import tempfile

from PIL import Image

GAME = "lostpets"


def fail(text):
    print("FAILED: " + text)
    print("0 passed, 1 failed")
    sys.exit(1)


def listed(build, source):
    files = set()
    for rel in ("data/generated.txt", "data/movies.txt"):
        path = os.path.join(build, rel)
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                files.update(line.strip() for line in f if line.strip())
    data = os.path.join(source, "data")
    for root, _, names in os.walk(data):
        if os.path.relpath(root, data).startswith("generator"):
            continue
        for name in names:
            if name.endswith(".cfg"):
                files.add(os.path.relpath(os.path.join(root, name), data))
    files.update(("fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"))
    return files


def reachable_by_others(path):
    """Whether a user other than the owners can walk down to the folder."""
    path = os.path.abspath(path)
    while True:
        if os.path.exists(path) and not os.stat(path).st_mode & stat.S_IXOTH:
            return False
        parent = os.path.dirname(path)
        if parent == path:
            return True
        path = parent


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix", help="where to install (default <build>/install-check, emptied first)")
    parser.add_argument("--play", metavar="MILESTONE", help="then play the installed game up to this milestone")
    parser.add_argument("--slow", default="1")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    source = os.path.normpath(os.path.join(here, "..", ".."))
    prefix = os.path.abspath(args.prefix or os.path.join(build, "install-check"))
    work = []
    if os.geteuid() == 0 and args.play and not reachable_by_others(os.path.dirname(prefix)):
        # The installed game is played as "nobody", who must reach the install and the run's
        # folder: in a checkout below a private folder both go to a temporary folder instead.
        base = tempfile.mkdtemp(prefix="orvex-install-check-")
        os.chmod(base, 0o755)
        atexit.register(shutil.rmtree, base, True)
        prefix = os.path.join(base, "prefix")
        work = ["--work", os.path.join(base, "run")]
    if os.path.exists(prefix):
        shutil.rmtree(prefix)
    done = subprocess.run(["cmake", "--install", build, "--prefix", prefix], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        fail("cmake --install failed:\n" + done.stdout)

    data = os.path.join(prefix, "share", GAME)
    installed = set()
    for root, _, names in os.walk(data):
        for name in names:
            installed.add(os.path.relpath(os.path.join(root, name), data))
    expected = listed(build, source)
    if installed != expected:
        fail("the installed data set differs from the build's lists: missing %s, extra %s" %
             (sorted(expected - installed)[:10], sorted(installed - expected)[:10]))

    desktop = os.path.join(prefix, "share", "applications", GAME + ".desktop")
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    if not entry.read(desktop, encoding="utf-8") or "Desktop Entry" not in entry:
        fail("no desktop entry in %s" % desktop)
    e = entry["Desktop Entry"]
    for key, value in (("Type", "Application"), ("Exec", GAME), ("Icon", GAME), ("Terminal", "false")):
        if e.get(key) != value:
            fail("desktop entry %s is %r, not %r" % (key, e.get(key), value))
    if not e.get("Name") or "Game;" not in e.get("Categories", ""):
        fail("the desktop entry needs a Name and the Game category")
    if shutil.which("desktop-file-validate"):
        v = subprocess.run(["desktop-file-validate", desktop], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           text=True)
        if v.returncode != 0 or v.stdout.strip():
            fail("desktop-file-validate: " + v.stdout)
    icon = os.path.join(prefix, "share", "icons", "hicolor", "128x128", "apps", GAME + ".png")
    with Image.open(icon) as im:
        if im.size != (128, 128) or im.format != "PNG":
            fail("the icon is %s %s, not a 128 x 128 PNG" % (im.format, im.size))

    game_built = os.path.exists(os.path.join(build, "bin", GAME))
    if game_built:
        command = os.path.join(prefix, "bin", GAME)
        program = os.path.join(prefix, "libexec", GAME, GAME)
        if os.path.realpath(command) != os.path.realpath(program) or not os.access(program, os.X_OK):
            fail("bin/%s does not lead to the program %s" % (GAME, program))
        folder = os.path.dirname(program)
        for top in {rel.split("/")[0] for rel in expected}:
            if not os.path.exists(os.path.join(folder, top)):
                fail("the program's folder does not show the data set's %s" % top)
    print("installed: %d data files, the desktop entry and its icon%s" %
          (len(installed), ", the program and its links" if game_built else " (no game program built yet)"))

    if args.play:
        if not game_built:
            print("the game is not built: the installed game is not played")
        else:
            code = subprocess.call(["/usr/bin/python3", "-B", os.path.join(here, "playthrough.py"), "--build", build,
                                    "--installed", prefix, "--until", args.play, "--slow", args.slow] + work)
            if code != 0:
                sys.exit(code)
            return 0
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
