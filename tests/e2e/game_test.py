"""A whole game in the real executable in a real X server: lay out a fleet, start, sink the
computer's fleet, answer the congratulation, leave with Escape; once by mouse, once by keys.
Then the battle, in which the computer fires back, alone and under a window manager; and the
options, which need no display."""

import argparse
import os
import subprocess
import sys
import unittest

import time

import harness

TITLE = "Квиллфен"
BOX_TITLE = "quillfen"  # the executable's name captions the message boxes
OWN = (30, 100)
ENEMY = (260, 100)
SHIPS_BUTTON = (50, 44)
ONE_PLAYER_BUTTON = (290, 52)
# Every ship lies to the right of its first deck, in the fleet's order; no two touch.
FLEET = [((0, 0), 4), ((0, 5), 3), ((2, 0), 3), ((2, 4), 2), ((2, 7), 2),
         ((4, 0), 2), ((4, 3), 1), ((4, 5), 1), ((4, 7), 1), ((4, 9), 1)]

# The keys' game: each ship's first deck and the turns (R) made there; the orientation stays
# from one ship to the next.
KEYS_FLEET = [((0, 0), 4, 1), ((0, 2), 3, 0), ((0, 4), 3, 0), ((0, 6), 2, 0), ((0, 8), 2, 0),
              ((5, 5), 2, 1), ((9, 0), 1, 0), ((9, 2), 1, 1), ((7, 7), 1, 1), ((9, 9), 1, 0)]
STEPS = [(0, 1), (1, 0), (0, -1), (-1, 0)]  # right, down, left, up: the order of the turns
MISS = (255, 0, 0)  # the centre of a cell's cross
# The computer's turn: a shot every half second, at most the hundred cells.
BATTLE_TIMEOUT = 60.0

ARGS = None


def cell_centre(board, row, col):
    return board[0] + 20 * col + 10, board[1] + 20 * row + 10


def inside(shot, board, row, col):
    """The cell's pixels inside its grid lines."""
    x0, y0 = board[0] + 20 * col + 1, board[1] + 20 * row + 1
    return [shot.pixel(x, y) for y in range(y0, y0 + 19) for x in range(x0, x0 + 19)]


def with_mark_toggled(pixels, board, row, col):
    """inside()'s pixels of the cell with its focus mark drawn or taken away: the dotted border
    two pixels inside the grid, each pixel whose x + y is even inverted."""
    x0, y0 = board[0] + 20 * col + 1, board[1] + 20 * row + 1
    out = list(pixels)
    for i, (x, y) in enumerate((x, y) for y in range(y0, y0 + 19) for x in range(x0, x0 + 19)):
        border = x - x0 in (1, 17) or y - y0 in (1, 17)
        if border and 1 <= x - x0 <= 17 and 1 <= y - y0 <= 17 and (x + y) % 2 == 0:
            out[i] = tuple(255 - v for v in out[i])
    return out


def own_crosses(shot):
    """The cells of the own board that show a miss."""
    return {(r, c) for r in range(10) for c in range(10)
            if shot.pixel(*cell_centre(OWN, r, c)) == MISS}


def path(start, end):
    """The keys from one cell to another: the row's and column's ends where the target is on an
    edge, then the arrows."""
    (row, col), (r1, c1) = start, end
    keys = []
    if c1 in (0, 9):
        keys.append("Home" if c1 == 0 else "End")
        col = c1
    if r1 in (0, 9):
        keys.append("Prior" if r1 == 0 else "Next")
        row = r1
    return (keys + ["Right"] * max(c1 - col, 0) + ["Left"] * max(col - c1, 0) +
            ["Down"] * max(r1 - row, 0) + ["Up"] * max(row - r1, 0))


class Player:
    """Plays the game in its window as a person would, through the X server."""

    def __init__(self, test, x, window):
        self.test, self.x, self.window = test, x, window
        # Painted once the sea shows where nothing covers it.
        test.assertTrue(harness.eventually(lambda: x.screenshot(window).pixel(470, 10) != (0, 0, 0)))
        self.before = x.screenshot(window)

    def lay_out_fleet(self):
        self.x.click(self.window, *SHIPS_BUTTON)
        decks = set()
        for (row, col), length in FLEET:
            # Two moves: the first one out of the button just clicked goes to the button,
            # which still holds the mouse.
            x, y = cell_centre(OWN, row, col)
            self.x.move(self.window, x + 1, y + 1)
            self.x.click(self.window, x, y)
            decks.update((row, col + i) for i in range(length))
        self.wait_for_fleet(decks)

    def lay_out_fleet_by_keys(self):
        """From the dialog just opened: the ships button by Space, the fleet by the keys; ends
        with the focus on the one-player button."""
        # The keys start on the ships button; Tab goes on to the own board.
        self.x.key(self.window, "space", "Tab")
        cell = (0, 0)
        turn = 0
        decks = set()
        for (row, col), length, turns in KEYS_FLEET:
            self.x.key(self.window, *path(cell, (row, col)), *["r"] * turns, "space")
            cell = (row, col)
            turn = (turn + turns) % 4
            dr, dc = STEPS[turn]
            decks.update((row + dr * i, col + dc * i) for i in range(length))
        # On to the one-player button, past it and back, so that the own board shows no
        # focus mark.
        self.x.key(self.window, "Tab", "Tab", "shift+Tab")
        self.wait_for_fleet(decks)

    def wait_for_fleet(self, decks):
        def fleet_shown():
            shot = self.x.screenshot(self.window)
            return all((inside(shot, OWN, r, c) != inside(self.before, OWN, r, c)) == ((r, c) in decks)
                       for r in range(10) for c in range(10))
        self.test.assertTrue(harness.eventually(fleet_shown), "the fleet was not laid out")

    def sink_the_fleet(self, required=True):
        """Fires until the congratulation comes, passing over the water a sinking has revealed;
        returns the congratulation box (None if none came and none was required)."""
        shot = self.x.screenshot(self.window)
        for row, col in ((r, c) for r in range(10) for c in range(10)):
            if inside(shot, ENEMY, row, col) == inside(self.before, ENEMY, row, col):
                box, shot = self.fire(shot, row, col)
                if box is not None:
                    return box
        if required:
            self.test.fail("no congratulation after every cell was fired at")
        return None

    def sink_the_fleet_by_keys(self):
        """With the focus on the computer's board: row by row, a shot by the keys at every cell
        still open; returns the congratulation box. The cell the keys are on shows the focus
        mark, so it changes once more when the keys go on."""
        shot = self.x.screenshot(self.window)
        cell = (0, 0)
        for row, col in ((r, c) for r in range(10) for c in range(10)):
            if inside(shot, ENEMY, row, col) == inside(self.before, ENEMY, row, col) or (row, col) == cell:
                box, shot = self.fire(shot, row, col,
                                      lambda: self.x.key(self.window, *path(cell, (row, col)), "space"))
                cell = (row, col)
                if box is not None:
                    return box
        self.test.fail("no congratulation after every cell was fired at")

    def fire(self, shot, row, col, aim=None):
        """One shot, by a click or by aim(): the congratulation box if it came, and the screen
        after the shot."""
        old = inside(shot, ENEMY, row, col)
        if aim:
            aim()
        else:
            self.x.click(self.window, *cell_centre(ENEMY, row, col))

        def changed():
            # The focus mark coming or going is no shot.
            now = self.x.screenshot(self.window)
            cell = inside(now, ENEMY, row, col)
            return now if cell not in (old, with_mark_toggled(old, ENEMY, row, col)) else None
        after = harness.eventually(changed)
        self.test.assertIsNotNone(after, f"the shot at {row}, {col} changed nothing")
        # The game opens the box before it repaints the last ship sunk.
        boxes = self.x.windows(BOX_TITLE)
        return (boxes[0] if boxes else None), after

    def fight(self, watch=lambda shot: lambda shot: None):
        """The battle, from the player's first turn: fires at every cell still open, row by row,
        until a box ends the battle; returns it. After each of the player's misses the computer
        fires on the own board until it misses in turn, which shows there as a new cross.
        watch(screen) is called as each of the computer's turns begins, and what it answers as
        the turn ends, with the screen then."""
        shot = self.x.screenshot(self.window)
        for row, col in ((r, c) for r in range(10) for c in range(10)):
            if inside(shot, ENEMY, row, col) != inside(self.before, ENEMY, row, col):
                continue  # water a sinking revealed
            box, shot = self.fire(shot, row, col)
            if box is not None:
                return box
            if shot.pixel(*cell_centre(ENEMY, row, col)) != MISS:
                continue
            crosses = own_crosses(shot)
            turn_ended = watch(shot)

            def replied():
                now = self.x.screenshot(self.window)
                return now if self.x.windows(BOX_TITLE) or own_crosses(now) - crosses else None
            shot = harness.eventually(replied, timeout=BATTLE_TIMEOUT)
            self.test.assertIsNotNone(shot, "the computer's turn did not end")
            turn_ended(shot)
            boxes = self.x.windows(BOX_TITLE)
            if boxes:
                return boxes[0]
        self.test.fail("no end after every cell was fired at")


class GameTest(unittest.TestCase):
    start_timeout = harness.TIMEOUT

    def setUp(self):
        self.x = self.enterContext(harness.XServer())

    def start_game(self, *options):
        return self.enterContext(harness.Program(self.x, [ARGS.game, *options]))

    def test_a_whole_game(self):
        game = self.start_game()
        window = self.x.find_window(TITLE, timeout=self.start_timeout)
        player = Player(self, self.x, window)
        player.lay_out_fleet()

        self.x.click(window, *ONE_PLAYER_BUTTON)
        self.x.key(self.x.find_window(BOX_TITLE), "Return")
        self.x.wait_gone(BOX_TITLE)

        self.x.key(player.sink_the_fleet(), "Return")
        self.x.wait_gone(BOX_TITLE)

        self.x.key(window, "Escape")
        self.assertEqual(game.wait(), 0, game.stderr())

    def test_a_whole_game_by_keys(self):
        game = self.start_game()
        window = self.x.find_window(TITLE, timeout=self.start_timeout)
        player = Player(self, self.x, window)
        player.lay_out_fleet_by_keys()

        self.x.key(window, "space")
        self.x.key(self.x.find_window(BOX_TITLE), "space")
        self.x.wait_gone(BOX_TITLE)

        self.x.key(window, "Tab")
        self.x.key(player.sink_the_fleet_by_keys(), "Return")
        self.x.wait_gone(BOX_TITLE)

        self.x.key(window, "Escape")
        self.assertEqual(game.wait(), 0, game.stderr())


    def test_a_battle_to_its_end(self):
        game = self.start_game("--battle=hard")
        window = self.x.find_window(TITLE, timeout=self.start_timeout)
        player = Player(self, self.x, window)
        player.lay_out_fleet()
        self.x.click(window, *ONE_PLAYER_BUTTON)
        self.x.key(self.x.find_window(BOX_TITLE), "Return")  # "Yes": the player begins
        self.x.wait_gone(BOX_TITLE)

        box = player.fight()
        self.x.key(box, "Return")
        self.x.wait_gone(BOX_TITLE)
        # After the end nobody fires: the ships button begins a new battle, clearing the own board.
        self.x.click(window, *SHIPS_BUTTON)
        self.assertTrue(harness.eventually(lambda: all(
            inside(self.x.screenshot(window), OWN, r, c) == inside(player.before, OWN, r, c)
            for r in range(10) for c in range(10))), "no new battle")
        self.x.key(window, "Escape")
        self.assertEqual(game.wait(), 0, game.stderr())


class BattleUnderWindowManagerTest(GameTest):
    """The battle under openbox, whose frame and focus handling stand between the game and X."""

    def setUp(self):
        super().setUp()
        self.enterContext(harness.WindowManager(self.x))

    test_a_whole_game = test_a_whole_game_by_keys = None


class OptionsTest(unittest.TestCase):
    """The options print and end the program before it looks for a display."""

    def run_game(self, *options):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        return subprocess.run([ARGS.game, *options], env=env, capture_output=True, text=True,
                              timeout=harness.TIMEOUT)

    def test_help_and_version_end_with_status_0(self):
        for option, first in (("--help", "Usage: quillfen [OPTION]"), ("--version", "quillfen 1.")):
            result = self.run_game(option)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertTrue(result.stdout.startswith(first), result.stdout)
            self.assertEqual(result.stderr, "")

    def test_a_bad_option_is_named_on_one_line_with_status_2(self):
        for option in ("--bogus", "--battle=strong"):
            result = self.run_game(option)
            self.assertEqual(result.returncode, 2)
            self.assertEqual(result.stdout, "")
            self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
            self.assertIn(option.split("=")[-1], result.stderr)
            self.assertIn("--help", result.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
