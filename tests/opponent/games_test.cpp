#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/field_model.h"
#include "opponent/opponent.h"

namespace {

struct Level {
    OpponentLevel level;
    const char* name;
    int nGames;
};

void PrintTo(const Level& c, std::ostream* os) {
    *os << c.name;
}

// Whether the cell touches a struck deck at a corner: water by the rules.
bool CornerOfStruckDeck(const CFieldModel& board, int nRow, int nCol) {
    for (int dRow : {-1, 1})
        for (int dCol : {-1, 1}) {
            const int nCode = board.GetCell(nRow + dRow, nCol + dCol);
            if (nCode == CELL_HIT || nCode == CELL_SUNK)
                return true;
        }
    return false;
}

// The decks of the ship a shot sank: the sunk cells of the rectangle it changed, which holds
// that ship and the water around it only.
std::vector<OpponentCell> SunkShip(const CFieldModel& board, const CellRect& changed) {
    std::vector<OpponentCell> ship;
    for (int r = changed.firstRow; r <= changed.lastRow; ++r)
        for (int c = changed.firstCol; c <= changed.lastCol; ++c)
            if (board.GetCell(r, c) == CELL_SUNK)
                ship.push_back({r, c});
    return ship;
}

// Plays one game against the fleet on the board, the board model judging every shot, and
// answers the shots in order.
std::vector<OpponentCell> PlayGame(OpponentLevel level, unsigned seed, CFieldModel board) {
    board.SetKind(KIND_ENEMY);
    auto opponent = MakeOpponent(level, seed);
    std::vector<OpponentCell> shots;
    while (board.GetSunk() < CFieldModel::FLEET_SHIPS && shots.size() < 100) {
        const OpponentCell shot = opponent->NextShot();
        EXPECT_TRUE(shot.row >= 0 && shot.row < 10 && shot.col >= 0 && shot.col < 10)
            << shot.row << "," << shot.col;
        const int nCode = board.GetCell(shot.row, shot.col);
        EXPECT_TRUE(nCode == CELL_EMPTY || nCode == CELL_GUARD || nCode == CELL_DECK)
            << "shot " << shots.size() << " at " << shot.row << "," << shot.col
            << " fired before or known to be water, seed " << seed;
        EXPECT_FALSE(CornerOfStruckDeck(board, shot.row, shot.col))
            << "shot " << shots.size() << " at the corner of a struck deck, seed " << seed;
        if (testing::Test::HasFailure())
            break;
        shots.push_back(shot);
        const ShotResult result = board.Fire(shot.row, shot.col);
        switch (result.outcome) {
        case SHOT_MISS:
            opponent->Report(OpponentOutcome::Miss, {});
            break;
        case SHOT_HIT:
            opponent->Report(OpponentOutcome::Hit, {});
            break;
        default:
            opponent->Report(OpponentOutcome::Sunk, SunkShip(board, result.changed));
            break;
        }
    }
    EXPECT_EQ(board.GetSunk(), CFieldModel::FLEET_SHIPS) << "seed " << seed;
    return shots;
}

// The same against the fleet the game's own layout makes from the seed.
std::vector<OpponentCell> PlayGame(OpponentLevel level, unsigned seed) {
    CFieldModel board;
    std::srand(seed);
    board.PlaceFleet();
    return PlayGame(level, seed, board);
}

std::string Cells(const std::vector<OpponentCell>& shots, std::size_t nCount) {
    std::string text;
    for (std::size_t i = 0; i < nCount && i < shots.size(); ++i)
        text += (i ? " " : "") + std::to_string(shots[i].row) + std::to_string(shots[i].col);
    return text;
}

class Games : public testing::TestWithParam<Level> {};

TEST_P(Games, NeverFireTwiceNorIntoKnownWaterAndSinkTheFleet) {
    for (int i = 0; i < GetParam().nGames && !HasFailure(); ++i)
        PlayGame(GetParam().level, 1000 + i);
}

TEST_P(Games, TheSeedDecidesTheGame) {
    EXPECT_EQ(PlayGame(GetParam().level, 7), PlayGame(GetParam().level, 7));
    EXPECT_NE(PlayGame(GetParam().level, 7), PlayGame(GetParam().level, 8));
}

// The shooters draw from a generator of their own, never from the standard library's
// distributions or clock, so that a seed plays one game with every compiler and system. The
// fleet is laid by hand, since the game's layout draws from the C library's generator.
TEST(OpponentGames, ASeedPlaysOneGameOnEveryBuild) {
    CFieldModel board;
    const int fleet[][4] = {{0, 0, 4, DIR_RIGHT}, {2, 5, 3, DIR_DOWN},  {9, 7, 3, DIR_RIGHT},
                            {4, 0, 2, DIR_DOWN},  {0, 8, 2, DIR_RIGHT}, {6, 3, 2, DIR_RIGHT},
                            {2, 2, 1, DIR_RIGHT}, {6, 8, 1, DIR_RIGHT}, {8, 0, 1, DIR_RIGHT},
                            {4, 8, 1, DIR_RIGHT}};
    for (const auto& ship : fleet)
        ASSERT_TRUE(board.TryPlaceShip(ship[1] * CELL_PX, ship[0] * CELL_PX, ship[2], ship[3]));
    EXPECT_EQ(Cells(PlayGame(OpponentLevel::Easy, 11, board), 12),
              "22 07 29 50 08 39 59 99 68 26 04 40");
    EXPECT_EQ(Cells(PlayGame(OpponentLevel::Normal, 11, board), 12),
              "08 07 09 11 37 57 99 98 97 04 39 80");
    EXPECT_EQ(Cells(PlayGame(OpponentLevel::Hard, 11, board), 12),
              "29 70 40 30 50 79 93 02 03 01 00 22");
}

INSTANTIATE_TEST_SUITE_P(Opponent, Games,
                         testing::Values(Level{OpponentLevel::Easy, "Easy", 200},
                                         Level{OpponentLevel::Normal, "Normal", 200},
                                         Level{OpponentLevel::Hard, "Hard", 12}),
                         [](const auto& info) { return info.param.name; });

} // namespace
