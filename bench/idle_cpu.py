#!/usr/bin/python3 -B
"""Processor use of the game at its still screens: the installed game on an Xvfb of its own
with a fresh per-user folder is led by the play-through's route to each still screen, left
alone to settle, and watched for at least 10 s. One line a screen:

    NAME cpu=<share of one core> fps=<frames a second>

cpu is the process's own processor time (utime + stime of /proc/PID/stat) over the wall
time watched. fps counts the frames of the main thread from outside: every frame ends in one
sleep of "windowsdelay" ms (SDL_Delay), so the sleeps the kernel counts for that thread
(perf's syscall tracepoints, nothing in the game changes) are its frames. With "windowsdelay"
0 there is no sleep to count and fps reads 0.

    /usr/bin/python3 -B bench/idle_cpu.py --prefix INSTALLED_PREFIX [--seconds 10]
"""
import argparse
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "playthrough"))

import harness  # noqa: E402
from dataset import DataSet, Look, point  # noqa: E402
from harness import Display, PlaythroughFailure, Player, log  # noqa: E402
from playthrough import Runner  # noqa: E402
from route import Route, StopHere  # noqa: E402


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15)


def watch(pid, seconds):
    """(share of one core, frames a second) of the game over the seconds given."""
    hz = os.sysconf("SC_CLK_TCK")
    t0, c0 = time.monotonic(), cpu_ticks(pid)
    sleeps = None
    try:
        out = subprocess.run(["perf", "stat", "-x", ",", "-e", "syscalls:sys_enter_clock_nanosleep,"
                              "syscalls:sys_enter_nanosleep", "-t", str(pid), "--", "sleep", str(seconds)],
                             capture_output=True, text=True, timeout=seconds + 30)
        sleeps = 0
        for line in out.stderr.splitlines():
            parts = line.split(",")
            if len(parts) > 2 and parts[2].startswith("syscalls:") and parts[0].strip().isdigit():
                sleeps += int(parts[0])
    except (OSError, subprocess.SubprocessError):
        time.sleep(seconds)
    t1, c1 = time.monotonic(), cpu_ticks(pid)
    cpu = (c1 - c0) / hz / (t1 - t0)
    return cpu, (sleeps / (t1 - t0) if sleeps is not None else float("nan"))


class IdleRoute(Route):
    """The play-through's route, stopping at each still screen to watch the game."""

    def __init__(self, player, data, runner, seconds, settle, results):
        super().__init__(player, data, runner, "mini-game-1")
        self.seconds = seconds
        self.settle = settle
        self.results = results
        self.measured = set()
        first = data.answers["story"]["levels"][0]["searches"][0]
        self.first_search = "level1-%s-%d" % (first["location"], first["number"])
        saver = player.save

        def save(name, shot=None):
            saver(name, shot)
            self.saved(name)

        player.save = save

    def watch(self, name):
        if name in self.measured:
            return
        self.measured.add(name)
        self.p.park()
        time.sleep(self.settle)
        cpu, fps = watch(self.runner.game.proc.pid, self.seconds)
        line = "%s cpu=%.3f fps=%.1f" % (name, cpu, fps)
        self.results.append(line)
        log(line)
        self.runner.game.check()

    def saved(self, name):
        if name == "enter-name":
            self.watch("menu-new-player")
        elif name.startswith("intro-1-") and name.endswith("-1"):
            self.watch("cutscene-page")
        elif name == "level1-map":
            self.watch("map")
            self.journal()
        elif name == self.first_search:
            self.watch("search")
        elif name == "match-the-flyer":
            self.watch("match-the-flyer")
            raise StopHere()

    def journal(self):
        x, y = point(self.data.cfg("cfg/leftpanel.cfg")["UIElements"]["shelterpos"])
        self.p.click(x + 30, y + 20, what="Journal")
        self.p.park()
        map_look = self.map_look()
        self.p.wait("the journal", lambda shot: not map_look(shot), timeout=20, settle=1.0)
        self.p.save("journal")
        self.watch("journal")
        self.p.key("Escape")
        self.p.park()
        try:
            self.p.wait("the map again", map_look, timeout=10, settle=0.5)
        except PlaythroughFailure:
            main = self.data.cfg("cfg/journal.cfg")["Main"]
            cx, cy = point(main["CloseBtnPos"])
            self.p.click(cx + 75, cy + 20, what="close the journal")
            self.p.park()
            self.p.wait("the map again", map_look, timeout=20, settle=0.5)

    def menu_and_options(self):
        """A second start: the player exists, so the menu comes alone; then its options."""
        self.runner.close()
        self.runner.start_game()
        self.p.park()
        menu = self.menu_look()
        shot = self.p.wait("the main menu", menu, timeout=90, settle=1.0)
        self.p.save("menu", shot)
        self.watch("menu")
        self.p.click(*self.menu_button("optionsbutton"), what="Options")
        self.p.park()
        self.p.wait("the options", lambda s: not menu(s), timeout=20, settle=1.0)
        self.p.save("options")
        self.watch("options")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--prefix", required=True, help="the game installed with cmake --install")
    parser.add_argument("--build", required=True, help="the build folder (its playthrough/answers.json)")
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--settle", type=float, default=2.0)
    parser.add_argument("--work", help="the run's folder (default a new one beside the install)")
    args = parser.parse_args()
    args.installed = os.path.abspath(args.prefix)
    args.framework = False
    args.work = os.path.abspath(args.work or os.path.join(args.installed, "..", "idle-run"))
    shots = os.path.join(args.work + "-shots")
    display = Display()
    player = Player(display, shots)
    runner = None
    results = []
    try:
        display.start()
        runner = Runner(args, display, player)
        data = DataSet(runner.data_folder, os.path.join(os.path.abspath(args.build), "playthrough", "answers.json"))
        route = IdleRoute(player, data, runner, args.seconds, args.settle, results)
        route.play()
        route.menu_and_options()
        runner.close()
    except PlaythroughFailure as failure:
        log("FAILED: %s" % failure)
        for line in results:
            print(line)
        return 1
    finally:
        if runner and runner.game:
            runner.game.kill()
        display.stop()
    print()
    for line in results:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
