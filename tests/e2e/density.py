"""What a window enlarged to a density (dots per inch, 96 being 1x) shows of the layer's frame,
and where its pixels map back to: worked out here on their own, to check the player backends
against."""

import harness
from game_test import ENEMY, cell_centre

BASE = 96


def to_window(length, dpi):
    """A length of the layer's pixels in the window's, rounded to the nearest whole pixel."""
    return (length * dpi + BASE // 2) // BASE


def to_layer(x, dpi):
    """The layer pixel under the centre of window pixel x."""
    return (2 * x + 1) * BASE // (2 * dpi)


def window_pixels(layer, dpi):
    """The window pixels that map to the layer pixel, first to last."""
    first = next(x for x in range(layer * dpi // BASE, layer * dpi // BASE + 3) if to_layer(x, dpi) >= layer)
    last = next(x for x in range(first + 3, first - 1, -1) if to_layer(x, dpi) <= layer)
    return first, last


def area_average(image, dpi, box):
    """The window's pixels in box (x0, y0, x1, y1) as (r, g, b) floats, rows of them: each the
    mean of the frame pixels of image (the 1x picture) under it, by the area it covers of each."""
    def taps(start, end, length):
        result = []
        for i in range(start, end):
            lo, hi = i * BASE / dpi, min((i + 1) * BASE / dpi, length)
            first = int(lo)
            if hi <= first + 1:
                result.append([(first, 1.0)])
            else:
                result.append([(first, (first + 1 - lo) / (hi - lo)), (first + 1, (hi - first - 1) / (hi - lo))])
        return result
    x0, y0, x1, y1 = box
    columns, rows = taps(x0, x1, image.width), taps(y0, y1, image.height)
    reduced = {}
    for ly in sorted({ly for tap in rows for ly, _ in tap}):
        reduced[ly] = [[sum(w * image.pixel(lx, ly)[k] for lx, w in tap) for k in range(3)] for tap in columns]
    return [[[sum(w * reduced[ly][i][k] for ly, w in tap) for k in range(3)] for i in range(len(columns))]
            for tap in rows]


def worst_difference(shot, image, dpi, box):
    """The largest difference of a colour channel between the window's screenshot in box and
    the area average of image, with where it is."""
    expected = area_average(image, dpi, box)
    worst = (0, None)
    for j, row in enumerate(expected):
        for i, want in enumerate(row):
            got = shot.pixel(box[0] + i, box[1] + j)
            difference = max(abs(g - w) for g, w in zip(got, want))
            if difference > worst[0]:
                worst = (difference, (box[0] + i, box[1] + j, got, tuple(round(w) for w in want)))
    return worst


def line_profile(shot, image, dpi, line_x, layer_y):
    """How much of the colour of the one-pixel vertical line at layer column line_x (on a ground
    of one colour either side) each window pixel across it has, 0 to 1, at the window row of
    layer row layer_y."""
    ground, line = image.pixel(line_x - 1, layer_y), image.pixel(line_x, layer_y)
    assert image.pixel(line_x + 1, layer_y) == ground and line != ground, (ground, line)
    y = window_pixels(layer_y, dpi)[0]
    along = [l - g for l, g in zip(line, ground)]
    norm = sum(a * a for a in along)
    profile = []
    for x in range((line_x - 1) * dpi // BASE, to_window(line_x + 2, dpi)):
        pixel = shot.pixel(x, y)
        profile.append(sum((p - g) * a for p, g, a in zip(pixel, ground, along)) / norm)
    return profile


def scaled_cursor(hot, rows, dpi):
    """x_probe's answer for a 32x32 cursor at the density: every pixel the image's under it,
    the width made whole 16-pixel words with transparent columns, the hot spot on the first
    pixel that shows the image's."""
    side = to_window(32, dpi)
    width = (side + 15) // 16 * 16
    hot_x, hot_y = (next(x for x in range(side) if to_layer(x, dpi) >= h) for h in hot)
    shown = ["".join(rows[to_layer(y, dpi)][to_layer(x, dpi)] for x in range(side)) + "." * (width - side)
             for y in range(side)]
    return [f"hot {hot_x} {hot_y}", f"size {width} {side}"] + [row.replace("~", "#") for row in shown]


def check_window(test, x, window, normal, dpi, cursor_file, cursor):
    """The game's window at the density shows the 1x picture normal as its pixels cover it, sharp;
    the cursor (cursor() tells it as x_probe does) is cursor_file's enlarged with it; a click at a
    cell's last pixel and one at its first land on that cell."""
    # The computer's board, grid lines and their labels.
    board = tuple(to_window(v, dpi) for v in (ENEMY[0] - 20, ENEMY[1] - 20, ENEMY[0] + 201, ENEMY[1] + 201))
    painted = harness.eventually(lambda: worst_difference(x.screenshot(window), normal, dpi, board)[0] <= 2)
    test.assertTrue(painted, worst_difference(x.screenshot(window), normal, dpi, board))
    if dpi % 96 == 0:
        s = dpi // 96
        test.assertEqual(x.screenshot(window).mismatches(lambda px, py: normal.pixel(px // s, py // s)), [])
    # A one-pixel grid line: at most one blended window pixel on each side of it, and at least
    # one of the line's own colour where the density lets the line cover a whole window pixel.
    shot = x.screenshot(window)
    for col in range(10):
        profile = line_profile(shot, normal, dpi, ENEMY[0] + 20 * col, ENEMY[1] + 30)
        touched = [i for i, t in enumerate(profile) if t > 0.02]
        test.assertLessEqual(touched[-1] - touched[0], (dpi + 95) // 96, (col, profile))
        test.assertGreaterEqual(max(profile), 0.74 if dpi == 120 else 0.98, (col, profile))
        test.assertAlmostEqual(sum(profile), dpi / 96, delta=0.05, msg=(col, profile))

    # The crosshair over the computer's board, as large as the window's pixels are.
    cell_x, cell_y = cell_centre(ENEMY, 5, 5)
    x.move(window, to_window(cell_x, dpi), to_window(cell_y, dpi))
    hot, rows = harness.load_cursor_file(cursor_file)
    expected = scaled_cursor(hot, rows, dpi)
    test.assertTrue(harness.eventually(lambda: cursor() == expected), cursor()[:2])

    # The last window pixel of one cell, the first of another.
    before = x.screenshot(window)
    for (row, col), corner in (((3, 6), 19), ((7, 2), 0)):
        px, py = (window_pixels(v, dpi)[0 if corner == 0 else 1]
                  for v in (ENEMY[0] + 20 * col + corner, ENEMY[1] + 20 * row + corner))
        x.click(window, px, py)
        changed = harness.eventually(lambda: changed_cells(x.screenshot(window), before, dpi) or None)
        # A sunk ship shows the water around it too.
        test.assertIn((row, col), changed or [], f"a click at {px}, {py} of the window at {dpi} dpi")
        before = x.screenshot(window)


def changed_cells(shot, before, dpi):
    """The computer's cells whose inside differs between the window's two screenshots."""
    def inside(image, row, col):
        x0, y0 = (to_window(v, dpi) for v in (ENEMY[0] + 20 * col + 2, ENEMY[1] + 20 * row + 2))
        x1, y1 = (to_window(v, dpi) for v in (ENEMY[0] + 20 * col + 19, ENEMY[1] + 20 * row + 19))
        return [image.pixel(x, y) for y in range(y0, y1) for x in range(x0, x1)]
    return [(r, c) for r in range(10) for c in range(10) if inside(shot, r, c) != inside(before, r, c)]
