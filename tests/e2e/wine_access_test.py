"""The Windows game under Wine as a screen reader finds it through Windows' accessibility: a client
(msaa_client.exe) asks the game's window for its object, reads the buttons, the boards and their
cells, plays the opening of a game through the default actions alone, reads the box that asks
who begins, and sees a cell's name change after a shot, in the name and as a WinEvent."""

import argparse
import os
import sys
import tempfile
import unittest

import game_test
import harness
import wine_game_test

ARGS = None
# Windows' numbers of the roles and states.
ROLE_ALERT, ROLE_DIALOG = 0x08, 0x12
ROLE_STATICTEXT, ROLE_PUSHBUTTON, ROLE_TABLE, ROLE_CELL = 0x29, 0x2B, 0x18, 0x1D
STATE_FOCUSABLE, STATE_DEFAULT = 0x100000, 0x100


def loaded(program, dll):
    """Whether the Windows program (the process Wine's loader became) has mapped the DLL."""
    with open(f"/proc/{program.pid}/maps", encoding="utf-8", errors="replace") as maps:
        return any(line.rstrip().lower().endswith("/" + dll) for line in maps)


class WineAccessTest(unittest.TestCase):
    facts = ""

    def run(self, result=None):
        """What the client read, with a failure."""
        outcome = super().run(result)
        if result is not None and (result.failures or result.errors):
            print(self.facts, file=sys.stderr)
        return outcome

    def setUp(self):
        self.x = self.enterContext(harness.XServer())

    def read_client(self):
        """Runs the client against the game started before; its facts by kind, in order."""
        with tempfile.TemporaryDirectory() as folder:
            failure = None
            try:
                self.wine.run(self.x, ARGS.client, "facts.txt", cwd=folder)
            except RuntimeError as error:
                failure = error
            path = os.path.join(folder, "facts.txt")
            text = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
        self.assertIsNone(failure, text)
        facts = {}
        for line in text.splitlines():
            kind, _, rest = line.partition("|")
            facts.setdefault(kind, []).append(rest.split("|"))
        self.assertNotIn("fail", facts, text)
        self.facts = text
        return facts

    def check_client(self, dpi, scale):
        self.wine = self.enterContext(wine_game_test.WinePrefix(ARGS.prefix, dpi))
        game = self.enterContext(harness.Program(self.x, ["wine", ARGS.game], read_stdout=False,
                                                 **self.wine.env()))
        window = self.x.find_window(game_test.TITLE, timeout=wine_game_test.WINE_TIMEOUT)
        # The keyboard to the window, which no window manager gives it here, and Tab from the
        # ships button to the own board.
        self.x.key(window, "Tab")
        # Until a client asks, the game has not even loaded Windows' accessibility library.
        self.assertFalse(loaded(game, "oleacc.dll"))
        facts = self.read_client()
        self.assertTrue(loaded(game, "oleacc.dll"))
        wx, wy, ww, wh = self.x.geometry(window)

        role, name, _, _, location, children = facts["frame"][0]
        self.assertEqual((int(role), name, int(children) > 4), (ROLE_DIALOG, game_test.TITLE, True))
        self.assertEqual(tuple(map(int, location.split(","))), (wx, wy, ww, wh))
        # Windows' own object of the window above it (Wine's answers no role: not checked).
        self.assertEqual(len(facts["parent"]), 1)
        described = {c[1]: c for c in facts["child"]}
        for button in ("корабли", "один игрок"):
            role, _, states, action, _, _ = described[button]
            self.assertEqual((int(role), action), (ROLE_PUSHBUTTON, "нажать"))
            self.assertTrue(int(states) & STATE_FOCUSABLE)
        # The focus is on the board's keyboard cell.
        self.assertEqual(facts["focus"], [["a1, вода"]])
        for board in ("Ваше поле", "Поле компьютера"):
            role, *_, count = described[board]
            self.assertEqual((int(role), int(count)), (ROLE_TABLE, 120))
        self.assertIn(ROLE_STATICTEXT, [int(c[0]) for c in facts["child"]])

        # The enemy's e5 (row e, column 5) on the screen where its pixels are, at the window's
        # scale.
        role, name, _, action, location = facts["cell"][0]
        self.assertEqual((int(role), name, action), (ROLE_CELL, "e5, не обстреляна", "выстрелить"))
        left, top, width, height = map(int, location.split(","))
        ex, ey = game_test.ENEMY
        self.assertEqual((left - wx, top - wy, width, height),
                         ((ex + 80) * scale, (ey + 80) * scale, 20 * scale, 20 * scale))
        self.assertEqual(facts["hit"], [["e5, не обстреляна"]])
        self.assertEqual(facts["headers"], [["a", "1"]])
        self.assertEqual(facts["beside"], [["e6, не обстреляна"]])

        self.assertEqual(facts["own"], [["флот расставлен"]])
        box, *buttons = facts["box"] + facts["box child"]
        self.assertEqual(int(box[0]), ROLE_ALERT)
        self.assertEqual([b[1] for b in buttons], ["Вы первым начнете???", "Да", "Нет"])
        self.assertTrue(int(buttons[1][2]) & STATE_DEFAULT)
        self.assertEqual(facts.get("alert event"), [["quillfen"]])
        # Once closed, the box's objects fail every call.
        self.assertLess(int(facts["gone box"][0][0]), 0)

        before, after = facts["shot"][0]
        self.assertEqual(before, "a1, не обстреляна")
        self.assertIn(after.split(", ")[1], ("мимо", "ранен", "убит"))
        self.assertEqual(facts["name event"], [[after]], "no WinEvent of the cell's new name")
        # The box's focused button had the focus, then the board's cell again.
        focused = [f[0] for f in facts.get("focus event", [])]
        self.assertEqual(focused[-2:], ["Да", "a1, палуба"])
        self.x.key(window, "Escape")
        self.assertEqual(game.wait(), 0, game.stderr())

    def test_a_client_reads_the_tree_and_plays_through_the_actions(self):
        self.check_client(dpi=96, scale=1)

    def test_on_a_dense_screen_the_places_are_in_the_screen_pixels(self):
        self.check_client(dpi=192, scale=2)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--client", required=True)
    parser.add_argument("--prefix", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
