/*
 * Turns a level into a shooter the caller owns, seeded but with default board knowledge; any value
 * besides Easy and Normal gets the hard one.
 */
#include "opponent/opponent.h"

#include "opponent/easy_opponent.h"
#include "opponent/hard_opponent.h"
#include "opponent/normal_opponent.h"

std::unique_ptr<COpponent> MakeOpponent(OpponentLevel level, std::uint32_t seed) {
    switch (level) {
    case OpponentLevel::Easy:
        return std::make_unique<CEasyOpponent>(seed);
    case OpponentLevel::Normal:
        return std::make_unique<CNormalOpponent>(seed);
    default:
        return std::make_unique<CHardOpponent>(seed);
    }
}
