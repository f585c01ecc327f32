/*
 * Picks evenly among the cells where a ship afloat could lie, or among all open cells when there
 * are none.
 */
#include "opponent/easy_opponent.h"

CEasyOpponent::CEasyOpponent(std::uint32_t seed, const CBoardKnowledge& known)
    : CShooter(known), m_random(seed) {}

int CEasyOpponent::ChooseCell() {
    const CCellSet possible = Known().Possible(1);
    const CCellSet cells = possible.Empty() ? Known().Open() : possible;
    return cells.Nth(static_cast<int>(m_random.Below(cells.Count())));
}
