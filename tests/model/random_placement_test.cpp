/*
 * Checks how ships get onto the board without a mouse: one at a time through TryPlaceShip, and as
 * a fleet through PlaceFleet and PlaceFleetRandomly. Single ships are compared with drawn
 * pictures. Random layouts have no fixed picture, so DeckGroups gathers the decks back into ships
 * and ExpectFleet judges their lengths, shapes and guard cells. Layouts draw from the C library's
 * generator, which the whole process shares, so the tests seed it before the first PlaceFleet.
 */
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <gtest/gtest.h>

#include "tests/model/model_test_support.h"

namespace {

TEST(TryPlaceShip, WritesTheShipAndItsRingCutAtTheEdges) {
    struct Case {
        int x, y, nLen, nDir;
        const char* picture;
    };
    // Positions are the pixel corner of the anchor cell, from which the ship runs in its
    // direction: 40,60 facing up is row 3, column 2, with decks on rows 3 to 0. Each ship lies at
    // an edge, so part of its ring falls off the board and must be left out.
    const Case cases[] = {
        {120, 0, 4, DIR_RIGHT,
         ".....+####\n"
         ".....+++++\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"},
        {0, 0, 2, DIR_DOWN,
         "#+........\n"
         "#+........\n"
         "++........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"},
        {40, 60, 4, DIR_UP,
         ".+#+......\n"
         ".+#+......\n"
         ".+#+......\n"
         ".+#+......\n"
         ".+++......\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"},
        {180, 180, 1, DIR_RIGHT,
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "........++\n"
         "........+#\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " len " << c.nLen);
        TestModel model;
        const Snapshot before = Snap(model);
        ASSERT_TRUE(model.TryPlaceShip(c.x, c.y, c.nLen, c.nDir));
        // Only the cells may change: placing a ship this way must not count it as placed or touch
        // the next length or direction.
        Snapshot expected = before;
        expected.cells = c.picture;
        EXPECT_EQ(Snap(model), expected);
    }
}

// The fit test at the edges for each orientation, and arguments that are not a ship.
TEST(TryPlaceShip, FitsOnlyWhollyOnTheBoard) {
    struct Case {
        int x, y, nLen, nDir;
        bool bPlaced;
    };
    // Each direction has the last anchor that fits and the first that does not: four decks right
    // from x 120 end at 200, the board's edge, while from 140 they would need column 10. To the
    // left, 60 reaches column 0 and 40 would need column -1. Positions such as 10 or 30 are on the
    // board but not at the corner of a cell, and are refused as well.
    const Case cases[] = {
        {120, 0, 4, DIR_RIGHT, true},
        {140, 0, 4, DIR_RIGHT, false},
        {0, 120, 4, DIR_DOWN, true},
        {0, 140, 4, DIR_DOWN, false},
        {60, 0, 4, DIR_LEFT, true},
        {40, 0, 4, DIR_LEFT, false},
        {0, 60, 4, DIR_UP, true},
        {0, 40, 4, DIR_UP, false},
        {180, 180, 1, DIR_RIGHT, true},
        {0, 0, 1, DIR_UP, true},
        {0, 0, 1, DIR_LEFT, true},
        {180, 180, 1, DIR_DOWN, true},
        // not a ship
        {0, 0, 0, DIR_RIGHT, false},
        {0, 0, 5, DIR_RIGHT, false},
        {0, 0, -1, DIR_RIGHT, false},
        {0, 0, 1, DIR_RIGHT - 1, false},
        {0, 0, 1, DIR_UP + 1, false},
        {0, 0, 1, 0, false},
        // not a cell of the board
        {-20, 0, 1, DIR_RIGHT, false},
        {0, -20, 1, DIR_RIGHT, false},
        {200, 0, 1, DIR_LEFT, false},
        {0, 200, 1, DIR_UP, false},
        {10, 0, 1, DIR_RIGHT, false},
        {0, 30, 1, DIR_RIGHT, false},
        {-1, -1, 1, DIR_RIGHT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.x << "," << c.y << " len " << c.nLen << " dir " << c.nDir);
        TestModel model;
        const Snapshot before = Snap(model);
        EXPECT_EQ(model.TryPlaceShip(c.x, c.y, c.nLen, c.nDir), c.bPlaced);
        const std::string cells = Picture(model);
        // A placed ship must show exactly nLen decks; a refused one must leave no trace, not even
        // part of a ring.
        if (c.bPlaced)
            EXPECT_EQ(std::count(cells.begin(), cells.end(), '#'), c.nLen);
        else
            EXPECT_EQ(Snap(model), before);
    }
}

TEST(TryPlaceShip, RefusesCellsThatAreNotOpenWater) {
    TestModel model;
    ASSERT_TRUE(model.TryPlaceShip(40, 40, 2, DIR_RIGHT)); // row 2, columns 2..3
    const Snapshot before = Snap(model);
    EXPECT_FALSE(model.TryPlaceShip(80, 60, 3, DIR_RIGHT)); // touches at a corner
    EXPECT_FALSE(model.TryPlaceShip(0, 40, 3, DIR_RIGHT));  // runs into it
    EXPECT_FALSE(model.TryPlaceShip(60, 40, 2, DIR_DOWN));  // over its deck
    EXPECT_FALSE(model.TryPlaceShip(60, 60, 1, DIR_DOWN));  // right under it
    EXPECT_EQ(Snap(model), before);

    // One cell of water between: the rings overlap, the first ship stays whole.
    ASSERT_TRUE(model.TryPlaceShip(100, 40, 3, DIR_DOWN));
    // The ships stand in columns 2..3 and in column 5, and column 4 is guard for both. A guard
    // cell may be shared, but no deck may stand on one.
    EXPECT_EQ(Picture(model), "..........\n"
                              ".++++++...\n"
                              ".+##+#+...\n"
                              ".++++#+...\n"
                              "....+#+...\n"
                              "....+++...\n"
                              "..........\n"
                              "..........\n"
                              "..........\n"
                              "..........\n");
}

// The groups of decks that touch, at a side or a corner, as (rows, columns, decks).
struct Group {
    int nRows, nCols, nDecks;
};

// Finds each ship by a flood fill from its first deck in reading order, keeping the outermost rows
// and columns it meets. Diagonal steps count, so two ships that touch at a corner merge: decks at
// 0,0 and 1,1 give one group of 2 rows, 2 columns and 2 decks, which ExpectFleet rejects.
std::vector<Group> DeckGroups(const CFieldModel& model) {
    bool seen[BOARD_CELLS][BOARD_CELLS] = {};
    std::vector<Group> groups;
    for (int r0 = 0; r0 < BOARD_CELLS; ++r0) {
        for (int c0 = 0; c0 < BOARD_CELLS; ++c0) {
            if (seen[r0][c0] || model.GetCell(r0, c0) != CELL_DECK)
                continue;
            int nTop = r0, nBottom = r0, nLeft = c0, nRight = c0, nDecks = 0;
            std::vector<std::pair<int, int>> todo{{r0, c0}};
            // Marked when put on the list, not when taken off, so that a deck reached from two
            // neighbours is counted once.
            seen[r0][c0] = true;
            while (!todo.empty()) {
                const auto [r, c] = todo.back();
                todo.pop_back();
                ++nDecks;
                nTop = std::min(nTop, r);
                nBottom = std::max(nBottom, r);
                nLeft = std::min(nLeft, c);
                nRight = std::max(nRight, c);
                for (int dr = -1; dr <= 1; ++dr) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        // The order of the two tests matters: r + dr and c + dc can be -1 or 10,
                        // and seen is indexed only after GetCell has answered that a deck is
                        // there.
                        if (model.GetCell(r + dr, c + dc) == CELL_DECK && !seen[r + dr][c + dc]) {
                            seen[r + dr][c + dc] = true;
                            todo.push_back({r + dr, c + dc});
                        }
                    }
                }
            }
            groups.push_back({nBottom - nTop + 1, nRight - nLeft + 1, nDecks});
        }
    }
    return groups;
}

// Looks at the cell itself as well as its eight neighbours, so it is true for every deck;
// ExpectFleet skips decks before asking.
bool TouchesDeck(const CFieldModel& model, int r, int c) {
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (model.GetCell(r + dr, c + dc) == CELL_DECK)
                return true;
    return false;
}

// A laid-out fleet: ten straight ships 4, 3, 3, 2, 2, 2, 1, 1, 1, 1 that touch nowhere, guard
// on every other cell that touches a deck, open water everywhere else.
void ExpectFleet(const CFieldModel& model) {
    std::vector<int> lengths;
    for (const Group& g : DeckGroups(model)) {
        EXPECT_TRUE(g.nRows == 1 || g.nCols == 1) << "not straight";
        EXPECT_EQ(g.nDecks, g.nRows * g.nCols) << "not a run";
        lengths.push_back(g.nDecks);
    }
    // Sorting through reverse iterators puts the longest first, since the groups come in board
    // order.
    std::sort(lengths.rbegin(), lengths.rend());
    EXPECT_EQ(lengths, (std::vector<int>{4, 3, 3, 2, 2, 2, 1, 1, 1, 1}));
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            if (model.GetCell(r, c) == CELL_DECK)
                continue;
            EXPECT_EQ(model.GetCell(r, c), TouchesDeck(model, r, c) ? CELL_GUARD : CELL_EMPTY)
                << "cell " << r << "," << c;
        }
    }
}

TEST(PlaceFleet, LaysOutTheFleetAndNothingElse) {
    for (unsigned nSeed = 0; nSeed < 500; ++nSeed) {
        SCOPED_TRACE(nSeed);
        TestModel model;
        model.SetKind(KIND_ENEMY);
        // Taken before the layout, and only its cells are replaced later, so PlaceFleet must leave
        // the kind, counters and preview alone.
        Snapshot expected = Snap(model);
        std::srand(nSeed);
        model.PlaceFleet();
        ExpectFleet(model);
        expected.cells = Picture(model);
        EXPECT_EQ(Snap(model), expected);
        EXPECT_EQ(model.nRepaints, 0);
        // Stops at the first bad seed, which the trace names, instead of repeating the failure for
        // the rest.
        if (HasFailure())
            break;
    }
}

TEST(PlaceFleet, StartsFromOpenWaterOnAUsedBoard) {
    TestModel model;
    std::srand(7);
    model.PlaceFleet();
    // Firing at every cell leaves codes other than deck, guard and open water behind. Any of them
    // that outlived the second layout would fail ExpectFleet.
    for (int r = 0; r < BOARD_CELLS; ++r)
        for (int c = 0; c < BOARD_CELLS; ++c)
            model.Fire(r, c);
    model.PlaceFleet();
    ExpectFleet(model);
}

// The layout is the one the clock's current second seeds: the same within a second.
TEST(PlaceFleetRandomly, SeedsFromTheClock) {
    for (int nAttempt = 0; nAttempt < 3; ++nAttempt) {
        const std::time_t now = std::time(nullptr);
        TestModel expected;
        // The same seed that PlaceFleetRandomly is expected to take. The layout below uses up
        // random numbers, so the second model can match only if it seeds the generator again.
        std::srand(static_cast<unsigned>(now));
        expected.PlaceFleet();
        TestModel model;
        model.PlaceFleetRandomly();
        // The clock is read again after the layout: if it still shows the same second, the seed
        // taken in between was that second too.
        if (std::time(nullptr) != now)
            continue; // the second changed in between: try again
        ExpectFleet(model);
        EXPECT_EQ(Snap(model), Snap(expected));
        return;
    }
    GTEST_SKIP() << "the clock kept changing its second";
}

} // namespace
