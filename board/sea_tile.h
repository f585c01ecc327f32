// The sea behind the dialog and the boards, built once into a background DC.
#pragma once

#include "platform/gfx/cdc.h"

// Draws the 50 x 50 sea tile picture at the DC's top-left corner and copies it across a client
// area of nWidth x nHeight pixels, and three tiles further to the right; copies past the
// bitmap's edge are clipped, and the first one lands on the tile itself.
void TileSea(CDC& dc, int nWidth, int nHeight);
