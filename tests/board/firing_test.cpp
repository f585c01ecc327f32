/*
 * Fires at the boards of the dialog and compares what a shot leaves behind: the cell's code, the
 * rectangles presented, the notes sent to the parent and the board's counters. Ships go straight
 * onto a board in pixel coordinates, then clicks or raw mouse messages pass through the driver.
 * Presents() hands over only what was presented since its last call, so a test calls it once to
 * drop earlier repaints before checking that nothing more is painted.
 */
#include "tests/board/board_scene.h"

#include "platform/core/cp1251.h"
#include "tests/support/pixels.h"

namespace {

// The notes stay empty for a shot at a cell already fired at, and also for a hit that leaves its
// ship afloat.
struct ShotCase {
    const char* name;
    int nRow;
    int nCol;
    int nCodeAfter;            // of the shot cell
    RECT repainted;            // board pixels; empty: no repaint at all
    std::vector<WPARAM> notes; // sent to the parent
};

} // namespace

class FiringScene : public BoardScene, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(FiringScene, ClickRepaintsWhatChangedAndNotifiesTheParent) {
    const ShotCase& c = GetParam();
    CField& enemy = dlg.m_enemy;
    enemy.TryPlaceShip(80, 80, 1, DIR_RIGHT);   // single deck at row 4, column 4
    enemy.TryPlaceShip(0, 0, 1, DIR_RIGHT);     // single deck in the corner
    enemy.TryPlaceShip(120, 180, 4, DIR_RIGHT); // row 9, columns 6..9
    enemy.TryPlaceShip(0, 120, 2, DIR_RIGHT);   // row 6, columns 0..1
    // Three of the four decks are struck beforehand without a click, so one shot at (9, 6) sinks
    // the whole ship.
    enemy.SetCell(9, 7, CELL_HIT);
    enemy.SetCell(9, 8, CELL_HIT);
    enemy.SetCell(9, 9, CELL_HIT);
    enemy.SetCell(2, 8, CELL_MISS);

    ClickCell(ENEMY_BOARD_ORIGIN, c.nRow, c.nCol);

    EXPECT_EQ(enemy.GetCell(c.nRow, c.nCol), c.nCodeAfter);
    std::vector<std::vector<RECT>> expected;
    // An empty rectangle leaves the expected list empty, which demands no present at all rather
    // than a present without area.
    if (c.repainted.right > c.repainted.left)
        expected.push_back({InDialog(ENEMY_BOARD_ORIGIN, c.repainted)});
    EXPECT_EQ(Presents(), expected);
    EXPECT_EQ(dlg.m_notes, c.notes);
}

// A sinking repaints the ship and its ring, cut off at the board's edge. The deck at (4, 4) has a
// ring over rows and columns 3..5, pixels 60 to 120; for the ship in row 9, columns 6..9, it is
// rows 8..9 and columns 5..9, giving {100, 160, 200, 200}.
INSTANTIATE_TEST_SUITE_P(
    Shots, FiringScene,
    ::testing::Values(
        ShotCase{"OpenWater", 2, 2, CELL_MISS, {40, 40, 60, 60}, {NOTIFY_MISS}},
        ShotCase{"GuardWater", 3, 3, CELL_MISS, {60, 60, 80, 80}, {NOTIFY_MISS}},
        ShotCase{"ShotBefore", 2, 8, CELL_MISS, {}, {}},
        ShotCase{"DeckOfAShipAfloat", 6, 0, CELL_HIT, {0, 120, 20, 140}, {}},
        ShotCase{"SingleDeck", 4, 4, CELL_SUNK, {60, 60, 120, 120}, {NOTIFY_SUNK}},
        ShotCase{"SingleDeckInTheCorner", 0, 0, CELL_SUNK, {0, 0, 40, 40}, {NOTIFY_SUNK}},
        ShotCase{"LastDeckAtTheEdge", 9, 6, CELL_SUNK, {100, 160, 200, 200}, {NOTIFY_SUNK}}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return info.param.name; });

TEST_F(BoardScene, RepeatedClickDoesNothingAtAll) {
    ClickCell(ENEMY_BOARD_ORIGIN, 5, 5);
    Presents();
    const int nShots = dlg.m_enemy.GetShots();
    ClickCell(ENEMY_BOARD_ORIGIN, 5, 5);
    EXPECT_TRUE(Presents().empty());
    EXPECT_EQ(dlg.m_notes, std::vector<WPARAM>{NOTIFY_MISS});
    EXPECT_EQ(dlg.m_enemy.GetShots(), nShots);
}

TEST_F(BoardScene, TenthSinkingCongratulatesOnceAfterItsNotification) {
    // Ten single decks two cells apart; each click sinks one.
    const int kRows[] = {0, 0, 0, 0, 0, 2, 2, 2, 2, 2};
    const int kCols[] = {0, 2, 4, 6, 8, 0, 2, 4, 6, 8};
    for (int i = 0; i < 10; ++i)
        dlg.m_enemy.TryPlaceShip(kCols[i] * CELL_PX, kRows[i] * CELL_PX, 1, DIR_RIGHT);
    // Stops one ship short, so the check below proves that nine sinkings bring no box.
    for (int i = 0; i < 9; ++i)
        ClickCell(ENEMY_BOARD_ORIGIN, kRows[i], kCols[i]);
    EXPECT_TRUE(driver.MessageBoxes().empty());

    ClickCell(ENEMY_BOARD_ORIGIN, 2, 8);
    const std::vector<MessageBoxInfo> boxes = driver.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string("Поздравляю!!! Вы победитель! "_cp1251));
    ASSERT_EQ(boxes[0].buttons.size(), 2u);
    EXPECT_EQ(boxes[0].buttons[0].id, IDYES);
    EXPECT_EQ(boxes[0].buttons[1].id, IDNO);
    // Read while the box is still open: all ten notes are there, so the tenth was sent before the
    // box came up.
    EXPECT_EQ(dlg.m_notes, std::vector<WPARAM>(10, NOTIFY_SUNK)) << "the report comes first";
    // The sunk ship and its ring are painted behind the open box.
    EXPECT_EQ(BoardPixels(ENEMY_BOARD_ORIGIN).At(190, 70), Rgb(22, 60, 84));

    driver.AnswerMessageBox(IDNO);
    EXPECT_TRUE(driver.MessageBoxes().empty());
    EXPECT_EQ(dlg.m_enemy.GetSunk(), 10);
    EXPECT_EQ(dlg.m_enemy.GetState(), STATE_OVER);

    // Firing goes on; the box never comes again.
    ClickCell(ENEMY_BOARD_ORIGIN, 9, 9);
    EXPECT_TRUE(driver.MessageBoxes().empty());
    EXPECT_EQ(dlg.m_notes.back(), static_cast<WPARAM>(NOTIFY_MISS));
}

TEST_F(BoardScene, OwnBoardIgnoresFiringClicks) {
    LayOutFleet(dlg.m_own);
    ClickCell(OWN_BOARD_ORIGIN, 0, 0);
    EXPECT_EQ(dlg.m_own.GetCell(0, 0), CELL_DECK);
    EXPECT_EQ(dlg.m_own.GetShots(), 0);
    EXPECT_TRUE(Presents().empty());
    EXPECT_TRUE(dlg.m_notes.empty());
}

TEST_F(BoardScene, PositionsOutsideTheBoardAreRefused) {
    // The layer sends these only to a window holding the capture; a board never takes it.
    driver.Run([this] { dlg.m_own.Command(FC_START_PLACEMENT, 0); });
    Presents();
    // On a board of 200 pixels, 200 is the first position past the edge. The small negative values
    // matter because -5 / 20 is 0 in C++: a range check made after the division would take them
    // for row or column 0.
    const POINT outside[] = {{-5, 30}, {30, -5}, {200, 30}, {30, 200}, {-1, -1}};
    for (const POINT& pt : outside) {
        driver.Run([&] {
            dlg.m_enemy.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
            dlg.m_own.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        });
        EXPECT_EQ(dlg.m_enemy.GetShots(), 0) << pt.x << ", " << pt.y;
        EXPECT_EQ(dlg.m_own.GetPreviewX(), -1) << pt.x << ", " << pt.y;
    }
    EXPECT_TRUE(Presents().empty());
    EXPECT_TRUE(dlg.m_notes.empty());
}
