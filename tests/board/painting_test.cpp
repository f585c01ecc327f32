/*
 * Paints boards in known states and compares the pixels shown with pixels worked out from the
 * board's own pictures, an empty board or plain colours. Tests set cells directly, call Repaint,
 * then read the result back through BoardPixels, since setting a cell does not repaint it. RunRect
 * gives the area of a ship, and CellShows checks one square against a function of board
 * coordinates. The label strips are compared with text drawn afresh in memory, and a played game
 * with a stored golden image.
 */
#include "tests/board/board_scene.h"

#include "platform/gfx/cbitmap.h"
#include "platform/gfx/cbrush.h"
#include "platform/gfx/cdc.h"
#include "tests/support/golden.h"
#include "tests/support/pixels.h"

#include <functional>

namespace {

constexpr std::uint32_t BLACK = 0;
constexpr std::uint32_t RED = Rgb(255, 0, 0);
constexpr std::uint32_t CLEARED = Rgb(22, 60, 84);

// Covers the ship's squares with their top and left grid lines. Four decks across from (0, 6) run
// from the square at x 120 to the one ending at 200, giving {120, 0, 200, 20}.
RECT RunRect(const Ship& ship) {
    const RECT first = CellSquare(ship.nRow, ship.nCol);
    const RECT last = CellSquare(ship.nRow + (ship.bVertical ? ship.nLen - 1 : 0),
                                 ship.nCol + (ship.bVertical ? 0 : ship.nLen - 1));
    return {first.left, first.top, last.right, last.bottom};
}

// Every pixel of a cell square against what should show there.
::testing::AssertionResult CellShows(const Surface& board, int nRow, int nCol,
                                     const std::function<std::uint32_t(int x, int y)>& expected) {
    // The callback gets board pixels, not offsets within the cell, so one function can describe a
    // ship that spans several cells.
    const RECT rc = CellSquare(nRow, nCol);
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (board.At(x, y) != expected(x, y))
                return ::testing::AssertionFailure()
                       << "cell (" << nRow << ", " << nCol << ") at (" << x << ", " << y
                       << ") shows " << DescribePixel(board.At(x, y)) << ", expected "
                       << DescribePixel(expected(x, y));
    return ::testing::AssertionSuccess();
}

// The top byte is masked off, so only the three colour bytes decide.
bool IsWhite(std::uint32_t pixel) {
    return (pixel & 0xFFFFFFu) == 0xFFFFFFu;
}

} // namespace

TEST_F(BoardScene, EmptyBoardsShowSeaAndGridOnly) {
    // Grid at 0, 20, ..., 180 both ways; column and row 199 are sea, so no closing line.
    const Surface empty = EmptyBoard();
    EXPECT_TRUE(BlocksEqual(BoardPixels(OWN_BOARD_ORIGIN), 0, 0, empty, 0, 0, 200, 200));
    EXPECT_TRUE(BlocksEqual(BoardPixels(ENEMY_BOARD_ORIGIN), 0, 0, empty, 0, 0, 200, 200));
}

TEST_F(BoardScene, EachRunShowsItsImageInsideItsGridLines) {
    // The picture number works out as 2 * decks - 2, plus 1 for an upright ship: four decks across
    // give 6, three down give 5. Single decks are listed as upright and so give 1.
    const struct {
        Ship ship;
        int nBitmap;
    } cases[] = {
        {{0, 6, 4, false}, 6}, // ends at the right edge: 184's top-left 79x19 at (121, 1)
        {{7, 0, 3, true}, 5},  // ends at the bottom edge: 131, 19x59 at (1, 141)
        {{0, 3, 2, true}, 3},  // nothing above row 0
        {{0, 0, 1, true}, 1},  // single decks in the corners
        {{9, 9, 1, true}, 1},  {{4, 3, 3, false}, 4}, {{9, 3, 2, false}, 2}, {{3, 8, 4, true}, 7},
    };
    for (const auto& c : cases)
        SetShips(dlg.m_own, {c.ship}, CELL_DECK);
    Repaint(dlg.m_own);

    const Surface board = BoardPixels(OWN_BOARD_ORIGIN);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ship at (" << c.ship.nRow << ", " << c.ship.nCol
                                          << "), " << c.ship.nLen << " decks");
        const RECT rc = RunRect(c.ship);
        // The picture starts one pixel inside the top and left grid lines, so a run of 80 by 20
        // shows 79 by 19 pixels of it.
        const int w = rc.right - rc.left;
        const int h = rc.bottom - rc.top;
        EXPECT_TRUE(BlocksEqual(board, rc.left + 1, rc.top + 1,
                                PixelsOf(dlg.m_own.GetShipBitmap(c.nBitmap)), 0, 0, w - 1, h - 1));
        for (int x = rc.left; x < rc.right; ++x)
            EXPECT_EQ(board.At(x, rc.top), BLACK) << "top grid line at x " << x;
        for (int y = rc.top; y < rc.bottom; ++y)
            EXPECT_EQ(board.At(rc.left, y), BLACK) << "left grid line at y " << y;
    }
}

TEST_F(BoardScene, RunLongerThanFourShowsInPiecesOfFour) {
    // Ships never touch in a real layout; a longer run still shows a ship on every cell.
    SetShips(dlg.m_own, {{5, 0, 6, false}, {0, 9, 5, true}}, CELL_DECK);
    Repaint(dlg.m_own);

    const Surface board = BoardPixels(OWN_BOARD_ORIGIN);
    // Six decks across split into 4 + 2, pictures 6 and 2; five down split into 4 + 1, pictures 7
    // and 1. The remainder starts on a cell border, at x 80 or y 80.
    const struct {
        RECT rc;
        int nBitmap;
    } pieces[] = {
        {{0, 100, 80, 120}, 6},
        {{80, 100, 120, 120}, 2},
        {{180, 0, 200, 80}, 7},
        {{180, 80, 200, 100}, 1},
    };
    for (const auto& piece : pieces)
        EXPECT_TRUE(BlocksEqual(board, piece.rc.left + 1, piece.rc.top + 1,
                                PixelsOf(dlg.m_own.GetShipBitmap(piece.nBitmap)), 0, 0,
                                piece.rc.right - piece.rc.left - 1,
                                piece.rc.bottom - piece.rc.top - 1))
            << "piece " << ::testing::PrintToString(piece.rc);
}

TEST_F(BoardScene, EnemyBoardShowsShotsOnly) {
    CField& enemy = dlg.m_enemy;
    enemy.SetCell(2, 3, CELL_MISS);
    enemy.SetCell(6, 6, CELL_CLEARED);
    enemy.SetCell(4, 7, CELL_HIT);
    SetShips(enemy, {{5, 2, 2, false}}, CELL_SUNK);
    enemy.SetCell(5, 4, CELL_HIT); // the sunk run ends before it
    enemy.SetCell(8, 8, CELL_DECK);
    enemy.SetCell(8, 0, CELL_GUARD);
    Repaint(enemy);

    const Surface board = BoardPixels(ENEMY_BOARD_ORIGIN);
    const Surface empty = EmptyBoard();
    const Surface& marker = PixelsOf(enemy.GetShipBitmap(8));
    const Surface& ship2 = PixelsOf(enemy.GetShipBitmap(2));
    const auto sea = [&](int x, int y) { return empty.At(x, y); };
    // The marker covers its whole square, grid included, except where it is white.
    const auto marked = [&](const std::function<std::uint32_t(int, int)>& under) {
        // The parameter under is copied into the returned lambda, because the std::function built
        // from sea or sunkShip for the call is a temporary that a reference would outlive.
        return [&marker, under](int x, int y) {
            // The marker picture is a single cell in size, so board coordinates wrap to it: x 147
            // in column 7 reads marker column 7.
            const std::uint32_t m = marker.At(x % CELL_PX, y % CELL_PX);
            return IsWhite(m) ? under(x, y) : m;
        };
    };
    // The ship at (5, 2) has its corner at (40, 100) and its picture from (41, 101). Only the
    // outer lines stay black: at x 60, between its two decks, the picture hides the grid and
    // column 19 of it shows.
    const auto sunkShip = [&](int x, int y) {
        return x == 40 || y == 100 ? BLACK : ship2.At(x - 41, y - 101);
    };

    // The square starts at (60, 40). One stroke runs down from that corner; the other satisfies y
    // = 60 - t, so at t = 0 it lies at y 60, already in the next row, and enters this square at
    // (61, 59).
    EXPECT_TRUE(CellShows(board, 2, 3, [&](int x, int y) {
        const int t = x - 60;
        return y - 40 == t || y == 60 - t ? RED : sea(x, y);
    }));
    EXPECT_TRUE(CellShows(board, 6, 6,
                          [&](int x, int y) { return x == 120 || y == 120 ? BLACK : CLEARED; }));
    EXPECT_TRUE(CellShows(board, 4, 7, marked(sea)));
    EXPECT_TRUE(CellShows(board, 5, 2, marked(sunkShip)));
    EXPECT_TRUE(CellShows(board, 5, 3, marked(sunkShip)));
    // The hit beside the sunk ship must have sea under its marker; a ship picture there would mean
    // the run had been carried on into a cell with another code.
    EXPECT_TRUE(CellShows(board, 5, 4, marked(sea)));
    EXPECT_TRUE(CellShows(board, 8, 8, sea)) << "an intact deck is hidden";
    EXPECT_TRUE(CellShows(board, 8, 0, sea)) << "guard water looks like open water";
}

// The computer's shots on the own board show as the player's do on the computer's, and a ship
// struck but afloat stays whole under its bursts; so do the computer's ships once shown.
TEST_F(BoardScene, ShotsAtTheOwnBoardShowOverItsShips) {
    CField& own = dlg.m_own;
    CField& enemy = dlg.m_enemy;
    for (CField* pField : {&own, &enemy}) {
        SetShips(*pField, {{1, 1, 3, false}}, CELL_DECK);
        // Only the middle deck is struck. The three cells must still show one three-deck picture,
        // not pieces split at the change of code.
        pField->SetCell(1, 2, CELL_HIT);
        SetShips(*pField, {{5, 2, 2, false}}, CELL_SUNK);
        pField->SetCell(2, 3, CELL_MISS);
        pField->SetCell(6, 6, CELL_CLEARED);
    }
    Repaint(own);
    // Without this call the enemy board would hide its intact decks, and the two boards could not
    // match.
    enemy.ShowFleet(true);
    Repaint(enemy);

    const Surface& marker = PixelsOf(own.GetShipBitmap(8));
    const Surface& ship3 = PixelsOf(own.GetShipBitmap(4));
    const auto afloat = [&](int x, int y) {
        return x == 20 || y == 20 ? BLACK : ship3.At(x - 21, y - 21);
    };
    const auto marked = [&](int x, int y) {
        const std::uint32_t m = marker.At(x % CELL_PX, y % CELL_PX);
        return IsWhite(m) ? afloat(x, y) : m;
    };
    const Surface enemyBoard = BoardPixels(ENEMY_BOARD_ORIGIN);
    const Surface ownBoard = BoardPixels(OWN_BOARD_ORIGIN);
    for (const Surface* pBoard : {&ownBoard, &enemyBoard}) {
        EXPECT_TRUE(CellShows(*pBoard, 1, 1, afloat));
        EXPECT_TRUE(CellShows(*pBoard, 1, 2, marked));
        EXPECT_TRUE(CellShows(*pBoard, 1, 3, afloat));
    }
    // Comparing the whole boards also covers the sunk ship, the miss and the cleared cell, which
    // are not checked one by one above.
    EXPECT_TRUE(BlocksEqual(ownBoard, 0, 0, enemyBoard, 0, 0, BOARD_PX, BOARD_PX));
}

TEST_F(BoardScene, MissCrossReachesIntoTheCellBelow) {
    // The second stroke starts on the grid row of the next cell down.
    dlg.m_enemy.SetCell(2, 3, CELL_MISS);
    Repaint(dlg.m_enemy);
    EXPECT_EQ(BoardPixels(ENEMY_BOARD_ORIGIN).At(60, 60), RED);
}

TEST_F(BoardScene, InvalidCellRepaintsExactlyItsSquare) {
    const Surface empty = EmptyBoard();
    CField& enemy = dlg.m_enemy;
    enemy.SetCell(9, 3, CELL_MISS);
    Repaint(enemy);
    Presents();

    // Cells outside the square change without a repaint; the square itself goes back to sea.
    enemy.SetCell(9, 3, CELL_EMPTY);
    // These changes sit in the cell above, the cells to the right and a far corner, so paint that
    // strays outside the invalid square shows up as a difference from the empty board.
    enemy.SetCell(0, 0, CELL_MISS);
    enemy.SetCell(8, 3, CELL_CLEARED);
    SetShips(enemy, {{9, 4, 2, false}}, CELL_SUNK);
    driver.Run([&enemy] {
        const CRect rc(60, 180, 80, 200);
        enemy.InvalidateRect(&rc);
    });

    EXPECT_TRUE(BlocksEqual(BoardPixels(ENEMY_BOARD_ORIGIN), 0, 0, empty, 0, 0, 200, 200));
    const std::vector<std::vector<RECT>> presents = Presents();
    ASSERT_EQ(presents.size(), 1u);
    EXPECT_EQ(presents[0], std::vector<RECT>{InDialog(ENEMY_BOARD_ORIGIN, CellSquare(9, 3))});
}

TEST_F(BoardScene, StripsShowLettersAndNumbersWhereTheFontPutsThem) {
    const struct {
        const CField& strip;
        RECT rc;
    } strips[] = {
        {dlg.m_colsOwn, OWN_COLUMNS_RECT},
        {dlg.m_rowsOwn, OWN_ROWS_RECT},
        {dlg.m_colsEnemy, ENEMY_COLUMNS_RECT},
        {dlg.m_rowsEnemy, ENEMY_ROWS_RECT},
    };
    for (const auto& s : strips) {
        // The corner pixel must be free of text, as it stands for the background of the whole
        // strip.
        const Surface shown = Crop(driver.Frame(), s.rc);
        // The text goes transparently over the dialog's own background.
        const std::uint32_t background = shown.At(0, 0);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, shown.Width(), shown.Height());
        CBitmap* pOld = dc.SelectObject(&bitmap);
        // A surface pixel keeps red in bits 16..23, while RGB() takes red first and stores it in
        // the low byte, so the colour is taken apart and rebuilt.
        CBrush brush(RGB(background >> 16, (background >> 8) & 0xFF, background & 0xFF));
        const CRect all(0, 0, shown.Width(), shown.Height());
        dc.FillRect(&all, &brush);
        dc.SetBkMode(TRANSPARENT);
        if (s.strip.GetKind() == KIND_COL_LABELS) {
            dc.TextOut(0, 4, "  1   2   3   4   5   6   7   8   9  10", 39);
        } else {
            // Each letter is drawn alone with length 1, two pixels below its row's top: row 3 gets
            // its letter at y 62. The ten letters skip j.
            for (int i = 0; i < 10; ++i)
                dc.TextOut(8, 20 * i + 2, &"abcdefghik"[i], 1);
        }
        // The bitmap is destroyed before dc, and GDI needs it out of the device context before it
        // can be deleted.
        dc.SelectObject(pOld);
        EXPECT_TRUE(BlocksEqual(shown, 0, 0, PixelsOf(bitmap), 0, 0, shown.Width(), shown.Height()))
            << "strip " << ::testing::PrintToString(s.rc);
    }
}

TEST_F(BoardScene, EnemyBoardAfterAGameMatchesGolden) {
    LayOutFleet(dlg.m_enemy);
    const struct {
        int nRow;
        int nCol;
    } shots[] = {
        {0, 0}, {0, 1}, {0, 2}, {0, 3}, // the four-deck ship sunk, its ring cleared
        {2, 6},                         // a hit on a ship still afloat
        {9, 9},                         // a single deck sunk in the corner
        {4, 4}, {6, 1}, {3, 8}, {8, 5}, // misses
    };
    // The shots are real clicks rather than SetCell calls, so the sinkings and cleared rings in
    // the image come from the game's own handling.
    for (const auto& shot : shots)
        ClickCell(ENEMY_BOARD_ORIGIN, shot.nRow, shot.nCol);
    EXPECT_TRUE(MatchesGolden(Crop(driver.Frame(), ENEMY_STRIPS), "board_enemy"));
}
