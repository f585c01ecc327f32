// Where the game's dialog places its children, in client pixels: the two boards with their
// label strips, and the two buttons. The dialog creates them here; the tests, benchmarks and
// tools that drive it find them here.
#pragma once

#include "platform/core/win_types.h"

// The player's board on the left, its column numbers above it and its row letters to its left.
constexpr RECT OWN_BOARD_RECT{30, 100, 230, 300};
constexpr RECT OWN_COLUMNS_RECT{30, 80, 230, 95};
constexpr RECT OWN_ROWS_RECT{10, 100, 25, 300};

// The computer's board on the right, with its strips the same way.
constexpr RECT ENEMY_BOARD_RECT{260, 100, 460, 300};
constexpr RECT ENEMY_COLUMNS_RECT{260, 80, 460, 95};
constexpr RECT ENEMY_ROWS_RECT{240, 100, 255, 300};

// The buttons; the ships button overlaps the top of the own board's column strip.
constexpr RECT SHIPS_BUTTON_RECT{0, 0, 103, 88};
constexpr RECT ONE_PLAYER_BUTTON_RECT{220, 18, 362, 86};

// Where each board's cell (0, 0) lies in the dialog.
constexpr POINT OWN_BOARD_ORIGIN{OWN_BOARD_RECT.left, OWN_BOARD_RECT.top};
constexpr POINT ENEMY_BOARD_ORIGIN{ENEMY_BOARD_RECT.left, ENEMY_BOARD_RECT.top};
