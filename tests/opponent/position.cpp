/*
 * Turns a drawn board into knowledge by replaying it as reports: first the misses and the hits on
 * ships afloat, then each sunk ship deck by deck.
 */
#include "tests/opponent/position.h"

#include <vector>

namespace {

char CellOf(const char* const (&rows)[10], int r, int c) {
    if (rows[r] == nullptr)
        return '.';
    // Looks for the terminator from the left, so a short row is never read past its end: "xo"
    // answers '.' from column 2 on.
    for (int i = 0; i <= c; ++i)
        if (rows[r][i] == '\0')
            return '.';
    return rows[r][c];
}

} // namespace

CBoardKnowledge Position(const char* const (&rows)[10]) {
    CBoardKnowledge known;
    // Decks of ships already recorded, so that the scan does not start a second ship from a later
    // deck.
    bool told[10][10] = {};
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            if (CellOf(rows, r, c) == 'o')
                known.Record({r, c}, OpponentOutcome::Miss, {});
            else if (CellOf(rows, r, c) == 'x')
                known.Record({r, c}, OpponentOutcome::Hit, {});
        }
    // Each sunk ship, found from its top or left deck along the row or the column.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            if (CellOf(rows, r, c) != '#' || told[r][c])
                continue;
            const bool bAcross = c + 1 < 10 && CellOf(rows, r, c + 1) == '#';
            std::vector<OpponentCell> ship;
            for (OpponentCell deck{r, c};
                 deck.row < 10 && deck.col < 10 && CellOf(rows, deck.row, deck.col) == '#';
                 bAcross ? ++deck.col : ++deck.row) {
                ship.push_back(deck);
                told[deck.row][deck.col] = true;
            }
            // The last deck carries the sunk report with the full list: three decks are told as
            // hit, hit, sunk.
            for (std::size_t k = 0; k + 1 < ship.size(); ++k)
                known.Record(ship[k], OpponentOutcome::Hit, {});
            known.Record(ship.back(), OpponentOutcome::Sunk, ship);
        }
    return known;
}

std::string Name(int nCell) {
    return std::to_string(nCell / 10) + "," + std::to_string(nCell % 10);
}
