// The ids of the game's resources, read by the resource script and by the code alike, so that
// each number is written here and nowhere else.
#pragma once

// The main dialog and the application icon.
#define IDD_GAME 102
#define IDR_MAINFRAME 128
// The icon Explorer and the task bar show, in large and smooth images: the first icon group
// of the program, as the shell takes it, so its id stays below IDR_MAINFRAME's.
#define IDR_SHELL_ICON 100

// Board pictures: ships by length and orientation, the hit marker and its one-bit burst.
#define IDB_SHIP1 129
#define IDB_SHIP2V 130
#define IDB_SHIP3V 131
#define IDB_SHIP2H 135
#define IDB_SHIP3H 136
#define IDB_SHIP4V 183
#define IDB_SHIP4H 184
#define IDB_HIT 191
#define IDB_BURST_MONO 196

// Cursors: the crosshair over the computer's board, and three carried but not used.
#define IDC_HAND_POINTER 138
#define IDC_CROSSHAIR 140
#define IDC_NO_ENTRY 142
#define IDC_HOURGLASS 155

// Pictures ("IMAGE"): the two buttons, normal and lit, and the sea tile.
#define IDR_SHIPS_NORMAL 165
#define IDR_SHIPS_LIT 166
#define IDR_ONE_PLAYER_LIT 169
#define IDR_ONE_PLAYER_NORMAL 170
#define IDR_SEA_TILE 171
