#include "opponent/fleet_sampler.h"

namespace {

constexpr int LONGEST = CBoardKnowledge::LONGEST_SHIP;

// Shares of the steps, in percent: a move of two ships at once, and a move that hands a struck
// deck from one ship to a ship of another length. The rest move one ship.
constexpr int PAIR_PERCENT = 15;
constexpr int AT_HIT_PERCENT = 25;

// Nodes the search may visit when it completes a fleet it kept part of, and when it lays a
// whole fleet, which it tries a few times over.
constexpr int COMPLETION_BUDGET = 2000;
constexpr int FLEET_BUDGET = 20000;
constexpr int FLEET_TRIES = 3;

} // namespace

CFleetSampler::CFleetSampler(std::uint64_t seed)
    : m_placements(CShipPlacements::Get()), m_random(seed) {}

int CFleetSampler::Adopt(const CBoardKnowledge& known) {
    m_blocked = known.Water() | known.SunkDecks();
    m_hits = known.OpenHits();
    int nAfloat = 0;
    for (int nLen = 1; nLen <= LONGEST; ++nLen) {
        m_nAfloat[nLen] = m_nNeed[nLen] = known.Afloat(nLen);
        nAfloat += m_nAfloat[nLen];
    }

    // A ship stays if it still agrees with what is known and with the ships kept before it.
    std::vector<Ship> kept;
    CCellSet keptCells;
    for (const Ship& ship : m_ships) {
        const int nLen = CShipPlacements::LengthOf(ship.nPlace);
        if (m_nNeed[nLen] == 0 || ship.cells.Intersects(m_blocked) || m_hits.Contains(ship.cells) ||
            ship.ring.Intersects(keptCells) || (ship.ring - ship.cells).Intersects(m_hits))
            continue;
        kept.push_back(ship);
        keptCells |= ship.cells;
        --m_nNeed[nLen];
    }
    m_ships = kept;
    // Failing that, one ship kept fewer at a time: a struck deck that no kept ship holds needs
    // a ship laid anew.
    int nLaid = nAfloat - static_cast<int>(m_ships.size());
    for (;;) {
        int nBudget = COMPLETION_BUDGET;
        if (Search(nBudget))
            return nLaid;
        if (m_ships.empty())
            break;
        const int nDropped = Draw(static_cast<int>(m_ships.size()));
        ++m_nNeed[LengthOf(nDropped)];
        m_ships[nDropped] = m_ships.back();
        m_ships.pop_back();
        ++nLaid;
    }
    for (int nTry = 0; nTry < FLEET_TRIES; ++nTry) {
        m_ships.clear();
        for (int nLen = 1; nLen <= LONGEST; ++nLen)
            m_nNeed[nLen] = m_nAfloat[nLen];
        int nBudget = FLEET_BUDGET;
        if (Search(nBudget))
            return nAfloat;
    }
    m_ships.clear();
    return -1;
}

// Depth first, in random order: a struck deck no ship holds yet first, by a ship of any
// length still to lay, then the longest ship still to lay anywhere it fits.
bool CFleetSampler::Search(int& nBudget) {
    if (--nBudget < 0)
        return false;
    const Others board = Without(-1, -1);
    if (!board.free.Contains(board.required))
        return false; // a struck deck touches a ship that does not hold it
    ShipPlaces choices[LONGEST + 1];
    int nChoices = 0;
    if (!board.required.Empty()) {
        const CCellSet deck = CCellSet::Of(board.required.First());
        for (int nLen = 1; nLen <= LONGEST; ++nLen)
            if (m_nNeed[nLen] > 0) {
                choices[nLen] = m_placements.Find(nLen, board.free, deck, m_hits);
                nChoices += choices[nLen].Count();
            }
    } else {
        int nLongest = 0;
        for (int nLen = 1; nLen <= LONGEST; ++nLen)
            if (m_nNeed[nLen] > 0) {
                choices[nLen] = m_placements.Find(nLen, board.free, {}, m_hits);
                if (choices[nLen].Count() == 0)
                    return false;
                nLongest = nLen;
            }
        if (nLongest == 0)
            return true;
        nChoices = choices[nLongest].Count();
        for (int nLen = 1; nLen < nLongest; ++nLen)
            choices[nLen] = {};
    }
    for (; nChoices > 0 && nBudget >= 0; --nChoices) {
        int n = Draw(nChoices);
        int nLen = 1;
        while (n >= choices[nLen].Count())
            n -= choices[nLen++].Count();
        const int nPlace = choices[nLen].Nth(n);
        choices[nLen].Remove(nPlace);
        m_ships.push_back({nPlace, m_placements.Cells(nPlace), m_placements.Ring(nPlace)});
        --m_nNeed[nLen];
        if (Search(nBudget))
            return true;
        m_ships.pop_back();
        ++m_nNeed[nLen];
    }
    return false;
}

CFleetSampler::Others CFleetSampler::Without(int nFirst, int nSecond) const {
    CCellSet rings;
    CCellSet cells;
    for (int i = 0; i < static_cast<int>(m_ships.size()); ++i)
        if (i != nFirst && i != nSecond) {
            rings |= m_ships[i].ring;
            cells |= m_ships[i].cells;
        }
    return {CCellSet::All() - m_blocked - rings, m_hits - cells};
}

int CFleetSampler::OtherLengths(int nLen) const {
    return static_cast<int>(m_ships.size()) - m_nAfloat[nLen];
}

bool CFleetSampler::Chance(std::uint64_t numerator, std::uint64_t denominator) {
    return numerator >= denominator || m_random.Below(denominator) < numerator;
}

void CFleetSampler::Run(int nSteps, std::uint32_t (&counts)[CCellSet::CELLS]) {
    if (m_ships.empty())
        return;
    m_pCounts = counts;
    for (const Ship& ship : m_ships)
        for (CCellSet cells = ship.cells; !cells.Empty();)
            m_since[cells.TakeFirst()] = 0;
    const bool bPairs = m_ships.size() > 1;
    for (m_nStep = 0; m_nStep < static_cast<std::uint32_t>(nSteps); ++m_nStep) {
        const int nKind = Draw(100);
        if (bPairs && !m_hits.Empty() && nKind < AT_HIT_PERCENT)
            MoveAtHit();
        else if (bPairs && nKind >= 100 - PAIR_PERCENT)
            MovePair();
        else
            MoveOne();
    }
    for (const Ship& ship : m_ships)
        for (CCellSet cells = ship.cells; !cells.Empty();) {
            const int nCell = cells.TakeFirst();
            counts[nCell] += m_nStep - m_since[nCell];
        }
    m_pCounts = nullptr;
}

// The ships at the indices move to the places (the second ship -1 for none). The fleet before
// the step counts for the cells the ships leave; the fleet after it, for the cells they come to.
void CFleetSampler::Move(int nShip, int nPlace, int nOther, int nOtherPlace) {
    CCellSet before = m_ships[nShip].cells;
    m_ships[nShip] = {nPlace, m_placements.Cells(nPlace), m_placements.Ring(nPlace)};
    CCellSet after = m_ships[nShip].cells;
    if (nOther >= 0) {
        before |= m_ships[nOther].cells;
        m_ships[nOther] = {nOtherPlace, m_placements.Cells(nOtherPlace),
                           m_placements.Ring(nOtherPlace)};
        after |= m_ships[nOther].cells;
    }
    if (m_pCounts == nullptr)
        return;
    for (CCellSet left = before - after; !left.Empty();) {
        const int nCell = left.TakeFirst();
        m_pCounts[nCell] += m_nStep + 1 - m_since[nCell];
    }
    for (CCellSet came = after - before; !came.Empty();)
        m_since[came.TakeFirst()] = m_nStep + 1;
}

// One ship anywhere it may lie while the others stay: each such place equally likely.
void CFleetSampler::MoveOne() {
    const int nShip = Draw(static_cast<int>(m_ships.size()));
    const Others board = Without(nShip, -1);
    const ShipPlaces places =
        m_placements.Find(LengthOf(nShip), board.free, board.required, m_hits);
    Move(nShip, places.Nth(Draw(places.Count())));
}

// Two ships of different lengths: the second anywhere it may lie, then the first anywhere it
// may lie beside it; the chance of taking the pair makes up for how many places the first had
// before and after, so that the chain stays fair to every fleet.
void CFleetSampler::MovePair() {
    const int nFirst = Draw(static_cast<int>(m_ships.size()));
    const int nFirstLen = LengthOf(nFirst);
    if (OtherLengths(nFirstLen) == 0) // all the ships afloat are of one length
        return MoveOne();
    int nSecond = Draw(OtherLengths(nFirstLen));
    for (int i = 0;; ++i)
        if (LengthOf(i) != nFirstLen && nSecond-- == 0) {
            nSecond = i;
            break;
        }
    const Others board = Without(nFirst, nSecond);
    const ShipPlaces seconds = m_placements.Find(LengthOf(nSecond), board.free, {}, m_hits);
    const int nPlace = seconds.Nth(Draw(seconds.Count()));
    const ShipPlaces firsts =
        m_placements.Find(nFirstLen, board.free - m_placements.Ring(nPlace),
                          board.required - m_placements.Cells(nPlace), m_hits);
    if (firsts.Count() == 0)
        return;
    const Ship& second = m_ships[nSecond];
    const int nBefore =
        m_placements
            .Find(nFirstLen, board.free - second.ring, board.required - second.cells, m_hits)
            .Count();
    if (!Chance(firsts.Count(), nBefore))
        return;
    Move(nSecond, nPlace, nFirst, firsts.Nth(Draw(firsts.Count())));
}

// A struck deck and the ship holding it, with a ship of another length: the other ship goes
// anywhere it may lie, or as often onto the struck deck; then the holder anywhere it may lie
// beside it, holding the struck decks the other left. Without such steps the length of the ship
// under a struck deck would never change.
void CFleetSampler::MoveAtHit() {
    const int nDeck = m_hits.Nth(Draw(m_hits.Count()));
    int nHolder = 0;
    while (!m_ships[nHolder].cells.Has(nDeck))
        ++nHolder;
    const int nHolderLen = LengthOf(nHolder);
    const int nOthersOfHolder = OtherLengths(nHolderLen);
    if (nOthersOfHolder == 0)
        return MoveOne();
    int nMate = Draw(nOthersOfHolder);
    for (int i = 0;; ++i)
        if (LengthOf(i) != nHolderLen && nMate-- == 0) {
            nMate = i;
            break;
        }
    const int nMateLen = LengthOf(nMate);
    const Others board = Without(nHolder, nMate);
    const CCellSet deck = CCellSet::Of(nDeck);
    const ShipPlaces mateAnywhere = m_placements.Find(nMateLen, board.free, {}, m_hits);
    const ShipPlaces mateOnDeck = m_placements.Find(nMateLen, board.free, deck, m_hits);
    const std::uint64_t nAnywhere = mateAnywhere.Count();
    const std::uint64_t nOnDeck = mateOnDeck.Count();
    const int nPlace = nOnDeck > 0 && Draw(2) == 0 ? mateOnDeck.Nth(Draw(nOnDeck))
                                                   : mateAnywhere.Nth(Draw(nAnywhere));
    const ShipPlaces holders =
        m_placements.Find(nHolderLen, board.free - m_placements.Ring(nPlace),
                          board.required - m_placements.Cells(nPlace), m_hits);
    const std::uint64_t nAfter = holders.Count();
    if (nAfter == 0)
        return;
    // The chance of proposing a place for the mate, up to a factor common to both ways.
    const auto weight = [&](int nMatePlace) -> std::uint64_t {
        if (nOnDeck == 0)
            return 1;
        return nOnDeck + (m_placements.Cells(nMatePlace).Has(nDeck) ? nAnywhere : 0);
    };
    const Ship& mate = m_ships[nMate];
    bool bTake;
    if (!m_placements.Cells(nPlace).Has(nDeck)) {
        // The holder still holds the deck: the way back is the same kind of step.
        const std::uint64_t nBefore =
            m_placements
                .Find(nHolderLen, board.free - mate.ring, board.required - mate.cells, m_hits)
                .Count();
        bTake = Chance(weight(mate.nPlace) * nAfter, weight(nPlace) * nBefore);
    } else {
        // The mate holds it now: the way back takes the holder as the mate.
        const Ship& holder = m_ships[nHolder];
        const std::uint64_t nHolderAnywhere =
            m_placements.Find(nHolderLen, board.free, {}, m_hits).Count();
        const std::uint64_t nHolderOnDeck =
            m_placements.Find(nHolderLen, board.free, deck, m_hits).Count();
        const std::uint64_t nMateBefore =
            m_placements
                .Find(nMateLen, board.free - holder.ring, board.required - holder.cells, m_hits)
                .Count();
        const std::uint64_t back = OtherLengths(nHolderLen) * (nHolderOnDeck + nHolderAnywhere) *
                                   (2 * nAnywhere * nOnDeck) * nAfter;
        const std::uint64_t forth = OtherLengths(nMateLen) * (nOnDeck + nAnywhere) *
                                    (2 * nHolderAnywhere * nHolderOnDeck) * nMateBefore;
        bTake = Chance(back, forth);
    }
    if (!bTake)
        return;
    Move(nMate, nPlace, nHolder, holders.Nth(Draw(nAfter)));
}
