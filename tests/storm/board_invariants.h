// What must hold of a board after every event, whatever the input: codes from the table, the
// placement rule, and the counters and state against the cells. Each check answers "" when all
// holds, else what is wrong.
#pragma once

#include "board/field_model.h"

#include <string>
#include <vector>

// One ship: a straight run of deck, hit and sunk cells, bounds inclusive.
struct StormShip {
    int firstRow = 0;
    int firstCol = 0;
    int lastRow = 0;
    int lastCol = 0;
    bool sunk = false; // every deck is CELL_SUNK

    int Decks() const { return lastRow - firstRow + lastCol - firstCol + 1; }
};

// The ships of a board: its deck, hit and sunk cells grouped by touching, corners included.
// Fails when a group is not a straight run of 1..4 cells, that is when two ships touch.
std::string FindShips(const CFieldModel& board, std::vector<StormShip>& ships);

std::string CheckOwnBoard(const CFieldModel& board);
std::string CheckEnemyBoard(const CFieldModel& board);
