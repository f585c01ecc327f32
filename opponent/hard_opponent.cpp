#include "opponent/hard_opponent.h"

#include <algorithm>
#include <iterator>

namespace {

// Steps of the chain before a shot: to forget the search's fleet where it laid ships anew, and
// to count. A hunt counts longer: many cells come near the best, and the fleet may be laid far
// from how most fleets lie.
constexpr int SETTLE_STEPS = 150;   // for each ship laid anew
constexpr int REBUILT_STEPS = 2000; // when the whole fleet was
constexpr int HUNT_STEPS = 15000;
constexpr int FINISH_STEPS = 10000;

// The likeliest cells of an empty board, as a long run of the chain finds them: the third cell
// of an edge from a corner.
constexpr int FIRST_SHOTS[] = {2, 7, 20, 29, 70, 79, 92, 97};

} // namespace

CHardOpponent::CHardOpponent(std::uint32_t seed, const CBoardKnowledge& known)
    : CShooter(known), m_sampler(2 * std::uint64_t(seed)), m_random(2 * std::uint64_t(seed) + 1) {}

int CHardOpponent::ChooseCell() {
    const CCellSet open = Known().Open();
    if (Known().Fired().Empty())
        return FIRST_SHOTS[m_random.Below(std::size(FIRST_SHOTS))];
    const int nLaid = m_sampler.Adopt(Known());
    if (nLaid < 0) // what was reported agrees with no fleet: any open cell will do
        return open.Nth(static_cast<int>(m_random.Below(open.Count())));
    std::uint32_t counts[CCellSet::CELLS] = {};
    if (nLaid > 0) {
        m_sampler.Run(nLaid == Known().AfloatShips() ? REBUILT_STEPS : SETTLE_STEPS * nLaid,
                      counts);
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
