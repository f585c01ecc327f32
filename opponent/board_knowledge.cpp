/*
 * Turns the result of each shot into sets of cells and works out from them where ships may still
 * lie. Record checks a report, then files the shot as water, a struck deck or part of a sunk ship.
 * Possible reads the same sets, with the counts of ships afloat, against the table of placements.
 * Shots must be recorded in order, since a sinking is accepted only when its other decks are
 * already struck.
 */
#include "opponent/board_knowledge.h"

#include <stdexcept>

#include "opponent/ship_placements.h"

namespace {

bool OnBoard(OpponentCell cell) {
    return cell.row >= 0 && cell.row < CCellSet::SIDE && cell.col >= 0 && cell.col < CCellSet::SIDE;
}

} // namespace

void CBoardKnowledge::Record(OpponentCell cell, OpponentOutcome outcome,
                             const std::vector<OpponentCell>& sunkShip) {
    if (!OnBoard(cell))
        throw std::invalid_argument("a shot off the board");
    const int nShot = IndexOf(cell);
    if (m_fired.Has(nShot))
        throw std::invalid_argument("a second shot at one cell");
    // A miss in known water passes, as it contradicts nothing.
    if (outcome != OpponentOutcome::Miss && m_water.Has(nShot))
        throw std::invalid_argument("a hit in water the rules have shown");

    switch (outcome) {
    case OpponentOutcome::Miss:
        m_water.Add(nShot);
        break;
    case OpponentOutcome::Hit:
        m_openHits.Add(nShot);
        m_water |= CCellSet::Of(nShot).Corners();
        break;
    case OpponentOutcome::Sunk: {
        // This throws before any set changes, so a rejected sinking leaves the knowledge as it
        // was.
        const CCellSet ship = SunkShipOf(nShot, sunkShip);
        m_openHits -= ship;
        m_sunkDecks |= ship;
        m_water |= ship.Grown() - ship;
        --m_nAfloat[ship.Count()];
        break;
    }
    }
    m_fired.Add(nShot);
}

// The sunk ship as a set, once it has passed every test of Record.
CCellSet CBoardKnowledge::SunkShipOf(int nShot, const std::vector<OpponentCell>& sunkShip) const {
    CCellSet ship;
    for (const OpponentCell& deck : sunkShip) {
        if (!OnBoard(deck))
            throw std::invalid_argument("a sunk ship with a deck off the board");
        ship.Add(IndexOf(deck));
    }
    // A deck listed twice counts once in the set, so three entries naming two cells fail as 2
    // against 3.
    const int nLen = ship.Count();
    if (nLen == 0 || nLen > LONGEST_SHIP || nLen != static_cast<int>(sunkShip.size()))
        throw std::invalid_argument("a sunk ship of a length no ship has");
    if (!ship.Has(nShot) || !m_openHits.Contains(ship - CCellSet::Of(nShot)))
        throw std::invalid_argument("a sunk ship that is not the shot and struck decks");
    const OpponentCell first = CellOf(ship.First());
    CCellSet across, down;
    // A run cut off at the board's edge has fewer than nLen cells and cannot match, so indexes 9
    // and 10, the end of one row and the start of the next, make no line.
    for (int i = 0; i < nLen; ++i) {
        if (first.col + i < CCellSet::SIDE)
            across.Add(IndexOf({first.row, first.col + i}));
        if (first.row + i < CCellSet::SIDE)
            down.Add(IndexOf({first.row + i, first.col}));
    }
    if (ship != across && ship != down)
        throw std::invalid_argument("a sunk ship that is not a straight line");
    if (m_openHits.Intersects(ship.Grown() - ship))
        throw std::invalid_argument("a sunk ship touching a struck deck");
    if (m_nAfloat[nLen] == 0)
        throw std::invalid_argument("a sunk ship of a length no longer afloat");
    return ship;
}

int CBoardKnowledge::AfloatShips() const {
    int n = 0;
    for (int nLen = 1; nLen <= LONGEST_SHIP; ++nLen)
        n += m_nAfloat[nLen];
    return n;
}

std::vector<int> CBoardKnowledge::AfloatLengths() const {
    std::vector<int> lengths;
    for (int nLen = LONGEST_SHIP; nLen >= 1; --nLen)
        lengths.insert(lengths.end(), m_nAfloat[nLen], nLen);
    return lengths;
}

CCellSet CBoardKnowledge::Possible(int nMinLen) const {
    const CShipPlacements& placements = CShipPlacements::Get();
    CCellSet cells;
    for (int nLen = nMinLen; nLen <= LONGEST_SHIP; ++nLen) {
        if (m_nAfloat[nLen] == 0)
            continue;
        ShipPlaces places = placements.Find(nLen, Open() | m_openHits, {}, m_openHits);
        if (m_openHits.Empty()) {
            cells |= places.Cells();
            continue;
        }
        for (int n = places.Count(); n > 0; --n) {
            const int nPlace = places.Nth(0);
            places.Remove(nPlace);
            const CCellSet ship = placements.Cells(nPlace);
            // With columns 3 and 4 of a row struck, a ship on 4 and 5 is dropped for the 3 in its
            // ring, while one on 3 to 5 stays.
            if (!(placements.Ring(nPlace) - ship).Intersects(m_openHits))
                cells |= ship;
        }
    }
    // Struck decks count towards a ship's place but were already fired at, so they are taken out
    // here.
    return cells & Open();
}
