/*
 * Drives the laying of a fleet by mouse on the model alone, with pixel positions in place of mouse
 * events. The start command makes an own board wait, the first MovePreview to a cell with room for
 * the ship shows the preview, later moves and turns shift it, and DropShip writes the ship there
 * and goes on to the next length. A refused move or turn answers an empty PreviewChange and a
 * refused drop answers false, with snapshots showing that the model stayed as it was.
 */
#include <gtest/gtest.h>

#include "tests/model/model_test_support.h"

// Stands outside the unnamed namespace because GoogleTest finds PrintTo by argument-dependent
// lookup, which would not look in there.
void PrintTo(const PreviewChange& change, std::ostream* os) {
    *os << "action " << change.action << " old ";
    PrintTo(change.oldRect, os);
    *os << " new ";
    PrintTo(change.newRect, os);
}

namespace {

// The own board right after the ships button: waiting for the preview.
TestModel Placing() {
    // The kind is set before the command, since a start on an enemy or label board brings up no
    // preview.
    TestModel model;
    model.SetKind(KIND_OWN);
    model.Command(FC_START_PLACEMENT, 0);
    return model;
}

// The own board with the four-deck preview shown at row 5, column 5.
TestModel PreviewAtFiveFive() {
    // Four decks fit from this cell in every direction: columns 5..8 to the right, 2..5 to the
    // left, and the same rows down and up. Tests can therefore turn freely from here.
    TestModel model = Placing();
    model.MovePreview(Px(5), Px(5));
    return model;
}

TEST(ManualPlacement, OnlyTheActiveOwnBoardTakesPart) {
    TestModel idleOwn;
    idleOwn.SetKind(KIND_OWN);
    TestModel enemy;
    enemy.SetKind(KIND_ENEMY);
    enemy.Command(FC_START_PLACEMENT, 0);
    TestModel labels;
    labels.SetKind(KIND_ROW_LABELS);
    labels.Command(FC_START_PLACEMENT, 0);
    // Pointers, so that the loop works on the three models themselves and not on const copies in
    // the list.
    for (TestModel* model : {&idleOwn, &enemy, &labels}) {
        SCOPED_TRACE(model->GetKind());
        const Snapshot before = Snap(*model);
        EXPECT_EQ(model->MovePreview(Px(2), Px(2)), PreviewChange{});
        EXPECT_EQ(model->TurnPreview(), PreviewChange{});
        EXPECT_FALSE(model->DropShip());
        EXPECT_EQ(Snap(*model), before);
    }
}

TEST(ManualPlacement, PreviewFirstAppearsWhereTheFirstShipFits) {
    TestModel model = Placing();
    const Snapshot waiting = Snap(model);
    EXPECT_EQ(model.TurnPreview(), PreviewChange{});
    EXPECT_FALSE(model.DropShip());
    EXPECT_EQ(model.MovePreview(190, 85), PreviewChange{}); // column 9
    EXPECT_EQ(model.GetPreviewRect(), PixelRect{});
    EXPECT_EQ(Snap(model), waiting);

    EXPECT_EQ(model.MovePreview(125, 95), (PreviewChange{PREVIEW_SHOWN, {}, {120, 80, 200, 100}}));
    // Built from the waiting state with just the preview fields changed, so a change to anything
    // else fails the comparison.
    Snapshot shown = waiting;
    shown.xPreview = 120;
    shown.yPreview = 80;
    shown.bPreview = 1;
    EXPECT_EQ(Snap(model), shown);
    EXPECT_EQ(model.GetPreviewRect(), (PixelRect{120, 80, 200, 100}));

    // Pixel 139,99 is the last one of the cell that starts at 120,80, so the preview has nowhere
    // to go and there is nothing to repaint.
    EXPECT_EQ(model.MovePreview(139, 99), PreviewChange{}); // the same cell
    EXPECT_EQ(Snap(model), shown);
}

TEST(ManualPlacement, MouseOutsideTheBoardIsIgnored) {
    // The board is 200 pixels wide, so 200 is the first position past it. The -1 cases matter
    // because integer division rounds toward zero: -1 / 20 is 0, which would pass for the first
    // cell.
    const int outside[][2] = {{-1, 0}, {0, -1}, {200, 0}, {0, 200}, {-20, -20}, {1000, 5}};
    // Taken by value because the elements of the list are const and MovePreview needs a model it
    // can change.
    for (TestModel model : {Placing(), PreviewAtFiveFive()}) {
        const Snapshot before = Snap(model);
        for (const auto& pos : outside) {
            SCOPED_TRACE(testing::Message() << pos[0] << "," << pos[1]);
            EXPECT_EQ(model.MovePreview(pos[0], pos[1]), PreviewChange{});
            EXPECT_EQ(Snap(model), before);
        }
    }
}

// A move to row 3, column 4 (or to where the ship would leave the board) in each orientation.
TEST(ManualPlacement, MovesRepaintTheRectanglesOfTheirOrientation) {
    // The repaint rectangles in change are written out in full, as they can differ by a pixel at
    // an edge from what GetPreviewRect answers: after three turns the new one starts at 81, the
    // preview at 80.
    struct Case {
        int nTurns;
        int nCol, nRow;
        PreviewChange change;
        PixelRect preview; // after the move
    };
    // The preview at row 5, column 5 after 0, 1, 2 and 3 turns. The anchor cell stays at one end:
    // to the left the ship covers x 40 to 120, which is columns 2..5.
    const PixelRect stays[] = {
        {100, 100, 180, 120}, {100, 100, 120, 180}, {40, 100, 120, 120}, {100, 40, 120, 120}};
    // The last four moves are refused by one cell each: right from column 7 needs column 10, down
    // from row 7 needs row 10, left from column 2 and up from row 2 need -1.
    const Case cases[] = {
        {0, 4, 3, {PREVIEW_MOVED, {100, 100, 180, 120}, {80, 60, 160, 80}}, {80, 60, 160, 80}},
        {1, 4, 3, {PREVIEW_MOVED, {100, 100, 121, 181}, {80, 60, 101, 141}}, {80, 60, 100, 140}},
        {2, 4, 3, {PREVIEW_MOVED, {40, 100, 121, 121}, {20, 60, 101, 81}}, {20, 60, 100, 80}},
        {3, 4, 3, {PREVIEW_MOVED, {100, 40, 121, 121}, {81, 0, 100, 80}}, {80, 0, 100, 80}},
        {0, 7, 3, {}, stays[0]},
        {1, 4, 7, {}, stays[1]},
        {2, 2, 3, {}, stays[2]},
        {3, 4, 2, {}, stays[3]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nTurns << " turns, to " << c.nRow << "," << c.nCol);
        TestModel model = PreviewAtFiveFive();
        for (int i = 0; i < c.nTurns; ++i)
            ASSERT_EQ(model.TurnPreview().action, PREVIEW_MOVED);
        EXPECT_EQ(model.MovePreview(Px(c.nCol), Px(c.nRow)), c.change);
        EXPECT_EQ(model.GetPreviewRect(), c.preview);
        EXPECT_EQ(model.GetPreview(), 1);
        // Relies on the four direction codes being consecutive, in the order right, down, left,
        // up.
        EXPECT_EQ(model.GetDir(), DIR_RIGHT + c.nTurns);
    }
}

TEST(ManualPlacement, FourTurnsComeBackToRight) {
    TestModel model = PreviewAtFiveFive();
    // The old rectangle of a turn need not equal the new one of the turn before: the first ends at
    // 120,180, while the second gives up 121,181.
    const PreviewChange turns[] = {
        {PREVIEW_MOVED, {100, 100, 181, 121}, {100, 100, 120, 180}},
        {PREVIEW_MOVED, {100, 100, 121, 181}, {40, 100, 120, 120}},
        {PREVIEW_MOVED, {40, 100, 120, 121}, {100, 40, 120, 121}},
        {PREVIEW_MOVED, {100, 40, 121, 121}, {100, 100, 181, 121}},
    };
    const int dirs[] = {DIR_DOWN, DIR_LEFT, DIR_UP, DIR_RIGHT};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model.TurnPreview(), turns[i]);
        EXPECT_EQ(model.GetDir(), dirs[i]);
        EXPECT_EQ(model.GetPreviewX(), 100);
        EXPECT_EQ(model.GetPreviewY(), 100);
        EXPECT_EQ(model.GetPreview(), 1);
    }
}

TEST(ManualPlacement, TurnOffTheBoardIsRefused) {
    TestModel model = Placing();
    // Facing right, the ship lies on row 9 in columns 0..3, so it fits until it is turned.
    ASSERT_EQ(model.MovePreview(Px(0), Px(9)).action, PREVIEW_SHOWN);
    const Snapshot before = Snap(model);
    EXPECT_EQ(model.TurnPreview(), PreviewChange{}); // down would need rows 9..12
    EXPECT_EQ(Snap(model), before);
}

TEST(ManualPlacement, RefusedMoveKeepsThePreviewAndTheShipDropsThere) {
    TestModel model = Placing();
    model.MovePreview(Px(6), Px(4));
    // Column 8 would need columns 8..11. The whole move is refused, row included, so the preview
    // stays on row 4.
    EXPECT_EQ(model.MovePreview(Px(8), Px(5)), PreviewChange{});
    EXPECT_EQ(model.GetPreviewRect(), (PixelRect{120, 80, 200, 100}));
    EXPECT_EQ(model.MovePreview(Px(6), Px(5)),
              (PreviewChange{PREVIEW_MOVED, {120, 80, 200, 100}, {120, 100, 200, 120}}));
    // Refused again, so the drop must land at the last accepted place, row 5, columns 6..9, and
    // not under the mouse.
    EXPECT_EQ(model.MovePreview(Px(9), Px(6)), PreviewChange{});
    ASSERT_TRUE(model.DropShip());
    EXPECT_EQ(Picture(model), "..........\n"
                              "..........\n"
                              "..........\n"
                              "..........\n"
                              ".....+++++\n"
                              ".....+####\n"
                              ".....+++++\n"
                              "..........\n"
                              "..........\n"
                              "..........\n");
}

TEST(ManualPlacement, DropTouchingAShipAtACornerIsRefused) {
    TestModel model = Placing();
    model.MovePreview(Px(0), Px(0));
    ASSERT_TRUE(model.DropShip()); // row 0, columns 0..3
    const Snapshot afterFirst = Snap(model);
    EXPECT_FALSE(model.DropShip()); // the next ship stands over the first one
    EXPECT_EQ(Snap(model), afterFirst);

    // The three-deck ship now covers row 1, columns 4..6, and its first cell meets the deck at row
    // 0, column 3 only diagonally.
    ASSERT_EQ(model.MovePreview(Px(4), Px(1)).action, PREVIEW_MOVED);
    const Snapshot atCorner = Snap(model);
    EXPECT_FALSE(model.DropShip());
    EXPECT_EQ(Snap(model), atCorner);
    EXPECT_EQ(model.GetPlaced(), 1);
    EXPECT_EQ(model.GetShipLen(), 3);
}

// The whole fleet by hand, in rows 0, 2 and 4, every ship to the right of its anchor.
TEST(ManualPlacement, FleetComesLongestFirstAndThenIsComplete) {
    // nLenAfter is the length of the next ship once this one is down, 0 when none is left.
    struct Drop {
        int nRow, nCol, nLenAfter;
    };
    const Drop drops[] = {{0, 0, 3}, {0, 5, 3}, {2, 0, 2}, {2, 4, 2}, {2, 7, 2},
                          {4, 0, 1}, {4, 3, 1}, {4, 5, 1}, {4, 7, 1}, {4, 9, 0}};
    TestModel model = Placing();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model.Command(FC_CHECK_READY, 0), 0);
        model.MovePreview(Px(drops[i].nCol), Px(drops[i].nRow));
        ASSERT_TRUE(model.DropShip());
        EXPECT_EQ(model.GetPlaced(), i + 1);
        EXPECT_EQ(model.GetShipLen(), drops[i].nLenAfter);
        // Holds once, at the sixth drop, when the first single-deck ship comes up. The left test
        // runs first, so drops[i - 1] is never read at i = 0. Four turns end where they began,
        // which keeps the later ships facing right.
        if (drops[i].nLenAfter == 1 && drops[i - 1].nLenAfter == 2) {
            for (int nTurn = 0; nTurn < 4; ++nTurn) // a single deck turns anywhere
                EXPECT_EQ(model.TurnPreview().action, PREVIEW_MOVED);
        }
    }
    EXPECT_EQ(model.GetDir(), DIR_RIGHT);
    // One repaint has been asked for by the start, ten drops and ten checks that answered 0
    // together; the check that finds the fleet complete adds the second.
    EXPECT_EQ(model.nRepaints, 1);
    EXPECT_EQ(model.Command(FC_CHECK_READY, 0), 1);
    EXPECT_EQ(model.nRepaints, 2);
    EXPECT_EQ(Picture(model), "####+###+.\n"
                              "++++++++++\n"
                              "###+##+##+\n"
                              "++++++++++\n"
                              "##+#+#+#+#\n"
                              "++++++++++\n"
                              "..........\n"
                              "..........\n"
                              "..........\n"
                              "..........\n");

    // Complete: the preview has no area and still follows the mouse; drops do nothing.
    const Snapshot complete = Snap(model);
    EXPECT_FALSE(model.DropShip());
    EXPECT_EQ(Snap(model), complete);
    EXPECT_EQ(model.GetPreviewRect(), (PixelRect{180, 80, 180, 100}));
    EXPECT_EQ(model.MovePreview(Px(0), Px(9)),
              (PreviewChange{PREVIEW_MOVED, {180, 80, 180, 100}, {0, 180, 0, 200}}));
    // With length 0 even a turn down on row 9 fits, where a four-deck ship is refused. The
    // rectangle swaps zero width for zero height.
    EXPECT_EQ(model.TurnPreview().action, PREVIEW_MOVED);
    EXPECT_EQ(model.GetPreviewRect(), (PixelRect{0, 180, 20, 180}));
    EXPECT_FALSE(model.DropShip());
    EXPECT_EQ(model.GetPlaced(), 10);
    EXPECT_EQ(Picture(model), complete.cells);
}

} // namespace
