#include "opponent/hard_opponent.h"

#include <algorithm>
#include <iterator>

namespace {

// Steps of the chain before a shot: to forget the search's fleet when it laid ships anew, and
// to count. A struck ship afloat asks for a closer count than a hunt, where many cells come
// near the best.
constexpr int SETTLE_STEPS = 2000;
constexpr int HUNT_STEPS = 6000;
constexpr int FINISH_STEPS = 12000;

} // namespace

CHardOpponent::CHardOpponent(std::uint32_t seed, const CBoardKnowledge& known)
    : CShooter(known), m_sampler(2 * std::uint64_t(seed)), m_random(2 * std::uint64_t(seed) + 1) {}

int CHardOpponent::ChooseCell() {
    const CCellSet open = Known().Open();
    const int nLaid = m_sampler.Adopt(Known());
    if (nLaid < 0) // what was reported agrees with no fleet: any open cell will do
        return open.Nth(static_cast<int>(m_random.Below(open.Count())));
    std::uint32_t counts[CCellSet::CELLS] = {};
    if (nLaid > 0) {
        m_sampler.Run(SETTLE_STEPS, counts);
        std::fill(std::begin(counts), std::end(counts), 0);
    }
    m_sampler.Run(Known().OpenHits().Empty() ? HUNT_STEPS : FINISH_STEPS, counts);
    std::uint32_t nBest = 0;
    int nTies = 0;
    int nChoice = open.First();
    for (CCellSet cells = open; !cells.Empty();) {
        const int nCell = cells.TakeFirst();
        if (counts[nCell] > nBest) {
            nBest = counts[nCell];
            nTies = 1;
            nChoice = nCell;
        } else if (counts[nCell] == nBest && nBest > 0 && m_random.Below(++nTies) == 0) {
            nChoice = nCell;
        }
    }
    return nChoice;
}
