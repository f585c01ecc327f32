"""The game as a screen reader finds it: the real executable in a real X server, with a private
session bus and accessibility bus, read and played by an AT-SPI client. The keys go through
xdotool; the whole game is played through the accessible actions alone.

Run by Debian's own Python, which has pyatspi. It starts itself again under dbus-run-session,
in a runtime directory of its own, where the accessibility bus puts its socket: nothing of the
desktop it runs in, nor of another run beside it, is reached."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

import harness

TITLE = "Квиллфен"
ROW_LETTERS = "abcdefghik"
# The boards' top-left corners in the window, in the layer's pixels.
OWN_BOARD = (30, 100)
ENEMY_BOARD = (260, 100)
# Every ship lies to the right of its first deck, in the fleet's order; no two touch.
FLEET = [((0, 0), 4), ((0, 5), 3), ((2, 0), 3), ((2, 4), 2), ((2, 7), 2),
         ((4, 0), 2), ((4, 3), 1), ((4, 5), 1), ((4, 7), 1), ((4, 9), 1)]
EVENTS = ("focus:", "object:state-changed:focused", "object:property-change:accessible-name",
          "object:property-change:accessible-description")
# What a shot on the own board may name a cell.
SHOT_WORDS = ("мимо", "ранен", "убит")

ARGS = None
# pyatspi speaks through calls that libatspi has marked deprecated.
warnings.filterwarnings("ignore", category=DeprecationWarning)
pyatspi = None
GLib = None
Atspi = None


def enable_accessibility():
    """What a desktop's accessibility setting does: starts the accessibility bus (activated on
    the private session bus) and turns its status on."""
    subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply",
                    "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                    "string:IsEnabled", "variant:boolean:true"],
                   check=True, stdout=subprocess.DEVNULL, timeout=harness.TIMEOUT)


def pump_until(check, timeout=harness.TIMEOUT, fresh=None):
    """check() once it is true, or its last value, meanwhile delivering the client's events;
    what the client keeps of fresh and below it is read anew each time."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while True:
        while context.iteration(False):
            pass
        if fresh is not None:
            Atspi.Accessible.clear_cache(fresh)
        try:
            value = check()
        except GLib.Error:  # the object went away meanwhile
            value = None
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.02)


def named(parent, role, name):
    return next((c for c in parent if c is not None and c.getRole() == role and c.name == name), None)


def states(accessible):
    return set(accessible.getState().getStates())


def start_client(events):
    """The AT-SPI client, listening to the events the tests look for."""
    global pyatspi, GLib, Atspi
    if pyatspi is None:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        import pyatspi
        pyatspi.Registry.registerEventListener(events.append, *EVENTS)


EVENT_LOG = []


class AccessTestCase(unittest.TestCase):
    """A game started for each test, found on the accessibility bus."""

    @classmethod
    def setUpClass(cls):
        cls.x = harness.XServer().__enter__()
        # The client finds the accessibility bus as the game does: on the session bus, never
        # through a display of the desktop the test may run in.
        os.environ["DISPLAY"] = cls.x.display
        enable_accessibility()
        cls.events = EVENT_LOG
        start_client(cls.events)

    @classmethod
    def tearDownClass(cls):
        cls.x.__exit__(None, None, None)

    def start_game(self):
        return harness.Program(self.x, [ARGS.game])

    def setUp(self):
        self.events.clear()
        self.game = self.enterContext(self.start_game())

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            return next((a for a in desktop if a is not None and a.name == TITLE), None)
        self.app = pump_until(application)
        self.assertIsNotNone(self.app, "the game is not on the accessibility bus: " + self.game.stderr()[-2000:])
        self.frame = self.app[0]
        self.ships, self.own, self.one_player, self.enemy = (self.frame[i] for i in range(4))

    def until(self, check):
        return pump_until(check, fresh=self.app)

    def assertBecomes(self, read, expected):
        """read() turns to expected (the game answers some time after the input)."""
        self.until(lambda: read() == expected)
        self.assertEqual(read(), expected)

    def cell(self, board, row, col):
        return board.queryTable().getAccessibleAt(row, col)

    def alert(self):
        return next((c for c in self.app if c is not None and c.getRole() == pyatspi.ROLE_ALERT), None)

    def wait_event(self, kind, name, since=0):
        """The first event of the kind (a prefix of its type) about an object of that name
        (for a name change: the new name) after the events already seen."""
        def found():
            for event in self.events[since:]:
                if not event.type.startswith(kind):
                    continue
                try:
                    subject = event.any_data if kind.startswith("object:property-change") else event.source.name
                except GLib.Error:  # from a game that has ended
                    continue
                if subject == name:
                    return event
            return None
        event = self.until(found)
        self.assertIsNotNone(event, f"no {kind} event for {name!r}; got "
                             f"{[(e.type, e.detail1, str(e.any_data)) for e in self.events[since:]][-12:]}")
        return event

    def read_box(self):
        """The open message box: its text and its buttons' names."""
        box = self.until(self.alert)
        self.assertIsNotNone(box, "no message box on the accessibility bus")
        label = next(c for c in box if c.getRole() == pyatspi.ROLE_LABEL)
        buttons = [c for c in box if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        return box, label.queryText().getText(0, -1), buttons

    def act(self, accessible):
        self.assertTrue(accessible.queryAction().doAction(0))

    def lay_out_and_begin(self):
        """The fleet laid out and the game begun, the player first, through the actions."""
        self.act(self.ships)
        self.assertTrue(self.until(lambda: self.own.description.startswith("следующий корабль: 4")))
        for (row, col), length in FLEET:
            self.act(self.cell(self.own, row, col))
            last = self.cell(self.own, row, col + length - 1)
            self.assertTrue(self.until(lambda: last.name.startswith(f"{last.name.split(',')[0]}, палуба")),
                            f"no ship of {length} at {row}, {col}: {last.name}")
        self.assertTrue(self.until(lambda: self.own.description == "флот расставлен"))

        self.act(self.one_player)
        box, text, buttons = self.read_box()
        self.assertEqual(text, "Вы первым начнете???")
        self.assertEqual([b.name for b in buttons], ["Да", "Нет"])
        self.act(buttons[0])
        self.assertTrue(self.until(lambda: self.alert() is None), "the box stayed")

    def fire(self, row, col):
        """A shot at a cell of the computer's board not yet fired at: the word it names it by."""
        cell = self.cell(self.enemy, row, col)
        self.act(cell)
        self.assertTrue(self.until(lambda: not cell.name.endswith("не обстреляна")),
                        f"the shot at {cell.name} changed nothing")
        return cell.name.split(", ", 1)[1]

    def unknown(self, row, col):
        return self.cell(self.enemy, row, col).name.endswith("не обстреляна")


class AccessOnXTestCase(AccessTestCase):
    """The game in the X server alone, its window at hand for xdotool."""
    options = ()

    def start_game(self):
        return harness.Program(self.x, [ARGS.game, *self.options])

    def setUp(self):
        super().setUp()
        self.window = self.x.find_window(TITLE)

    def tearDown(self):
        if self.game._process.poll() is None:
            self.x.key(self.window, "Escape")
            self.assertEqual(self.game.wait(), 0, self.game.stderr()[-3000:])


class AccessTest(AccessOnXTestCase):

    def test_the_tree_its_focus_and_its_names_follow_the_keys(self):
        self.assertEqual(self.app.getRole(), pyatspi.ROLE_APPLICATION)
        self.assertEqual(self.app.childCount, 1)
        self.assertEqual((self.frame.getRole(), self.frame.name), (pyatspi.ROLE_FRAME, TITLE))
        self.assertTrue(self.until(lambda: pyatspi.STATE_ACTIVE in states(self.frame)))
        found = [(c.getRole(), c.name) for c in self.frame]
        self.assertEqual(found, [
            (pyatspi.ROLE_PUSH_BUTTON, "корабли"), (pyatspi.ROLE_TABLE, "Ваше поле"),
            (pyatspi.ROLE_PUSH_BUTTON, "один игрок"), (pyatspi.ROLE_TABLE, "Поле компьютера"),
            (pyatspi.ROLE_LABEL, "Текст"), (pyatspi.ROLE_LABEL, "100"), (pyatspi.ROLE_LABEL, "Еще текст")])
        self.assertEqual(self.frame[4].queryText().getText(0, -1), "Текст")
        self.assertEqual(self.ships.queryAction().getName(0), "click")
        self.assertIn(pyatspi.STATE_FOCUSABLE, states(self.ships))

        for board, word in ((self.own, "вода"), (self.enemy, "не обстреляна")):
            table = board.queryTable()
            self.assertEqual((table.nRows, table.nColumns), (10, 10))
            self.assertEqual([table.getRowHeader(r).name for r in range(10)], list(ROW_LETTERS))
            self.assertEqual([table.getColumnHeader(c).name for c in range(10)],
                             [str(c) for c in range(1, 11)])
            cell = table.getAccessibleAt(4, 4)
            self.assertEqual((cell.getRole(), cell.name), (pyatspi.ROLE_TABLE_CELL, f"e5, {word}"))
            self.assertEqual(cell.queryAction().getName(0), "click")
            # A cell lies where the board draws it.
            ext = cell.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            board_ext = board.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            self.assertEqual((ext.x - board_ext.x, ext.y - board_ext.y, ext.width, ext.height),
                             (80, 80, 20, 20))

        # The first Tab goes to the own board, whose keyboard cell takes the focus; the arrows
        # move it; Tab and Shift+Tab go round.
        self.x.key(self.window, "Tab")
        self.wait_event("focus:", "a1, вода")
        self.x.key(self.window, "Right")
        self.wait_event("focus:", "a2, вода")
        self.assertTrue(self.until(lambda: pyatspi.STATE_FOCUSED in states(self.cell(self.own, 0, 1))))
        self.x.key(self.window, "Tab")
        self.wait_event("focus:", "один игрок")
        self.x.key(self.window, "shift+Tab", "shift+Tab")
        self.wait_event("focus:", "корабли")

        # Space on the ships button starts the layout; on the board the preview follows the
        # keys, its cells are named for it, the focused cell tells what comes next.
        self.x.key(self.window, "space", "Tab", "Right")
        self.wait_event("object:property-change:accessible-name", "a3, новый корабль")
        self.wait_event("focus:", "a3, новый корабль")
        focused = self.cell(self.own, 0, 2)
        self.assertBecomes(lambda: focused.description, "следующий корабль: 4 палубы, здесь встаёт")
        seen = len(self.events)
        self.x.key(self.window, "space")
        # The ship stands on a3..a6; the next one's preview stays on the first three.
        self.wait_event("object:property-change:accessible-name", "a6, палуба", seen)
        self.assertBecomes(lambda: self.cell(self.own, 0, 4).name, "a5, палуба, новый корабль")
        self.assertBecomes(lambda: focused.description, "следующий корабль: 3 палубы, здесь не встаёт")

        # The one-player button before the fleet is out: a box whose OK button has the focus.
        self.x.key(self.window, "Tab", "space")
        box, text, buttons = self.read_box()
        self.assertEqual(box.name, "quillfen")
        self.assertEqual(text, "Расставьте сначала свои корабли")
        self.assertEqual([b.name for b in buttons], ["OK"])
        self.wait_event("focus:", "OK")
        self.assertTrue(self.until(lambda: pyatspi.STATE_FOCUSED in states(buttons[0])))
        self.x.key(self.x.find_window("quillfen"), "Return")
        self.assertTrue(self.until(lambda: self.alert() is None), "the box stayed")

    def test_a_whole_game_through_the_actions(self):
        self.lay_out_and_begin()
        # Every cell still unknown, row by row, until the congratulation; the water a sinking
        # reveals is named so and passed over.
        words = []
        for row, col in ((r, c) for r in range(10) for c in range(10)):
            if not self.unknown(row, col):
                continue
            words.append(self.fire(row, col))
            if words.count("убит") == len(FLEET):
                break
        self.assertEqual(set(words), {"мимо", "ранен", "убит"})
        self.wait_event("object:property-change:accessible-name",
                        f"{ROW_LETTERS[row]}{col + 1}, убит")

        box, text, buttons = self.read_box()
        self.assertEqual(text, "Поздравляю!!! Вы победитель! ")
        self.act(buttons[1])
        self.assertTrue(self.until(lambda: self.alert() is None), "the box stayed")


class AccessBattleTest(AccessOnXTestCase):
    """The battle, in which the computer fires back: whose turn it is is the computer's board's
    description, and the computer's shots are heard as the own board's cells' new names."""
    options = ("--battle=hard",)  # the computer ends it soonest

    def own_names(self, since):
        """The own board's cells named anew by the events after since, each by its last name."""
        names = {}
        for event in self.events[since:]:
            if not event.type.startswith("object:property-change:accessible-name"):
                continue
            try:
                if event.source.parent.name == "Ваше поле":
                    names[event.any_data.split(", ", 1)[0]] = event.any_data
            except GLib.Error:  # from a box gone since
                continue
        return names

    def shots_heard(self, since):
        return {n for n in self.own_names(since).values() if n.endswith(SHOT_WORDS)}

    def shots_shown(self):
        names = (self.cell(self.own, r, c).name for r in range(10) for c in range(10))
        return {n for n in names if n.endswith(SHOT_WORDS)}

    def test_a_battle_through_the_actions_and_the_events(self):
        self.lay_out_and_begin()
        self.assertBecomes(lambda: self.enemy.description, "ваш ход")
        start = len(self.events)
        sunk = 0
        for row, col in ((r, c) for r in range(10) for c in range(10)):
            if not self.unknown(row, col):
                continue
            since = len(self.events)
            word = self.fire(row, col)
            sunk += word == "убит"
            if sunk == len(FLEET):
                break  # to the congratulation
            if word != "мимо":
                continue
            # A miss passes the turn: the computer fires at the own board until it misses in
            # turn, or wins.
            self.wait_event("object:property-change:accessible-description", "ход компьютера", since)
            self.assertTrue(pump_until(lambda: self.alert() is not None or (
                self.shots_heard(since) and self.enemy.description == "ваш ход"),
                timeout=60, fresh=self.app), "the computer's turn did not end, or named no cell")
            if self.alert() is not None:
                break

        box, text, buttons = self.read_box()
        self.assertIn(text, ("Вы проиграли!", "Поздравляю!!! Вы победитель! "))
        self.assertBecomes(lambda: self.enemy.description, "бой окончен")
        # Every shot of the computer's was heard, by the name its cell bears now.
        self.assertTrue(self.until(lambda: self.shots_heard(start) == self.shots_shown()),
                        f"heard {sorted(self.shots_heard(start))}, shown {sorted(self.shots_shown())}")
        self.act(buttons[0])
        self.assertTrue(self.until(lambda: self.alert() is None), "the box stayed")
        if text == "Вы проиграли!":
            self.assertEqual(sum(n.endswith("убит") for n in self.shots_shown()), 20)
            # The computer's ships afloat are shown, and named, once the loss is told.
            def enemy():
                return [self.cell(self.enemy, r, c).name.split(", ", 1)[1]
                        for r in range(10) for c in range(10)]
            self.assertTrue(self.until(lambda: "палуба" in enemy()), "the computer's fleet was not shown")
            self.assertEqual(sum(w in ("палуба", "ранен", "убит") for w in enemy()), 20)


class AccessAtDensityTest(AccessOnXTestCase):
    """Xft.dpi 192, as a desktop sets it for 200 %: the window is shown twice the size, and
    the objects lie where it shows them, in the screen's pixels."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.x.run("sh", "-c", "echo 'Xft.dpi: 192' | xrdb -nocpp -merge")

    def test_the_objects_lie_where_the_enlarged_window_shows_them(self):
        def extents(accessible):
            e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return (e.x, e.y, e.width, e.height)
        x, y, width, height = self.x.geometry(self.window)
        self.assertEqual((width, height), (960, 650))
        self.assertEqual(extents(self.frame), (x, y, width, height))
        # The boards' cells at twice their size from the boards' corners, twice as far in.
        for board, (left, top) in ((self.own, OWN_BOARD), (self.enemy, ENEMY_BOARD)):
            self.assertEqual(extents(board), (x + 2 * left, y + 2 * top, 400, 400))
            self.assertEqual(extents(self.cell(board, 4, 7)), (x + 2 * left + 280, y + 2 * top + 160, 40, 40))
        # A point of the screen finds the cell shown there.
        found = self.frame.queryComponent().getAccessibleAtPoint(
            x + 2 * ENEMY_BOARD[0] + 285, y + 2 * ENEMY_BOARD[1] + 165, pyatspi.DESKTOP_COORDS)
        self.assertEqual(found.name, "e8, не обстреляна")


class AccessOnWaylandTest(AccessTestCase):
    """On Wayland SDL does the waiting: the bridge's connections are watched beside it."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.weston = harness.Weston(cls.x).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.weston.__exit__(None, None, None)
        super().tearDownClass()

    def start_game(self):
        return harness.Program(self.weston, [ARGS.game], QUILLFEN_VIDEO="wayland")

    def test_the_bridge_answers_and_acts_while_the_game_waits_in_sdl(self):
        self.assertEqual([c.name for c in self.frame][:4],
                         ["корабли", "Ваше поле", "один игрок", "Поле компьютера"])
        self.act(self.ships)
        self.assertTrue(self.until(lambda: self.own.description.startswith("следующий корабль: 4")))
        self.act(self.cell(self.own, 0, 0))
        self.wait_event("object:property-change:accessible-name", "a4, палуба")


def run_on_a_private_bus():
    runtime = tempfile.mkdtemp(prefix="quillfen-access-")
    try:
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS")}
        env.update(XDG_RUNTIME_DIR=runtime, GSETTINGS_BACKEND="memory", QUILLFEN_PRIVATE_BUS="1")
        return subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv], env=env).returncode
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    if not os.environ.get("QUILLFEN_PRIVATE_BUS"):
        sys.exit(run_on_a_private_bus())
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
