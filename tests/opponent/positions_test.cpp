#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opponent/easy_opponent.h"
#include "opponent/hard_opponent.h"
#include "opponent/normal_opponent.h"
#include "tests/opponent/position.h"

namespace {

struct Case {
    const char* name;
    const char* rows[10];
    std::vector<OpponentCell> right; // the shots that are right, any one of them
    bool bEasyToo;                   // the easy level knows it as well
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::unique_ptr<COpponent> Shooter(int nLevel, std::uint32_t seed, const CBoardKnowledge& known) {
    switch (nLevel) {
    case 0:
        return std::make_unique<CEasyOpponent>(seed, known);
    case 1:
        return std::make_unique<CNormalOpponent>(seed, known);
    default:
        return std::make_unique<CHardOpponent>(seed, known);
    }
}

class RightShot : public testing::TestWithParam<Case> {};

TEST_P(RightShot, IsTakenByEveryLevelThatKnowsIt) {
    const Case& c = GetParam();
    const CBoardKnowledge known = Position(c.rows);
    for (int nLevel = c.bEasyToo ? 0 : 1; nLevel <= 2; ++nLevel)
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            const OpponentCell shot = Shooter(nLevel, seed, known)->NextShot();
            EXPECT_NE(std::find(c.right.begin(), c.right.end(), shot), c.right.end())
                << "level " << nLevel << ", seed " << seed << ": " << shot.row << "," << shot.col;
        }
}

INSTANTIATE_TEST_SUITE_P(
    OpponentPositions, RightShot,
    testing::Values(
        // A struck deck with water on three sides: the ship goes on to the right.
        Case{"OneWayLeft", {"", "", "", "....o", "...ox", "....o"}, {{4, 5}}, false},
        // In the corner, the edges stand for water.
        Case{"OneWayLeftInTheCorner", {"xo"}, {{1, 0}}, false},
        // Two struck decks lie across; the left end is water.
        Case{"ShipLiesAcross", {"", "", "", "", "...oxx"}, {{4, 6}}, false},
        // Three struck decks down and not sunk: only the four-deck ship, going on downwards.
        Case{"ThreeDecksDown",
             {"", ".......o", ".......x", ".......x", ".......x"},
             {{5, 7}},
             false},
        // Only ships of three and four decks afloat: two cells between misses cannot hold one
        // standing up, so the struck deck's ship lies across.
        Case{"TooShortDownwards",
             {"##.##.##", "", "#o#o#o#o", "", "", "....o", "....x", "", "....o"},
             {{6, 3}, {6, 5}},
             false},
        // The four-deck ship alone afloat: it cannot lie in the gap of three, only in the gap
        // of four.
        Case{"OnlyTheLongGapHoldsTheLastShip",
             {"###o###o#o", "oooooooooo", "##o##o##o#", "oooooooooo", "#o#ooooooo", "oooooooooo",
              "o...o....o", "oooooooooo", "oooooooooo", "oooooooooo"},
             {{6, 5}, {6, 6}, {6, 7}, {6, 8}},
             true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
