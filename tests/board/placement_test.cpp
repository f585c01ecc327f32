#include "tests/board/board_scene.h"

#include "tests/support/golden.h"
#include "tests/support/pixels.h"

namespace {

using Presented = std::vector<std::vector<RECT>>;

// One present of each rectangle in turn, board pixels moved into the dialog.
Presented OnOwn(std::initializer_list<RECT> rects) {
    Presented presents;
    for (const RECT& rc : rects)
        presents.push_back({InDialog(OWN_BOARD_ORIGIN, rc)});
    return presents;
}

} // namespace

class PlacementScene : public BoardScene {
  protected:
    void SetUp() override {
        BoardScene::SetUp();
        driver.Run([this] { dlg.m_own.Command(FC_START_PLACEMENT, 0); });
        Presents();
    }

    // The buttons act where the preview stands; where the mouse is does not matter.
    void Turn() { ClickCell(OWN_BOARD_ORIGIN, 5, 5, HeadlessDriver::Button::Right); }
    void Drop() { ClickCell(OWN_BOARD_ORIGIN, 5, 5); }
    void TurnTo(int nDir) {
        for (int i = 0; i < 4 && dlg.m_own.GetDir() != nDir; ++i)
            Turn();
        ASSERT_EQ(dlg.m_own.GetDir(), nDir);
    }
};

TEST_F(PlacementScene, WholeFleetLaidOutWithTheMouse) {
    CField& own = dlg.m_own;
    for (int i = 0; i < 10; ++i) {
        const Ship& ship = FLEET[i];
        SCOPED_TRACE(::testing::Message() << "ship " << i + 1);
        MoveToCell(OWN_BOARD_ORIGIN, 5, 5); // where every ship turns freely
        TurnTo(ship.bVertical ? DIR_DOWN : DIR_RIGHT);
        MoveToCell(OWN_BOARD_ORIGIN, ship.nRow, ship.nCol);
        ASSERT_EQ(own.GetPreviewX(), ship.nCol * CELL_PX);
        ASSERT_EQ(own.GetPreviewY(), ship.nRow * CELL_PX);
        if (i == 9) {
            EXPECT_TRUE(MatchesGolden(Crop(driver.Frame(), OWN_STRIPS), "board_own"));
        }
        Drop();
        ASSERT_EQ(own.GetPlaced(), i + 1);
    }

    CFieldModel expected;
    LayOutFleet(expected);
    for (int r = 0; r < BOARD_CELLS; ++r)
        for (int c = 0; c < BOARD_CELLS; ++c)
            EXPECT_EQ(own.GetCell(r, c), expected.GetCell(r, c)) << "cell " << r << ", " << c;
    int nReady = 0;
    driver.Run([&] { nReady = own.Command(FC_CHECK_READY, 0); });
    EXPECT_EQ(nReady, 1);

    // Complete: the preview has no area, and a drop does nothing.
    MoveToCell(OWN_BOARD_ORIGIN, 4, 4);
    Drop();
    EXPECT_EQ(own.GetPlaced(), 10);
    EXPECT_EQ(own.GetCell(4, 4), CELL_EMPTY);
}

TEST_F(PlacementScene, PreviewFollowsTheMouseAndLeavesNoTrace) {
    PreviewRecordingField& own = dlg.m_own;
    const Surface empty = EmptyBoard();
    const Surface& ship4 = PixelsOf(own.GetShipBitmap(6));

    Turn();                             // before the preview shows: nothing turns
    MoveToCell(OWN_BOARD_ORIGIN, 4, 9); // the four-deck ship does not fit from column 9
    EXPECT_EQ(own.GetDir(), DIR_RIGHT);
    EXPECT_EQ(own.GetPreviewRect(), PixelRect{});
    EXPECT_TRUE(Presents().empty());

    MoveToCell(OWN_BOARD_ORIGIN, 4, 6);
    EXPECT_EQ(Presents(), OnOwn({{120, 80, 200, 100}}));
    EXPECT_TRUE(BlocksEqual(BoardPixels(OWN_BOARD_ORIGIN), 121, 81, ship4, 0, 0, 79, 19));

    MoveToCell(OWN_BOARD_ORIGIN, 5, 8); // would leave the board: the preview stays
    EXPECT_EQ(own.GetPreviewX(), 120);
    EXPECT_EQ(own.GetPreviewY(), 80);
    EXPECT_TRUE(Presents().empty());

    // The old area is painted on its own, without the preview, before the new one.
    own.m_previewAtPaint.clear();
    MoveToCell(OWN_BOARD_ORIGIN, 5, 6);
    EXPECT_EQ(Presents(), OnOwn({{120, 80, 200, 100}, {120, 100, 200, 120}}));
    EXPECT_EQ(own.m_previewAtPaint, (std::vector<int>{0, 1}));
    const Surface board = BoardPixels(OWN_BOARD_ORIGIN);
    EXPECT_TRUE(BlocksEqual(board, 120, 80, empty, 120, 80, 80, 20));
    EXPECT_TRUE(BlocksEqual(board, 121, 101, ship4, 0, 0, 79, 19));
}

TEST_F(PlacementScene, FourTurnsRepaintTheirRectangles) {
    PreviewRecordingField& own = dlg.m_own;
    MoveToCell(OWN_BOARD_ORIGIN, 5, 5);
    Presents();
    const Surface before = BoardPixels(OWN_BOARD_ORIGIN);

    const struct {
        int nDir;
        RECT oldRect;
        RECT newRect;
    } turns[] = {
        {DIR_DOWN, {100, 100, 181, 121}, {100, 100, 120, 180}},
        {DIR_LEFT, {100, 100, 121, 181}, {40, 100, 120, 120}},
        {DIR_UP, {40, 100, 120, 121}, {100, 40, 120, 121}},
        {DIR_RIGHT, {100, 40, 121, 121}, {100, 100, 181, 121}},
    };
    for (const auto& t : turns) {
        own.m_previewAtPaint.clear();
        Turn();
        EXPECT_EQ(own.GetDir(), t.nDir);
        EXPECT_EQ(Presents(), OnOwn({t.oldRect, t.newRect})) << "turn to " << t.nDir;
        EXPECT_EQ(own.m_previewAtPaint, (std::vector<int>{0, 1})) << "turn to " << t.nDir;
    }
    EXPECT_TRUE(BlocksEqual(BoardPixels(OWN_BOARD_ORIGIN), 0, 0, before, 0, 0, 200, 200));

    MoveToCell(OWN_BOARD_ORIGIN, 9, 0);
    Presents();
    Turn(); // downwards from the last row: refused
    EXPECT_EQ(own.GetDir(), DIR_RIGHT);
    EXPECT_TRUE(Presents().empty());
}

TEST_F(PlacementScene, DropsFollowThePlacementRule) {
    CField& own = dlg.m_own;
    MoveToCell(OWN_BOARD_ORIGIN, 4, 0);
    Presents();
    const Surface shown = BoardPixels(OWN_BOARD_ORIGIN);

    Drop();
    EXPECT_EQ(own.GetPlaced(), 1);
    EXPECT_EQ(own.GetShipLen(), 3);
    EXPECT_TRUE(Presents().empty()) << "the ship is on the screen already";
    EXPECT_TRUE(BlocksEqual(BoardPixels(OWN_BOARD_ORIGIN), 0, 0, shown, 0, 0, 200, 200));

    Drop(); // the next ship's preview stands over the one just placed
    EXPECT_EQ(own.GetPlaced(), 1);

    // Painted again, the shorter preview covers the placed ship but for its last deck.
    Repaint(own);
    const Surface board = BoardPixels(OWN_BOARD_ORIGIN);
    EXPECT_TRUE(BlocksEqual(board, 1, 81, PixelsOf(own.GetShipBitmap(4)), 0, 0, 59, 19));
    EXPECT_TRUE(BlocksEqual(board, 61, 81, PixelsOf(own.GetShipBitmap(6)), 60, 0, 19, 19));

    MoveToCell(OWN_BOARD_ORIGIN, 5, 4); // touches the placed ship at a corner
    Drop();
    EXPECT_EQ(own.GetPlaced(), 1);
    EXPECT_EQ(own.GetCell(5, 4), CELL_GUARD);
    EXPECT_EQ(own.GetCell(5, 5), CELL_EMPTY);

    MoveToCell(OWN_BOARD_ORIGIN, 6, 4);
    Drop();
    EXPECT_EQ(own.GetPlaced(), 2);
    EXPECT_EQ(own.GetCell(6, 4), CELL_DECK);
}

TEST_F(BoardScene, InactiveOwnBoardIgnoresTheMouse) {
    CField& own = dlg.m_own;
    MoveToCell(OWN_BOARD_ORIGIN, 4, 4);
    ClickCell(OWN_BOARD_ORIGIN, 4, 4, HeadlessDriver::Button::Right);
    ClickCell(OWN_BOARD_ORIGIN, 4, 4);
    EXPECT_EQ(own.GetPreviewX(), -1);
    EXPECT_EQ(own.GetPlaced(), 0);
    EXPECT_TRUE(Presents().empty());
}
