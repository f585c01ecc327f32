#include "opponent/easy_opponent.h"

CEasyOpponent::CEasyOpponent(std::uint32_t seed, const CBoardKnowledge& known)
    : CShooter(known), m_random(seed) {}

int CEasyOpponent::ChooseCell() {
    const CCellSet open = Known().Open();
    return open.Nth(static_cast<int>(m_random.Below(open.Count())));
}
