"""The game where a player could not see it or could see it only in part: SDL's drivers that
show no window are refused, and X screens whose pixels SDL's plain surface does not know show
the game through SDL's renderer, or end it with a line that says so."""

import argparse
import os
import sys
import tempfile
import unittest

import harness
from game_test import TITLE

ARGS = None


class WindowlessDriverTest(harness.ServerTestCase):
    def test_a_driver_that_shows_no_window_is_refused(self):
        cases = [
            ({"SDL_VIDEODRIVER": "dummy"}, r"^quillfen: cannot show a window on dummy: "),
            ({"SDL_VIDEODRIVER": "offscreen"}, r"^quillfen: cannot show a window on offscreen: "),
            # Set but empty is unset; with no display, the game says so.
            ({"SDL_VIDEODRIVER": "", "DISPLAY": None},
             r"^quillfen: cannot open the display: DISPLAY is not set"),
        ]
        for env, pattern in cases:
            with self.subTest(env), harness.Program(self.x, [ARGS.game], **env) as game:
                harness.assert_ended_with_a_line(self, game, pattern)


class DeepScreenTest(harness.ServerTestCase):
    """30 bits a pixel, which SDL's plain surface on X does not take."""

    depth = 30

    def test_the_window_shows_the_headless_frame(self):
        scratch = self.enterContext(tempfile.TemporaryDirectory())
        png = os.path.join(scratch, "opening.png")
        harness.subprocess.run([ARGS.headless, f"png:{png}"], check=True, timeout=60,
                               env=dict(os.environ, LSAN_OPTIONS=harness.lsan_options()),
                               stdin=harness.subprocess.DEVNULL)
        want = harness.Image.from_file(png)
        # Mesa's drivers, which the renderer loads, leave blocks behind from libraries already
        # unloaded, as on Wayland; the plain surface's path checks the game's own leaks.
        asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        with harness.Program(self.x, [ARGS.game], ASAN_OPTIONS=asan) as game:
            window = self.x.find_window(TITLE)
            self.assertTrue(harness.eventually(lambda: self.x.screenshot_rounded(window) == want),
                            self.x.screenshot_rounded(window).mismatches(want.pixel))
            self.x.key(window, "Escape")
            self.assertEqual(game.wait(), 0, game.stderr())
            self.assertEqual(game.stderr(), "")


class PaletteScreenTest(harness.ServerTestCase):
    """8 bits a pixel: neither SDL's plain surface nor its renderer takes them."""

    depth = 8

    def test_the_game_says_it_cannot_show_its_window(self):
        with harness.Program(self.x, [ARGS.game]) as game:
            harness.assert_ended_with_a_line(
                self, game, r"^quillfen: cannot show a window on x11: .*, on its plain surface and through "
                r"its renderer$")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--headless", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
