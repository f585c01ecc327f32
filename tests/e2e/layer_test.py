"""The layer on the SDL2 backend in a real X server, driven through layer_demo, and held
against the same dialog rendered by the headless backend."""

import argparse
import os
import sys
import tempfile
import unittest

import harness

TITLE = "Проба слоя"
BOX_TITLE = "layer_demo"  # the application's name: the executable's
WIDTH, HEIGHT = 480, 325
PATTERN = (20, 20)  # client position of the pattern child, 200 x 150
FIELD = (260, 20)   # of the plain field with the crosshair, 200 x 150

ARGS = None


def headless_frame():
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "frame.ppm")
        harness.subprocess.run([ARGS.headless, path], check=True, timeout=harness.TIMEOUT,
                               env=dict(os.environ, LSAN_OPTIONS=harness.lsan_options()))
        with open(path, "rb") as f:
            return harness.Image.from_ppm(f.read())


class LayerTest(harness.ServerTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.expected = headless_frame()

    def start(self):
        demo = harness.Program(self.x, [ARGS.demo])
        self.addCleanup(demo.__exit__, None, None, None)
        window = self.x.find_window(TITLE)
        # The first frame is up once the screen shows what the headless backend drew.
        self.assertTrue(harness.eventually(lambda: self.shows_the_scene(window)))
        return demo, window

    def shows_the_scene(self, window):
        return not self.x.screenshot(window).mismatches(self.expected.pixel)

    def test_window_shows_the_same_pixels_as_the_headless_backend(self):
        # start() waits for the whole frame to equal the headless one.
        demo, window = self.start()
        self.assertEqual(self.x.geometry(window)[2:], (WIDTH, HEIGHT))
        # And the pattern child shows the pattern where it should: not just alike on both sides.
        shot = self.x.screenshot(window)
        wrong = [(x, y) for y in range(150) for x in range(200)
                 if shot.pixel(PATTERN[0] + x, PATTERN[1] + y) != harness.pattern_pixel(x, y)]
        self.assertEqual(wrong[:5], [])

    def test_clicks_reach_the_child_under_the_mouse_in_its_coordinates(self):
        demo, window = self.start()
        for at, line in (((PATTERN[0] + 5, PATTERN[1] + 7), "click pattern 5 7"),
                         ((FIELD[0] + 199, FIELD[1] + 149), "click field 199 149"),
                         ((FIELD[0], FIELD[1]), "click field 0 0")):
            with self.subTest(at=at):
                self.x.click(window, *at)
                demo.expect(line)
        # Between the children the dialog takes the click and logs nothing.
        self.x.click(window, 240, 100)
        self.x.click(window, FIELD[0] + 1, FIELD[1] + 2, button=3)
        self.assertEqual(demo.expect(r"\w+ .*").group(0), "right field 1 2")

    def test_crosshair_shows_over_the_child_that_sets_it(self):
        demo, window = self.start()
        crosshair = harness.as_shown(*harness.load_cursor_file(ARGS.cursor))
        self.x.move(window, FIELD[0] + 100, FIELD[1] + 70)
        self.assertTrue(harness.eventually(lambda: self.x.cursor(ARGS.probe) == crosshair),
                        self.x.cursor(ARGS.probe))
        self.x.move(window, PATTERN[0] + 100, PATTERN[1] + 70)
        self.assertTrue(harness.eventually(lambda: self.x.cursor(ARGS.probe) != crosshair))

    def test_message_box_is_a_window_of_its_own_answered_with_enter(self):
        demo, window = self.start()
        self.x.click(window, PATTERN[0] + 10, PATTERN[1] + 10, button=3)
        demo.expect(r"right pattern 10 10")
        box = self.x.find_window(BOX_TITLE)
        bx, by, bw, bh = self.x.geometry(box)
        dx, dy, dw, dh = self.x.geometry(window)
        self.assertEqual((bx, by), (dx + (dw - bw) // 2, dy + (dh - bh) // 2))
        # The dialog takes no input while the box is up.
        self.x.click(window, PATTERN[0] + 1, PATTERN[1] + 1)
        self.x.key(box, "Return")
        demo.expect(r"answered 1")
        self.assertNotIn("click pattern 1 1", demo.lines)
        self.x.wait_gone(BOX_TITLE)
        self.assertTrue(harness.eventually(lambda: self.shows_the_scene(window)))
        self.x.click(window, PATTERN[0] + 2, PATTERN[1] + 3)
        self.assertEqual(demo.expect(r"\w+ .*").group(0), "click pattern 2 3")
        # The keyboard is back with the dialog without anyone focusing it.
        self.x.xdotool("key", "Escape")
        demo.expect(r"ended 2")

    def test_escape_and_the_close_box_end_the_dialog_and_the_program(self):
        for how in ("escape", "close box"):
            with self.subTest(how=how):
                demo, window = self.start()
                if how == "escape":
                    self.x.key(window, "Escape")
                else:
                    self.x.run(ARGS.probe, "close", str(window))
                demo.expect(r"ended 2")  # IDCANCEL
                self.assertEqual(demo.wait(), 0)
                self.x.wait_gone(TITLE)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--demo", required=True)
    parser.add_argument("--headless", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--cursor", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
