/*
 * Turns a model into values that tests can compare and print: Picture draws the cells as text,
 * Snap joins that text with the model's numbers, and the PrintTo overloads make GoogleTest's
 * failure messages readable.
 */
#include "tests/model/model_test_support.h"

std::string Picture(const CFieldModel& model) {
    std::string text;
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            switch (model.GetCell(r, c)) {
            case CELL_EMPTY:
                text += '.';
                break;
            case CELL_DECK:
                text += '#';
                break;
            case CELL_GUARD:
                text += '+';
                break;
            case CELL_HIT:
                text += 'x';
                break;
            case CELL_SUNK:
                text += 'S';
                break;
            case CELL_MISS:
                text += 'o';
                break;
            case CELL_CLEARED:
                text += '~';
                break;
            // An unexpected code stays visible in the picture instead of shifting the rest of the
            // row.
            default:
                text += '?';
            }
        }
        // The last row ends with a line break too, so expected pictures must have one there.
        text += '\n';
    }
    return text;
}

Snapshot Snap(const CFieldModel& m) {
    // The values fill Snapshot by position, so their order must follow its fields; two swapped
    // ints would compile unnoticed. The repaint count is not included, and tests check it
    // separately.
    return {m.GetKind(),     m.GetState(),    m.GetSunk(),    m.GetShots(),
            m.GetHits(),     m.GetShipLen(),  m.GetDir(),     m.GetPlaced(),
            m.GetPreviewX(), m.GetPreviewY(), m.GetPreview(), Picture(m)};
}

void PrintTo(const PixelRect& rc, std::ostream* os) {
    *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

void PrintTo(const CellRect& rc, std::ostream* os) {
    *os << "rows " << rc.firstRow << ".." << rc.lastRow << " cols " << rc.firstCol << ".."
        << rc.lastCol;
}

void PrintTo(const Snapshot& s, std::ostream* os) {
    *os << "kind " << s.nKind << " state " << s.nState << " sunk " << s.nSunk << " shots "
        << s.nShots << " hits " << s.nHits << " len " << s.nShipLen << " dir " << s.nDir
        << " placed " << s.nPlaced << " preview (" << s.xPreview << ", " << s.yPreview << ") "
        << s.bPreview << "\n"
        << s.cells;
}
