/*
 * Rounds by correcting the truncated 64-bit quotient.
 */
#include "platform/core/mul_div.h"

#include <climits>
#include <cstdlib>

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0)
        return -1;
    const long long product = static_cast<long long>(nNumber) * nNumerator;
    long long quotient = product / nDenominator;
    const long long remainder = product % nDenominator;
    // 7 * 1 / 2 leaves quotient 3, remainder 1; 2 >= 2 makes 4. The sign comes from the operands
    // because the quotient may be 0.
    if (2 * std::llabs(remainder) >= std::llabs(static_cast<long long>(nDenominator)))
        quotient += (product < 0) != (nDenominator < 0) ? -1 : 1;
    if (quotient > INT_MAX || quotient < INT_MIN)
        return -1;
    return static_cast<int>(quotient);
}
