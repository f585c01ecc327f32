#pragma once

#include <ostream>
#include <string>

#include "board/field_model.h"

// A model that counts the whole-control repaints it asks for, and lets a test set the length
// of the next ship directly.
class TestModel : public CFieldModel {
  public:
    int nRepaints = 0;

    void SetShipLen(int nLen) { m_nShipLen = nLen; }

  protected:
    void RequestFullRepaint() override { ++nRepaints; }
};

// The cells as text, one line per row: . empty, # deck, + guard, x hit, S sunk, o miss,
// ~ cleared, ? anything else.
std::string Picture(const CFieldModel& model);

// Everything a model shows, to check that an operation changed nothing else.
struct Snapshot {
    int nKind, nState, nSunk, nShots, nHits, nShipLen, nDir, nPlaced, xPreview, yPreview, bPreview;
    std::string cells;

    bool operator==(const Snapshot&) const = default;
};

Snapshot Snap(const CFieldModel& model);

// A pixel position inside the cell, for the mouse operations.
inline int Px(int nCell) {
    return nCell * CELL_PX + 7;
}

void PrintTo(const PixelRect& rc, std::ostream* os);
void PrintTo(const CellRect& rc, std::ostream* os);
void PrintTo(const Snapshot& s, std::ostream* os);
