// The words a screen reader says of the boards, in UTF-8: a cell's name by its row letter,
// column number and state, and what the own board tells during the layout.
#pragma once

#include <string>

// The letters of the rows, top to bottom, as the labels show them.
constexpr char ROW_LETTERS[] = "abcdefghik";

// "e5": the row letter and the column number (both counted from 0).
std::string CellLabel(int nRow, int nCol);
// The state of a cell with code nCode on a board of kind nKind (KIND_OWN, KIND_ENEMY); under
// the own board's placement preview, the ship being placed. Nothing of the computer's fleet
// shows before it is hit, unless the board shows it (bFleetShown: after a lost battle).
std::string CellStateWord(int nKind, int nCode, bool bUnderPreview, bool bFleetShown = false);
// "e5, мимо".
std::string CellName(int nRow, int nCol, int nKind, int nCode, bool bUnderPreview,
                     bool bFleetShown = false);
// During the layout: the next ship (nShipLen decks, 0 when the fleet is complete) and, when
// the preview shows, whether it fits where it stands.
std::string LayoutDescription(int nShipLen, bool bPreviewShown, bool bFits);
