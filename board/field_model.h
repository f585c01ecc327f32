// The state and rules of one board, without any window: the grid of cell codes, the counters,
// the commands, firing, and the random and manual placement of the fleet. The board control
// derives from it, turns pixels into calls of these operations and repaints what they report.
#pragma once

#include <cstdint>

#include "board/field_codes.h"
#include "board/field_types.h"

class CFieldModel {
  public:
    static constexpr int LONGEST_SHIP = 4; // the first ship of the fleet
    static constexpr int FLEET_SHIPS = 10;

    CFieldModel() { ClearCells(); }
    virtual ~CFieldModel() = default;

    void SetKind(int nKind) { m_nKind = nKind; }

    // FC_START_PLACEMENT clears the board and starts manual placement (answers 1);
    // FC_CHECK_READY answers 1 when the whole fleet is placed, else 0; any other code answers 1.
    // The second argument is not used.
    int Command(int nCode, int nParam);

    // A position off the board holds no cell: reading it gives 0, writing it does nothing.
    int GetCell(int nRow, int nCol) const;
    void SetCell(int nRow, int nCol, int nCode);

    // One shot at a cell; a cell off the board or shot before is ignored.
    ShotResult Fire(int nRow, int nCol);
    // No shot fired, no deck struck, no ship sunk, for a new game on the board.
    void ResetCounters();

    // Lays out the ten ships on an empty board, seeded from the clock.
    void PlaceFleetRandomly();
    // The same layout with the generator as it stands, so that a caller can choose the seed.
    void PlaceFleet();
    // Places a ship of nLen (1..4) decks whose first deck is the cell with top-left corner
    // (x, y) in pixels, if it lies on the board and all its cells are open water; then the
    // water around it becomes guard. Anything else answers false and changes nothing.
    bool TryPlaceShip(int x, int y, int nLen, int nDir);

    // Manual placement on the own board while it is active. The preview is the next ship at
    // the anchor (m_xPreview, m_yPreview) in the orientation m_nDir.
    PixelRect GetPreviewRect() const;
    // Follows the mouse at (x, y), each 0..199; a ship that would leave the board stays.
    PreviewChange MovePreview(int x, int y);
    // A quarter turn clockwise about the anchor, if the ship stays on the board.
    PreviewChange TurnPreview();
    // The ship at the preview, placed by the rule of TryPlaceShip.
    bool PlaceCurrentShip();
    // A drop: places the current ship and moves on in the fleet order.
    bool DropShip();

    int GetKind() const { return m_nKind; }
    int GetState() const { return m_nState; }
    int GetSunk() const { return m_nSunk; }
    int GetShots() const { return m_nShots; }
    int GetHits() const { return m_nHits; }
    int GetShipLen() const { return m_nShipLen; }
    int GetDir() const { return m_nDir; }
    int GetPlaced() const { return m_nPlaced; }
    int GetPreviewX() const { return m_xPreview; }
    int GetPreviewY() const { return m_yPreview; }
    int GetPreview() const { return m_bPreview; }

  protected:
    // Repaint of the whole control with its background erased.
    virtual void RequestFullRepaint() {}

    // A number in 0..n-1; n must be positive.
    static int Random(int n);

    std::int32_t m_nState = STATE_OVER;
    std::int32_t m_nSunk = 0;
    std::int16_t m_cells[BOARD_CELLS][BOARD_CELLS]; // [row][column], all CELL_EMPTY when new
    std::int32_t m_nKind = 0;                       // none until SetKind
    std::int32_t m_xPreview = -1; // pixels of the anchor cell's top-left corner; -1 = no anchor
    std::int32_t m_yPreview = -1;
    std::int32_t m_nShipLen = LONGEST_SHIP; // decks of the next ship; 0 = the fleet is complete
    std::int32_t m_nDir = DIR_RIGHT;
    std::int32_t m_bPreview = 0; // the preview is shown
    std::int32_t m_nHits = 0;
    std::int32_t m_nShots = 0;
    std::int16_t m_nPlaced = 0;

  private:
    bool IsPlacing() const { return m_nKind == KIND_OWN && m_nState == STATE_ACTIVE; }
    void ClearCells();
    // Occupancy test, guard ring and decks of a ship that lies on the board.
    bool PlaceShipCells(int nRow, int nCol, int nLen, int nDir);
    int RunOfHits(int nRow, int nCol, int nDir) const;
};
