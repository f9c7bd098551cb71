#!/usr/bin/python3 -B
"""The scripted play-through: starts the real game on a display of its own and plays it
by input alone (see README.md beside this file).

    /usr/bin/python3 -B tests/playthrough/playthrough.py --build build [--until MILESTONE]

It fails (exit code 1) on a crash, a stall, a sanitizer report, lost progress or a screen
that does not come; every screen passed is saved in <build>/screenshots/playthrough/.
"""
import argparse
import os
import pwd
import shutil
import sys
import time

import harness
from dataset import DataSet
from harness import Display, Game, PlaythroughFailure, Player, log
from route import MILESTONES, Route

GAME = "lostpets"


class Runner:
    """Where the game runs: a copy of the program folder (the game writes beside its data
    on a writable folder, so every run starts from the data set as built), or an
    installed game run as an ordinary user from another working folder; a per-user data
    folder of the run's own, kept between the starts of one run."""

    def __init__(self, args, display, player):
        self.args = args
        self.display = display
        self.player = player
        self.game = None
        self.starts = 0
        self.work = os.path.abspath(args.work)
        if os.path.exists(self.work):
            shutil.rmtree(self.work)
        os.makedirs(self.work)
        self.home = os.path.join(self.work, "home")
        self.runtime = os.path.join(self.work, "runtime")
        os.makedirs(self.home)
        os.makedirs(self.runtime, mode=0o700)
        self.user = None
        if args.installed:
            self.program = os.path.join(os.path.abspath(args.installed), "bin", GAME)
            self.cwd = self.work  # any folder: the game moves to its own
            self.data_folder = os.path.dirname(os.path.realpath(self.program))
            self.is_game = True
            if os.geteuid() == 0:
                # root writes through any permission: the game runs as an ordinary user, so
                # that a write into the installed (read-only) data shows up as a failure.
                self.user = pwd.getpwnam("nobody")
                for folder in (self.work, self.home, self.runtime):
                    os.chown(folder, self.user.pw_uid, self.user.pw_gid)
        else:
            source = os.path.abspath(os.path.join(args.build, "bin"))
            self.data_folder = os.path.join(self.work, "bin")
            log("copying the program folder %s" % source)
            shutil.copytree(source, self.data_folder, symlinks=True)
            game = os.path.join(self.data_folder, GAME)
            if os.path.exists(game) and not args.framework:
                self.program, self.is_game = game, True
            else:
                self.program = os.path.abspath(os.path.join(args.build, "tests", "programs", "orvex_miniapp"))
                self.is_game = False
                if not os.path.exists(self.program):
                    raise PlaythroughFailure("neither %s nor %s was built" % (game, self.program))
            self.cwd = self.data_folder

    def environment(self):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "SDL_VIDEODRIVER": "x11",
            "SDL_AUDIODRIVER": "dummy",
            "ASAN_OPTIONS": "detect_leaks=1:abort_on_error=0:halt_on_error=1",
            "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
            "LANG": "C.UTF-8",
        }
        if not self.is_game:
            env["ORVEX_MINIAPP_FLOW"] = "1"
        return env

    def start_game(self):
        if self.game and self.game.proc and self.game.proc.poll() is None:
            raise PlaythroughFailure("the game is still running")
        self.starts += 1
        program = self.program
        game = Game(self.work, program, self.cwd, self.environment(), self.display.name, "run%d" % self.starts)
        if self.user:
            game.wrap = ["setpriv", "--reuid=%d" % self.user.pw_uid, "--regid=%d" % self.user.pw_gid,
                         "--clear-groups", "--"]
        self.game = game
        self.player.game = game
        game.start()

    def close(self):
        """Alt+F4 closes the game from wherever it is; it must end with 0."""
        if not self.game or not self.game.proc or self.game.proc.poll() is not None:
            return
        peak = self.game.peak_memory_kib()
        size = 0
        for root, _, names in os.walk(self.data_folder, followlinks=True):
            for name in names:
                # Neither the scrambled companions the runs wrote beside the files nor the
                # program itself, which shares the folder.
                if name == GAME or (name.endswith("e") and name[:-1] in names):
                    continue
                size += os.path.getsize(os.path.join(root, name))
        log("peak memory of the game %.1f MiB; its data set %.1f MiB on disk" % (peak / 1024.0, size / 1048576.0))
        self.player.key("alt+F4")
        code = self.game.wait_exit(60 * self.player.slow)
        if code != 0:
            raise PlaythroughFailure("the game ended with %s when closed" % harness.describe_exit(code))
        log("the game ended with 0")


def check_user_files(runner):
    """The installed game's writes: all in the per-user folder, none beside its data."""
    problems = []
    log_text = ""
    for root, _, files in os.walk(runner.home):
        for name in files:
            if name == "debug.txt":
                with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                    log_text += f.read()
    for line in log_text.splitlines():
        if "Can't open encrypted image file" in line or "OpenOut failed" in line:
            problems.append(line.strip())
    if not log_text:
        problems.append("no log file in the per-user folder %s" % runner.home)
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(here, "..", "..", "build"),
                        help="the build folder (its bin/ holds the game and its data set)")
    parser.add_argument("--until", default="end", choices=MILESTONES, help="stop at this milestone")
    parser.add_argument("--framework", action="store_true",
                        help="play the framework's small program even when the game is built")
    parser.add_argument("--installed", metavar="PREFIX",
                        help="play the game installed under PREFIX (cmake --install), as an ordinary user")
    parser.add_argument("--slow", type=float, default=1.0, help="multiply every wait (sanitizer builds: 3)")
    parser.add_argument("--shots", help="screenshots folder (default <build>/screenshots/playthrough)")
    parser.add_argument("--work", help="the run's folder (default <build>/playthrough-run)")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    suffix = "-installed" if args.installed else ""
    args.shots = args.shots or os.path.join(args.build, "screenshots", "playthrough" + suffix)
    args.work = args.work or os.path.join(args.build, "playthrough-run" + suffix)

    display = Display()
    player = Player(display, args.shots, slow=args.slow)
    runner = None
    started = time.monotonic()
    try:
        display.start()
        runner = Runner(args, display, player)
        answers = os.path.join(args.build, "playthrough", "answers.json")
        data = DataSet(runner.data_folder, answers)
        route = Route(player, data, runner, args.until)
        done = route.play()
        runner.close()
        if args.installed:
            problems = check_user_files(runner)
            if problems:
                raise PlaythroughFailure("the installed game wrote outside the per-user folder:\n  " +
                                         "\n  ".join(problems))
        log("passed: %s in %.0f s; %d screenshots in %s" % (", ".join(done), time.monotonic() - started,
                                                          len(player.saved), args.shots))
        print("1 passed, 0 failed")
        return 0
    except PlaythroughFailure as failure:
        log("FAILED: %s" % failure)
        if runner and runner.game:
            log("the game's output: %s, %s" % (runner.game.stdout_path, runner.game.stderr_path))
        print("0 passed, 1 failed")
        return 1
    finally:
        if runner and runner.game:
            runner.game.kill()
        display.stop()


if __name__ == "__main__":
    sys.exit(main())
