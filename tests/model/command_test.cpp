/*
 * Checks how the board model answers commands and treats cell positions off the board. Tests act
 * on a new model and compare its state through Snap, so a stray change fails even in a field the
 * test never names. Repaints are counted apart, in nRepaints.
 */
#include <gtest/gtest.h>

#include "tests/model/model_test_support.h"

namespace {

const std::string EMPTY_BOARD = R"(..........
..........
..........
..........
..........
..........
..........
..........
..........
..........
)";

TEST(Command, NewBoardIsEmptyInactiveAndNotReady) {
    TestModel model;
    const Snapshot fresh{0, STATE_OVER, 0, 0, 0, 4, DIR_RIGHT, 0, -1, -1, 0, EMPTY_BOARD};
    EXPECT_EQ(Snap(model), fresh);
    EXPECT_EQ(model.Command(FC_CHECK_READY, 0), 0);
    EXPECT_EQ(model.nRepaints, 0);
    EXPECT_EQ(Snap(model), fresh);
}

TEST(Command, StartPlacementClearsTheBoardAndKeepsTheCounters) {
    TestModel model;
    model.SetKind(KIND_OWN);
    ASSERT_TRUE(model.TryPlaceShip(0, 0, 1, DIR_RIGHT));
    // With cells 20 pixels wide, 100,100 is cell (5, 5), so one shot there only wounds this
    // two-deck ship.
    ASSERT_TRUE(model.TryPlaceShip(100, 100, 2, DIR_RIGHT));
    ASSERT_EQ(model.Fire(0, 0).outcome, SHOT_SUNK);
    ASSERT_EQ(model.Fire(5, 5).outcome, SHOT_HIT);
    ASSERT_EQ(model.Fire(9, 9).outcome, SHOT_MISS);
    model.Command(FC_START_PLACEMENT, 0);
    model.MovePreview(Px(2), Px(3));
    model.TurnPreview();
    ASSERT_TRUE(model.DropShip());

    // The three shots leave 1 sunk, 3 fired and 2 hits, which the start must keep.
    const Snapshot started{KIND_OWN, STATE_ACTIVE, 1,  3, 2,          4, DIR_RIGHT,
                           0,        -1,           -1, 0, EMPTY_BOARD};
    EXPECT_EQ(model.Command(FC_START_PLACEMENT, 0), 1);
    EXPECT_EQ(Snap(model), started);
    // One for each start so far; the shots and the drop add none.
    EXPECT_EQ(model.nRepaints, 2);

    EXPECT_EQ(model.Command(FC_START_PLACEMENT, 0), 1);
    EXPECT_EQ(Snap(model), started);
    EXPECT_EQ(model.nRepaints, 3);
}

TEST(Command, CheckReadyAnswersWhetherTheFleetIsComplete) {
    for (int nLen = 0; nLen <= 4; ++nLen) {
        SCOPED_TRACE(nLen);
        TestModel model;
        model.SetShipLen(nLen);
        const Snapshot before = Snap(model);
        // Length 0 means no ship is left to place.
        EXPECT_EQ(model.Command(FC_CHECK_READY, 0), nLen == 0 ? 1 : 0);
        EXPECT_EQ(model.nRepaints, nLen == 0 ? 1 : 0);
        EXPECT_EQ(Snap(model), before);
    }
}

TEST(Command, OtherCodesAnswerOneAndChangeNothing) {
    for (int nCode : {FC_START_PLACEMENT + 1, FC_START_PLACEMENT + 2, FC_CHECK_READY + 1, 0, -1}) {
        SCOPED_TRACE(nCode);
        TestModel model;
        // A fleet on the board makes an unwanted clearing show in the snapshot.
        model.PlaceFleet();
        const Snapshot before = Snap(model);
        EXPECT_EQ(model.Command(nCode, 0), 1);
        EXPECT_EQ(model.nRepaints, 0);
        EXPECT_EQ(Snap(model), before);
    }
}

TEST(Cells, PositionsOffTheBoardHoldNoCell) {
    TestModel model;
    model.SetCell(0, 0, CELL_DECK);
    model.SetCell(9, 9, CELL_MISS);
    EXPECT_EQ(model.GetCell(0, 0), CELL_DECK);
    EXPECT_EQ(model.GetCell(9, 9), CELL_MISS);
    const Snapshot before = Snap(model);
    // With an unchecked index of row * 10 + column, (-1, 10) would read the deck at (0, 0) and (0,
    // 10) would write into (1, 0).
    const int offBoard[][2] = {{-1, 0}, {0, -1}, {10, 0}, {0, 10}, {-1, 10}, {10, 9}, {1000, 1000}};
    for (const auto& pos : offBoard) {
        SCOPED_TRACE(testing::Message() << pos[0] << "," << pos[1]);
        EXPECT_EQ(model.GetCell(pos[0], pos[1]), 0);
        model.SetCell(pos[0], pos[1], CELL_DECK);
        EXPECT_EQ(Snap(model), before);
    }
}

} // namespace
