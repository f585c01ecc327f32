/*
 * Paints the picture a board should show from its model and compares it, pixel by pixel, with the
 * board's place in the window's frame. Expected starts from the blank board and lays ships,
 * preview, shot marks and focus mark over it in that order, later layers covering or inverting
 * earlier ones. Check paints one or two such pictures, accepts a pixel that matches either, and
 * returns an empty string or the first difference with a count.
 */
#include "tests/storm/board_pixels.h"

#include "tests/storm/board_invariants.h"

#include <cstdio>

namespace {

constexpr int kSide = BOARD_CELLS * CELL_PX;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kClearedWater = 0x163C54; // RGB(22, 60, 84)
constexpr std::uint32_t kWhite = 0xFFFFFF;
// The marker follows the ship images, which take indices 0 to 7, two for each length from 1 to 4.
constexpr int kMarker = 8;

void Put(Surface& s, int x, int y, std::uint32_t pixel) {
    if (s.Contains(x, y)) {
        s.Set(x, y, pixel);
    }
}

} // namespace

BoardPixels::BoardPixels(Surface blank, Images images)
    : m_blank(std::move(blank)), m_images(std::move(images)) {}

void BoardPixels::DrawShip(Surface& s, const PixelRect& rc) const {
    const int w = (rc.right - rc.left) / CELL_PX;
    const int h = (rc.bottom - rc.top) / CELL_PX;
    if (w <= 0 || h <= 0) {
        return; // the preview of a complete fleet has no area
    }
    const bool horizontal = w > h;
    const int len = horizontal ? w : h;
    // A horizontal ship of three decks uses image 4, a vertical one image 5. A single deck is as
    // wide as it is high, counts as vertical and takes image 1. A length above 4 would run into
    // the marker's index.
    const Surface& image = m_images[horizontal ? 2 * len - 2 : 2 * len - 1];
    // The image goes one pixel inside the run's top and left grid lines, its own last row and
    // column left out.
    for (int v = 0; v < rc.bottom - rc.top - 1 && v < image.Height(); ++v) {
        // For a run 80 pixels wide u goes from 0 to 78 and fills columns left + 1 to left + 79, so
        // the grid line at left stays visible.
        for (int u = 0; u < rc.right - rc.left - 1 && u < image.Width(); ++u) {
            Put(s, rc.left + 1 + u, rc.top + 1 + v, image.At(u, v));
        }
    }
}

Surface BoardPixels::Expected(const CFieldModel& board, bool withPreview, POINT origin,
                              const RECT* focusMark) const {
    Surface s = m_blank;
    std::vector<StormShip> ships;
    FindShips(board, ships);
    const bool own = board.GetKind() == KIND_OWN;
    for (const StormShip& ship : ships) {
        // The enemy's ships are left out until they are sunk, so a frame that gives away one still
        // afloat differs from this picture.
        if (own || ship.sunk) {
            DrawShip(s, {ship.firstCol * CELL_PX, ship.firstRow * CELL_PX,
                         (ship.lastCol + 1) * CELL_PX, (ship.lastRow + 1) * CELL_PX});
        }
    }
    if (withPreview && own && board.GetState() == STATE_ACTIVE && board.GetPreview()) {
        DrawShip(s, board.GetPreviewRect());
    }
    const Surface& marker = m_images[kMarker];
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            const int x = c * CELL_PX;
            const int y = r * CELL_PX;
            switch (board.GetCell(r, c)) {
            case CELL_MISS:
                // The second line starts on the corner of the cell below, which shows it only
                // if that cell is repainted later: Check accepts red there.
                for (int t = 0; t < CELL_PX; ++t) {
                    Put(s, x + t, y + t, kRed);
                    // The second diagonal climbs from the bottom left. At t = 0 it would land on y
                    // + CELL_PX, which is already the cell below, so it starts at t = 1.
                    if (t > 0) {
                        Put(s, x + t, y + CELL_PX - t, kRed);
                    }
                }
                break;
            case CELL_CLEARED:
                // Starting at 1 leaves the cell's top and left grid lines as they were.
                for (int v = 1; v < CELL_PX; ++v) {
                    for (int u = 1; u < CELL_PX; ++u) {
                        s.Set(x + u, y + v, kClearedWater);
                    }
                }
                break;
            case CELL_HIT:
            case CELL_SUNK:
                for (int v = 0; v < CELL_PX && v < marker.Height(); ++v) {
                    for (int u = 0; u < CELL_PX && u < marker.Width(); ++u) {
                        // White in the marker is transparent and lets the ship below show through.
                        // The mask keeps the top byte out of the test.
                        if ((marker.At(u, v) & kWhite) != kWhite) {
                            s.Set(x + u, y + v, marker.At(u, v));
                        }
                    }
                }
                break;
            }
        }
    }
    // The mark comes last because it inverts whatever the other layers have left there.
    if (focusMark) {
        // Dots on the mark's border where x + y is even in the window's pixels, inverted.
        const RECT& m = *focusMark;
        for (int y = m.top; y < m.bottom; ++y) {
            for (int x = m.left; x < m.right; ++x) {
                const bool border =
                    x == m.left || x == m.right - 1 || y == m.top || y == m.bottom - 1;
                // With the board at (30, 100), its pixel (2, 2) is (32, 102) in the window; the
                // sum 134 is even, so it is inverted, while (3, 2) is not. A corner lies on two
                // edges but is tested once, so it is not inverted back.
                if (border && ((x + origin.x + y + origin.y) & 1) == 0 && s.Contains(x, y)) {
                    s.Set(x, y, s.At(x, y) ^ kWhite);
                }
            }
        }
    }
    return s;
}

std::string BoardPixels::Check(const CFieldModel& board, const Surface& frame, POINT origin,
                               const RECT* focusMark, bool previewMayLag) const {
    // Two opposite corners prove that the whole square is inside, which the row pointers below
    // depend on.
    if (!frame.Contains(origin.x, origin.y) ||
        !frame.Contains(origin.x + kSide - 1, origin.y + kSide - 1)) {
        return "the window does not hold the board";
    }
    const Surface expected = Expected(board, true, origin, focusMark);
    // The second picture lacks only the preview. Since each pixel may match either one, a preview
    // painted in part passes too. Without previewMayLag both pictures are the same.
    const Surface lagging = previewMayLag ? Expected(board, false, origin, focusMark) : expected;
    int wrong = 0;
    char first[160] = "";
    for (int y = 0; y < kSide; ++y) {
        const std::uint32_t* shown = frame.Row(origin.y + y) + origin.x;
        const std::uint32_t* want = expected.Row(y);
        const std::uint32_t* alternative = lagging.Row(y);
        for (int x = 0; x < kSide; ++x) {
            const std::uint32_t got = shown[x] & kWhite;
            if (got == (want[x] & kWhite) || got == (alternative[x] & kWhite)) {
                continue;
            }
            // The corner below a miss keeps the cross's last pixel from whenever it was last
            // repainted, also once the miss has become cleared water.
            const int above = y > 0 ? board.GetCell(y / CELL_PX - 1, x / CELL_PX) : 0;
            const bool belowMiss = x % CELL_PX == 0 && y % CELL_PX == 0 &&
                                   (above == CELL_MISS || above == CELL_CLEARED);
            if (belowMiss && got == kRed) {
                continue;
            }
            // The first difference is described and the rest are only counted. The text gives the
            // pixel as x, y but the cell as row, column: pixel (45, 70) is in cell (3, 2).
            if (wrong++ == 0) {
                std::snprintf(first, sizeof first,
                              "pixel (%d, %d) of cell (%d, %d), code %d, is %06X, not %06X", x, y,
                              y / CELL_PX, x / CELL_PX, board.GetCell(y / CELL_PX, x / CELL_PX),
                              got, want[x] & kWhite);
            }
        }
    }
    if (wrong == 0) {
        return "";
    }
    return std::string(first) + " (" + std::to_string(wrong) + " pixels differ)";
}
