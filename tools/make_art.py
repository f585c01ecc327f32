#!/usr/bin/env python3
"""Draws the game's pictures, bitmaps, cursors and icon into res/.

Run by hand after changing the artwork; the results are committed so the
build needs no art tools.  Also writes build/art-sheet.png, every picture
at 4x zoom with a mock-up of a board in play, for reviewing the art.

Needs Debian's python3-pil and fonts-dejavu-core.
"""

import io
import math
import struct
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = Path(__file__).resolve().parent.parent
RES = ROOT / "res"
SHEET = ROOT / "build" / "art-sheet.png"

SS = 8  # supersampling factor of the antialiased art
DPI = 96
PX_PER_METRE = round(DPI / 0.0254)

# The sea tile is the whole window's background; everything on the sea
# (button edges, icon) uses exactly this colour.
SEA = (40, 185, 214)
CLEARED = (22, 60, 84)  # drawn by the board over revealed water
TAN = (238, 224, 190)

LILAC = (190, 150, 226)
LILAC_DARK = (112, 70, 168)
LILAC_EDGE = (96, 58, 150)

ROSE = (226, 112, 146)
ROSE_DARK = (150, 52, 86)
HULL_GREY = (146, 154, 166)
HULL_GREY_DARK = (62, 70, 84)
TURRET = (172, 178, 188)
TURRET_DARK = (70, 76, 88)
FITTING = (40, 196, 222)
FITTING_DARK = (0, 112, 140)
WHITE = (255, 255, 255)
ROSE_LIGHT = (246, 150, 178)
ROSE_SHADE = (188, 76, 112)
ICON_BORDER = (0, 96, 128)
WAVE = (180, 236, 248)
INK = (28, 24, 44)
AIM = (230, 20, 30)


# ----------------------------------------------------------------- fonts

def load_font(size):
    """DejaVu Sans Bold: it covers Cyrillic and ships with every Debian."""
    name = "DejaVuSans-Bold.ttf"
    try:
        return ImageFont.truetype(name, size)
    except OSError:
        pass
    found = subprocess.run(
        ["fc-match", "-f", "%{file}", "DejaVu Sans:bold"],
        capture_output=True, text=True, check=False).stdout.strip()
    if not found.endswith(name):
        sys.exit("make_art: font %s not found (install fonts-dejavu-core)"
                 % name)
    return ImageFont.truetype(found, size)


# --------------------------------------------------------------- drawing

def big(width, height, colour):
    """A supersampled canvas for a picture of width x height pixels."""
    return Image.new("RGB", (width * SS, height * SS), colour)


def scaled(points):
    return [(x * SS, y * SS) for x, y in points]


def circle(draw, cx, cy, r, fill):
    draw.ellipse([(cx - r) * SS, (cy - r) * SS, (cx + r) * SS, (cy + r) * SS],
                 fill=fill)


def bar(draw, p, q, width, fill):
    draw.line(scaled([p, q]), fill=fill, width=round(width * SS))


def outlined_polygon(draw, points, fill, edge, edge_width):
    """A filled polygon with an outline of edge_width outside its border."""
    pts = scaled(points)
    draw.polygon(pts, fill=edge)
    draw.line(pts + pts[:2], fill=edge, width=round(2 * edge_width * SS),
              joint="curve")
    draw.polygon(pts, fill=fill)


def quad(p0, p1, p2, steps=12):
    """Points of a quadratic Bezier curve, p0 excluded."""
    out = []
    for i in range(1, steps + 1):
        t = i / steps
        a, b, c = (1 - t) ** 2, 2 * t * (1 - t), t * t
        out.append((a * p0[0] + b * p1[0] + c * p2[0],
                    a * p0[1] + b * p1[1] + c * p2[1]))
    return out


def shade(img, mask, top, bottom, y0, y1):
    """Paints a vertical gradient from top to bottom inside mask."""
    grad = Image.new("RGB", (1, 256))
    for i in range(256):
        t = i / 255
        grad.putpixel((0, i), tuple(round(a + (b - a) * t)
                                    for a, b in zip(top, bottom)))
    h = max(1, round((y1 - y0) * SS))
    grad = grad.resize((img.width, h), Image.Resampling.BILINEAR)
    layer = Image.new("RGB", img.size, top)
    layer.paste(bottom, (0, round(y1 * SS), img.width, img.height))
    layer.paste(grad, (0, round(y0 * SS)))
    img.paste(layer, (0, 0), mask)


def reduce(img, size):
    """Downscales a supersampled canvas; averaging gives clean edges."""
    return img.resize(size, Image.Resampling.BOX)


# ---------------------------------------------------------------- JPEGs

def sea_tile():
    return Image.new("RGB", (50, 50), SEA)


# Puffs (x, y, r) of the two clouds, from the picture's centre, back to
# front: a tall one for the ships button and a wide one for one player.
TALL_CLOUD = [(-29, 9, 13), (29, 9, 13), (-11, 13, 15), (11, 13, 15),
              (-36, 0, 9), (36, 0, 9), (-21, -7, 15), (20, -8, 17),
              (0, -13, 17), (0, 4, 20)]
WIDE_CLOUD = [(-48, 10, 11), (-26, 12, 14), (0, 13, 15), (26, 12, 14),
              (48, 10, 11), (-58, 2, 8), (58, 2, 8), (-38, -4, 13),
              (-14, -11, 16), (14, -10, 17), (38, -5, 13), (0, 0, 20),
              (-30, 2, 14), (30, 2, 14)]


def cloud(img, puffs, lit):
    """Lilac puffs with white tops, lit from the upper left."""
    draw = ImageDraw.Draw(img)
    edge = LILAC_EDGE if not lit else (138, 100, 204)
    top, bottom = ((214, 186, 240), (160, 118, 206)) if not lit else \
        ((240, 226, 255), (200, 168, 242))
    y0 = min(y - r for _, y, r in puffs)
    y1 = max(y + r for _, y, r in puffs)
    for x, y, r in puffs:
        circle(draw, x, y, r + 1.3, edge)
    for x, y, r in puffs:
        circle(draw, x, y, r, WHITE)
    body = Image.new("L", img.size, 0)
    bd = ImageDraw.Draw(body)
    for x, y, r in puffs:
        # shifted inside the white puff so its rim stays white on top
        k = r * 0.11
        circle(bd, x + k * 0.5, y + k * 1.2, r - k * 1.4, 255)
    shade(img, body, top, bottom, y0, y1)


def glow(img, puffs, colour, radius):
    mask = Image.new("L", img.size, 0)
    draw = ImageDraw.Draw(mask)
    for x, y, r in puffs:
        circle(draw, x, y, r + radius * 0.6, 255)
    mask = mask.filter(ImageFilter.GaussianBlur(radius * SS * 0.6))
    # fade out before the border: the picture's edges must be plain sea
    edge = Image.new("L", img.size, 0)
    inset = 4 * SS
    ImageDraw.Draw(edge).rectangle(
        [inset, inset, img.width - inset, img.height - inset], fill=255)
    edge = edge.filter(ImageFilter.GaussianBlur(1.5 * SS))
    mask = ImageChops.multiply(mask, edge)
    img.paste(Image.new("RGB", img.size, colour), (0, 0), mask)


def lettering(img, lines, size, cy, lit):
    draw = ImageDraw.Draw(img)
    font = load_font(round(size * SS))
    fill = (255, 255, 255) if not lit else (255, 248, 176)
    stroke = LILAC_DARK if not lit else (150, 60, 150)
    shadow = (70, 36, 110)
    step = size * 1.08
    y = cy - step * (len(lines) - 1) / 2
    x = img.width / 2
    for text in lines:
        pos = (x + 0.9 * SS, y * SS + 1.1 * SS)
        draw.text(pos, text, font=font, anchor="mm", fill=shadow,
                  stroke_width=round(1.6 * SS), stroke_fill=shadow)
        draw.text((x, y * SS), text, font=font, anchor="mm", fill=fill,
                  stroke_width=round(1.4 * SS), stroke_fill=stroke)
        y += step


def button(lines, shape, shown, size, text_px, lit):
    """A word on a cloud over the sea.

    Drawn at the size it is shown at (shown) and squeezed into the
    picture's own size, so the stretched picture on screen is undistorted.
    """
    w, h = shown
    img = big(w, h, SEA)
    puffs = [(w / 2 + x, h / 2 + y, r) for x, y, r in shape]
    if lit:
        glow(img, puffs, (236, 252, 255), 6)
    cloud(img, puffs, lit)
    lettering(img, lines, text_px, h / 2 + 2, lit)
    return reduce(img, size)


def save_jpeg(img, name):
    # 4:4:4 keeps the flat sea at the edges identical to the sea tile
    img.save(RES / name, "JPEG", quality=100, subsampling=0, dpi=(DPI, DPI),
             progressive=False, optimize=False)


# ----------------------------------------------------------------- ships

def hull_outline(x0, x1, cy, hh, bow, stern_r):
    """Top-down hull, stern at x0, bow tip at x1, half-width hh."""
    top, bottom = cy - hh, cy + hh
    pts = []
    for i in range(7):  # stern corners
        a = math.pi / 2 + i * (math.pi / 2) / 6
        pts.append((x0 + stern_r + stern_r * math.cos(a),
                    bottom - stern_r + stern_r * math.sin(a)))
    for i in range(7):
        a = math.pi + i * (math.pi / 2) / 6
        pts.append((x0 + stern_r + stern_r * math.cos(a),
                    top + stern_r + stern_r * math.sin(a)))
    pts.append((x1 - bow, top))
    pts += quad((x1 - bow, top), (x1 - bow * 0.45, top), (x1, cy))
    pts += quad((x1, cy), (x1 - bow * 0.45, bottom), (x1 - bow, bottom))
    return pts


def hull(img, pts, colour, dark, edge, edge_width, y0, y1):
    draw = ImageDraw.Draw(img)
    outlined_polygon(draw, pts, colour, edge, edge_width)
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).polygon(scaled(pts), fill=255)
    shade(img, mask, tuple(min(255, c + 26) for c in colour), dark, y0, y1)


def turret(draw, cx, cy):
    bar(draw, (cx, cy), (cx + 5.0, cy), 1.5, TURRET_DARK)
    circle(draw, cx, cy, 3.5, TURRET_DARK)
    circle(draw, cx, cy, 2.8, TURRET)
    circle(draw, cx - 0.8, cy - 0.9, 1.0, (214, 218, 226))


def cabin(draw, x0, x1, cy, hh):
    """The cyan-and-white fitting of the small grey boats."""
    box = [x0 * SS, (cy - hh) * SS, x1 * SS, (cy + hh) * SS]
    draw.rounded_rectangle(box, radius=1.6 * SS, fill=FITTING_DARK)
    inner = [(x0 + 0.7) * SS, (cy - hh + 0.7) * SS,
             (x1 - 0.7) * SS, (cy + hh - 0.7) * SS]
    draw.rounded_rectangle(inner, radius=1.1 * SS, fill=FITTING)
    circle(draw, (x0 + x1) / 2 - 0.4, cy - 0.3, min(hh, (x1 - x0) / 2) * 0.45,
           WHITE)


def ship_visible(length):
    """The part of a horizontal ship the board shows: its last column and
    row are hidden, the rest lands one pixel inside the grid."""
    w = length * 20 - 1
    img = big(w, 19, TAN)
    draw = ImageDraw.Draw(img)
    cy = 9.5
    if length <= 2:
        hh = 4.4
        pts = hull_outline(2.4, w - 2.4, cy, hh, 6.5, 2.0)
        hull(img, pts, HULL_GREY, (112, 120, 134), HULL_GREY_DARK, 0.8,
             cy - hh, cy + hh)
        if length == 1:
            cabin(draw, 4.8, 11.2, cy, 2.6)
        else:
            cabin(draw, 6.0, 18.5, cy, 2.6)
            circle(draw, 26.5, cy, 2.3, HULL_GREY_DARK)
            circle(draw, 26.5, cy, 1.6, FITTING)
            circle(draw, 26.1, cy - 0.4, 0.6, WHITE)
    else:
        hh = 5.6
        pts = hull_outline(3.0, w - 3.0, cy, hh, 10.0, 2.4)
        # white outline, then a thin dark rim so it reads on tan
        outlined_polygon(draw, pts, WHITE, ROSE_DARK, 1.7)
        hull(img, pts, ROSE, (196, 84, 120), WHITE, 1.0, cy - hh, cy + hh)
        centres = [20 * i + 9.5 for i in range(length)]
        for a, b in zip(centres, centres[1:]):
            bar(draw, (a, cy), (b, cy), 2.6, FITTING_DARK)
            bar(draw, (a, cy), (b, cy), 1.4, FITTING)
        for x in centres:
            turret(draw, x, cy)
    return reduce(img, (w, 19))


def ship(length, vertical):
    visible = ship_visible(length)
    if vertical:
        visible = visible.transpose(Image.Transpose.ROTATE_90)
    img = Image.new("RGB", (visible.width + 1, visible.height + 1), TAN)
    img.paste(visible, (0, 0))
    return img


# ----------------------------------------------------------- hit marker

HIT_PALETTE = [(0, 0, 0), (120, 0, 0), (222, 24, 16), (255, 118, 0),
               (255, 196, 40), (255, 240, 150)]


def burst_radius(angle, spikes, inner, outer, phase):
    t = (math.cos(spikes * angle + phase) + 1) / 2
    return inner + (outer - inner) * t ** 1.6


def burst_layers(x, y):
    """Layer of the burst at a point: 0 outside, 2 red, 3 orange, 4 yellow,
    5 core.  Centred on the cell inside its grid lines."""
    dx, dy = x - 10.5, y - 10.5
    d = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    # eight long rays with short ones between them
    outer = max(burst_radius(a, 8, 5.2, 8.9, 0.0),
                burst_radius(a, 8, 4.0, 5.4, math.pi))
    if d > outer:
        return 0
    if d > burst_radius(a, 8, 3.4, 6.0, 0.0):
        return 2
    if d > burst_radius(a, 8, 2.4, 3.9, 0.0):
        return 3
    if d > 1.6:
        return 4
    return 5


def burst_indices():
    """20 x 20 palette indices, hard edged: each pixel takes the layer that
    most of its area lies in, so no blend with the black shows."""
    n = 4
    rows = []
    for y in range(20):
        row = []
        for x in range(20):
            votes = [0] * 6
            for sy in range(n):
                for sx in range(n):
                    votes[burst_layers(x + (sx + 0.5) / n,
                                       y + (sy + 0.5) / n)] += 1
            row.append(votes.index(max(votes)) if votes[0] < n * n // 2
                       else 0)
        rows.append(row)
    # a dark red rim wherever the burst meets the background
    rim = [r[:] for r in rows]
    for y in range(20):
        for x in range(20):
            if rows[y][x] and any(
                    not (0 <= x + i < 20 and 0 <= y + j < 20)
                    or rows[y + j][x + i] == 0
                    for i, j in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                rim[y][x] = 1
    return rim


# --------------------------------------------------------------- cursors

def ring_pixels(cx, cy, r):
    return {(x, y) for y in range(32) for x in range(32)
            if round(math.hypot(x - cx, y - cy)) == r}


def crosshair():
    cx, cy = 15, 16
    black = ring_pixels(cx, cy, 9)
    for d in range(-13, 14):
        if abs(d) != 1:  # a gap around the centre keeps the aim visible
            black.add((cx + d, cy))
            black.add((cx, cy + d))
    for sx in (-1, 1):
        for sy in (-1, 1):
            for k in (5, 6):  # diagonal ticks just inside the ring
                black.add((cx + sx * k, cy + sy * k))
    return with_halo(black), (cx, cy)


def with_halo(black):
    """Cursor pixels: 'X' black, 'o' white; a white halo keeps black
    shapes visible over dark water."""
    px = {p: "X" for p in black}
    for x, y in black:
        for i in (-1, 0, 1):
            for j in (-1, 0, 1):
                q = (x + i, y + j)
                if q not in px and 0 <= q[0] < 32 and 0 <= q[1] < 32:
                    px[q] = "o"
    return px


HAND = """
.....XX
....XooX
....XooX
....XooX
....XooX
....XooXXX
....XooXooXXX
....XooXooXooXX
.XX.XooXooXooXoX
XooXXooooooooXooX
XoooXoooooooooooX
.XooXoooooooooooX
..XoXoooooooooooX
..XoooooooooooooX
...XooooooooooooX
...XoooooooooooX
....XooooooooooX
....XoooooooooX
.....XooooooooX
.....XooooooooX
.....XXXXXXXXXX
"""


def from_text(text, left, top):
    px = {}
    for y, line in enumerate(text.strip("\n").splitlines()):
        for x, ch in enumerate(line):
            if ch != ".":
                px[(left + x, top + y)] = ch
    return px


def hand():
    return from_text(HAND, 8, 4), (13, 4)


def no_entry():
    black = set()
    for r in (10, 11, 12):
        black |= ring_pixels(15, 16, r)
    for d in range(-8, 9):
        for w in (-1, 0, 1):
            black.add((15 + d + w, 16 - d))
    return with_halo(black), (15, 16)


def hourglass():
    black = set()
    for x in range(7, 25):
        for y in (3, 4, 28, 29):
            black.add((x, y))
    white = set()
    for y in range(5, 28):
        half = 1 + abs(y - 16) * 7 // 11
        black.add((16 - half - 1, y))
        black.add((16 + half, y))
        for x in range(16 - half, 16 + half):
            # sand: the lower bulb filling, a thread through the neck
            if y > 20 or (y > 13 and x in (15, 16)) or y < 8:
                black.add((x, y))
            else:
                white.add((x, y))
    px = with_halo(black)
    px.update({p: "o" for p in white})
    return px, (15, 16)


# ---------------------------------------------------------------- icon

# At 16 px a drawing turns to mush; this one is placed pixel by pixel.
ICON_SMALL = """
..BBBBBBBBBBBB..
.BSSSSSSKSSSSSB.
BSwwSSSSKSSSSSSB
BSSSSSSKKKSSSSSB
BSSSSSKSSSKSSSSB
BSSSSKSSSSSKSSSB
BSKKKKSSASSKKKKB
BSSSSKSSSSSKSSSB
BSSSSSKSSSKSSSSB
BSSSSSSKKKSSSSSB
BSWWWWWWKWWWSSSB
BWLGGLGGKLLLLWSB
BWrggrggrrrrrWSB
BSDDDDDDDDDDSSSB
.BwwSSSSSSSwwSB.
..BBBBBBBBBBBB..
"""


def icon_small():
    colours = {"B": ICON_BORDER, "S": SEA, "w": WAVE, "W": WHITE,
               "L": ROSE_LIGHT, "R": ROSE, "r": ROSE_SHADE, "G": TURRET,
               "g": TURRET_DARK, "D": ROSE_DARK, "K": INK, "A": AIM}
    img = Image.new("RGB", (16, 16))
    opaque = Image.new("L", (16, 16), 0)
    for p, ch in from_text(ICON_SMALL, 0, 0).items():
        img.putpixel(p, colours[ch])
        opaque.putpixel(p, 255)
    return img, opaque


def icon_art(size, smooth=False):
    """A rose warship on the sea under a crosshair, 24-bit, with the mask of
    its opaque pixels, or with smooth its coverage of each pixel as alpha.
    Drawn on a 16-unit grid whose one-unit lines fall on whole pixels at
    every multiple of 16, so 16 px stays crisp."""
    if size == 16:
        return icon_small()
    s = size / 16

    def u(*values):
        return [v * s * SS for v in values]

    img = big(size, size, ICON_BORDER)
    mask = Image.new("L", img.size, 0)
    last = size * SS - 1
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, last, last],
                                           radius=2.5 * s * SS, fill=255)
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle(u(1, 1, 15, 15), radius=1.6 * s * SS, fill=SEA)
    for x, y in ((2.5, 3.5), (2.5, 7.5), (10.5, 14.5)):
        draw.line(u(x, y, x + 2, y), fill=WAVE,
                  width=round(s * SS * 0.7))

    cy, hh = 11.0, 2.4
    pts = [(x * s, y * s) for x, y in
           hull_outline(2.0, 14.0, cy, hh, 3.6, 1.0)]
    outlined_polygon(draw, pts, WHITE, ROSE_DARK, 0.5 * s)
    outlined_polygon(draw, pts, ROSE, WHITE, 0.5 * s)
    hull_mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(hull_mask).polygon(scaled(pts), fill=255)
    shade(img, hull_mask, ROSE_LIGHT, ROSE_SHADE, (cy - hh) * s,
          (cy + hh) * s)
    for x in (4.0, 7.5):
        circle(draw, x * s, cy * s, 1.25 * s, TURRET_DARK)
        circle(draw, x * s, cy * s, 0.75 * s, TURRET)

    # crosshair just above the ship: dark, so it reads on sea and hull
    ox, oy, r = 9.5, 6.5, 3.5
    ring = u(ox - r, oy - r, ox + r, oy + r)
    if size > 16:
        draw.ellipse(ring, outline=WHITE, width=round(1.6 * s * SS))
    draw.ellipse(ring, outline=INK, width=round(s * SS))
    for a, b in (((ox - 5, oy), (ox - 1, oy)), ((ox + 1, oy), (ox + 5, oy)),
                 ((ox, oy - 5), (ox, oy - 1)), ((ox, oy + 1), (ox, oy + 5))):
        draw.line(u(*a, *b), fill=INK, width=round(s * SS))
    circle(draw, ox * s, oy * s, 0.6 * s, AIM)

    img = reduce(img, (size, size))
    opaque = reduce(mask.convert("RGB"), (size, size)).convert("L")
    if not smooth:
        opaque = opaque.point(lambda v: 255 if v >= 128 else 0)
    return img, opaque


def icon_rgba(size):
    """The icon with its alpha, as the shell and the desktop show it."""
    img, alpha = icon_art(size, smooth=True)
    img = img.convert("RGBA")
    img.putalpha(alpha)
    return img


# The shell's icon: a PNG for the large views, 32-bit images with alpha for
# the rest.
SHELL_ICON_SIZES = (256, 48, 32, 24, 16)
# The desktop's icons (hicolor theme), beside the scalable one.
DESKTOP_ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


# The 16-colour icons use the icon's own colours and a few of their blends
# rather than a median cut, which merges the grey turrets into the sea.
ICON_16 = [ICON_BORDER, SEA, WAVE, WHITE, ROSE, ROSE_LIGHT, ROSE_SHADE,
           ROSE_DARK, TURRET_DARK, TURRET, INK, AIM, (34, 104, 128),
           (232, 184, 200), (120, 60, 90)]


def icon_indexed(img, opaque, colours):
    """Palette version: entry 0 is black, the colour behind the mask."""
    if colours == 16:
        pal = [c for rgb in ICON_16 for c in rgb]
        target = Image.new("P", (1, 1))
        target.putpalette(pal + pal[:3] * (256 - len(ICON_16)))
        quant = img.quantize(palette=target, dither=Image.Dither.NONE)
    else:
        quant = img.quantize(colours - 1, method=Image.Quantize.MEDIANCUT,
                             dither=Image.Dither.NONE)
    pal = quant.getpalette()[:3 * (colours - 1)]
    palette = [(0, 0, 0)] + [tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)]
    palette += [(0, 0, 0)] * (colours - len(palette))
    rows = [[quant.getpixel((x, y)) + 1 if opaque.getpixel((x, y)) else 0
             for x in range(img.width)] for y in range(img.height)]
    return rows, palette


# --------------------------------------------------------- file formats

def pad4(data):
    return data + b"\0" * (-len(data) % 4)


def pack_rows(rows, bpp):
    """Rows (top first) of palette indices or RGB tuples, as DIB rows."""
    out = []
    for row in rows:
        if bpp == 32:
            data = b"".join(bytes((b, g, r, a)) for r, g, b, a in row)
        elif bpp == 24:
            data = b"".join(bytes((b, g, r)) for r, g, b in row)
        else:
            per = 8 // bpp
            data = bytearray()
            for i in range(0, len(row), per):
                byte = 0
                for j, v in enumerate(row[i:i + per]):
                    byte |= v << (8 - bpp * (j + 1))
                data.append(byte)
            data = bytes(data)
        out.append(pad4(data))
    return out


def dib(width, height, bpp, rows, palette, mask=None):
    """A device-independent bitmap: header, colour table, pixel rows
    bottom-up, and for icons and cursors the AND mask after them."""
    pixels = b"".join(reversed(pack_rows(rows, bpp)))
    density = PX_PER_METRE
    if mask is not None:
        pixels += b"".join(reversed(pack_rows(mask, 1)))
        height *= 2  # the header counts both masks
        density = 0  # icons and cursors carry no resolution
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, 0,
                         len(pixels), density, density, len(palette), 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + table + pixels


def write_bmp(name, width, height, bpp, rows, palette=()):
    info = dib(width, height, bpp, rows, list(palette))
    offset = 14 + 40 + 4 * len(palette)
    data = struct.pack("<2sIHHI", b"BM", 14 + len(info), 0, 0, offset) + info
    (RES / name).write_bytes(data)


def rgb_rows(img):
    return [[img.getpixel((x, y)) for x in range(img.width)]
            for y in range(img.height)]


def write_icon_file(name, kind, entries):
    """kind 1 icon, 2 cursor; entries: (width, height, colour count,
    planes or hot spot x, bit count or hot spot y, DIB bytes)."""
    head = struct.pack("<HHH", 0, kind, len(entries))
    offset = 6 + 16 * len(entries)
    table, blobs = b"", b""
    for w, h, colours, f1, f2, blob in entries:
        table += struct.pack("<BBBBHHII", w % 256, h % 256, colours % 256, 0,
                             f1, f2, len(blob), offset + len(blobs))
        blobs += blob
    (RES / name).write_bytes(head + table + blobs)


def cursor_images(pixels):
    """Monochrome cursor masks: black is AND 0 XOR 0, white AND 0 XOR 1,
    and everything else is AND 1 XOR 0, the screen showing through."""
    xor = [[1 if pixels.get((x, y)) == "o" else 0 for x in range(32)]
           for y in range(32)]
    andm = [[0 if (x, y) in pixels else 1 for x in range(32)]
            for y in range(32)]
    return xor, andm


def write_cursor(name, art):
    pixels, (hx, hy) = art
    xor, andm = cursor_images(pixels)
    blob = dib(32, 32, 1, xor, [(0, 0, 0), (255, 255, 255)], andm)
    write_icon_file(name, 2, [(32, 32, 2, hx, hy, blob)])
    return pixels


def write_icon(name):
    entries, arts = [], []
    for size in (48, 32, 16):
        img, opaque = icon_art(size)
        mask = [[0 if opaque.getpixel((x, y)) else 1 for x in range(size)]
                for y in range(size)]
        for bpp in (4, 8, 24):
            if bpp == 24:
                rows = [[img.getpixel((x, y)) if opaque.getpixel((x, y))
                         else (0, 0, 0) for x in range(size)]
                        for y in range(size)]
                palette = []
            else:
                rows, palette = icon_indexed(img, opaque, 1 << bpp)
            blob = dib(size, size, bpp, rows, palette, mask)
            entries.append((size, size, len(palette), 1, bpp, blob))
            arts.append(picture_of(rows, palette, mask))
    write_icon_file(name, 1, entries)
    return arts


def png_bytes(img):
    out = io.BytesIO()
    img.save(out, "PNG", optimize=True)
    return out.getvalue()


def write_shell_icon(name):
    """The icon Explorer and the task bar show: the 256 px image as a PNG,
    the others as 32-bit DIBs whose AND mask is set where alpha is 0."""
    entries, arts = [], []
    for size in SHELL_ICON_SIZES:
        img = icon_rgba(size)
        if size == 256:
            blob = png_bytes(img)
        else:
            rows = rgb_rows(img)
            mask = [[1 if a == 0 else 0 for _, _, _, a in row] for row in rows]
            blob = dib(size, size, 32, rows, [], mask)
        entries.append((size, size, 0, 1, 32, blob))
        arts.append(img)
    write_icon_file(name, 1, entries)
    return arts


def write_desktop_icons():
    """The icon for desktop menus (hicolor theme), in the shell icon's
    pictures and more sizes, and as a drawing that scales to any."""
    folder = RES / "linux" / "icons"
    folder.mkdir(parents=True, exist_ok=True)
    for size in DESKTOP_ICON_SIZES:
        (folder / ("quillfen-%d.png" % size)).write_bytes(
            png_bytes(icon_rgba(size)))
    (folder / "quillfen.svg").write_text(icon_svg(), encoding="utf-8")


def icon_svg():
    """The icon's art on its 16-unit grid, as icon_art draws it."""
    def colour(rgb):
        return "#%02x%02x%02x" % rgb

    cy, hh = 11.0, 2.4
    hull = " ".join("%.3f,%.3f" % p for p in
                    hull_outline(2.0, 14.0, cy, hh, 3.6, 1.0))
    ox, oy, r = 9.5, 6.5, 3.5
    parts = [
        '<rect width="16" height="16" rx="2.5" fill="%s"/>'
        % colour(ICON_BORDER),
        '<rect x="1" y="1" width="14" height="14" rx="1.6" fill="%s"/>'
        % colour(SEA)]
    for x, y in ((2.5, 3.5), (2.5, 7.5), (10.5, 14.5)):
        parts.append('<path d="M%g %gh2" stroke="%s" stroke-width="0.7"/>'
                     % (x, y, colour(WAVE)))
    parts += [
        '<linearGradient id="hull" x1="0" y1="%g" x2="0" y2="%g" '
        'gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></linearGradient>'
        % (cy - hh, cy + hh, colour(ROSE_LIGHT), colour(ROSE_SHADE)),
        '<polygon points="%s" fill="%s" stroke="%s" stroke-width="1" '
        'stroke-linejoin="round"/>' % (hull, colour(ROSE), colour(WHITE)),
        '<polygon points="%s" fill="url(#hull)"/>' % hull]
    for x in (4.0, 7.5):
        parts.append('<circle cx="%g" cy="%g" r="1.25" fill="%s"/>'
                     '<circle cx="%g" cy="%g" r="0.75" fill="%s"/>'
                     % (x, cy, colour(TURRET_DARK), x, cy, colour(TURRET)))
    # The bitmaps' rings are drawn inside their bounds, SVG's strokes astride.
    parts += [
        '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" '
        'stroke-width="1.6"/>' % (ox, oy, r - 0.8, colour(WHITE)),
        '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" '
        'stroke-width="1"/>' % (ox, oy, r - 0.5, colour(INK)),
        '<path d="M%g %gh4M%g %gh4M%g %gv4M%g %gv4" stroke="%s" '
        'stroke-width="1"/>' % (ox - 5, oy, ox + 1, oy, ox, oy - 5, ox,
                                oy + 1, colour(INK)),
        '<circle cx="%g" cy="%g" r="0.6" fill="%s"/>' % (ox, oy, colour(AIM))]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" '
            'height="256" viewBox="0 0 16 16">\n' +
            "".join("  %s\n" % part for part in parts) + "</svg>\n")


def over_sea(img):
    """What an image with alpha looks like over the sea."""
    back = Image.new("RGBA", img.size, SEA + (255,))
    return Image.alpha_composite(back, img).convert("RGB")


def picture_of(rows, palette, mask):
    """What an icon image looks like over the sea, for the review sheet."""
    h, w = len(rows), len(rows[0])
    img = Image.new("RGB", (w, h), SEA)
    for y in range(h):
        for x in range(w):
            if not mask[y][x]:
                v = rows[y][x]
                img.putpixel((x, y), palette[v] if palette else v)
    return img


# --------------------------------------------------------- review sheet

def indexed_picture(rows, palette):
    img = Image.new("RGB", (len(rows[0]), len(rows)))
    img.putdata([palette[v] for row in rows for v in row])
    return img


def cursor_picture(pixels):
    img = Image.new("RGB", (32, 32), SEA)
    for (x, y), ch in pixels.items():
        img.putpixel((x, y), (0, 0, 0) if ch == "X" else WHITE)
    return img


def board_mockup(tile, ships, marker):
    """A board in play, drawn the way the board paints itself: ship images
    one pixel inside the grid, crosses, cleared water, white-keyed marker."""
    board = Image.new("RGB", (200, 200))
    for x in range(0, 200, 50):
        for y in range(0, 200, 50):
            board.paste(tile, (x, y))
    draw = ImageDraw.Draw(board)
    for k in range(0, 200, 20):
        draw.line([(0, k), (199, k)], fill=(0, 0, 0))
        draw.line([(k, 0), (k, 199)], fill=(0, 0, 0))
    layout = [(4, False, 0, 6), (3, True, 7, 0), (3, False, 2, 2),
              (2, True, 0, 0), (2, False, 5, 5), (2, True, 7, 8),
              (1, True, 0, 3), (1, True, 9, 9), (1, True, 4, 0),
              (1, True, 9, 3)]
    for length, vertical, r, c in layout:
        img = ships[(length, vertical and length > 1)]
        part = img.crop((0, 0, img.width - 1, img.height - 1))
        board.paste(part, (20 * c + 1, 20 * r + 1))
    for r, c in ((5, 2), (6, 3), (8, 5)):
        x, y = 20 * c, 20 * r
        draw.line([(x, y), (x + 19, y + 19)], fill=(255, 0, 0))
        draw.line([(x, y + 20), (x + 19, y + 1)], fill=(255, 0, 0))
    for r, c in ((1, 5), (1, 4), (2, 9), (3, 5), (3, 4)):
        draw.rectangle([20 * c + 1, 20 * r + 1, 20 * c + 19, 20 * r + 19],
                       fill=CLEARED)
    for r, c in ((0, 6), (0, 7), (0, 8), (0, 9), (2, 3), (7, 0), (4, 0)):
        for y in range(20):
            for x in range(20):
                px = marker.getpixel((x, y))
                if px != (0, 0, 0):  # the loaded marker's white key
                    board.putpixel((20 * c + x, 20 * r + y), px)
    return board


def window_mockup(tile, buttons):
    """The top of the window: both buttons stretched to their windows."""
    img = Image.new("RGB", (380, 100))
    for x in range(0, 380, 50):
        for y in range(0, 100, 50):
            img.paste(tile, (x, y))
    img.paste(buttons[0].resize((103, 88), Image.Resampling.BILINEAR), (0, 0))
    img.paste(buttons[2].resize((142, 68), Image.Resampling.BILINEAR),
              (220, 18))
    return img


def zoom(img, k):
    return img.resize((img.width * k, img.height * k),
                      Image.Resampling.NEAREST)


def review_sheet(rows):
    """rows: lists of (caption, image, zoom)."""
    font = load_font(14)
    gap = 16
    width = max(sum(im.width * k + gap for _, im, k in row) + gap
                for row in rows)
    height = sum(max(im.height * k for _, im, k in row) + 24 + gap
                 for row in rows) + gap
    sheet = Image.new("RGB", (width, height), (60, 60, 66))
    draw = ImageDraw.Draw(sheet)
    y = gap
    for row in rows:
        x = gap
        for caption, im, k in row:
            draw.text((x, y), caption, font=font, fill=(230, 230, 230))
            sheet.paste(zoom(im, k), (x, y + 20))
            x += im.width * k + gap
        y += max(im.height * k for _, im, k in row) + 24 + gap
    SHEET.parent.mkdir(exist_ok=True)
    sheet.save(SHEET)


# ------------------------------------------------------------------ main

def main():
    RES.mkdir(exist_ok=True)
    tile = sea_tile()
    save_jpeg(tile, "sea_tile.jpg")

    ships_word = ["корабли"]
    one_player = ["один игрок"]
    buttons = [
        button(ships_word, TALL_CLOUD, (103, 88), (98, 88), 15.5, False),
        button(ships_word, TALL_CLOUD, (103, 88), (98, 85), 15.5, True),
        button(one_player, WIDE_CLOUD, (142, 68), (142, 68), 16, False),
        button(one_player, WIDE_CLOUD, (142, 68), (142, 68), 16, True),
    ]
    names = ["ships_normal.jpg", "ships_lit.jpg",
             "one_player_normal.jpg", "one_player_lit.jpg"]
    for img, name in zip(buttons, names):
        save_jpeg(img, name)
    decoded = [Image.open(RES / name).convert("RGB") for name in names]

    ships = {}
    for length, vertical, name in (
            (1, False, "ship1.bmp"), (2, False, "ship2h.bmp"),
            (2, True, "ship2v.bmp"), (3, False, "ship3h.bmp"),
            (3, True, "ship3v.bmp"), (4, False, "ship4h.bmp"),
            (4, True, "ship4v.bmp")):
        img = ship(length, vertical)
        ships[(length, vertical)] = img
        write_bmp(name, img.width, img.height, 24, rgb_rows(img))

    hit = burst_indices()
    assert hit[0][0] == 0 and hit[19][0] == 0, "marker corners must be key"
    hit_palette = HIT_PALETTE + [(0, 0, 0)] * (256 - len(HIT_PALETTE))
    write_bmp("hit.bmp", 20, 20, 8, hit, hit_palette)
    marker = indexed_picture(hit, hit_palette)
    mono = [[1 if v else 0 for v in row] for row in hit]
    write_bmp("burst_mono.bmp", 20, 20, 1, mono,
              [(0, 0, 0), (255, 255, 255)])

    cursors = [write_cursor(name, art()) for name, art in (
        ("crosshair.cur", crosshair), ("hand.cur", hand),
        ("no_entry.cur", no_entry), ("hourglass.cur", hourglass))]
    icons = write_icon("quillfen.ico")
    shell_icons = write_shell_icon("quillfen_shell.ico")
    write_desktop_icons()

    review_sheet([
        [("ships, normal", decoded[0], 4), ("ships, lit", decoded[1], 4),
         ("one player, normal", decoded[2], 4),
         ("one player, lit", decoded[3], 4)],
        [("window top (1:1 x2)", window_mockup(tile, decoded), 2),
         ("sea tile", tile, 4)],
        [("ship1", ships[(1, False)], 4), ("ship2h", ships[(2, False)], 4),
         ("ship3h", ships[(3, False)], 4), ("ship4h", ships[(4, False)], 4),
         ("hit", marker, 4),
         ("burst_mono", indexed_picture(mono, [(0, 0, 0), WHITE]), 4)],
        [("ship2v", ships[(2, True)], 4), ("ship3v", ships[(3, True)], 4),
         ("ship4v", ships[(4, True)], 4),
         ("board in play (x3)", board_mockup(tile, ships, marker), 3)],
        [(name, cursor_picture(px), 4) for name, px in
         zip(("crosshair", "hand", "no entry", "hourglass"), cursors)],
        [("icon %d/%d" % (s, b), im, 4) for (s, b), im in
         zip([(s, b) for s in (48, 32, 16) for b in (4, 8, 24)], icons)],
        [("shell %d" % im.width, over_sea(im),
          1 if im.width == 256 else 4) for im in shell_icons],
    ])
    print("make_art: wrote %s and %s" % (RES.relative_to(ROOT),
                                        SHEET.relative_to(ROOT)))


if __name__ == "__main__":
    main()
