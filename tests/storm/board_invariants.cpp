/*
 * Judges a board by its cell codes alone: the ships are rebuilt from the cells, and the model's
 * counters, state and preview are then held against them. CheckOwnBoard and CheckEnemyBoard both
 * go over every cell first for bad codes and misplaced water, then group the cells with FindShips,
 * and compare the lengths found with the fleet order before turning to the remaining counters. The
 * first failure is returned as text and ends the check, so later steps may rely on what the
 * earlier ones have established.
 */
#include "tests/storm/board_invariants.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace {

// Lengths in the order the ships are placed, so kFleet[n] is the ship that follows n placed ones.
// The order must stay descending, because Lengths sorts that way before the two are compared.
constexpr int kFleet[] = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};

bool OnBoard(int r, int c) {
    return r >= 0 && r < BOARD_CELLS && c >= 0 && c < BOARD_CELLS;
}

bool IsShipCode(int code) {
    return code == CELL_DECK || code == CELL_HIT || code == CELL_SUNK;
}

// Whether a cell touching (r, c), corners included, satisfies pred.
bool Touches(const CFieldModel& board, int r, int c, const std::function<bool(int)>& pred) {
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            // The cell itself does not count, and neighbours off the board are skipped: for (0, 0)
            // only three cells are asked.
            if ((dr != 0 || dc != 0) && OnBoard(r + dr, c + dc) &&
                pred(board.GetCell(r + dr, c + dc))) {
                return true;
            }
        }
    }
    return false;
}

std::string At(const char* what, int r, int c, int code) {
    std::ostringstream s;
    s << what << " at row " << r << ", column " << c << " (code " << code << ")";
    return s.str();
}

std::string Mismatch(const char* what, int actual, int expected) {
    std::ostringstream s;
    s << what << " is " << actual << ", the cells give " << expected;
    return s.str();
}

// The lengths of the first n ships of the fleet order, longest first.
std::vector<int> FleetPrefix(int n) {
    // n must lie in 0..10. The own board's check has matched its count to the ships found and
    // refused more than ten before it calls this.
    return std::vector<int>(std::begin(kFleet), std::begin(kFleet) + n);
}

std::vector<int> Lengths(const std::vector<StormShip>& ships) {
    std::vector<int> lengths;
    for (const StormShip& s : ships) {
        lengths.push_back(s.Decks());
    }
    // Sorting through reverse iterators puts the longest first: ships met on the board as 2, 4, 3
    // become 4, 3, 2. Where a ship lies therefore has no effect on the comparison.
    std::sort(lengths.rbegin(), lengths.rend());
    return lengths;
}

// Water touching a ship is guard (or, on the enemy board, shot at); water touching none is not.
std::string CheckWater(const CFieldModel& board, int r, int c) {
    const int code = board.GetCell(r, c);
    // Only open and guard water are judged here. Misses and cleared cells pass whatever they
    // touch; the enemy check deals with cleared cells itself.
    const bool nearShip = Touches(board, r, c, IsShipCode);
    if (code == CELL_EMPTY && nearShip) {
        return At("open water touching a ship", r, c, code);
    }
    if (code == CELL_GUARD && !nearShip) {
        return At("guard water touching no ship", r, c, code);
    }
    return "";
}

} // namespace

std::string FindShips(const CFieldModel& board, std::vector<StormShip>& ships) {
    ships.clear();
    bool seen[BOARD_CELLS][BOARD_CELLS] = {};
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            if (seen[r][c] || !IsShipCode(board.GetCell(r, c))) {
                continue;
            }
            // The bounds start as the single cell and grow with the group. The sunk flag starts
            // true and one deck that is not CELL_SUNK clears it for good.
            StormShip ship{r, c, r, c, true};
            int cells = 0;
            std::vector<std::pair<int, int>> todo{{r, c}};
            // Cells are marked when they are queued, not when they are taken out. Otherwise a cell
            // with two neighbours in the group could be queued twice and be counted twice in
            // cells.
            seen[r][c] = true;
            while (!todo.empty()) {
                const auto [cr, cc] = todo.back();
                todo.pop_back();
                ++cells;
                ship.firstRow = std::min(ship.firstRow, cr);
                ship.lastRow = std::max(ship.lastRow, cr);
                ship.firstCol = std::min(ship.firstCol, cc);
                ship.lastCol = std::max(ship.lastCol, cc);
                ship.sunk = ship.sunk && board.GetCell(cr, cc) == CELL_SUNK;
                // Diagonal steps are wanted: two ships that meet only at a corner fall into one
                // group and fail the test below.
                for (int dr = -1; dr <= 1; ++dr) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        const int nr = cr + dr;
                        const int nc = cc + dc;
                        if (OnBoard(nr, nc) && !seen[nr][nc] && IsShipCode(board.GetCell(nr, nc))) {
                            seen[nr][nc] = true;
                            todo.emplace_back(nr, nc);
                        }
                    }
                }
            }
            // Decks at (0, 0) and (1, 1) give bounds two rows high and two columns wide, so the
            // group is not straight. Five decks in a row are straight but exceed the four allowed.
            // On failure, ships keeps the groups completed before this one.
            const bool straight = ship.firstRow == ship.lastRow || ship.firstCol == ship.lastCol;
            if (!straight || cells != ship.Decks() || cells > 4) {
                return At("ships touch or a ship is too long", r, c, board.GetCell(r, c));
            }
            ships.push_back(ship);
        }
    }
    return "";
}

std::string CheckOwnBoard(const CFieldModel& board) {
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            const int code = board.GetCell(r, c);
            if (code != CELL_EMPTY && code != CELL_DECK && code != CELL_GUARD) {
                return At("a code the own board never holds", r, c, code);
            }
            if (code != CELL_DECK) {
                if (std::string e = CheckWater(board, r, c); !e.empty()) {
                    return e;
                }
            }
        }
    }
    std::vector<StormShip> ships;
    if (std::string e = FindShips(board, ships); !e.empty()) {
        return e;
    }
    const int placed = board.GetPlaced();
    if (placed != static_cast<int>(ships.size()) || placed > 10) {
        return Mismatch("m_nPlaced", placed, static_cast<int>(ships.size()));
    }
    // The count alone is not enough: with three placed the lengths must be exactly 4, 3, 3.
    if (Lengths(ships) != FleetPrefix(placed)) {
        return "the placed ships are not the first ships of the fleet order";
    }
    // With three ships placed the next length is kFleet[3], which is 2. The complete fleet needs
    // its own case, since index 10 is past the end of the array.
    const int expectedLen = placed == 10 ? 0 : kFleet[placed];
    if (board.GetShipLen() != expectedLen) {
        return Mismatch("m_nShipLen", board.GetShipLen(), expectedLen);
    }
    if (board.GetSunk() != 0 || board.GetHits() != 0 || board.GetShots() != 0) {
        return "the own board counts shots, but nothing fires at it";
    }
    const int x = board.GetPreviewX();
    const int y = board.GetPreviewY();
    if (board.GetState() != STATE_ACTIVE) {
        if (placed != 0 || x != -1 || board.GetPreview() != 0) {
            return "the inactive own board holds a placement";
        }
        return "";
    }
    // An x of -1 means that no cell has taken the preview yet, so y and the preview flag have to
    // say the same.
    if (x == -1) {
        return y == -1 && board.GetPreview() == 0 ? "" : "a preview without an anchor";
    }
    const PixelRect rc = board.GetPreviewRect();
    // The anchor has to sit on a cell corner. The right and bottom edges are exclusive, so they
    // may equal the board's side: with 20-pixel cells, four decks from column 6 span 120 to 200
    // and fit, while from column 7 they would reach 220.
    if (x % CELL_PX != 0 || y % CELL_PX != 0 || board.GetPreview() != 1 || rc.left < 0 ||
        rc.top < 0 || rc.right > BOARD_CELLS * CELL_PX || rc.bottom > BOARD_CELLS * CELL_PX) {
        std::ostringstream s;
        s << "the preview at (" << x << ", " << y << ") flag " << board.GetPreview()
          << " leaves the board: (" << rc.left << ", " << rc.top << ", " << rc.right << ", "
          << rc.bottom << ")";
        return s.str();
    }
    return "";
}

std::string CheckEnemyBoard(const CFieldModel& board) {
    int hits = 0;
    int misses = 0;
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            const int code = board.GetCell(r, c);
            if (code < CELL_EMPTY || code > CELL_CLEARED || code == 1006) {
                return At("a code outside the table", r, c, code);
            }
            // Each comparison adds 0 or 1. A sunk deck still counts as a hit, so sinking a ship
            // does not lower the total.
            hits += code == CELL_HIT || code == CELL_SUNK;
            misses += code == CELL_MISS;
            if (IsShipCode(code)) {
                continue;
            }
            // The water around a sunk ship, and only that, is revealed.
            const bool nearSunk = Touches(board, r, c, [](int n) { return n == CELL_SUNK; });
            // The equality works both ways and covers misses too: a missed cell beside a ship that
            // has sunk must have turned into CELL_CLEARED.
            if (nearSunk != (code == CELL_CLEARED)) {
                return At(nearSunk ? "unrevealed water around a sunk ship"
                                   : "revealed water away from sunk ships",
                          r, c, code);
            }
            if (std::string e = CheckWater(board, r, c); !e.empty()) {
                return e;
            }
        }
    }
    std::vector<StormShip> ships;
    if (std::string e = FindShips(board, ships); !e.empty()) {
        return e;
    }
    // All ten ships are required, hit or not, so this check holds only once the computer's fleet
    // has been laid out.
    if (Lengths(ships) != FleetPrefix(10)) {
        return "the computer's fleet is not the ten ships of the fleet order";
    }
    int sunk = 0;
    for (const StormShip& s : ships) {
        sunk += s.sunk;
        for (int r = s.firstRow; r <= s.lastRow; ++r) {
            for (int c = s.firstCol; c <= s.lastCol; ++c) {
                // A group that mixes hit and sunk decks has its sunk flag false, and its sunk deck
                // is reported here.
                if (!s.sunk && board.GetCell(r, c) == CELL_SUNK) {
                    return At("a sunk deck on a ship afloat", r, c, CELL_SUNK);
                }
            }
        }
    }
    if (board.GetHits() != hits) {
        return Mismatch("m_nHits", board.GetHits(), hits);
    }
    if (board.GetSunk() != sunk) {
        return Mismatch("m_nSunk", board.GetSunk(), sunk);
    }
    // Only a lower bound can be had from the cells, because a miss that became cleared water is no
    // longer counted. After three hits and two misses, one of them since cleared, the cells give 4
    // for five shots.
    if (board.GetShots() < hits + misses) {
        return Mismatch("m_nShots", board.GetShots(), hits + misses);
    }
    if (board.GetState() == STATE_ACTIVE) {
        return "the computer's board is active";
    }
    return "";
}
