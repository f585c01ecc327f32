// What a shooter knows of the board it fires at: its shots, what each did, and what the rules
// make of them. Ships never touch, not even at a corner, so the ring around a sunk ship and the
// corners of a struck deck hold water.
#pragma once

#include <vector>

#include "opponent/cell_set.h"
#include "opponent/opponent.h"

class CBoardKnowledge {
  public:
    static constexpr int LONGEST_SHIP = 4;
    static constexpr int FLEET_SHIPS = 10;

    static int IndexOf(OpponentCell cell) { return cell.row * CCellSet::SIDE + cell.col; }
    static OpponentCell CellOf(int index) {
        return {index / CCellSet::SIDE, index % CCellSet::SIDE};
    }

    // Adds a shot at the cell and what it did; with Sunk, sunkShip holds every deck of the ship.
    // Throws std::invalid_argument, and learns nothing, for a cell off the board or fired at
    // before, or for what the rules rule out: a hit in known water, or a sunk ship that is not
    // a straight line of struck decks through the shot, standing alone, of a length still
    // afloat.
    void Record(OpponentCell cell, OpponentOutcome outcome,
                const std::vector<OpponentCell>& sunkShip);

    CCellSet Fired() const { return m_fired; }
    // Struck decks of ships still afloat.
    CCellSet OpenHits() const { return m_openHits; }
    CCellSet SunkDecks() const { return m_sunkDecks; }
    // Every cell known to hold no deck, misses included.
    CCellSet Water() const { return m_water; }
    // Where a shot may go: neither fired at nor known to be water.
    CCellSet Open() const { return CCellSet::All() - m_fired - m_water; }

    // The open cells that a ship afloat of nMinLen decks or more could hold, each ship taken
    // alone: lying on open cells and struck decks, not struck on every deck, and touching no
    // struck deck it does not hold.
    CCellSet Possible(int nMinLen) const;

    // Ships of nLen (1..4) decks still afloat.
    int Afloat(int nLen) const { return m_nAfloat[nLen]; }
    int AfloatShips() const;
    // The lengths of the ships afloat, longest first.
    std::vector<int> AfloatLengths() const;

  private:
    CCellSet SunkShipOf(int nShot, const std::vector<OpponentCell>& sunkShip) const;

    CCellSet m_fired;
    CCellSet m_openHits;
    CCellSet m_sunkDecks;
    CCellSet m_water;
    int m_nAfloat[LONGEST_SHIP + 1] = {0, 4, 3, 2, 1}; // by length
};
