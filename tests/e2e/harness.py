"""Runs programs in a private X server, drives them with xdotool and looks at their windows.

Everything started here is stopped again when the `with` block ends, whatever happens in it.
"""

import contextlib
import fcntl
import itertools
import os
import queue
import re
import select
import struct
import subprocess
import tempfile
import threading
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCREEN = (1280, 800)
TIMEOUT = 10.0


def pattern_pixel(x, y):
    """The demos' picture at (x, y) as (r, g, b); tests/e2e/demo_pattern.cpp draws the same."""
    return ((x * 3) & 0xFF, (y * 5) & 0xFF, (0x40 + (x + y) * 7) & 0xFF)


def lsan_options():
    # Leaks inside the system's libraries are not ours to fix.
    return f"suppressions={os.path.join(HERE, 'lsan.supp')}:print_suppressions=0"


def eventually(check, timeout=TIMEOUT):
    """check() once it is true, or its last value: programs react some time after the input."""
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def load_cursor_file(path):
    """A monochrome 32x32 CUR file as ((hot x, hot y), rows) in x_probe's letters, with '~' for
    the inverted pixels."""
    with open(path, "rb") as f:
        data = f.read()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    width, height, _, _, hot_x, hot_y, _, offset = struct.unpack_from("<BBBBHHII", data, 6)
    header_size, _, _, _, bits = struct.unpack_from("<IiiHH", data, offset)
    if kind != 2 or count < 1 or (width, height, bits) != (32, 32, 1):
        raise ValueError(f"{path}: not a monochrome 32x32 cursor")
    xor_start = offset + header_size + 2 * 4  # past the two colour-table entries
    and_start = xor_start + 32 * 4
    letters = {(0, 0): "#", (0, 1): "o", (1, 0): ".", (1, 1): "~"}
    rows = []
    for y in range(32):
        row = 31 - y  # stored bottom up
        rows.append("".join(
            letters[(data[and_start + row * 4 + x // 8] >> (7 - x % 8) & 1,
                     data[xor_start + row * 4 + x // 8] >> (7 - x % 8) & 1)]
            for x in range(32)))
    return (hot_x, hot_y), rows


def load_icon_file(path):
    """The pictures of an ICO file as {size: [(r, g, b, a), ...]}, rows top to bottom, from the
    image of each size with the most colours (24 or 32 bits a pixel only)."""
    with open(path, "rb") as f:
        data = f.read()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    if kind != 1:
        raise ValueError(f"{path}: not an icon")
    best = {}
    for i in range(count):
        width, height, _, _, _, bits, _, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        size = width or 256
        header_size, _, _, _, bits = struct.unpack_from("<IiiHH", data, offset)
        if bits in (24, 32) and bits > best.get(size, (0,))[0]:
            best[size] = (bits, offset + header_size)
    pictures = {}
    for size, (bits, start) in best.items():
        row_bytes = (size * bits // 8 + 3) // 4 * 4
        mask_start, mask_row = start + row_bytes * size, (size + 31) // 32 * 4
        pixels = []
        for y in range(size):
            row = size - 1 - y  # stored bottom up
            for x in range(size):
                b, g, r = data[start + row * row_bytes + x * bits // 8:][:3]
                clear = data[mask_start + row * mask_row + x // 8] >> (7 - x % 8) & 1
                pixels.append((r, g, b, 0 if clear else 255))
        pictures[size] = pixels
    return pictures


def load_cursor_art(path):
    """The demo's cursor art file: "hot X Y", then 32 rows of x_probe's letters and '~'."""
    with open(path, encoding="ascii") as f:
        words = f.readline().split()
        return (int(words[1]), int(words[2])), [line.rstrip("\n") for line in f]


def as_shown(hot, rows):
    """x_probe's answer for that cursor: SDL draws inverted pixels black where, as on X, it
    cannot invert."""
    return [f"hot {hot[0]} {hot[1]}", "size 32 32"] + [row.replace("~", "#") for row in rows]


def stop_process(process):
    """Asks a process to end, and kills it if it has not within the timeout."""
    process.terminate()
    try:
        process.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def running(executable, tag):
    """The ids of the live processes of executable whose environment holds tag (NAME=value)."""
    real = os.path.realpath(executable)
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            same = os.path.realpath(f"/proc/{pid}/exe") == real
            with open(f"/proc/{pid}/environ", "rb") as f:
                tagged = tag.encode() in f.read().split(b"\0")
        except OSError:  # ended meanwhile, or not ours to read
            continue
        if same and tagged:
            found.append(int(pid))
    return found


def assert_ended_with_a_line(test, program, pattern, timeout=TIMEOUT):
    """That the program ends by itself within the timeout, with status 1 and one line on
    stderr matching the regular expression, and that nothing it started runs any more."""
    try:
        status = program.wait(timeout)
    except subprocess.TimeoutExpired:
        test.fail(f"still running after {timeout} s; its errors: {program.stderr()[-2000:]!r}")
    lines = program.stderr().splitlines()
    test.assertEqual(status, 1, lines)
    test.assertEqual(len(lines), 1, lines)
    test.assertRegex(lines[0], pattern)
    test.assertEqual(program.left_running(), [])


@contextlib.contextmanager
def server_lock():
    with open(os.path.join(tempfile.gettempdir(), "quillfen-xvfb.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        yield


class XServer:
    """Xvfb on the first free display from :90, with no window manager; a screen of size pixels
    and depth bits a pixel; dpi, when given, is the density it reports its screen to have."""

    def __init__(self, depth=24, dpi=None, size=SCREEN):
        self.display = None
        self._depth = depth
        self._dpi = dpi
        self._size = size
        self._process = None

    def __enter__(self):
        # Starts and stops one at a time across test processes: a server still going down
        # holds its number's sockets after its files are gone, and a new server on that
        # number would be unreachable.
        with server_lock():
            for number in range(90, 190):
                if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                    continue
                if self._start(number):
                    return self
        raise RuntimeError("no free X display between :90 and :189")

    def _start(self, number):
        # Xvfb writes the display number to the pipe once it accepts clients; if another run
        # took the number first, it exits and the pipe closes empty.
        read_end, write_end = os.pipe()
        process = subprocess.Popen(
            # -noreset: a server whose last client leaves would forget the resource database
            # a test has set.
            ["Xvfb", f":{number}", "-noreset", "-nolisten", "tcp", "-screen", "0", f"{self._size[0]}x{self._size[1]}x{self._depth}",
             "-displayfd", str(write_end)] + (["-dpi", str(self._dpi)] if self._dpi else []),
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        try:
            ready, _, _ = select.select([read_end], [], [], TIMEOUT)
            answer = os.read(read_end, 16) if ready else b""
        finally:
            os.close(read_end)
        if answer.strip() == str(number).encode() and self._answers(number):
            self.display = f":{number}"
            self._process = process
            return True
        process.kill()
        process.wait()
        return False

    @staticmethod
    def _answers(number):
        # The server can report its number before a client gets through; wait for one that does.
        return eventually(lambda: subprocess.run(
            ["xdpyinfo", "-display", f":{number}"], stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0)

    def __exit__(self, *exc):
        if self._process is not None:
            with server_lock():
                stop_process(self._process)
        return False

    def kill(self, sig):
        """Ends the server under its clients' feet. One killed outright leaves its lock and
        socket behind, which would keep its number from every later server: they go too."""
        with server_lock():
            self._process.send_signal(sig)
            self._process.wait()
            self._process = None
            number = self.display[1:]
            for leftover in (f"/tmp/.X{number}-lock", f"/tmp/.X11-unix/X{number}"):
                with contextlib.suppress(FileNotFoundError):
                    os.remove(leftover)

    def env(self, **extra):
        """The environment of programs on this server; a None in extra takes a variable out."""
        env = {k: v for k, v in os.environ.items()
               if k not in ("WAYLAND_DISPLAY", "GDK_SCALE", "QT_SCALE_FACTOR", "XAUTHORITY")}
        env["DISPLAY"] = self.display
        env["LSAN_OPTIONS"] = lsan_options()
        for name, value in extra.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def run(self, *args, timeout=TIMEOUT):
        """Runs a tool to its end; returns its stdout."""
        result = subprocess.run(args, env=self.env(), stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=timeout)
        if result.returncode != 0:
            raise RuntimeError(f"{args[0]} failed ({result.returncode}): {result.stderr.strip()}")
        return result.stdout

    def xdotool(self, *args):
        return self.run("xdotool", *[str(a) for a in args])

    def find_window(self, title, timeout=TIMEOUT):
        """The id of the mapped window named exactly title (xdotool's own pattern matching
        does not take Cyrillic)."""
        deadline = time.monotonic() + timeout
        while True:
            found = self.windows(title)
            if found:
                return found[0]
            if time.monotonic() > deadline:
                raise AssertionError(f"no window named {title!r}")
            time.sleep(0.05)

    def windows(self, title):
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                             env=self.env(), capture_output=True, text=True).stdout.split()
        return [int(i) for i in ids if self._name(i) == title]

    def _name(self, window):
        # The window may vanish between the search and this.
        result = subprocess.run(["xdotool", "getwindowname", str(window)], env=self.env(),
                                capture_output=True, text=True)
        return result.stdout.rstrip("\n") if result.returncode == 0 else None

    def wait_gone(self, title, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while self.windows(title):
            if time.monotonic() > deadline:
                raise AssertionError(f"window {title!r} is still there")
            time.sleep(0.05)

    def geometry(self, window):
        """(x, y, width, height) of a window's inside on the screen (xdotool would tell where
        a window manager's frame is)."""
        values = dict(line.strip().split(":", 1) for line in self.run("xwininfo", "-id", str(window)).splitlines()
                      if line.strip().startswith(("Absolute", "Width", "Height")))
        return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def screenshot(self, window):
        return Image.from_ppm(subprocess.run(
            ["import", "-window", str(window), "-depth", "8", "ppm:-"], env=self.env(),
            capture_output=True, check=True, timeout=TIMEOUT).stdout)

    def screenshot_rounded(self, window):
        """The window as screenshot() takes it, each channel rounded to 8 bits rather than cut:
        on a screen of 10 bits a channel, the way back from 8 bits."""
        return Image.from_ppm(subprocess.run(
            ["import", "-window", str(window), "-depth", "16", "ppm:-"], env=self.env(),
            capture_output=True, check=True, timeout=TIMEOUT).stdout)

    def move(self, window, x, y):
        """Puts the pointer at (x, y) of the window's inside."""
        wx, wy, _, _ = self.geometry(window)
        # No --sync: it waits for a change and hangs when the pointer is there already. The
        # server takes xdotool's requests in order, so the next click comes after the move.
        self.xdotool("mousemove", wx + x, wy + y)

    def click(self, window, x, y, button=1):
        self.move(window, x, y)
        self.xdotool("click", button)

    def cursor(self, probe):
        return self.run(probe, "cursor").splitlines()

    def key(self, window, *keys):
        """The keys one after another (xdotool's names: "Return", "Tab", "shift+Tab", "r")."""
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("key", *keys)

    def focus(self):
        """The window that has the keyboard focus, or None."""
        result = subprocess.run(["xdotool", "getwindowfocus"], env=self.env(),
                                capture_output=True, text=True)
        return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else None

    def property(self, window, name):
        """xprop's line for a property of a window."""
        return self.run("xprop", "-id", str(window), name).strip()


class WindowManager:
    """A real window manager (openbox, with its default configuration) on a server; ready once
    it has announced itself on the root window."""

    def __init__(self, server, command=("openbox", "--sm-disable")):
        self._server = server
        self._command = list(command)
        self._process = None

    def __enter__(self):
        self._process = subprocess.Popen(self._command, env=self._server.env(),
                                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
        if not eventually(self._announced):
            self.__exit__()
            raise RuntimeError(f"{self._command[0]} did not take the display")
        return self

    def _announced(self):
        if self._process.poll() is not None:
            raise RuntimeError(f"{self._command[0]} ended with status {self._process.returncode}")
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self._server.env(),
                                stdin=subprocess.DEVNULL, capture_output=True, text=True)
        return "window id #" in result.stdout

    def __exit__(self, *exc):
        if self._process is not None and self._process.poll() is None:
            stop_process(self._process)
        return False


class Weston:
    """weston on an X server: its X11 backend (one output, a window of the X server), the pixman
    renderer, a private runtime directory, no panel, no animations, a flat background, and the
    debug protocols that take screenshots and list the windows. Programs started with env() see
    a Wayland desktop with no X display."""

    BACKGROUND = (0x20, 0x40, 0x60)
    SOCKET = "quillfen-wayland"

    def __init__(self, x, size=(1000, 700), scale=1):
        """size: the output's, in the desktop's pixels (scale device pixels each)."""
        self.x = x
        self.size = size
        self.scale = scale
        self._dir = None
        self._process = None
        self.window = None  # weston's output: a window of the X server

    def __enter__(self):
        self._dir = tempfile.TemporaryDirectory(prefix="quillfen-weston-")
        self.runtime = os.path.join(self._dir.name, "runtime")
        os.mkdir(self.runtime, 0o700)
        config = os.path.join(self._dir.name, "weston.ini")
        with open(config, "w") as f:
            f.write("[core]\nidle-time=0\n"
                    "[shell]\npanel-position=none\nlocking=false\n"
                    "background-color=0xff%02x%02x%02x\n" % self.BACKGROUND +
                    "animation=none\nclose-animation=none\nstartup-animation=none\n"
                    "focus-animation=none\n")
        self._log = open(os.path.join(self._dir.name, "weston.log"), "w+")
        try:
            self._process = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman", "--debug",
                 f"--socket={self.SOCKET}", f"--width={self.size[0]}", f"--height={self.size[1]}",
                 f"--scale={self.scale}", f"--config={config}"],
                env=self._env(self.x.env()), stdin=subprocess.DEVNULL, stdout=self._log,
                stderr=subprocess.STDOUT)
            # Ready once its shell has drawn the background: before that, a window placed on
            # the output may not show.
            if not eventually(lambda: self._process.poll() is None
                              and "background for output" in self.scene()):
                raise RuntimeError(f"weston did not come up: {self.log()[-2000:]}")
            self.window = int(self.x.xdotool("search", "--class", "Weston Compositor").split()[0])
            if not eventually(self._pointer_in_step):
                raise RuntimeError("weston takes no pointer input")
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self._process is not None and self._process.poll() is None:
            stop_process(self._process)
        self._log.close()
        self._dir.cleanup()
        return False

    def kill(self, sig):
        """Ends weston with the signal, as a crash or a session's end would."""
        self._process.send_signal(sig)
        self._process.wait(TIMEOUT)

    def _pointer_in_step(self):
        # weston's X11 backend moves its pointer by the X pointer's steps, not to its place, and
        # stops it at the output's edges: past the far corner and back to the near one, both
        # stand at (0, 0), and in step from then on. Its shell sets a cursor once the pointer
        # reaches the background, which shows that pointer events get through.
        width, height = self.size
        for x, y in ((width // 2, height // 2), (width - 1, height - 1), (0, 0)):
            self.move(x, y)
        return "role wl_pointer-cursor" in self.scene()

    def log(self):
        self._log.seek(0)
        return self._log.read()

    def _env(self, env):
        env = dict(env)
        env["XDG_RUNTIME_DIR"] = self.runtime
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def env(self, **extra):
        """A Wayland desktop's environment: WAYLAND_DISPLAY, and no DISPLAY unless extra gives
        one; a None in extra takes a variable out."""
        env = self._env(self.x.env(DISPLAY=None))
        env["WAYLAND_DISPLAY"] = self.SOCKET
        # Mesa's drivers, which the rendered surface loads, and libdecor leave blocks behind
        # at exit, some from libraries already unloaded that no suppression can name. Our own
        # code runs the same on X11, where leaks are checked.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                                     "detect_leaks=0"]))
        for name, value in extra.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def _tool(self, *args):
        return subprocess.run(args, env=self.env(), cwd=self._dir.name, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=TIMEOUT)

    def scene(self):
        """weston's scene graph as it prints it."""
        return self._tool("weston-debug", "scene-graph").stdout

    def toplevels(self):
        """(title, x, y, width, height, application id) of each window: its contents' rectangle
        on the output, and the name by which the desktop finds its entry and icon."""
        return [(m.group(1), int(m.group(3)), int(m.group(4)),
                 int(m.group(5)) - int(m.group(3)), int(m.group(6)) - int(m.group(4)), m.group(2))
                for m in re.finditer(r"role xdg_toplevel, .*top-level window '(.*)' of (.*),.*\n"
                                     r"\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)",
                                     self.scene())]

    def find_window(self, title, timeout=TIMEOUT):
        """(x, y, width, height) of the window named title, in the desktop's pixels."""
        found = eventually(lambda: [t[1:5] for t in self.toplevels() if t[0] == title], timeout)
        if not found:
            raise AssertionError(f"no window named {title!r} on weston; {self.toplevels()}")
        return found[0]

    def wait_gone(self, title, timeout=TIMEOUT):
        if not eventually(lambda: all(t[0] != title for t in self.toplevels()), timeout):
            raise AssertionError(f"window {title!r} is still on weston")

    def screenshot(self):
        """The whole output in device pixels, through weston's screenshooter."""
        for name in os.listdir(self._dir.name):
            if name.startswith("wayland-screenshot"):
                os.remove(os.path.join(self._dir.name, name))
        result = self._tool("weston-screenshooter")
        shots = [n for n in os.listdir(self._dir.name) if n.startswith("wayland-screenshot")]
        if result.returncode != 0 or len(shots) != 1:
            raise RuntimeError(f"weston-screenshooter failed: {result.stderr.strip()}")
        return Image.from_file(os.path.join(self._dir.name, shots[0]))

    def move(self, x, y):
        """Puts weston's pointer at (x, y) of the output, in the desktop's pixels."""
        self.x.xdotool("mousemove", "--window", self.window, x * self.scale, y * self.scale)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.x.xdotool("click", button)

    def key(self, key):
        """A key to the window weston gives the keyboard."""
        self.x.xdotool("windowfocus", "--sync", self.window)
        self.x.xdotool("key", key)


class Image:
    """A screenshot: pixels as (r, g, b), rows top to bottom."""

    def __init__(self, width, height, data):
        self.width, self.height, self._data = width, height, data

    @classmethod
    def from_file(cls, path):
        """Any picture ImageMagick reads."""
        return cls.from_ppm(subprocess.run(["convert", path, "-depth", "8", "ppm:-"],
                                           capture_output=True, check=True, timeout=TIMEOUT).stdout)

    def crop(self, x, y, width, height):
        rows = [self._data[((y + r) * self.width + x) * 3:((y + r) * self.width + x + width) * 3]
                for r in range(height)]
        return Image(width, height, b"".join(rows))

    def scaled(self, factor):
        """Every pixel as a factor x factor block."""
        rows = []
        for y in range(self.height):
            row = self._data[y * self.width * 3:(y + 1) * self.width * 3]
            row = b"".join(row[i:i + 3] * factor for i in range(0, len(row), 3))
            rows.append(row * factor)
        return Image(factor * self.width, factor * self.height, b"".join(rows))

    def __eq__(self, other):
        return (self.width, self.height, self._data) == (other.width, other.height, other._data)

    @classmethod
    def from_ppm(cls, data):
        """A PPM of 8 bits a channel, or of 16 with each channel rounded to 8."""
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(255|65535)\s", data)
        if not match:
            raise ValueError("not a PPM of 8 or 16 bits a channel")
        width, height = int(match.group(1)), int(match.group(2))
        wide = match.group(3) == b"65535"
        pixels = data[match.end():]
        if len(pixels) < width * height * 3 * (2 if wide else 1):
            raise ValueError("PPM shorter than its size")
        if wide:
            values = struct.unpack_from(f">{width * height * 3}H", pixels)
            pixels = bytes((v * 255 + 32767) // 65535 for v in values)
        return cls(width, height, pixels)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self._data[i:i + 3])

    def mismatches(self, expected, limit=5):
        """Up to limit (x, y, got, wanted) where expected(x, y) is not the screenshot."""
        found = []
        for y in range(self.height):
            for x in range(self.width):
                want = expected(x, y)
                if self.pixel(x, y) != want:
                    found.append((x, y, self.pixel(x, y), want))
                    if len(found) == limit:
                        return found
        return found


_program_numbers = itertools.count(1)


class Program:
    """A program under test whose stdout is read line by line as it comes (unless read_stdout is
    false: a program whose helpers outlive it, as Wine's do, would hold the pipe open)."""

    def __init__(self, server, args, read_stdout=True, **env):
        self.lines = []
        # Marks this program and whatever it starts, among the games other tests run at the
        # same time.
        self._executable = args[0]
        self._tag = f"QUILLFEN_E2E_RUN={os.getpid()}-{next(_program_numbers)}"
        name, value = self._tag.split("=", 1)
        environment = server.env(**env)
        environment[name] = value
        self._queue = queue.Queue()
        # A file, not a pipe: a long sanitizer report must not block the program.
        self._stderr = tempfile.TemporaryFile(mode="w+")
        self._process = subprocess.Popen(
            args, env=environment, stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE if read_stdout else subprocess.DEVNULL, stderr=self._stderr,
            text=True)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for line in self._process.stdout or ():
            self._queue.put(line.rstrip("\n"))
        self._queue.put(None)

    def __enter__(self):
        return self

    @property
    def pid(self):
        return self._process.pid

    def __exit__(self, *exc):
        if self._process.poll() is None:
            self._process.kill()
        self._process.wait()
        self._reader.join(TIMEOUT)
        if self._process.stdout is not None:
            self._process.stdout.close()
        self._stderr.close()
        return False

    def expect(self, pattern, timeout=TIMEOUT):
        """Waits for the next line that matches the regular expression; returns the match."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                line = self._queue.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise AssertionError(f"no line matching {pattern!r}; got {self.lines[-10:]}")
            if line is None:
                self._queue.put(None)
                raise AssertionError(f"program ended before {pattern!r}; got {self.lines[-10:]}; "
                                     f"its errors: {self.stderr()[-2000:]!r}")
            self.lines.append(line)
            match = re.fullmatch(pattern, line)
            if match:
                return match

    def terminate(self):
        self._process.terminate()

    def wait(self, timeout=TIMEOUT):
        """The exit status, once the program has ended by itself."""
        status = self._process.wait(timeout)
        self._reader.join(timeout)
        return status

    def stderr(self):
        self._stderr.seek(0)
        return self._stderr.read()

    def left_running(self):
        """The ids of the processes of the program's executable that it started and that live."""
        return running(self._executable, self._tag)


class ServerTestCase(unittest.TestCase):
    """Tests that share one X server, self.x, of depth bits a pixel (and dpi, when set), for
    their class."""

    depth = 24
    dpi = None

    @classmethod
    def setUpClass(cls):
        cls.x = XServer(cls.depth, cls.dpi).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.x.__exit__(None, None, None)
