"""The real game on a Wayland desktop: weston inside a private X server. Its window shows the
pixels the headless backend renders for the same input, under a title bar; clicks through the
compositor lay out a fleet and fire; and the player's choice of X11 or Wayland holds, with the
other taken when the chosen one cannot show the window."""

import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import harness

TITLE = "Квиллфен"
BOX_TITLE = "quillfen"
SIZE = (480, 325)
SHIPS_BUTTON = (50, 44)
ONE_PLAYER_BUTTON = (290, 52)
OWN = (30, 100)
ENEMY = (260, 100)
CELL = 20
# Every ship lies to the right of its first deck, in the fleet's order; no two touch.
FLEET = [((0, 0), 4), ((0, 5), 3), ((2, 0), 3), ((2, 4), 2), ((2, 7), 2),
         ((4, 0), 2), ((4, 3), 1), ((4, 5), 1), ((4, 7), 1), ((4, 9), 1)]
# Far enough apart that no shot's ship or cleared ring reaches another's cell.
SHOTS = [(1, 1), (4, 6), (8, 3)]
TITLE_BAR = 20  # rows above the contents that the title bar covers at least

ARGS = None


def cell_centre(board, row, col):
    return board[0] + CELL * col + CELL // 2, board[1] + CELL * row + CELL // 2


class Headless:
    """The headless backend's pictures of the game after a script (see game_headless.cpp)."""

    def __init__(self, directory):
        self._directory = directory

    def render(self, steps, names, enemy=None):
        """Runs the script, whose steps ending in .png are the pictures to take; those in names
        are taken."""
        args = [ARGS.headless] + (["--enemy", enemy] if enemy is not None else [])
        for step in steps:
            if not step.endswith(".png"):
                args.append(step)
            elif step in names:
                args.append(f"png:{os.path.join(self._directory, step)}")
        subprocess.run(args, env=dict(os.environ, LSAN_OPTIONS=harness.lsan_options()),
                       check=True, timeout=60, stdin=subprocess.DEVNULL)
        return {name: harness.Image.from_file(os.path.join(self._directory, name)) for name in names}


def point(x, y):
    return f"{x},{y}"


def fleet_steps():
    steps = [point(*SHIPS_BUTTON)]
    for (row, col), _ in FLEET:
        steps.append(point(*cell_centre(OWN, row, col)))
    return steps


class WestonTestCase(unittest.TestCase):
    """Tests that share one weston, self.weston, on an X server of their own, for their class."""

    scale = 1
    size = (1000, 700)

    @classmethod
    def setUpClass(cls):
        cls.x = harness.XServer().__enter__()
        try:
            cls.weston = harness.Weston(cls.x, cls.size, cls.scale).__enter__()
        except BaseException:
            cls.x.__exit__(None, None, None)
            raise

    @classmethod
    def tearDownClass(cls):
        cls.weston.__exit__(None, None, None)
        cls.x.__exit__(None, None, None)

    def start(self, **env):
        game = harness.Program(self.weston, [ARGS.game], **env)
        self.addCleanup(game.__exit__, None, None, None)
        return game

    def park(self, window):
        """The pointer to a corner of the output away from the window: weston draws it into
        its screenshots."""
        x, y, w, h = window
        width, height = self.weston.size
        self.weston.move(width - 3 if x + w // 2 < width // 2 else 2,
                         height - 3 if y + h // 2 < height // 2 else 2)

    def contents(self, window):
        s = self.weston.scale
        x, y, w, h = window
        return self.weston.screenshot().crop(s * x, s * y, s * w, s * h)

    def assert_shows(self, window, expected):
        shown = harness.eventually(lambda: self.contents(window) == expected or None)
        if not shown:
            self.assertEqual(self.contents(window).mismatches(expected.pixel), [])

    def click(self, window, x, y):
        self.weston.click(window[0] + x, window[1] + y)


class WaylandTest(WestonTestCase):
    def test_the_window_shows_the_game_under_a_title_bar_and_plays(self):
        scratch = self.enterContext(tempfile.TemporaryDirectory())
        steps = (["opening.png"] + fleet_steps() + ["fleet.png", point(*ONE_PLAYER_BUTTON), "yes"]
                 + [point(*cell_centre(ENEMY, r, c)) for r, c in SHOTS] + ["shots.png"])
        headless = Headless(scratch)
        want = headless.render(steps, {"opening.png", "fleet.png", "shots.png"}, enemy="")
        # The same shots at a fleet that each of them strikes, or sinks.
        struck = headless.render(steps, {"shots.png"}, enemy=";".join(
            f"{r},{c};{r},{c + 1}" for r, c in SHOTS))["shots.png"]
        sunk = headless.render(steps, {"shots.png"}, enemy=";".join(
            f"{r},{c}" for r, c in SHOTS))["shots.png"]

        game = self.start()
        window = self.weston.find_window(TITLE)
        self.assertEqual(window[2:], SIZE)
        # The desktop entry's name, which gives the window its icon on Wayland.
        self.assertIn((TITLE, *window, "quillfen"), self.weston.toplevels())
        self.park(window)
        self.assert_shows(window, want["opening.png"])

        # weston draws the pointer into its screenshots: the crosshair over the computer's board.
        aim = cell_centre(ENEMY, 5, 5)
        self.weston.move(window[0] + aim[0], window[1] + aim[1])
        self.assertTrue(harness.eventually(lambda: self.shows_crosshair(window, aim,
                                                                        want["opening.png"])))
        self.park(window)

        x, y, w, _ = window
        bar = self.weston.screenshot().crop(x, y - TITLE_BAR, w, TITLE_BAR)
        pixels = {bar.pixel(i, j) for j in range(bar.height) for i in range(bar.width)}
        self.assertNotIn(harness.Weston.BACKGROUND, pixels, "no title bar over the window")
        self.assertGreater(len(pixels), 2, "the title bar shows no title")

        self.click(window, *SHIPS_BUTTON)
        for (row, col), _ in FLEET:
            # Two moves, as the headless script makes: the first one out of the button just
            # clicked goes to the button, which still holds the mouse.
            cx, cy = cell_centre(OWN, row, col)
            self.weston.move(window[0] + cx + 1, window[1] + cy + 1)
            self.click(window, cx, cy)
        self.park(window)
        self.assert_shows(window, want["fleet.png"])

        self.click(window, *ONE_PLAYER_BUTTON)
        self.weston.find_window(BOX_TITLE)
        self.weston.key("Return")
        self.weston.wait_gone(BOX_TITLE)

        before = want["fleet.png"]
        for row, col in SHOTS:
            cx, cy = cell_centre(ENEMY, row, col)
            self.click(window, cx, cy)
            self.park(window)
            changed = harness.eventually(lambda: self.contents(window).crop(cx - 9, cy - 9, 18, 18)
                                         != before.crop(cx - 9, cy - 9, 18, 18))
            self.assertTrue(changed, f"the shot at {row}, {col} showed nothing")

        # Each cell of the computer's board is as one of the renderings shows it: the shots are
        # misses, hits or sinkings, and the rest is as the window was.
        shown = self.contents(window)
        board = (ENEMY[0], ENEMY[1], 10 * CELL, 10 * CELL)
        outside = [(0, 0, SIZE[0], board[1]), (0, board[1], board[0], board[3]),
                   (board[0] + board[2], board[1], SIZE[0] - board[0] - board[2], board[3]),
                   (0, board[1] + board[3], SIZE[0], SIZE[1] - board[1] - board[3])]
        for area in outside:
            self.assertEqual(shown.crop(*area), want["shots.png"].crop(*area), area)
        for row in range(10):
            for col in range(10):
                cell = (board[0] + CELL * col, board[1] + CELL * row, CELL, CELL)
                self.assertIn(shown.crop(*cell), [picture.crop(*cell) for picture in
                                                   (want["shots.png"], struck, sunk)], (row, col))

        self.click(window, 200, 315)  # the keyboard back to the window, on plain background
        self.weston.key("Escape")
        self.assertEqual(game.wait(), 0, game.stderr())

    def shows_crosshair(self, window, at, under):
        (hot_x, hot_y), rows = harness.load_cursor_file(ARGS.cursor)
        shown = self.contents(window)
        # Black, white, what lies under it; SDL draws the inverted pixels black.
        colours = {"#": (0, 0, 0), "~": (0, 0, 0), "o": (255, 255, 255)}
        return all(shown.pixel(at[0] - hot_x + i, at[1] - hot_y + j)
                   == colours.get(letter, under.pixel(at[0] - hot_x + i, at[1] - hot_y + j))
                   for j, row in enumerate(rows) for i, letter in enumerate(row))

    def test_the_players_choice_and_the_fallback(self):
        no_gl = {"SDL_VIDEO_EGL_DRIVER": "/nonexistent/libEGL.so.1"}  # Wayland cannot render
        cases = [
            ("X11 where both are there", {"DISPLAY": self.x.display}, "x11"),
            ("Wayland by choice", {"DISPLAY": self.x.display, "QUILLFEN_VIDEO": "wayland"},
             "wayland"),
            ("Wayland when the X display does not answer", {"DISPLAY": ":4999"}, "wayland"),
            ("X11 when Wayland cannot render",
             {"DISPLAY": self.x.display, "QUILLFEN_VIDEO": "wayland", **no_gl}, "x11"),
            ("nothing when neither works", {"QUILLFEN_VIDEO": "wayland", **no_gl}, None),
        ]
        for name, env, where in cases:
            with self.subTest(name), harness.Program(self.weston, [ARGS.game], **env) as game:
                if where is None:
                    self.assertEqual(game.wait(), 1)
                    lines = game.stderr().splitlines()
                    self.assertEqual(len(lines), 1, lines)
                    self.assertRegex(lines[0], r"^quillfen: cannot show a window on wayland: ")
                    continue
                if where == "x11":
                    self.x.find_window(TITLE)
                    self.assertEqual(self.weston.toplevels(), [])
                else:
                    self.weston.find_window(TITLE)
                    self.assertEqual(self.x.windows(TITLE), [])
                # SDL forgets its settings when a driver is left; SIGTERM must still end it.
                game.terminate()
                self.assertEqual(game.wait(), -signal.SIGTERM)
            self.x.wait_gone(TITLE)
            self.weston.wait_gone(TITLE)


class CompositorEndTest(unittest.TestCase):
    """weston ended under the game, idle or with a box open: the game ends as well."""

    def test_the_game_ends_with_the_compositor(self):
        x = self.enterContext(harness.XServer())
        for sig in (signal.SIGTERM, signal.SIGKILL):
            for box in (False, True):
                with self.subTest(signal=sig.name, box=box):
                    weston = harness.Weston(x).__enter__()
                    self.addCleanup(weston.__exit__, None, None, None)
                    game = self.enterContext(harness.Program(weston, [ARGS.game]))
                    window = weston.find_window(TITLE)
                    if box:
                        weston.click(window[0] + ONE_PLAYER_BUTTON[0],
                                     window[1] + ONE_PLAYER_BUTTON[1])
                        weston.find_window(BOX_TITLE)
                    started = time.monotonic()
                    weston.kill(sig)
                    harness.assert_ended_with_a_line(
                        self, game, r"^quillfen: lost the connection to the Wayland display "
                        f"{harness.Weston.SOCKET}$")
                    print(f"\n{self.id()}: {sig.name}, box {box}: ended after "
                          f"{time.monotonic() - started:.2f} s", file=sys.stderr)


class BoxTest(WestonTestCase):
    def test_a_box_stays_over_its_dialog_as_its_child(self):
        self.start()
        window = self.weston.find_window(TITLE)
        self.click(window, *ONE_PLAYER_BUTTON)
        self.weston.find_window(BOX_TITLE)
        # A click on the dialog raises it, and the compositor keeps a child over its parent.
        self.click(window, 200, 315)
        stacked = harness.eventually(lambda: [t[0] for t in self.weston.toplevels()]
                                     == [BOX_TITLE, TITLE])
        self.assertTrue(stacked, self.weston.toplevels())


    def test_every_box_shows_its_whole_title(self):
        # The reminder is wide enough for its title; the question, narrower of its own, must
        # show the same title bar left of its three buttons.
        self.start()
        window = self.weston.find_window(TITLE)
        bars = []
        for lay_out in (False, True):
            if lay_out:
                self.click(window, *SHIPS_BUTTON)
                for (row, col), _ in FLEET:
                    cx, cy = cell_centre(OWN, row, col)
                    self.weston.move(window[0] + cx + 1, window[1] + cy + 1)
                    self.click(window, cx, cy)
            self.click(window, *ONE_PLAYER_BUTTON)
            box = self.weston.find_window(BOX_TITLE)
            self.park(box)
            x, y, w, _ = box
            bars.append((w, harness.eventually(
                lambda: self.weston.screenshot().crop(x, y - TITLE_BAR, w, TITLE_BAR))))
            # Its first button: OK, or Yes, 75 pixels wide beside a gap of 8.
            _, _, w, h = box
            self.click(box, w // 2 if not lay_out else (w - 158) // 2 + 37, h - 24)
            self.weston.wait_gone(BOX_TITLE)
        # The title's columns left of the buttons (32 pixels each) and their brightest pixel:
        # in both boxes the same columns, and the last letters nearly as bright as the first.
        # libdecor fades a title out as it nears the buttons, and cuts it off there.
        titles = []
        for w, bar in bars:
            bright = [max(sum(bar.pixel(i, j)) for j in range(TITLE_BAR)) for i in range(w - 96)]
            columns = [i for i, b in enumerate(bright) if b > 3 * 64]
            self.assertTrue(columns, f"no title in the box of width {w}")
            titles.append((columns[0], columns[-1]))
            first, last = max(bright[:columns[0] + 10]), max(bright[columns[-1] - 9:])
            self.assertGreaterEqual(last, 0.75 * first, f"the title fades out at width {w}")
        self.assertEqual(titles[1], titles[0], f"box widths {[w for w, _ in bars]}")


class NoWaylandSocketTest(harness.ServerTestCase):
    """QUILLFEN_VIDEO=wayland in a session with no Wayland socket to be found."""

    def test_the_game_says_at_most_one_line_of_its_own(self):
        env = {"QUILLFEN_VIDEO": "wayland", "XDG_RUNTIME_DIR": None, "WAYLAND_DISPLAY": None}
        with harness.Program(self.x, [ARGS.game], **env) as game:
            window = self.x.find_window(TITLE)
            self.x.key(window, "Escape")
            self.assertEqual(game.wait(), 0, game.stderr())
            self.assertEqual(game.stderr(), "")
        with harness.Program(self.x, [ARGS.game], DISPLAY=None, **env) as game:
            harness.assert_ended_with_a_line(
                self, game, r"^quillfen: cannot open the Wayland display: XDG_RUNTIME_DIR is not set$")


class ScaledOutputTest(WestonTestCase):
    """An output of scale 2: the compositor's factor doubles every pixel, once, crisply, and the
    mouse lands where it points."""

    scale = 2
    size = (600, 400)  # 1200 x 800 device pixels

    def test_every_pixel_is_doubled_and_the_mouse_halved(self):
        scratch = self.enterContext(tempfile.TemporaryDirectory())
        ship = cell_centre(OWN, *FLEET[0][0])
        want = Headless(scratch).render(["opening.png", point(*SHIPS_BUTTON), point(*ship),
                                         "ship.png"], {"opening.png", "ship.png"})
        self.start()
        window = self.weston.find_window(TITLE)
        self.assertEqual(window[2:], SIZE)
        self.park(window)
        self.assert_shows(window, want["opening.png"].scaled(2))
        self.click(window, *SHIPS_BUTTON)
        self.weston.move(window[0] + ship[0] + 1, window[1] + ship[1] + 1)
        self.click(window, *ship)
        self.park(window)
        self.assert_shows(window, want["ship.png"].scaled(2))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--headless", required=True)
    parser.add_argument("--cursor", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
