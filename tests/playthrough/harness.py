"""The machinery of the play-through: a display of its own, the game as a child process,
input through the window system and screenshots.

Nothing here knows the game. The driver (playthrough.py) and the route (route.py) say
what to do and what to wait for; this module does it, watches the game for crashes,
sanitizer reports and stalls, and keeps a screenshot of every screen passed.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import time

from PIL import Image, ImageChops, ImageGrab, ImageStat

SCREEN = (800, 600)

# What a sanitizer prints when it finds something (ASan, LSan, UBSan and TSan).
SANITIZER_REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer|ThreadSanitizer)|"
                              r"WARNING: ThreadSanitizer|runtime error: |SUMMARY: (Address|Undefined|Leak|Thread)")


class PlaythroughFailure(Exception):
    """The play-through found a fault: a crash, a stall, a sanitizer report, lost progress
    or a screen that never came."""


def log(text):
    sys.stdout.write("[%7.2f] %s\n" % (time.monotonic() - _START, text))
    sys.stdout.flush()


_START = time.monotonic()


class Display:
    """An Xvfb server of the play-through's own, exactly the size of the game's window, so
    that no other program's pointer or window gets in the way and screen coordinates are
    the window's."""

    def __init__(self):
        self.proc = None
        self.name = None

    def start(self):
        if not shutil.which("Xvfb"):
            raise PlaythroughFailure("Xvfb is not installed (scripts/install-deps.sh installs it)")
        if not shutil.which("xdotool"):
            raise PlaythroughFailure("xdotool is not installed (scripts/install-deps.sh installs it)")
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp",
             "-ac", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        with os.fdopen(read_end, "rb") as f:
            while time.monotonic() < deadline:
                chunk = f.readline()
                if not chunk:
                    break
                number += chunk
                if number.endswith(b"\n"):
                    break
        number = number.strip().decode()
        if not number.isdigit():
            self.stop()
            raise PlaythroughFailure("Xvfb did not start")
        self.name = ":" + number
        log("display %s" % self.name)
        return self.name

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc = None

    def grab(self):
        return ImageGrab.grab(xdisplay=self.name).convert("RGB")

    def xdotool(self, *args):
        env = dict(os.environ, DISPLAY=self.name)
        subprocess.run(["xdotool"] + [str(a) for a in args], env=env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=20)


class Game:
    """The game (or the framework's small program) as a child process in a folder of the
    run's own: its program folder copied there, a fresh per-user data folder, the
    display's name and SDL's dummy audio driver. Standard output and error go to files
    that the watchers read."""

    def __init__(self, work, program, program_folder, env, display_name, label):
        self.work = work
        self.program = program
        self.cwd = program_folder
        self.env = env
        self.display_name = display_name
        self.label = label
        self.proc = None
        self.stdout_path = os.path.join(work, "%s.stdout.txt" % label)
        self.stderr_path = os.path.join(work, "%s.stderr.txt" % label)
        self.expected_exit = False
        self.wrap = []  # a command that runs the program (as another user)

    def start(self):
        env = dict(self.env)
        env["DISPLAY"] = self.display_name
        self._out = open(self.stdout_path, "wb")
        self._err = open(self.stderr_path, "wb")
        log("starting %s in %s" % (self.program, self.cwd))
        self.proc = subprocess.Popen(self.wrap + [self.program], cwd=self.cwd, env=env, stdin=subprocess.DEVNULL,
                                     stdout=self._out, stderr=self._err, start_new_session=True)

    def peak_memory_kib(self):
        """The game's peak resident memory so far (VmHWM), in KiB; 0 when unknown."""
        try:
            with open("/proc/%d/status" % self.proc.pid) as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        return int(line.split()[1])
        except (OSError, ValueError, AttributeError):
            pass
        return 0

    def stderr_text(self):
        try:
            with open(self.stderr_path, "rb") as f:
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def check(self):
        """Fails on a sanitizer report, and on an exit nobody asked for."""
        text = self.stderr_text()
        match = SANITIZER_REPORT.search(text)
        if match:
            raise PlaythroughFailure("sanitizer report in the game's output:\n" + text[max(0, match.start() - 200):][:6000])
        if self.proc and self.proc.poll() is not None and not self.expected_exit:
            raise PlaythroughFailure("the game ended by itself with %s\n%s" % (describe_exit(self.proc.returncode),
                                                                                 text[-4000:]))

    def wait_exit(self, timeout):
        self.expected_exit = True
        try:
            code = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise PlaythroughFailure("the game did not end within %d s of being told to quit" % timeout)
        self._close()
        text = self.stderr_text()
        if SANITIZER_REPORT.search(text):
            self.expected_exit = False
            self.check()
        return code

    def kill(self):
        """Ends a game left running: asked first (SDL turns SIGTERM into a quit, and the log
        is written out), then killed."""
        if self.proc and self.proc.poll() is None:
            self.expected_exit = True
            os.killpg(self.proc.pid, signal.SIGTERM)
            try:
                self.proc.wait(15)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()
        self._close()

    def _close(self):
        for f in (getattr(self, "_out", None), getattr(self, "_err", None)):
            if f and not f.closed:
                f.close()


def describe_exit(code):
    if code is None:
        return "no exit"
    if code < 0:
        try:
            return "signal %s" % signal.Signals(-code).name
        except ValueError:
            return "signal %d" % -code
    return "exit code %d" % code


def difference(a, b, mask=None):
    """Mean difference per channel (0 to 255) of two pictures of one size."""
    diff = ImageChops.difference(a, b)
    stat = ImageStat.Stat(diff, mask)
    return sum(stat.mean) / len(stat.mean)


class Player:
    """Input and eyes: clicks and keys through xdotool, screenshots through the X server,
    waits with a stall watch, and the screenshots a person looks at afterwards."""

    def __init__(self, display, shots_dir, slow=1.0, stall_s=25.0):
        self.display = display
        self.shots_dir = shots_dir
        self.slow = slow
        # The game's animations take their time in real time in every build: a slower build
        # draws fewer frames, not slower ones. So the waits for them stretch less than the
        # bounds (timeouts and the stall watch), which take the whole factor.
        self.pace = 1.0 + (slow - 1.0) / 4.0
        self.stall_s = stall_s * slow
        self.game = None
        self.describe = None  # names what is on a screenshot, for the failure messages
        self.shot_count = 0
        self.saved = []
        self._last_small = None
        self._last_change = time.monotonic()
        os.makedirs(shots_dir, exist_ok=True)
        for name in os.listdir(shots_dir):
            if name.endswith(".png"):
                os.remove(os.path.join(shots_dir, name))

    # -- eyes -----------------------------------------------------------------------------

    def grab(self):
        if self.game:
            self.game.check()
        shot = self.display.grab()
        small = shot.resize((100, 75), Image.BILINEAR)
        if self._last_small is None or difference(small, self._last_small) > 0.5:
            self._last_change = time.monotonic()
        self._last_small = small
        return shot

    def save(self, name, shot=None):
        shot = shot or self.grab()
        self.shot_count += 1
        file = "%03d-%s.png" % (self.shot_count, name)
        shot.save(os.path.join(self.shots_dir, file))
        self.saved.append(file)
        log("screenshot %s" % file)
        return shot

    def wait(self, what, test, timeout=30.0, stall=None, settle=0.0):
        """Screenshots until test(shot) holds; fails when the game exits, reports, stalls (no
        change on the screen for the stall bound) or the time runs out. Returns the shot
        that passed (after waiting settle seconds more, for fades to end)."""
        timeout *= self.slow
        stall = self.stall_s if stall is None else stall * self.slow
        start = time.monotonic()
        self._last_change = start
        while True:
            shot = self.grab()
            if test(shot):
                if settle:
                    self.sleep(settle)
                    shot = self.grab()
                    if not test(shot):
                        continue
                log("%s (%.1f s)" % (what, time.monotonic() - start))
                return shot
            now = time.monotonic()
            if now - self._last_change > stall:
                self.save("stall")
                raise PlaythroughFailure("stall: the screen did not change for %.0f s while waiting for %s%s" %
                                         (stall, what, self._seen(shot)))
            if now - start > timeout:
                self.save("timeout")
                raise PlaythroughFailure("%s did not come within %.0f s%s" % (what, timeout, self._seen(shot)))
            time.sleep(0.1)

    def _seen(self, shot):
        names = self.describe(shot) if self.describe else []
        return "; on the screen: %s" % (", ".join(names) if names else "nothing the route knows")

    def sleep(self, seconds):
        """Waits (for an animation of the game), still watching the game."""
        end = time.monotonic() + seconds * self.pace
        while time.monotonic() < end:
            if self.game:
                self.game.check()
            time.sleep(min(0.1, max(0.0, end - time.monotonic())))

    # -- hands ----------------------------------------------------------------------------

    def move(self, x, y):
        # Without --sync: it waits for the pointer to move, for ever when it is there already.
        self.display.xdotool("mousemove", int(x), int(y))
        time.sleep(0.03)

    def click(self, x, y, what=None):
        if what:
            log("click %s at %d,%d" % (what, x, y))
        self.move(x, y)
        time.sleep(0.05)
        self.display.xdotool("mousedown", 1)
        time.sleep(0.05)
        self.display.xdotool("mouseup", 1)
        time.sleep(0.05)

    def park(self):
        """The pointer out of the way of the pixels compared."""
        self.move(SCREEN[0] - 2, SCREEN[1] - 2)

    def key(self, name):
        log("key %s" % name)
        self.display.xdotool("key", "--delay", 60, name)

    def type(self, text):
        log("type %r" % text)
        self.display.xdotool("type", "--delay", 80, text)
