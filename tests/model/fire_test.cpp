#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "tests/model/model_test_support.h"

namespace {

struct Cell {
    int nRow;
    int nCol;
};

// A board that is active before the shots, so that a change of state shows.
TestModel ActiveBoard() {
    TestModel model;
    model.SetKind(KIND_ENEMY);
    model.Command(FC_START_PLACEMENT, 0);
    return model;
}

TEST(Fire, EachOutcomeMovesItsCounters) {
    struct Case {
        const char* name;
        int nCode;      // code of the shot cell (4, 4)
        int nNeighbour; // code of (4, 5)
        ShotOutcome outcome;
        int nCodeAfter;
        int nShots, nHits, nSunk, nState;
        CellRect changed;
    };
    const CellRect shotCell{4, 4, 4, 4};
    const Case cases[] = {
        {"water", CELL_EMPTY, CELL_EMPTY, SHOT_MISS, CELL_MISS, 1, 0, 0, STATE_OVER, shotCell},
        {"guard", CELL_GUARD, CELL_DECK, SHOT_MISS, CELL_MISS, 1, 0, 0, STATE_OVER, shotCell},
        {"deck", CELL_DECK, CELL_DECK, SHOT_HIT, CELL_HIT, 1, 1, 0, STATE_ACTIVE, shotCell},
        {"last deck",
         CELL_DECK,
         CELL_HIT,
         SHOT_SUNK,
         CELL_SUNK,
         1,
         1,
         1,
         STATE_ACTIVE,
         {3, 3, 5, 6}},
        {"hit", CELL_HIT, CELL_DECK, SHOT_IGNORED, CELL_HIT, 0, 0, 0, STATE_ACTIVE, {}},
        {"sunk", CELL_SUNK, CELL_EMPTY, SHOT_IGNORED, CELL_SUNK, 0, 0, 0, STATE_ACTIVE, {}},
        {"miss", CELL_MISS, CELL_EMPTY, SHOT_IGNORED, CELL_MISS, 0, 0, 0, STATE_ACTIVE, {}},
        {"cleared",
         CELL_CLEARED,
         CELL_EMPTY,
         SHOT_IGNORED,
         CELL_CLEARED,
         0,
         0,
         0,
         STATE_ACTIVE,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestModel model = ActiveBoard();
        model.SetCell(4, 4, c.nCode);
        model.SetCell(4, 5, c.nNeighbour);
        const ShotResult result = model.Fire(4, 4);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.changed, c.changed);
        EXPECT_EQ(model.GetCell(4, 4), c.nCodeAfter);
        EXPECT_EQ(model.GetShots(), c.nShots);
        EXPECT_EQ(model.GetHits(), c.nHits);
        EXPECT_EQ(model.GetSunk(), c.nSunk);
        EXPECT_EQ(model.GetState(), c.nState);
        EXPECT_EQ(model.nRepaints, 1); // only the one of the start
    }
}

TEST(Fire, ChangedCellsInPixels) {
    EXPECT_EQ((CellRect{4, 4, 4, 4}.ToPixels()), (PixelRect{80, 80, 100, 100}));
    EXPECT_EQ((CellRect{8, 5, 9, 9}.ToPixels()), (PixelRect{100, 160, 200, 200}));
    EXPECT_EQ(CellRect{}.ToPixels(), PixelRect{});
}

TEST(Fire, ShotsOffTheBoardChangeNothing) {
    TestModel model = ActiveBoard();
    model.PlaceFleet();
    const Snapshot before = Snap(model);
    for (const Cell& cell : {Cell{-1, 0}, Cell{0, -1}, Cell{10, 0}, Cell{0, 10}, Cell{-5, 99}}) {
        SCOPED_TRACE(testing::Message() << cell.nRow << "," << cell.nCol);
        const ShotResult result = model.Fire(cell.nRow, cell.nCol);
        EXPECT_EQ(result.outcome, SHOT_IGNORED);
        EXPECT_EQ(result.changed.ToPixels(), PixelRect{});
        EXPECT_EQ(Snap(model), before);
    }
}

// Every order of shots at a ship: each shot but the last is a hit on its own cell, the last
// sinks the whole ship and clears the water around it, cut at the board's edges.
TEST(Fire, SinkingFromEveryOrderOfShots) {
    struct Case {
        int x, y, nLen, nDir;
        PixelRect ring;
    };
    const Case cases[] = {
        {0, 0, 1, DIR_RIGHT, {0, 0, 40, 40}},           // top-left corner
        {80, 80, 1, DIR_RIGHT, {60, 60, 120, 120}},     // open water
        {180, 180, 1, DIR_RIGHT, {160, 160, 200, 200}}, // bottom-right corner
        {0, 0, 2, DIR_DOWN, {0, 0, 40, 60}},            // corner, vertical
        {180, 100, 2, DIR_LEFT, {140, 80, 200, 140}},   // right edge
        {140, 0, 3, DIR_RIGHT, {120, 0, 200, 40}},      // top-right corner
        {180, 60, 3, DIR_DOWN, {160, 40, 200, 140}},    // right edge, vertical
        {120, 180, 4, DIR_RIGHT, {100, 160, 200, 200}}, // bottom edge to the corner
        {0, 60, 4, DIR_UP, {0, 0, 40, 100}},            // left edge, up to the corner
        {100, 100, 4, DIR_LEFT, {20, 80, 140, 140}},    // open water
        {60, 180, 4, DIR_UP, {40, 100, 100, 200}},      // bottom edge, vertical
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ship at " << c.x << "," << c.y << " len " << c.nLen << " dir " << c.nDir);
        TestModel layout = ActiveBoard();
        ASSERT_TRUE(layout.TryPlaceShip(c.x, c.y, c.nLen, c.nDir));
        std::vector<Cell> decks;
        for (int r = 0; r < BOARD_CELLS; ++r)
            for (int col = 0; col < BOARD_CELLS; ++col)
                if (layout.GetCell(r, col) == CELL_DECK)
                    decks.push_back({r, col});
        ASSERT_EQ(static_cast<int>(decks.size()), c.nLen);

        std::vector<int> order(decks.size());
        std::iota(order.begin(), order.end(), 0);
        do {
            TestModel model = layout;
            for (size_t i = 0; i + 1 < order.size(); ++i) {
                const Cell deck = decks[order[i]];
                const ShotResult hit = model.Fire(deck.nRow, deck.nCol);
                ASSERT_EQ(hit.outcome, SHOT_HIT);
                EXPECT_EQ(hit.changed, (CellRect{deck.nRow, deck.nCol, deck.nRow, deck.nCol}));
            }
            const Cell last = decks[order.back()];
            const ShotResult sunk = model.Fire(last.nRow, last.nCol);
            ASSERT_EQ(sunk.outcome, SHOT_SUNK);
            EXPECT_EQ(sunk.changed.ToPixels(), c.ring);
            for (int r = 0; r < BOARD_CELLS; ++r) {
                for (int col = 0; col < BOARD_CELLS; ++col) {
                    const bool bInRing = col * CELL_PX >= c.ring.left &&
                                         col * CELL_PX < c.ring.right &&
                                         r * CELL_PX >= c.ring.top && r * CELL_PX < c.ring.bottom;
                    const int nBefore = layout.GetCell(r, col);
                    const int nExpected = nBefore == CELL_DECK ? CELL_SUNK
                                          : bInRing            ? CELL_CLEARED
                                                               : nBefore;
                    ASSERT_EQ(model.GetCell(r, col), nExpected) << "cell " << r << "," << col;
                }
            }
            EXPECT_EQ(model.GetShots(), c.nLen);
            EXPECT_EQ(model.GetHits(), c.nLen);
            EXPECT_EQ(model.GetSunk(), 1);
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

// Two ships in one row with one cell of water between them: sinking the first clears its own
// ring, the earlier miss in it included, and leaves the struck second ship as it was.
TEST(Fire, SinkingLeavesTheNeighbourAlone) {
    TestModel model = ActiveBoard();
    ASSERT_TRUE(model.TryPlaceShip(20, 60, 2, DIR_RIGHT)); // row 3, columns 1..2
    ASSERT_TRUE(model.TryPlaceShip(80, 60, 3, DIR_RIGHT)); // row 3, columns 4..6
    ASSERT_EQ(model.Fire(3, 4).outcome, SHOT_HIT);
    ASSERT_EQ(model.Fire(2, 0).outcome, SHOT_MISS);
    ASSERT_EQ(model.Fire(3, 1).outcome, SHOT_HIT);
    const ShotResult sunk = model.Fire(3, 2);
    ASSERT_EQ(sunk.outcome, SHOT_SUNK);
    EXPECT_EQ(sunk.changed.ToPixels(), (PixelRect{0, 40, 80, 100}));
    EXPECT_EQ(Picture(model), "..........\n"
                              "..........\n"
                              "~~~~++++..\n"
                              "~SS~x##+..\n"
                              "~~~~++++..\n"
                              "..........\n"
                              "..........\n"
                              "..........\n"
                              "..........\n"
                              "..........\n");
}

// A whole game on random layouts: the decks shot in a random order sink the ten ships, the
// tenth sinking ends the game, every cell around a ship is revealed, and afterwards shots into
// open water are still misses while nothing more sinks.
TEST(Fire, SinkingARandomFleet) {
    for (unsigned nSeed = 1; nSeed <= 50; ++nSeed) {
        SCOPED_TRACE(nSeed);
        TestModel model = ActiveBoard();
        std::srand(nSeed);
        model.PlaceFleet();
        std::string expected = Picture(model);
        std::replace(expected.begin(), expected.end(), '#', 'S');
        std::replace(expected.begin(), expected.end(), '+', '~');

        std::vector<Cell> decks;
        for (int r = 0; r < BOARD_CELLS; ++r)
            for (int c = 0; c < BOARD_CELLS; ++c)
                if (model.GetCell(r, c) == CELL_DECK)
                    decks.push_back({r, c});
        std::shuffle(decks.begin(), decks.end(), std::mt19937(nSeed));
        int nSinkings = 0;
        for (const Cell& deck : decks) {
            ASSERT_EQ(model.GetState(), STATE_ACTIVE);
            const ShotOutcome outcome = model.Fire(deck.nRow, deck.nCol).outcome;
            ASSERT_TRUE(outcome == SHOT_HIT || outcome == SHOT_SUNK);
            nSinkings += outcome == SHOT_SUNK;
        }
        EXPECT_EQ(nSinkings, 10);
        EXPECT_EQ(model.GetSunk(), 10);
        EXPECT_EQ(model.GetHits(), 20);
        EXPECT_EQ(model.GetShots(), 20);
        EXPECT_EQ(model.GetState(), STATE_OVER);
        EXPECT_EQ(Picture(model), expected);

        int nShots = 20;
        for (int r = 0; r < BOARD_CELLS; ++r) {
            for (int c = 0; c < BOARD_CELLS; ++c) {
                const bool bWater = model.GetCell(r, c) == CELL_EMPTY;
                EXPECT_EQ(model.Fire(r, c).outcome, bWater ? SHOT_MISS : SHOT_IGNORED);
                nShots += bWater;
            }
        }
        EXPECT_EQ(model.GetShots(), nShots);
        EXPECT_EQ(model.GetSunk(), 10);
    }
}

} // namespace
