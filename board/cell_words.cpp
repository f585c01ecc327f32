/*
 * Builds the Russian phrases from the arguments alone and keeps no state. CellName joins the label
 * and the state word; LayoutDescription works apart from them.
 */
#include "board/cell_words.h"

#include "board/field_codes.h"

// The texts are appended piece by piece: g++ 12 at -O3 warns falsely of overlapping copies in
// a chain of string additions.
std::string CellLabel(int nRow, int nCol) {
    // No range check: nRow must be 0 to 9. Row 9, column 9 gives "k10", as the letters skip j.
    std::string label(1, ROW_LETTERS[nRow]);
    label += std::to_string(nCol + 1);
    return label;
}

std::string CellStateWord(int nKind, int nCode, bool bUnderPreview, bool bFleetShown) {
    // Shot results come first, so they win over the board's kind and the preview; only the
    // remaining codes reach the tests below.
    switch (nCode) {
    case CELL_MISS:
        return "мимо";
    case CELL_HIT:
        return "ранен";
    case CELL_SUNK:
        return "убит";
    case CELL_CLEARED:
        return "вода";
    default:
        break;
    }
    if (nKind == KIND_ENEMY)
        return bFleetShown && nCode == CELL_DECK ? "палуба" : "не обстреляна";
    // A deck already under the preview is named too, so the listener hears the clash.
    if (bUnderPreview)
        return nCode == CELL_DECK ? "палуба, новый корабль" : "новый корабль";
    return nCode == CELL_DECK ? "палуба" : "вода";
}

std::string CellName(int nRow, int nCol, int nKind, int nCode, bool bUnderPreview,
                     bool bFleetShown) {
    std::string name = CellLabel(nRow, nCol);
    name += ", ";
    name += CellStateWord(nKind, nCode, bUnderPreview, bFleetShown);
    return name;
}

std::string LayoutDescription(int nShipLen, bool bPreviewShown, bool bFits) {
    if (nShipLen == 0)
        return "флот расставлен";
    // This plural suits 2 to 4 decks; 5 would need "палуб".
    std::string text =
        "следующий корабль: " + std::to_string(nShipLen) + (nShipLen == 1 ? " палуба" : " палубы");
    if (bPreviewShown)
        text += bFits ? ", здесь встаёт" : ", здесь не встаёт";
    return text;
}
