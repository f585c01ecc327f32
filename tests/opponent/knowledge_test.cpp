/*
 * Checks what the board knowledge concludes from reported shots and which reports it refuses. A
 * board is either drawn with Position or built up through Record, then asked for its water, its
 * open hits and the ships still afloat. The last test drives a whole opponent, where NextShot and
 * Report must take turns.
 */
#include <ostream>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "opponent/board_knowledge.h"
#include "opponent/opponent.h"
#include "tests/opponent/position.h"

namespace {

TEST(OpponentKnowledge, WaterLiesAroundASunkShipAndAtTheCornersOfAStruckDeck) {
    const CBoardKnowledge known =
        Position({"..........", "..........", "...#......", "...#......", "..........",
                  "..........", "......x...", "..........", "..........", ".........o"});
    CCellSet water;
    for (int r = 1; r <= 4; ++r)
        for (int c = 2; c <= 4; ++c)
            if (c != 3 || r == 1 || r == 4)
                water.Add(r * 10 + c);
    // Only the diagonal neighbours of the struck deck at 6,6 are water, since its ship may still
    // go on along a side; 99 is the miss itself.
    for (int n : {55, 57, 75, 77, 99})
        water.Add(n);
    EXPECT_EQ(known.Water(), water);
    EXPECT_EQ(known.OpenHits(), CCellSet::Of(66));
    // One two-deck ship is down, which leaves two of that length and nine ships in all.
    EXPECT_EQ(known.Afloat(2), 2);
    EXPECT_EQ(known.AfloatShips(), 9);
}

struct Contradiction {
    const char* name;
    OpponentCell shot;
    OpponentOutcome outcome;
    std::vector<OpponentCell> sunk;
};

// GoogleTest calls this to show a parameter, so a failure prints the name and not raw bytes.
void PrintTo(const Contradiction& c, std::ostream* os) {
    *os << c.name;
}

class Contradictions : public testing::TestWithParam<Contradiction> {};

// After a struck deck at 4,4 and a sunk one-deck ship at 0,0.
TEST_P(Contradictions, AreRefusedAndTeachNothing) {
    CBoardKnowledge known;
    known.Record({4, 4}, OpponentOutcome::Hit, {});
    known.Record({0, 0}, OpponentOutcome::Sunk, {{0, 0}});
    // Copied before the bad report, so that anything recorded ahead of the throw shows as a
    // difference.
    const CBoardKnowledge before = known;
    const Contradiction& c = GetParam();
    EXPECT_THROW(known.Record(c.shot, c.outcome, c.sunk), std::invalid_argument);
    EXPECT_EQ(known.Fired(), before.Fired());
    EXPECT_EQ(known.Water(), before.Water());
    EXPECT_EQ(known.AfloatShips(), before.AfloatShips());
}

// Each report clashes with the board or with the two reports before it: 5,5 meets the struck 4,4
// at a corner, 4,6 was never struck, and 3,4 as a whole ship would touch 4,4.
INSTANTIATE_TEST_SUITE_P(
    OpponentReports, Contradictions,
    testing::Values(
        Contradiction{"OffTheBoard", {10, 0}, OpponentOutcome::Miss, {}},
        Contradiction{"FiredBefore", {4, 4}, OpponentOutcome::Miss, {}},
        Contradiction{"HitAtTheCornerOfAHit", {5, 5}, OpponentOutcome::Hit, {}},
        Contradiction{"HitBesideASunkShip", {1, 1}, OpponentOutcome::Hit, {}},
        Contradiction{"SunkWithoutTheShot", {4, 5}, OpponentOutcome::Sunk, {{4, 4}}},
        Contradiction{
            "SunkWithAnUnstruckDeck", {4, 5}, OpponentOutcome::Sunk, {{4, 4}, {4, 5}, {4, 6}}},
        Contradiction{"SunkNotInLine", {5, 4}, OpponentOutcome::Sunk, {{4, 4}, {5, 4}, {5, 5}}},
        Contradiction{"SunkTouchingAStruckDeck", {3, 4}, OpponentOutcome::Sunk, {{3, 4}}},
        Contradiction{"SunkOfNoShipsLength", {4, 5}, OpponentOutcome::Sunk, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpponentKnowledge, ASunkLengthNoLongerAfloatIsRefused) {
    CBoardKnowledge known =
        Position({"#.#.#.#...", "..........", "..........", "..........", "..........",
                  "..........", "..........", "..........", "..........", ".........."});
    EXPECT_EQ(known.Afloat(1), 0);
    // 9,9 touches none of the four sunk ships, so only its length can be the reason for the
    // refusal.
    EXPECT_THROW(known.Record({9, 9}, OpponentOutcome::Sunk, {{9, 9}}), std::invalid_argument);
}

TEST(OpponentShooter, PairsEachReportWithTheShotBeforeIt) {
    auto opponent = MakeOpponent(OpponentLevel::Easy, 3);
    EXPECT_THROW(opponent->Report(OpponentOutcome::Miss, {}), std::logic_error);
    const OpponentCell shot = opponent->NextShot();
    EXPECT_EQ(opponent->NextShot(), shot); // asked again before the report
    // Five columns on, wrapping at ten, is on the board and never the shot itself: column 7 gives
    // 2.
    EXPECT_THROW(opponent->Report(OpponentOutcome::Sunk, {{shot.row, (shot.col + 5) % 10}}),
                 std::invalid_argument);
    opponent->Report(OpponentOutcome::Miss, {}); // the shot still waited for its report
    EXPECT_THROW(opponent->Report(OpponentOutcome::Miss, {}), std::logic_error);
    EXPECT_NE(opponent->NextShot(), shot);
}

} // namespace
