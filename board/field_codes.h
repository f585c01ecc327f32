// The codes the board, the main dialog and the image buttons share. They are plain integers
// because the game keeps them in plain integer members and message parameters.
#pragma once

// Board geometry: a board is 10 x 10 cells of 20 x 20 pixels.
constexpr int BOARD_CELLS = 10;
constexpr int CELL_PX = 20;
constexpr int BOARD_PX = BOARD_CELLS * CELL_PX; // a board's side in pixels

// Cell codes (16-bit in the grid; 1006 is not used).
constexpr int CELL_EMPTY = 1000;   // open water
constexpr int CELL_DECK = 1001;    // an intact deck
constexpr int CELL_GUARD = 1002;   // water touching a ship: no ship may stand on it
constexpr int CELL_HIT = 1003;     // a struck deck of a ship still afloat
constexpr int CELL_SUNK = 1004;    // a deck of a sunk ship
constexpr int CELL_MISS = 1005;    // a shot into water
constexpr int CELL_CLEARED = 1007; // water around a sunk ship, shown to the shooter

// Board kinds.
constexpr int KIND_OWN = 1;
constexpr int KIND_ENEMY = 2;
constexpr int KIND_ROW_LABELS = 3;
constexpr int KIND_COL_LABELS = 4;

// Orientations: where a ship's further decks lie from its first deck.
constexpr int DIR_RIGHT = 3000;
constexpr int DIR_DOWN = 3001;
constexpr int DIR_LEFT = 3002;
constexpr int DIR_UP = 3003;

// Board states. Only "is it active" is ever asked.
constexpr int STATE_ACTIVE = 10000;
constexpr int STATE_OVER = 10001;

// Board commands (first argument of CFieldModel::Command).
constexpr int FC_START_PLACEMENT = 11000;
constexpr int FC_CHECK_READY = 11003;

// Children report to the dialog with this message: WM_USER + 1. The number is written out
// because the board model does not see the window system's headers.
constexpr unsigned int WM_FIELD_NOTIFY = 0x0401;

// wParam of WM_FIELD_NOTIFY.
constexpr int NOTIFY_MISS = 13335;
constexpr int NOTIFY_SUNK = 13337;
constexpr int NOTIFY_BUTTON = 13345;

// lParam of NOTIFY_BUTTON: which button was clicked.
constexpr int BTN_SHIPS = 19000;
constexpr int BTN_ONE_PLAYER = 19001;

// Image button types (there is no type 2).
constexpr int BTN_TYPE_SHIPS = 1;
constexpr int BTN_TYPE_ONE_PLAYER = 3;
