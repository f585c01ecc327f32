"""The Windows game, the real .exe, under Wine in a real X server: its window shows the pixels the
headless backend draws, and a whole game and a battle play as on Linux (game_test.py's,
inherited); the options print to the streams the program was given."""

import argparse
import ctypes
import ctypes.util
import fcntl
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

import density
import game_test
import harness

SHIPS_BUTTON = game_test.SHIPS_BUTTON
ONE_PLAYER_BUTTON = game_test.ONE_PLAYER_BUTTON
OWN = game_test.OWN
# The screenshot tool's fleet: each ship's first deck and the right clicks that turn it there; a
# turn stays with the ships that follow.
SCREENSHOT_FLEET = [((0, 0), 0), ((0, 6), 1), ((3, 0), 0), ((0, 9), 1), ((3, 4), 0),
                    ((5, 9), 1), ((6, 4), 0), ((8, 7), 0), ((9, 2), 0), ((7, 9), 0)]
# Making a prefix takes seconds; a cold start of the game in it a few more.
WINE_TIMEOUT = 120

ARGS = None


def icon_file_image(path, size):
    """The 32-bit entry of size x size in an ICO file as _NET_WM_ICON has it: 0xAARRGGBB, rows
    top to bottom."""
    with open(path, "rb") as f:
        data = f.read()
    count, = struct.unpack_from("<H", data, 4)
    for i in range(count):
        width, height, _, _, _, bits, _, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        if (width or 256, height or 256, bits) != (size, size, 32) or data[offset:offset + 4] == b"\x89PNG":
            continue
        start = offset + struct.unpack_from("<I", data, offset)[0]
        pixels = []
        for y in range(size):
            row = start + (size - 1 - y) * size * 4  # stored bottom up
            for x in range(size):
                blue, green, red, alpha = data[row + 4 * x:][:4]
                pixels.append(alpha << 24 | red << 16 | green << 8 | blue)
        return pixels
    raise ValueError(f"{path}: no 32-bit icon of {size}x{size}")


def window_icons(x, window):
    """The icons the window shows the desktop: size to pixels, from _NET_WM_ICON."""
    text = x.run("xprop", "-id", str(window), "-notype", "32c", "_NET_WM_ICON")
    values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
    icons = {}
    while len(values) >= 2:
        width, height = values[0], values[1]
        icons[width] = values[2:2 + width * height]
        values = values[2 + width * height:]
    return icons


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong))]


def x_cursor(display):
    """The X server's cursor as the Linux build's x_probe tells it ("hot X Y", "size W H", then
    rows of '#' black, 'o' white, '.' transparent, '?' else), read through XFixes here: the
    Windows build has no x_probe."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display.encode())
    try:
        image = xfixes.XFixesGetCursorImage(connection)
        c = image.contents
        letters = {0xFF000000: "#", 0xFFFFFFFF: "o"}
        rows = ["".join(letters.get(c.pixels[y * c.width + x] & 0xFFFFFFFF,
                                    "." if (c.pixels[y * c.width + x] & 0xFFFFFFFF) >> 24 == 0 else "?")
                        for x in range(c.width)) for y in range(c.height)]
        lines = [f"hot {c.xhot} {c.yhot}", f"size {c.width} {c.height}"] + rows
        xlib.XFree(image)
        return lines
    finally:
        xlib.XCloseDisplay(connection)


class WinePrefix:
    """The build's own Wine prefix, made on first use, with a server of its own started before
    the programs and ended after them, and the screen's density set to dpi."""

    def __init__(self, path, dpi):
        self.path = path
        self.dpi = dpi

    def env(self):
        # No offer to install Mono or Gecko: nothing here needs them.
        return {"WINEPREFIX": self.path, "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}

    def _run(self, *args, check=True):
        env = dict(os.environ, **self.env())
        env.pop("DISPLAY", None)
        # The server must not hold anyone's pipes: its output goes nowhere.
        subprocess.run(args, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=check, timeout=WINE_TIMEOUT)

    def __enter__(self):
        os.makedirs(self.path, exist_ok=True)
        with open(os.path.join(self.path, ".lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if not os.path.exists(os.path.join(self.path, "system.reg")):
                self._run("wineboot", "-i")
            self._run("wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                      "/t", "REG_DWORD", "/d", str(self.dpi), "/f")
        # A fresh server: the one that made the prefix or set the density, or one left by a
        # run cut short, may have a desktop on no display or on a server that is gone.
        self._stop()
        self._run("wineserver", "-p30")
        return self

    def __exit__(self, *exc):
        self._stop()
        return False

    def _stop(self):
        self._run("wineserver", "-k", check=False)
        self._run("wineserver", "-w", check=False)

    def run(self, x, *args, cwd):
        """Runs a Windows program to its end."""
        # Its errors into a file: Wine's own processes, started by the first program, would
        # hold a pipe open long after the program ended.
        with tempfile.TemporaryFile(mode="w+") as errors:
            status = subprocess.run(["wine", *args], env=x.env(**self.env()), cwd=cwd,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=errors, timeout=WINE_TIMEOUT).returncode
            errors.seek(0)
            if status != 0:
                raise RuntimeError(f"{args[0]} failed ({status}): {errors.read().strip()}")


class WineGameTest(game_test.GameTest):
    start_timeout = WINE_TIMEOUT

    def setUp(self):
        super().setUp()
        self.wine = None

    def start_wine(self, dpi=96):
        self.wine = self.enterContext(WinePrefix(ARGS.prefix, dpi))

    def start_game(self, *options):
        if self.wine is None:
            self.start_wine()
        return self.enterContext(harness.Program(self.x, ["wine", ARGS.game, *options],
                                                read_stdout=False, **self.wine.env()))

    def test_the_options_print_to_the_streams_it_was_given(self):
        self.start_wine()
        for options, status, out, err in ((["--version"], 0, "quillfen 1.", ""),
                                          (["--battle=strong"], 2, "", "quillfen: unknown level")):
            # Files, not pipes: Wine's own processes would hold a pipe open.
            with tempfile.TemporaryFile(mode="w+") as stdout, \
                    tempfile.TemporaryFile(mode="w+") as stderr:
                result = subprocess.run(["wine", ARGS.game, *options], env=self.x.env(**self.wine.env()),
                                        stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr,
                                        timeout=WINE_TIMEOUT)
                stdout.seek(0)
                stderr.seek(0)
                text, errors = stdout.read(), stderr.read()
            self.assertEqual(result.returncode, status, errors)
            self.assertTrue(text.startswith(out), text)
            self.assertTrue(errors.startswith(err), errors)

    def headless(self, stage):
        """The screenshot tool's picture of the stage, drawn by the headless backend."""
        with tempfile.TemporaryDirectory() as folder:
            # A bare name: the Windows program resolves it against the folder it starts in.
            self.wine.run(self.x, ARGS.screenshot, stage, "shot.png", cwd=folder)
            return harness.Image.from_ppm(subprocess.run(
                ["convert", os.path.join(folder, "shot.png"), "-depth", "8", "ppm:-"],
                capture_output=True, check=True, timeout=harness.TIMEOUT).stdout)

    def assert_shows(self, window, expected, scale, what):
        """The window shows expected with every pixel a scale x scale block."""
        size = (expected.width * scale, expected.height * scale)

        def pixel(x, y):
            return expected.pixel(x // scale, y // scale)

        def same():
            shot = self.x.screenshot(window)
            return (shot.width, shot.height) == size and not shot.mismatches(pixel, limit=1)
        if not harness.eventually(same):
            shot = self.x.screenshot(window)
            self.fail(f"{what}: the window of {shot.width}x{shot.height} differs from the headless "
                      f"frame at {scale}x, {size[0]}x{size[1]}, at {shot.mismatches(pixel)}")

    def check_against_headless(self, dpi, scale):
        self.start_wine(dpi)
        opening, fleet = self.headless("--opening"), self.headless("--fleet")
        # Away from the window, which would light what is under the mouse.
        self.x.xdotool("mousemove", 0, 0)
        game = self.start_game()
        window = self.x.find_window(game_test.TITLE, timeout=self.start_timeout)
        self.assert_shows(window, opening, scale, "as it opens")
        # One size only: the desktop is told it cannot be resized.
        hints = self.x.run("xprop", "-id", str(window), "WM_NORMAL_HINTS")
        for bound in ("minimum", "maximum"):
            self.assertIn(f"{bound} size: {opening.width * scale} by {opening.height * scale}", hints)
        # The shell's icon from the program's resources, large and small, with its alpha; on a
        # denser screen other sizes are asked for.
        if scale == 1:
            icons = window_icons(self.x, window)
            for size in (32, 16):
                self.assertEqual(icons.get(size), icon_file_image(ARGS.icon, size),
                                 f"icon of {size}")

        self.x.click(window, SHIPS_BUTTON[0] * scale, SHIPS_BUTTON[1] * scale)
        for (row, col), turns in SCREENSHOT_FLEET:
            x, y = (v * scale for v in game_test.cell_centre(OWN, row, col))
            self.x.move(window, x + 1, y + 1)
            self.x.move(window, x, y)
            for _ in range(turns):
                self.x.xdotool("click", 3)
            self.x.xdotool("click", 1)
        self.assert_shows(window, fleet, scale, "with the fleet laid out")

        # The question who begins, centred over the dialog: their frames are, and the insides
        # differ by what their borders differ.
        self.x.click(window, ONE_PLAYER_BUTTON[0] * scale, ONE_PLAYER_BUTTON[1] * scale)
        box = self.x.find_window(game_test.BOX_TITLE)
        wx, wy, ww, wh = self.x.geometry(window)
        bx, by, bw, bh = self.x.geometry(box)
        self.assertLessEqual(abs((bx + bw // 2) - (wx + ww // 2)), 1)
        self.assertLessEqual(abs((by + bh // 2) - (wy + wh // 2)), 4 * scale)
        self.x.key(box, "Return")
        self.x.wait_gone(game_test.BOX_TITLE)

        self.x.key(window, "Escape")
        self.assertEqual(game.wait(), 0, game.stderr())

    def check_fractional_density(self, dpi):
        self.start_wine(dpi)
        if not hasattr(WineGameTest, "opening"):
            WineGameTest.opening = self.headless("--opening")
        self.x.xdotool("mousemove", 0, 0)
        game = self.start_game()
        window = self.x.find_window(game_test.TITLE, timeout=self.start_timeout)
        size = tuple(density.to_window(v, dpi) for v in (self.opening.width, self.opening.height))
        self.assertTrue(harness.eventually(lambda: self.x.geometry(window)[2:] == size),
                        (self.x.geometry(window), size))
        density.check_window(self, self.x, window, self.opening, dpi, ARGS.cursor,
                             lambda: x_cursor(self.x.display))
        self.x.key(window, "Escape")
        self.assertEqual(game.wait(), 0, game.stderr())

    def test_at_125_percent_the_window_is_enlarged_sharply_and_the_mouse_follows(self):
        self.check_fractional_density(120)

    def test_at_150_percent_the_window_is_enlarged_sharply_and_the_mouse_follows(self):
        self.check_fractional_density(144)

    def test_at_175_percent_the_window_is_enlarged_sharply_and_the_mouse_follows(self):
        self.check_fractional_density(168)

    def test_the_close_command_ends_the_game(self):
        game = self.start_game()
        window = self.x.find_window(game_test.TITLE, timeout=self.start_timeout)
        # What the close box sends, from the keyboard: there is no window manager to click.
        self.x.key(window, "alt+F4")
        self.assertEqual(game.wait(), 0, game.stderr())

    def test_the_window_shows_what_the_headless_backend_draws(self):
        self.check_against_headless(dpi=96, scale=1)

    def test_a_dense_screen_doubles_every_pixel_and_the_mouse_follows(self):
        self.check_against_headless(dpi=192, scale=2)

    def test_a_renamed_exe_captions_its_boxes_right_on_a_western_code_page(self):
        self.start_wine()
        with tempfile.TemporaryDirectory() as folder:
            renamed = os.path.join(folder, game_test.TITLE + ".exe")
            shutil.copyfile(ARGS.game, renamed)
            # Wine takes the system's code page from the locale: C's is 1252, which has no
            # Cyrillic letter; UTF-8 maps the file's name.
            game = self.enterContext(harness.Program(
                self.x, ["wine", renamed], read_stdout=False, LANG="C.UTF-8",
                LC_ALL="C.UTF-8", **self.wine.env()))
            window = self.x.find_window(game_test.TITLE, timeout=self.start_timeout)
            # The reminder to lay out the ships first, captioned with the program's name: the
            # window's own title again, beside the window.
            self.x.click(window, ONE_PLAYER_BUTTON[0], ONE_PLAYER_BUTTON[1])
            self.assertTrue(harness.eventually(lambda: len(self.x.windows(game_test.TITLE)) == 2),
                            f"no box captioned {game_test.TITLE!r}")
            box = next(w for w in self.x.windows(game_test.TITLE) if w != window)
            self.x.key(box, "Return")
            self.assertTrue(harness.eventually(lambda: len(self.x.windows(game_test.TITLE)) == 1))
            self.x.key(window, "Escape")
            self.assertEqual(game.wait(), 0, game.stderr())

    def test_a_capture_taken_by_another_window_reaches_the_layer(self):
        self.start_wine()
        with tempfile.TemporaryDirectory() as folder:
            self.wine.run(self.x, ARGS.capture_test, cwd=folder)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--screenshot", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--icon", required=True)
    parser.add_argument("--cursor", required=True)
    parser.add_argument("--capture-test", required=True)
    ARGS, rest = parser.parse_known_args()
    game_test.ARGS = ARGS
    unittest.main(argv=[sys.argv[0]] + rest)
