/*
 * Plays the program as it starts without arguments, where the player can fire at the computer's
 * board and it does not fire back. Each test gets a freshly started game, acts mostly by mouse,
 * and then checks both the cell codes and counters behind the probe and the pixels in the
 * presented frame. Pictures are compared with stored golden images or with crops taken earlier in
 * the same test, so those snapshots must come before the action they are to judge.
 */
#include "tests/scene/game_scene.h"

#include "platform/core/cp1251.h"
#include "platform/gfx/font.h"
#include "platform/resource/icon_object.h"
#include "tests/support/golden.h"
#include "tests/support/pixels.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t WHITE = 0xFFFFFF;

int Count(const Cells& cells, int nCode) {
    return static_cast<int>(std::count(cells.begin(), cells.end(), nCode));
}

// Each pixel of the text's box is ink (black) where the font has ink, and sea elsewhere: no
// background box is drawn behind it.
::testing::AssertionResult ShowsText(const Surface& frame, int x, int y, const char* text) {
    int pen = x;
    for (const char* p = text; *p != '\0'; ++p) {
        // Cyrillic letters in this code page lie above 127 and would be negative as a signed char,
        // hence the cast.
        const FontGlyph& glyph = GlyphOf(static_cast<unsigned char>(*p));
        for (int row = 0; row < kFontHeight; ++row) {
            for (int col = 0; col < glyph.advance; ++col) {
                // Bit 0 of a glyph row is the column at glyph.left. With left 1, column 0 gives
                // bit -1 and has no ink; the range test comes first because shifting by a negative
                // count is undefined.
                const int bit = col - glyph.left;
                const bool ink = bit >= 0 && bit < 32 && (glyph.rows[row] >> bit) & 1u;
                const std::uint32_t pixel = frame.At(pen + col, y + row);
                // Ink has to be exactly black. Elsewhere only black and white are refused, since
                // the sea behind the text has varying colours.
                if (ink ? pixel != BLACK : pixel == BLACK || pixel == WHITE) {
                    return ::testing::AssertionFailure()
                           << DescribePixel(pixel) << " at (" << pen + col << ", " << y + row
                           << ") in \"" << Cp1251ToUtf8(text) << "\"";
                }
            }
        }
        pen += glyph.advance;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(GameScene, OpensWithTheComputersFleetHiddenOnTheSea) {
    const HeadlessDriver::WindowInfo main = m_driver.Windows().at(0);
    EXPECT_EQ(main.title, "Квиллфен"_cp1251);
    EXPECT_EQ(main.width, 480);
    EXPECT_EQ(main.height, 325);

    const Cells own = CellsOf(Probe().Own());
    const Cells enemy = CellsOf(Probe().Enemy());
    EXPECT_EQ(Count(own, CELL_EMPTY), 100);
    // One ship of four decks, two of three, three of two and four of one: 4 + 6 + 6 + 4 = 20.
    EXPECT_EQ(Count(enemy, CELL_DECK), 20);
    // These three codes filling all 100 cells means that no cell carries a shot yet.
    EXPECT_EQ(Count(enemy, CELL_DECK) + Count(enemy, CELL_GUARD) + Count(enemy, CELL_EMPTY), 100);
    EXPECT_NE(Probe().Own().GetState(), STATE_ACTIVE);
    EXPECT_EQ(Probe().Phase(), 1005);

    // Both boards show the same open sea: the computer's ships are not to be seen.
    const Surface& frame = Window();
    // The own board is empty, so a deck drawn on the computer's board would make the two areas
    // differ.
    EXPECT_TRUE(BlocksEqual(frame, OWN_BOARD_RECT.left, OWN_BOARD_RECT.top, frame,
                            ENEMY_BOARD_RECT.left, ENEMY_BOARD_RECT.top, 200, 200));
    // The sea tile repeats every 50 pixels wherever no child or text covers the window.
    struct Block {
        int x, y, w, h;
    };
    for (const Block& b : {Block{450, 0, 30, 50}, Block{400, 50, 50, 30}, Block{100, 300, 50, 6},
                           Block{400, 322, 50, 3}, Block{230, 100, 10, 50}}) {
        // The reference is the tile at 400, 0. A block is moved there by its remainders: the one
        // at 230, 100 is compared with 430, 0. No block may cross a tile border, or its reference
        // would run out of that tile.
        EXPECT_TRUE(BlocksEqual(frame, b.x, b.y, frame, 400 + b.x % 50, b.y % 50, b.w, b.h));
    }

    EXPECT_TRUE(MatchesGolden(frame, "scene_opening"));
}

TEST_F(GameScene, WritesItsTextsUnderTheBoards) {
    struct Text {
        int x;
        const char* text;
    };
    const Text texts[] = {{32, "Текст"_cp1251}, {77, "100"}, {262, "Еще текст"_cp1251}};
    for (const Text& text : texts) {
        EXPECT_TRUE(ShowsText(Window(), text.x, 306, text.text));
    }
    // After a repaint of the number's area alone it is drawn again over the background.
    m_driver.Run([&] {
        // The invalidation runs inside the program through Run; the frame read afterwards has to
        // show the repainted area.
        const CRect rc(70, 300, 110, 325);
        Dlg().InvalidateRect(&rc);
    });
    EXPECT_TRUE(ShowsText(Window(), 77, 306, "100"));
}

TEST_F(GameScene, OnePlayerWithoutACompleteFleetAsksForTheShips) {
    const char* const text = "Расставьте сначала свои корабли"_cp1251;
    for (int nShips : {-1, 0, 3, 9}) { // -1: before any ships click
        SCOPED_TRACE(nShips);
        if (nShips >= 0) {
            // Starts the layout again, so the 3 ships of one round do not count towards the 9 of
            // the next.
            ClickAt(SHIPS_BUTTON);
            LayOutFleet(nShips);
        }
        ClickAt(ONE_PLAYER_BUTTON);
        ExpectBox(text, MB_OK, IDOK);
        // The mouse is still over the button, yet the click must leave it dark.
        EXPECT_EQ(Probe().OnePlayer().m_bLit, 0);
        EXPECT_TRUE(OnePlayerShowsNormal());
    }
}

TEST_F(GameScene, OnePlayerWithTheFleetAsksWhoBeginsAndChangesNothing) {
    ClickAt(SHIPS_BUTTON);
    LayOutFleet();
    // Length 0 means no ship is left to place; right after the ships button it is 4.
    ASSERT_EQ(Probe().Own().GetShipLen(), 0);
    const Cells own = CellsOf(Probe().Own());
    const Cells enemy = CellsOf(Probe().Enemy());

    for (int answer : {IDYES, IDNO}) { // asked again on each click, either answer alike
        SCOPED_TRACE(answer);
        ClickAt(ONE_PLAYER_BUTTON);
        ExpectBox("Вы первым начнете???"_cp1251, MB_YESNO, answer);
        // The phase moves on to 1004, but without --battle neither answer starts a turn: both
        // boards and the own board's state stay as they were.
        EXPECT_EQ(Probe().Phase(), 1004);
        EXPECT_EQ(CellsOf(Probe().Own()), own);
        EXPECT_EQ(CellsOf(Probe().Enemy()), enemy);
        EXPECT_EQ(Probe().Own().GetState(), STATE_ACTIVE);
        EXPECT_EQ(Probe().OnePlayer().m_bLit, 0);
        EXPECT_TRUE(OnePlayerShowsNormal());
    }
}

TEST_F(GameScene, ShipsStartTheLayoutAgainAndLeaveTheComputersBoard) {
    // A crop is a copy with its own origin, so later repaints do not touch it and comparisons read
    // it from 0, 0.
    const Surface openSea = Crop(Window(), OWN_BOARD_RECT);
    // A miss and a hit on the computer's board first.
    const Cells before = CellsOf(Probe().Enemy());
    // The fleet is random, so the target is looked up: the first deck in reading order. Index 47
    // would be row 4, column 7.
    const int nDeck =
        static_cast<int>(std::find(before.begin(), before.end(), CELL_DECK) - before.begin());
    const int nWater =
        static_cast<int>(std::find(before.begin(), before.end(), CELL_EMPTY) - before.begin());
    ClickAt(EnemyCell(nWater / 10, nWater % 10));
    ClickAt(EnemyCell(nDeck / 10, nDeck % 10));
    // Taken after both shots, because the ships button has to keep them along with the fleet.
    const Cells shot = CellsOf(Probe().Enemy());
    const Surface enemyBoard = Crop(Window(), ENEMY_BOARD_RECT);

    // First a complete fleet is thrown away, then one broken off after four ships.
    for (int nShips : {10, 4}) {
        SCOPED_TRACE(nShips);
        ClickAt(SHIPS_BUTTON);
        LayOutFleet(nShips);
        ClickAt(SHIPS_BUTTON);
        EXPECT_EQ(Probe().Phase(), 1003);
        EXPECT_EQ(Count(CellsOf(Probe().Own()), CELL_EMPTY), 100);
        EXPECT_EQ(Probe().Own().GetPlaced(), 0);
        // The longest ship is up again, as at the start of a layout.
        EXPECT_EQ(Probe().Own().GetShipLen(), 4);
        EXPECT_EQ(Probe().Own().GetState(), STATE_ACTIVE);
        EXPECT_TRUE(BlocksEqual(Window(), OWN_BOARD_RECT.left, OWN_BOARD_RECT.top, openSea, 0, 0,
                                200, 200));

        EXPECT_EQ(CellsOf(Probe().Enemy()), shot);
        EXPECT_EQ(Probe().Enemy().GetShots(), 2);
        EXPECT_EQ(Probe().Enemy().GetHits(), 1);
        EXPECT_TRUE(BlocksEqual(Window(), ENEMY_BOARD_RECT.left, ENEMY_BOARD_RECT.top, enemyBoard,
                                0, 0, 200, 200));
    }
}

TEST_F(GameScene, SinkingTheWholeFleetCongratulatesOnceAndFiringGoesOn) {
    // The decks first, so that open water is left to fire at after the last ship.
    const Cells fleet = CellsOf(Probe().Enemy());
    // Indices of the deck cells in reading order, followed by all the others.
    std::vector<int> order;
    for (int i = 0; i < 100; ++i) {
        if (fleet[i] == CELL_DECK) {
            order.push_back(i);
        }
    }
    for (int i = 0; i < 100; ++i) {
        if (fleet[i] != CELL_DECK) {
            order.push_back(i);
        }
    }

    int nBoxes = 0;
    int nShotsAfter = 0;
    for (int i : order) {
        const int nSunkBefore = Probe().Enemy().GetSunk();
        // Every cell is clicked once, including water that a sinking has already cleared.
        ClickAt(EnemyCell(i / 10, i % 10));
        if (!m_driver.MessageBoxes().empty()) {
            ++nBoxes;
            // The box may appear only on the shot that takes the sunk count from 9 to 10.
            EXPECT_EQ(nSunkBefore, 9);
            EXPECT_EQ(Probe().Enemy().GetSunk(), 10);
            // It has to be answered before the next click, since an open box takes the input.
            ExpectBox("Поздравляю!!! Вы победитель! "_cp1251, MB_YESNO, IDYES);
        } else if (nBoxes > 0 && fleet[i] == CELL_EMPTY) {
            // Adds 1 when the click became a miss. Only cells that were empty from the start are
            // looked at, as water next to a ship is cleared when the ship sinks.
            nShotsAfter += Probe().Enemy().GetCell(i / 10, i % 10) == CELL_MISS;
        }
    }
    EXPECT_EQ(nBoxes, 1);
    EXPECT_GT(nShotsAfter, 0);
    const Cells end = CellsOf(Probe().Enemy());
    EXPECT_EQ(Count(end, CELL_SUNK), 20);
    // No untouched or merely hit cell may remain on the board.
    EXPECT_EQ(Count(end, CELL_SUNK) + Count(end, CELL_CLEARED) + Count(end, CELL_MISS), 100);
    EXPECT_EQ(Probe().Enemy().GetHits(), 20);
    // Clicks on cleared water are not shots. With 30 misses, for example, 50 cells would be
    // cleared and 50 shots counted.
    EXPECT_EQ(Probe().Enemy().GetShots(), 20 + nShotsAfter);
    EXPECT_EQ(Probe().Phase(), 1005);
}

TEST_F(GameScene, LooksAsItShouldThroughAGame) {
    // Golden pictures need the same ships on each run, so the random fleet is replaced.
    SetEnemyFleet();
    // The cells were changed behind the window's back; this has the board drawn from the new ones.
    m_driver.Run([&] { Probe().Enemy().Invalidate(); });

    // A fleet being laid out: four ships down and the fifth turned beneath them.
    ClickAt(SHIPS_BUTTON);
    LayOutFleet(4);
    MoveTo(OwnCell(6, 2));
    ClickAt(OwnCell(6, 2), HeadlessDriver::Button::Right);
    EXPECT_TRUE(MatchesGolden(Window(), "scene_layout"));

    // The whole fleet, and a miss, a hit and a sunk ship on the computer's board.
    ClickAt(SHIPS_BUTTON);
    LayOutFleet();
    // Row 5, column 5 is water, row 9, column 7 the second deck of the four-deck ship, and row 4,
    // column 7 a single-deck ship that sinks at once.
    for (CPoint cell : {EnemyCell(5, 5), EnemyCell(9, 7), EnemyCell(4, 7)}) {
        ClickAt(cell);
    }
    MoveTo(SHIPS_BUTTON); // lit, without a click
    EXPECT_TRUE(MatchesGolden(Window(), "scene_fleet_and_shots"));

    // The last deck sunk, drawn behind the congratulation.
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            // Codes are read as the scan arrives, so ships sunk on the way are skipped. The scan
            // ends on row 9, column 9, the last deck of the last ship, and no later click meets
            // the open box.
            if (Probe().Enemy().GetCell(r, c) == CELL_DECK ||
                Probe().Enemy().GetCell(r, c) == CELL_HIT) {
                ClickAt(EnemyCell(r, c));
            }
        }
    }
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    // The box is a window of its own, so the dialog's frame lacks it and the composed screen is
    // needed.
    EXPECT_TRUE(MatchesGolden(Screen(), "scene_victory"));
    // TearDown sends Escape only when no box is open, so this one is closed here.
    m_driver.AnswerMessageBox(IDNO);
}

TEST_F(GameScene, AnswersTheDragIconQueryWithTheApplicationIcon) {
    LRESULT result = 0;
    m_driver.Run([&] { result = Dlg().SendMessage(WM_QUERYDRAGICON); });
    // The message result carries the icon handle as an integer; it must be the very handle the
    // dialog holds, not a copy.
    const HICON hIcon = reinterpret_cast<HICON>(result);
    ASSERT_NE(hIcon, nullptr);
    EXPECT_EQ(hIcon, Probe().Icon());
    EXPECT_FALSE(hIcon->isCursor);
    EXPECT_EQ(hIcon->images.size(), 9u); // icon 128: three sizes in three depths
}

TEST_F(GameScene, GivesTheBackendEachSizeOfTheApplicationIconInItsMostColours) {
    const HICON hIcon = Probe().Icon();
    ASSERT_NE(hIcon, nullptr);
    const std::vector<IconPicture>& pictures = m_driver.Icon();
    ASSERT_EQ(pictures.size(), 3u);
    for (const IconPicture& picture : pictures) {
        SCOPED_TRACE(picture.width);
        // The icon holds each size in several depths. The 24-bit image of the same width is the
        // one the backend should have received.
        const auto truest = std::find_if(hIcon->images.begin(), hIcon->images.end(), [&](auto& i) {
            return i.width == picture.width && i.bitCount == 24;
        });
        ASSERT_NE(truest, hIcon->images.end());
        ASSERT_EQ(picture.height, truest->height);
        // Pixels are counted and judged once per size, so a wrong picture gives one failure
        // instead of hundreds.
        int clear = 0, wrong = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * picture.width + x);
                // A masked pixel is expected as 0, fully clear; others get full opacity in the top
                // byte, so 0x336699 becomes 0xFF336699.
                const std::uint32_t want =
                    truest->transparent[i] ? 0 : 0xFF000000u | truest->pixels.At(x, y);
                clear += truest->transparent[i] ? 1 : 0;
                wrong += picture.argb[i] != want ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(clear, 0); // the corners are see-through: the mask was read
    }
}

enum class Ending { Enter, Escape, CloseBox };

class GameEnds : public GameScene, public ::testing::WithParamInterface<Ending> {};

TEST_P(GameEnds, AndSoDoesTheProgram) {
    switch (GetParam()) {
    case Ending::Enter:
        m_driver.Key(VK_RETURN);
        break;
    case Ending::Escape:
        m_driver.Key(VK_ESCAPE);
        break;
    case Ending::CloseBox:
        m_driver.Close();
        break;
    }
    // The dialog is gone by now, so only the driver and the application object are asked. TearDown
    // sees the finished program and presses nothing.
    EXPECT_TRUE(m_driver.Finished());
    EXPECT_EQ(m_driver.Result(), 0);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

// Each ending runs as a separate test with its own start of the program.
INSTANTIATE_TEST_SUITE_P(GameScene, GameEnds,
                         ::testing::Values(Ending::Enter, Ending::Escape, Ending::CloseBox));
