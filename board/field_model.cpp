#include "board/field_model.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>

namespace {

bool OnBoard(int nRow, int nCol) {
    return nRow >= 0 && nRow < BOARD_CELLS && nCol >= 0 && nCol < BOARD_CELLS;
}

bool IsDirection(int nDir) {
    return nDir >= DIR_RIGHT && nDir <= DIR_UP;
}

struct Step {
    int dRow;
    int dCol;
};

Step StepOf(int nDir) {
    switch (nDir) {
    case DIR_RIGHT:
        return {0, 1};
    case DIR_DOWN:
        return {1, 0};
    case DIR_LEFT:
        return {0, -1};
    default:
        return {-1, 0};
    }
}

// Whether a ship of nLen (0..4) decks with its first deck at (nRow, nCol) lies on the board.
// A ship of no decks, the preview of a complete fleet, fits wherever its anchor is.
bool Fits(int nRow, int nCol, int nLen, int nDir) {
    if (!OnBoard(nRow, nCol) || nLen < 0 || nLen > CFieldModel::LONGEST_SHIP || !IsDirection(nDir))
        return false;
    switch (nDir) {
    case DIR_RIGHT:
        return nCol + nLen <= BOARD_CELLS;
    case DIR_DOWN:
        return nRow + nLen <= BOARD_CELLS;
    case DIR_LEFT:
        return nCol >= nLen - 1;
    default:
        return nRow >= nLen - 1;
    }
}

// The fleet order 4, 3, 3, 2, 2, 2, 1, 1, 1, 1: the length of the next ship once nPlaced ships
// stand, nLen being the length of the last one; 0 when the fleet is complete.
int NextShipLen(int nPlaced, int nLen) {
    switch (nPlaced) {
    case 1:
        return 3;
    case 3:
        return 2;
    case 6:
        return 1;
    case CFieldModel::FLEET_SHIPS:
        return 0;
    default:
        return nLen;
    }
}

// The cells of a ship and every cell touching it, cut to the board.
CellRect RingAround(const CellRect& ship) {
    return {std::max(ship.firstRow - 1, 0), std::max(ship.firstCol - 1, 0),
            std::min(ship.lastRow + 1, BOARD_CELLS - 1),
            std::min(ship.lastCol + 1, BOARD_CELLS - 1)};
}

int NextDirClockwise(int nDir) {
    return nDir == DIR_UP ? DIR_RIGHT : nDir + 1;
}

// The rectangles a move or a turn repaints are the ship's cells with some edges moved by one
// pixel: mostly outwards, over the grid line the image's edge meets; the new rectangle of an
// upward move starts one pixel in, where the image starts.
struct EdgeShift {
    int left;
    int right;
    int bottom;
};

PixelRect Shifted(PixelRect rc, const EdgeShift& g) {
    rc.left += g.left;
    rc.right += g.right;
    rc.bottom += g.bottom;
    return rc;
}

// Indexed by orientation (right, down, left, up): for a move, by the ship's orientation; for a
// turn, by the orientation before it (the new rectangle is that of the next orientation).
constexpr EdgeShift MOVE_OLD[] = {{0, 0, 0}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}};
constexpr EdgeShift MOVE_NEW[] = {{0, 0, 0}, {0, 1, 1}, {0, 1, 1}, {1, 0, 0}};
constexpr EdgeShift TURN_OLD[] = {{0, 1, 1}, {0, 1, 1}, {0, 0, 1}, {0, 1, 1}};
constexpr EdgeShift TURN_NEW[] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 1}};

} // namespace

int CFieldModel::Command(int nCode, int /*nParam*/) {
    switch (nCode) {
    case FC_START_PLACEMENT:
        m_nState = STATE_ACTIVE;
        m_nDir = DIR_RIGHT;
        m_nShipLen = LONGEST_SHIP;
        m_yPreview = -1;
        m_xPreview = -1;
        m_bPreview = 0;
        ClearCells();
        m_nPlaced = 0;
        RequestFullRepaint();
        return 1;
    case FC_CHECK_READY:
        if (m_nShipLen != 0)
            return 0;
        RequestFullRepaint();
        return 1;
    default:
        return 1;
    }
}

int CFieldModel::GetCell(int nRow, int nCol) const {
    return OnBoard(nRow, nCol) ? m_cells[nRow][nCol] : 0;
}

void CFieldModel::SetCell(int nRow, int nCol, int nCode) {
    if (OnBoard(nRow, nCol))
        m_cells[nRow][nCol] = static_cast<std::int16_t>(nCode);
}

void CFieldModel::ClearCells() {
    for (auto& row : m_cells)
        std::fill(std::begin(row), std::end(row), CELL_EMPTY);
}

// How many struck decks follow the cell in the direction, at most three (a ship has four decks).
int CFieldModel::RunOfHits(int nRow, int nCol, int nDir) const {
    const Step step = StepOf(nDir);
    int n = 0;
    while (n < LONGEST_SHIP - 1 &&
           GetCell(nRow + (n + 1) * step.dRow, nCol + (n + 1) * step.dCol) == CELL_HIT)
        ++n;
    return n;
}

ShotResult CFieldModel::Fire(int nRow, int nCol) {
    if (!OnBoard(nRow, nCol))
        return {};
    const int nCode = m_cells[nRow][nCol];
    if (nCode == CELL_HIT || nCode == CELL_SUNK || nCode == CELL_MISS || nCode == CELL_CLEARED)
        return {};
    ++m_nShots;
    const CellRect shot{nRow, nCol, nRow, nCol};
    if (nCode != CELL_DECK) {
        m_cells[nRow][nCol] = CELL_MISS;
        m_nState = STATE_OVER;
        return {SHOT_MISS, shot};
    }
    ++m_nHits;
    m_cells[nRow][nCol] = CELL_HIT;

    // Ships never touch, so the struck decks in line with the shot are all of its ship; the
    // ship is afloat if one of those lines ends on an intact deck.
    constexpr int WALK[] = {DIR_RIGHT, DIR_LEFT, DIR_DOWN, DIR_UP};
    int nRun[4];
    for (int i = 0; i < 4; ++i) {
        nRun[i] = RunOfHits(nRow, nCol, WALK[i]);
        const Step step = StepOf(WALK[i]);
        const int nBeyond = nRun[i] + 1;
        if (GetCell(nRow + nBeyond * step.dRow, nCol + nBeyond * step.dCol) == CELL_DECK)
            return {SHOT_HIT, shot};
    }

    for (int i = 0; i < 4; ++i) {
        const Step step = StepOf(WALK[i]);
        for (int n = 1; n <= nRun[i]; ++n)
            m_cells[nRow + n * step.dRow][nCol + n * step.dCol] = CELL_SUNK;
    }
    m_cells[nRow][nCol] = CELL_SUNK;
    const CellRect ring =
        RingAround({nRow - nRun[3], nCol - nRun[1], nRow + nRun[2], nCol + nRun[0]});
    for (int r = ring.firstRow; r <= ring.lastRow; ++r)
        for (int c = ring.firstCol; c <= ring.lastCol; ++c)
            if (m_cells[r][c] != CELL_SUNK)
                m_cells[r][c] = CELL_CLEARED;
    if (++m_nSunk == FLEET_SHIPS)
        m_nState = STATE_OVER;
    return {SHOT_SUNK, ring};
}

void CFieldModel::ResetCounters() {
    m_nShots = 0;
    m_nHits = 0;
    m_nSunk = 0;
}

int CFieldModel::Random(int n) {
    return std::rand() % n;
}

void CFieldModel::PlaceFleetRandomly() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    PlaceFleet();
}

void CFieldModel::PlaceFleet() {
    // The fleet always fits on an empty board, whatever the earlier ships' places; on a used
    // one it might not, and the loop would never end.
    ClearCells();
    constexpr int TRY_ORDER[] = {DIR_RIGHT, DIR_DOWN, DIR_LEFT, DIR_UP};
    int nLen = LONGEST_SHIP;
    int nPlaced = 0;
    while (nLen != 0) {
        const int nCell = Random(BOARD_CELLS * BOARD_CELLS);
        const int x = nCell % BOARD_CELLS * CELL_PX;
        const int y = nCell / BOARD_CELLS * CELL_PX;
        for (int nDir : TRY_ORDER) {
            if (TryPlaceShip(x, y, nLen, nDir)) {
                nLen = NextShipLen(++nPlaced, nLen);
                break;
            }
        }
    }
}

bool CFieldModel::TryPlaceShip(int x, int y, int nLen, int nDir) {
    if (x % CELL_PX != 0 || y % CELL_PX != 0 || nLen < 1 ||
        !Fits(y / CELL_PX, x / CELL_PX, nLen, nDir))
        return false;
    return PlaceShipCells(y / CELL_PX, x / CELL_PX, nLen, nDir);
}

bool CFieldModel::PlaceShipCells(int nRow, int nCol, int nLen, int nDir) {
    const Step step = StepOf(nDir);
    for (int i = 0; i < nLen; ++i)
        if (m_cells[nRow + i * step.dRow][nCol + i * step.dCol] != CELL_EMPTY)
            return false;
    const int nEndRow = nRow + (nLen - 1) * step.dRow;
    const int nEndCol = nCol + (nLen - 1) * step.dCol;
    const CellRect ring = RingAround({std::min(nRow, nEndRow), std::min(nCol, nEndCol),
                                      std::max(nRow, nEndRow), std::max(nCol, nEndCol)});
    for (int r = ring.firstRow; r <= ring.lastRow; ++r)
        for (int c = ring.firstCol; c <= ring.lastCol; ++c)
            m_cells[r][c] = CELL_GUARD;
    for (int i = 0; i < nLen; ++i)
        m_cells[nRow + i * step.dRow][nCol + i * step.dCol] = CELL_DECK;
    return true;
}

PixelRect CFieldModel::GetPreviewRect() const {
    if (m_xPreview == -1)
        return {};
    const int x = m_xPreview;
    const int y = m_yPreview;
    const int nSpan = CELL_PX * (m_nShipLen - 1); // from the first deck's cell to the last's
    switch (m_nDir) {
    case DIR_RIGHT:
        return {x, y, x + nSpan + CELL_PX, y + CELL_PX};
    case DIR_DOWN:
        return {x, y, x + CELL_PX, y + nSpan + CELL_PX};
    case DIR_LEFT:
        return {x - nSpan, y, x + CELL_PX, y + CELL_PX};
    case DIR_UP:
        return {x, y - nSpan, x + CELL_PX, y + CELL_PX};
    default:
        return {};
    }
}

PreviewChange CFieldModel::MovePreview(int x, int y) {
    if (!IsPlacing() || x < 0 || x >= BOARD_PX || y < 0 || y >= BOARD_PX)
        return {};
    const int nRow = y / CELL_PX;
    const int nCol = x / CELL_PX;
    const int xCell = nCol * CELL_PX;
    const int yCell = nRow * CELL_PX;
    if ((xCell == m_xPreview && yCell == m_yPreview) || !Fits(nRow, nCol, m_nShipLen, m_nDir))
        return {};
    const bool bFirst = m_xPreview == -1;
    const int i = m_nDir - DIR_RIGHT;
    const PixelRect rcOld = Shifted(GetPreviewRect(), MOVE_OLD[i]);
    m_xPreview = xCell;
    m_yPreview = yCell;
    m_bPreview = 1;
    if (bFirst)
        return {PREVIEW_SHOWN, {}, GetPreviewRect()};
    return {PREVIEW_MOVED, rcOld, Shifted(GetPreviewRect(), MOVE_NEW[i])};
}

PreviewChange CFieldModel::TurnPreview() {
    if (!IsPlacing() || m_xPreview == -1)
        return {};
    const int nNext = NextDirClockwise(m_nDir);
    if (!IsDirection(m_nDir) ||
        !Fits(m_yPreview / CELL_PX, m_xPreview / CELL_PX, m_nShipLen, nNext))
        return {};
    const int i = m_nDir - DIR_RIGHT;
    const PixelRect rcOld = Shifted(GetPreviewRect(), TURN_OLD[i]);
    m_nDir = nNext;
    m_bPreview = 1;
    return {PREVIEW_MOVED, rcOld, Shifted(GetPreviewRect(), TURN_NEW[i])};
}

bool CFieldModel::PlaceCurrentShip() {
    // The preview always lies on the board; the fit test of TryPlaceShip only keeps a ship
    // without an anchor, or of no decks, from being written.
    return TryPlaceShip(m_xPreview, m_yPreview, m_nShipLen, m_nDir);
}

bool CFieldModel::DropShip() {
    if (!IsPlacing() || !m_bPreview || m_nShipLen == 0 || !PlaceCurrentShip())
        return false;
    ++m_nPlaced;
    m_nShipLen = NextShipLen(m_nPlaced, m_nShipLen);
    return true;
}
