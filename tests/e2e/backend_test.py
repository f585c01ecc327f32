"""The SDL2 backend on its own in a real X server, driven through backend_demo."""

import argparse
import sys
import unittest

import harness

TITLE = "Проба окна"
BOX_TITLE = "Сообщение"
WIDTH, HEIGHT = 480, 325
BOX_WIDTH, BOX_HEIGHT = 240, 120
BOX_COLOUR = (0x30, 0x60, 0xA0)
MARK = 10
WHITE = (255, 255, 255)

ARGS = None


def centred(outer_x, outer_y, outer_w, outer_h, w, h):
    return (outer_x + (outer_w - w) // 2, outer_y + (outer_h - h) // 2)


class DemoTestCase(harness.ServerTestCase):
    def start(self, **env):
        demo = harness.Program(self.x, [ARGS.demo, ARGS.cursor], **env)
        self.addCleanup(demo.__exit__, None, None, None)
        demo.expect(r"presented 1")
        return demo, self.x.find_window(TITLE)


class BackendTest(DemoTestCase):
    def assert_shows(self, window, expected):
        # The server draws what it was sent some time after the program has sent it.
        mismatches = harness.eventually(lambda: self.x.screenshot(window).mismatches(expected) or None)
        self.assertIsNone(mismatches)

    def test_window_is_titled_sized_centred_and_shows_the_frame(self):
        demo, window = self.start()
        self.assertEqual(self.x.geometry(window),
                         centred(0, 0, *harness.SCREEN, WIDTH, HEIGHT) + (WIDTH, HEIGHT))
        self.assert_shows(window, harness.pattern_pixel)
        self.x.key(window, "Escape")
        demo.expect(r"key 1 27")
        self.assertEqual(demo.wait(), 0)

    def test_clicks_arrive_at_client_pixels_and_only_the_mark_is_presented_anew(self):
        demo, window = self.start()
        self.x.click(window, 100, 50)
        demo.expect(r"down 1 1 100 50")
        demo.expect(r"marked 100 50")
        demo.expect(r"up 1 1 100 50")
        # The mark at the corner is clipped to the one pixel inside.
        self.x.click(window, 479, 324)
        demo.expect(r"marked 479 324")

        def expected(x, y):
            inside = 100 <= x < 100 + MARK and 50 <= y < 50 + MARK
            return WHITE if inside or (x, y) == (479, 324) else harness.pattern_pixel(x, y)
        self.assert_shows(self.x.find_window(TITLE), expected)

    def test_cursor_shape_and_hot_spot_follow_the_pointer(self):
        demo, window = self.start()
        crosshair = harness.as_shown(*harness.load_cursor_art(ARGS.cursor))

        def cursor():
            return self.x.cursor(ARGS.probe)
        self.x.move(window, 400, 200)
        demo.expect(r"move 1 400 200")
        self.assertTrue(harness.eventually(lambda: cursor() == crosshair), cursor())
        self.x.move(window, 100, 200)
        demo.expect(r"move 1 100 200")
        self.assertTrue(harness.eventually(lambda: cursor() != crosshair))

    def test_owned_window_is_centred_over_its_owner_and_answers_keys(self):
        demo, window = self.start()
        owner = self.x.geometry(window)
        box_at = centred(*owner, BOX_WIDTH, BOX_HEIGHT)
        for key in ("Return", "KP_Enter"):
            with self.subTest(key=key):
                self.x.click(window, 50, 60, button=3)
                box_id = demo.expect(r"opened (\d+) %d %d" % box_at).group(1)
                box = self.x.find_window(BOX_TITLE)
                self.assertEqual(self.x.geometry(box), box_at + (BOX_WIDTH, BOX_HEIGHT))
                self.assertIn("window id # %#x" % window,
                              self.x.run("xprop", "-id", str(box), "WM_TRANSIENT_FOR"))
                self.assert_shows(box, lambda x, y: BOX_COLOUR)
                self.x.key(box, key)
                demo.expect(r"key %s 13" % box_id)
                demo.expect(r"closed %s" % box_id)
                demo.expect(r"focus 1 1")  # the keyboard goes back to the owner
                self.x.wait_gone(BOX_TITLE)
                # The demo presents nothing after the box goes: the uncovered part comes
                # back from the backend alone.
                def restored():
                    return not self.x.screenshot(window).mismatches(harness.pattern_pixel)
                self.assertTrue(harness.eventually(restored))

    def test_close_box_is_reported_for_each_window(self):
        demo, window = self.start()
        self.x.click(window, 50, 60, button=3)
        demo.expect(r"opened 2 .*")
        self.x.run(ARGS.probe, "close", str(self.x.find_window(BOX_TITLE)))
        demo.expect(r"close 2")
        self.x.wait_gone(BOX_TITLE)
        self.x.run(ARGS.probe, "close", str(window))
        demo.expect(r"close 1")
        self.assertEqual(demo.wait(), 0)

    def test_high_density_doubles_every_pixel_and_halves_the_mouse(self):
        demo, window = self.start(GDK_SCALE="2")
        self.assertEqual(self.x.geometry(window),
                         centred(0, 0, *harness.SCREEN, 2 * WIDTH, 2 * HEIGHT)
                         + (2 * WIDTH, 2 * HEIGHT))
        for x, y in ((201, 101), (200, 100)):
            self.x.click(window, x, y)
            demo.expect(r"down 1 1 100 50")
        demo.expect(r"marked 100 50")
        # Window positions are in the layer's pixels too.
        wx, wy, ww, wh = self.x.geometry(window)
        self.x.click(window, 600, 400, button=3)
        box_x, box_y = centred(wx, wy, ww, wh, 2 * BOX_WIDTH, 2 * BOX_HEIGHT)
        demo.expect(r"opened 2 %d %d" % (box_x // 2, box_y // 2))
        self.assertEqual(self.x.geometry(self.x.find_window(BOX_TITLE)),
                         (box_x, box_y, 2 * BOX_WIDTH, 2 * BOX_HEIGHT))
        self.x.key(self.x.find_window(BOX_TITLE), "Return")
        demo.expect(r"closed 2")
        self.x.wait_gone(BOX_TITLE)

        def expected(x, y):
            inside = 200 <= x < 200 + 2 * MARK and 100 <= y < 100 + 2 * MARK
            return WHITE if inside else harness.pattern_pixel(x // 2, y // 2)
        self.assert_shows(window, expected)

    def test_without_a_display_it_fails_with_one_line(self):
        with harness.Program(self.x, [ARGS.demo, ARGS.cursor], DISPLAY=None) as demo:
            self.assertEqual(demo.wait(), 1)
            lines = demo.stderr().splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertRegex(lines[0], r"^backend_demo: cannot open the display: DISPLAY is not set")


class SixteenBitTest(DemoTestCase):
    depth = 16

    def test_frame_is_converted_to_a_sixteen_bit_screen(self):
        demo, window = self.start()

        def worst():
            # Five or six bits a colour lose up to 12 levels in the round trip; a misplaced or
            # misordered copy is far off.
            shot = self.x.screenshot(window)
            return max(abs(got - want)
                       for y in range(HEIGHT) for x in range(WIDTH)
                       for got, want in zip(shot.pixel(x, y), harness.pattern_pixel(x, y)))
        self.assertTrue(harness.eventually(lambda: worst() <= 12), worst())


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--demo", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--cursor", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
