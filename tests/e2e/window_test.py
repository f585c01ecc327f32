"""The game's windows as a player meets them on an X desktop: with no window manager and under
openbox, boxes answered every way a player can, the keyboard focus, clicks on a window that was
not focused, where boxes open, the icon, the title, high-density screens, the ways a window
can be closed from outside, and the server ending under the game."""

import argparse
import contextlib
import itertools
import os
import random
import signal
import sys
import time
import unittest

import density
import harness
from game_test import (BOX_TITLE, ENEMY, ONE_PLAYER_BUTTON, OWN, SHIPS_BUTTON, TITLE, Player,
                       cell_centre, inside)

ARGS = None

# Where the answers are in a box of width w and height h: one button centred at the bottom, or
# two of 75 px with a gap of 8.
BUTTONS = {
    "ok": lambda w, h: (w // 2, h - 24),
    "yes": lambda w, h: ((w - 158) // 2 + 37, h - 24),
    "no": lambda w, h: ((w - 158) // 2 + 120, h - 24),
}


class WindowTestCase(harness.ServerTestCase):
    """The tests, with no window manager; subclasses run them under one."""

    window_manager = None

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.wm = None
        if cls.window_manager is not None:
            cls.wm = harness.WindowManager(cls.x, cls.window_manager).__enter__()

    @classmethod
    def tearDownClass(cls):
        if cls.wm is not None:
            cls.wm.__exit__(None, None, None)
        super().tearDownClass()

    def start(self, **env):
        game = harness.Program(self.x, [ARGS.game], **env)
        self.addCleanup(game.__exit__, None, None, None)
        window = self.x.find_window(TITLE)
        return game, window, Player(self, self.x, window)

    def assert_focus(self, window, what):
        self.assertTrue(harness.eventually(lambda: self.x.focus() == window),
                        f"{what}: the focus is on {self.x.focus()}, not on {window}")

    def open_box(self, window):
        self.x.click(window, *ONE_PLAYER_BUTTON)
        box = self.x.find_window(BOX_TITLE)
        self.assert_focus(box, "a box opened")
        return box

    def answer(self, box, how):
        """Answers the box with a key (sent to whatever has the focus, which is the box), a click
        on one of its buttons, or the window manager's close."""
        if how in BUTTONS:
            _, _, w, h = self.x.geometry(box)
            self.x.click(box, *BUTTONS[how](w, h))
        elif how == "close":
            self.x.run(ARGS.probe, "close", str(box))
        else:
            self.x.xdotool("key", how)
        self.x.wait_gone(BOX_TITLE)

    def assert_ended_cleanly(self, game):
        self.assertEqual(game.wait(), 0, game.stderr())
        self.assertEqual(game.stderr(), "")
        self.assertEqual(game.left_running(), [])

    def test_twenty_boxes_answered_every_way_then_a_whole_game(self):
        game, window, player = self.start()
        # The reminder takes every answer; the question only its two buttons and Enter.
        for i, how in enumerate(["Return", "ok", "close", "Escape"] * 3):
            self.answer(self.open_box(window), how)
            self.assert_focus(window, f"reminder {i} answered with {how}")
        player.lay_out_fleet()
        for i, how in enumerate(["Return", "yes", "no", "KP_Enter"] * 2):
            self.answer(self.open_box(window), how)
            self.assert_focus(window, f"question {i} answered with {how}")
        box = player.sink_the_fleet()
        self.assert_focus(box, "the congratulation")
        self.answer(box, "yes")
        self.assert_focus(window, "the congratulation answered")
        self.x.xdotool("key", "Escape")
        self.assert_ended_cleanly(game)

    def test_a_click_on_the_dialog_leaves_the_focus_with_its_box(self):
        game, window, _ = self.start()
        box = self.open_box(window)
        self.x.click(window, 470, 10)
        time.sleep(0.3)  # for a focus change that must not come
        self.assert_focus(box, "after a click on the dialog")
        self.answer(box, "Return")
        # And the first click on the box's button is not spent on focusing it.
        box = self.open_box(window)
        self.x.click(window, 470, 10)
        self.answer(box, "ok")
        self.x.xdotool("key", "Escape")
        self.assert_ended_cleanly(game)

    def test_a_click_on_the_window_acts_when_another_window_had_the_focus(self):
        game, window, _ = self.start()
        other = harness.Program(self.x, [ARGS.probe, "window", "other"])
        self.addCleanup(other.__exit__, None, None, None)
        other.expect("mapped")
        other_window = self.x.find_window("other")
        self.x.xdotool("windowactivate", "--sync", other_window) if self.wm else \
            self.x.xdotool("windowfocus", "--sync", other_window)
        self.assert_focus(other_window, "the other window")
        self.x.click(window, *ONE_PLAYER_BUTTON)
        self.answer(self.x.find_window(BOX_TITLE), "Return")
        self.x.key(window, "Escape")
        self.assert_ended_cleanly(game)

    def test_a_box_opens_centred_over_its_owner(self):
        game, window, _ = self.start()
        box = self.open_box(window)
        x, y, w, h = self.x.geometry(window)
        bx, by, bw, bh = self.x.geometry(box)
        # Both have the same frame: their insides share a centre, to the rounding of halves.
        self.assertLessEqual(abs((bx + bw / 2) - (x + w / 2)), 1, (self.x.geometry(window), self.x.geometry(box)))
        self.assertLessEqual(abs((by + bh / 2) - (y + h / 2)), 1, (self.x.geometry(window), self.x.geometry(box)))
        self.answer(box, "Return")

    def test_the_windows_show_the_program_icon(self):
        expected = harness.load_icon_file(ARGS.icon)
        self.assertEqual(sorted(expected), [16, 32, 48])
        game, window, _ = self.start()
        box = self.open_box(window)
        for shown in (window, box):
            pictures = read_net_wm_icon(self.x, shown)
            self.assertEqual(sorted(pictures), [16, 32, 48])
            for size, argb in pictures.items():
                got = [((p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24) for p in argb]
                # Where the icon is see-through, the colour behind it does not matter.
                wrong = [i for i, (g, e) in enumerate(zip(got, expected[size]))
                         if g[3] != e[3] or (e[3] and g != e)]
                self.assertEqual(wrong[:5], [], f"{size} px of window {shown}")
        self.answer(box, "Return")

    def test_the_title_reads_right_in_both_title_properties(self):
        game, window, _ = self.start()
        self.assertEqual(self.x.property(window, "_NET_WM_NAME").split(" = ", 1)[1], f'"{TITLE}"')
        self.assertEqual(self.x.property(window, "WM_NAME").split(" = ", 1)[1], f'"{TITLE}"')
        found = self.x.run("xdotool", "search", "--onlyvisible", "--name", TITLE).split()
        self.assertEqual(found, [str(window)])

    def test_a_close_request_soon_after_start_ends_the_game(self):
        for delay in (0.0, 0.3, 0.6, 0.9, 1.2, 1.5):
            with self.subTest(delay=delay):
                started = time.monotonic()
                game = harness.Program(self.x, [ARGS.game])
                with game:
                    window = self.x.find_window(TITLE)
                    time.sleep(max(0.0, started + delay - time.monotonic()))
                    self.x.run(ARGS.probe, "close", str(window))
                    self.assert_ended_cleanly(game)

    def test_a_window_destroyed_from_outside_ends_the_game(self):
        for which in ("dialog", "box"):
            with self.subTest(which=which):
                game, window, _ = self.start()
                target = window if which == "dialog" else self.open_box(window)
                self.x.xdotool("windowclose", target)
                if which == "box":
                    # Gone under the game's feet, the box is answered as by its close box.
                    self.x.wait_gone(BOX_TITLE)
                    self.x.key(window, "Escape")
                self.assert_ended_cleanly(game)

    def test_a_yes_no_box_destroyed_from_outside_is_answered_and_the_game_goes_on(self):
        game, window, player = self.start()
        player.lay_out_fleet()
        self.x.xdotool("windowclose", self.open_box(window))
        self.x.wait_gone(BOX_TITLE)
        # The dialog takes clicks again: the question comes back, and a whole game plays.
        self.answer(self.open_box(window), "Return")
        congratulation = player.sink_the_fleet()
        self.x.xdotool("windowclose", congratulation)
        self.x.wait_gone(BOX_TITLE)
        self.x.key(window, "Escape")
        self.assert_ended_cleanly(game)

    def test_the_dialog_destroyed_under_its_box_ends_the_game_when_the_box_ends(self):
        # The question by a click; the reminder by a close request, the only window left.
        for box_of, how in (("question", "yes"), ("reminder", "close")):
            with self.subTest(box=box_of):
                game, window, player = self.start()
                if box_of == "question":
                    player.lay_out_fleet()
                box = self.open_box(window)
                self.x.xdotool("windowclose", window)
                self.assertTrue(harness.eventually(lambda: not self.x.windows(TITLE)))
                self.answer(box, how)
                self.assert_ended_cleanly(game)

    def test_a_storm_of_input_then_a_whole_game(self):
        # QUILLFEN_X_STORM_SEED replays a run; tools/x11-storm makes long ones.
        seed = int(os.environ.get("QUILLFEN_X_STORM_SEED") or random.randrange(2**32))
        events = int(os.environ.get("QUILLFEN_X_STORM_EVENTS") or 4000)
        game, window, player = self.start()
        storm = harness.subprocess.run([ARGS.storm, str(seed), str(events), str(window)],
                                       env=self.x.env(), stdin=harness.subprocess.DEVNULL,
                                       capture_output=True, text=True,
                                       timeout=max(harness.TIMEOUT, events / 50))
        print(f"\n{self.id()}: {storm.stdout.strip()} {storm.stderr.strip()}", file=sys.stderr)
        replay = f"seed {seed}, QUILLFEN_X_STORM_SEED={seed} replays it"
        self.assertIsNone(game._process.poll(), f"the game ended in the storm with status "
                          f"{game._process.returncode}: {game.stderr()[-2000:]}; {replay}")
        self.assertEqual(storm.returncode, 0, replay)
        self.assertEqual(game.stderr(), "", replay)

        # Whatever the storm left, a game still plays through: boxes answered, the fleet laid
        # out anew, every cell not yet hit fired at.
        while self.x.windows(BOX_TITLE):
            self.x.key(self.x.windows(BOX_TITLE)[0], "Return")
            time.sleep(0.2)
        player.lay_out_fleet()
        self.answer(self.open_box(window), "Return")
        congratulation = player.sink_the_fleet(required=False)
        if congratulation is not None:
            self.answer(congratulation, "Return")
        else:
            # Only a fleet sunk in the storm already leaves no congratulation to come.
            shot = self.x.screenshot(window)
            untouched = [(r, c) for r in range(10) for c in range(10)
                         if inside(shot, ENEMY, r, c) == inside(player.before, ENEMY, r, c)]
            self.assertEqual(untouched, [], replay)
        self.x.key(window, "Escape")
        self.assert_ended_cleanly(game)


class UnderOpenbox(WindowTestCase):
    window_manager = ("openbox", "--sm-disable")


class HighDensityTest(harness.ServerTestCase):
    """Xft.dpi, as X desktops set it for a screen of 125, 150, 175 or 200 %."""

    def shot(self, **env):
        game = harness.Program(self.x, [ARGS.game], **env)
        self.addCleanup(game.__exit__, None, None, None)
        window = self.x.find_window(TITLE)
        return game, window

    def test_every_density_enlarges_the_window_sharply_and_clicks_land_on_their_cell(self):
        game, window = self.shot()
        normal = Player(self, self.x, window).before
        self.x.key(window, "Escape")
        game.wait()
        self.addCleanup(self.x.run, "xrdb", "-remove")
        for dpi, size in ((120, (600, 406)), (144, (720, 488)), (168, (840, 569)), (192, (960, 650))):
            with self.subTest(dpi=dpi):
                self.x.run("sh", "-c", f"echo 'Xft.dpi: {dpi}' | xrdb -nocpp -merge")
                with harness.Program(self.x, [ARGS.game]) as game:
                    window = self.x.find_window(TITLE)
                    self.assertEqual(self.x.geometry(window)[2:], size)
                    density.check_window(self, self.x, window, normal, dpi, ARGS.cursor,
                                         lambda: self.x.cursor(ARGS.probe))
                    self.x.key(window, "Escape")
                    self.assertEqual(game.wait(), 0, game.stderr())


class MeasuredDensityTest(harness.ServerTestCase):
    """A screen that measures 192 dots per inch and no desktop that says so: Xvfb -dpi 192
    reports 193 x 191."""

    dpi = 192

    def test_the_window_doubles(self):
        game = harness.Program(self.x, [ARGS.game])
        self.addCleanup(game.__exit__, None, None, None)
        window = self.x.find_window(TITLE)
        self.assertEqual(self.x.geometry(window)[2:], (960, 650))
        self.x.key(window, "Escape")
        self.assertEqual(game.wait(), 0, game.stderr())


class SmallScreenTest(unittest.TestCase):
    """A screen smaller than the window: the window's top-left corner stays inside the work
    area (the screen, or what the desktop says), and with it the ships button."""

    SIZE = (320, 240)
    SHIPS_BUTTON_RECT = (0, 0, 103, 88)
    FIRST_SHIP = (OWN[0], OWN[1], OWN[0] + 80, OWN[1] + 20)  # where its preview shows first

    def test_the_window_opens_with_the_ships_button_on_the_screen(self):
        for window_manager, area in ((False, None), (False, (0, 30, 320, 210)), (True, None)):
            with self.subTest(window_manager=window_manager, area=area), \
                    contextlib.ExitStack() as stack:
                x = stack.enter_context(harness.XServer(size=self.SIZE))
                if window_manager:
                    stack.enter_context(harness.WindowManager(x))
                if area:
                    x.run("xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA",
                          ", ".join(map(str, area)))
                game = stack.enter_context(harness.Program(x, [ARGS.game]))
                window = x.find_window(TITLE)
                left, top, _, _ = x.geometry(window)
                area_left, area_top, area_width, area_height = area or (0, 0) + self.SIZE
                _, _, right, bottom = self.SHIPS_BUTTON_RECT
                self.assertTrue(left >= area_left and top >= area_top and
                                left + right <= area_left + area_width and
                                top + bottom <= area_top + area_height, (left, top))

                # A click on it starts the layout: the first ship's preview follows the mouse.
                def first_ship():
                    l, t, r, b = self.FIRST_SHIP
                    return x.screenshot("root").crop(left + l, top + t, r - l, b - t)
                before = harness.eventually(lambda: first_ship().pixel(1, 1) != (0, 0, 0)
                                            and first_ship())
                x.click(window, *SHIPS_BUTTON)
                cx, cy = cell_centre(OWN, 0, 0)
                x.move(window, cx + 1, cy + 1)
                x.move(window, cx, cy)
                self.assertTrue(harness.eventually(lambda: first_ship() != before))
                x.key(window, "Escape")
                self.assertEqual(game.wait(), 0, game.stderr())
                self.assertEqual(game.stderr(), "")
                self.assertEqual(game.left_running(), [])


class ServerGoneTest(unittest.TestCase):
    """The X server ends under the game: idle or with a box open, asked to or killed."""

    def test_the_game_ends_with_a_line_of_its_own(self):
        for sig, box in itertools.product((signal.SIGTERM, signal.SIGKILL), (False, True)):
            with self.subTest(signal=sig.name, box=box), harness.XServer() as x:
                game = self.enterContext(harness.Program(x, [ARGS.game]))
                window = x.find_window(TITLE)
                if box:
                    x.click(window, *ONE_PLAYER_BUTTON)
                    x.find_window(BOX_TITLE)
                else:
                    Player(self, x, window)  # painted, and waiting for input
                x.kill(sig)
                self.assertEqual(game.wait(), 1, game.stderr())
                self.assertEqual(game.stderr(),
                                 f"quillfen: lost the connection to the display {x.display}\n")
                self.assertEqual(game.left_running(), [])


def read_net_wm_icon(x, window):
    """The pictures in a window's _NET_WM_ICON as {size: [ARGB, ...]}."""
    # Numbers, not the picture xprop draws of an icon by default.
    line = x.run("xprop", "-id", str(window), "-f", "_NET_WM_ICON", "32c", " = $0+", "_NET_WM_ICON")
    if "=" not in line:
        return {}
    values = [int(v) for v in line.split("=", 1)[1].replace("\n", " ").split(",")]
    pictures = {}
    while len(values) >= 2:
        w, h = values[0], values[1]
        pictures[w] = values[2:2 + w * h]
        values = values[2 + w * h:]
    return pictures


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--icon", required=True)
    parser.add_argument("--storm", required=True)
    parser.add_argument("--cursor", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
