// The values the board model hands to the board control: rectangles of pixels and of cells,
// and what a shot or a move of the placement preview did.
#pragma once

#include "board/field_codes.h"

// A rectangle in pixels of a board control; right and bottom are exclusive.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const PixelRect&) const = default;
};

// A rectangle of cells, bounds inclusive. The default one holds no cell.
struct CellRect {
    int firstRow = 0;
    int firstCol = 0;
    int lastRow = -1;
    int lastCol = -1;

    bool operator==(const CellRect&) const = default;

    // The pixels the cells cover; the default rectangle gives (0, 0, 0, 0).
    PixelRect ToPixels() const {
        return {firstCol * CELL_PX, firstRow * CELL_PX, (lastCol + 1) * CELL_PX,
                (lastRow + 1) * CELL_PX};
    }
};

enum ShotOutcome {
    SHOT_IGNORED, // the cell was shot before (or lies off the board): nothing changed
    SHOT_MISS,
    SHOT_HIT,
    SHOT_SUNK,
};

// What a shot did, and the cells it changed (none when ignored).
struct ShotResult {
    ShotOutcome outcome = SHOT_IGNORED;
    CellRect changed;
};

enum PreviewAction {
    PREVIEW_UNCHANGED,
    PREVIEW_SHOWN, // first appearance: paint newRect
    PREVIEW_MOVED, // moved or turned: repaint oldRect at once without it, then paint newRect
};

// What a move or turn of the placement preview did, and which pixels to repaint.
struct PreviewChange {
    PreviewAction action = PREVIEW_UNCHANGED;
    PixelRect oldRect;
    PixelRect newRect;

    bool operator==(const PreviewChange&) const = default;
};
