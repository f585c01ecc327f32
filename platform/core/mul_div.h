// Multiplying and dividing without overflow, as the size conversions of pictures need.
#pragma once

// nNumber * nNumerator / nDenominator, computed in 64 bits and rounded to nearest with halves
// away from zero. -1 when nDenominator is 0 or the result does not fit in an int.
int MulDiv(int nNumber, int nNumerator, int nDenominator);
