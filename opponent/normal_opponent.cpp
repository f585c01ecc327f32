#include "opponent/normal_opponent.h"

#include "opponent/ship_placements.h"

namespace {

CCellSet CellsOfColour(int nColour) {
    CCellSet cells;
    for (int nCell = 0; nCell < CCellSet::CELLS; ++nCell)
        if ((nCell / CCellSet::SIDE + nCell % CCellSet::SIDE) % 2 == nColour)
            cells.Add(nCell);
    return cells;
}

} // namespace

CNormalOpponent::CNormalOpponent(std::uint32_t seed, const CBoardKnowledge& known)
    : CShooter(known), m_random(seed), m_nColour(static_cast<int>(m_random.Below(2))) {}

int CNormalOpponent::ChooseCell() {
    const CCellSet finishing = FinishingCells();
    if (!finishing.Empty())
        return Pick(finishing);
    const CCellSet hunt = HuntCells();
    return Pick(hunt.Empty() ? Known().Open() : hunt);
}

// Cells of its colour where a ship of two decks or more could lie; once only one-deck ships
// are afloat, any cell where one could.
CCellSet CNormalOpponent::HuntCells() const {
    const CCellSet longer = Known().Possible(2);
    return longer.Empty() ? Known().Possible(1) : longer & CellsOfColour(m_nColour);
}

// Next to the struck decks of a ship afloat, in line with them: the open cells where a ship
// afloat holding them all could go on.
CCellSet CNormalOpponent::FinishingCells() const {
    const CCellSet hits = Known().OpenHits();
    if (hits.Empty())
        return {};
    CCellSet ship = CCellSet::Of(hits.First());
    for (CCellSet grown = ship.Widened() & hits; grown != ship; grown = ship.Widened() & hits)
        ship = grown;
    const CCellSet free = Known().Open() | ship;
    CCellSet reach;
    for (int nLen = ship.Count() + 1; nLen <= CBoardKnowledge::LONGEST_SHIP; ++nLen)
        if (Known().Afloat(nLen) > 0)
            reach |= CShipPlacements::Get().Find(nLen, free, ship, {}).Cells();
    return reach & ship.Widened() & Known().Open();
}
