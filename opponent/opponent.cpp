#include "opponent/opponent.h"

#include "opponent/easy_opponent.h"

std::unique_ptr<COpponent> MakeOpponent(OpponentLevel level, std::uint32_t seed) {
    switch (level) {
    default:
        return std::make_unique<CEasyOpponent>(seed);
    }
}
