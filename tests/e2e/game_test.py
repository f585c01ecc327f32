"""A whole game in the real executable in a real X server: lay out a fleet, start, sink the
computer's fleet, answer the congratulation, leave with Escape."""

import argparse
import sys
import unittest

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

ARGS = None


def cell_centre(board, row, col):
    return board[0] + 20 * col + 10, board[1] + 20 * row + 10


def inside(shot, board, row, col):
    """The cell's pixels inside its grid lines."""
    x0, y0 = board[0] + 20 * col + 1, board[1] + 20 * row + 1
    return [shot.pixel(x, y) for y in range(y0, y0 + 19) for x in range(x0, x0 + 19)]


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

    def fire(self, shot, row, col):
        """One shot: the congratulation box if it came, and the screen after the shot."""
        old = inside(shot, ENEMY, row, col)
        self.x.click(self.window, *cell_centre(ENEMY, row, col))

        def changed():
            now = self.x.screenshot(self.window)
            return now if inside(now, ENEMY, row, col) != old else None
        after = harness.eventually(changed)
        self.test.assertIsNotNone(after, f"the shot at {row}, {col} changed nothing")
        # The game opens the box before it repaints the last ship sunk.
        boxes = self.x.windows(BOX_TITLE)
        return (boxes[0] if boxes else None), after


class GameTest(unittest.TestCase):
    start_timeout = harness.TIMEOUT

    def setUp(self):
        self.x = self.enterContext(harness.XServer())

    def start_game(self):
        return self.enterContext(harness.Program(self.x, [ARGS.game]))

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


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
