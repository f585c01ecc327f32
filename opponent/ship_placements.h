// Every place a ship can take on the board, worked out once: its cells and the cells touching
// them, and which places cover a cell. A place is a number: its first deck (the top or left
// one), 100 more when it lies down rather than across, and 200 more for each deck beyond the
// first.
#pragma once

#include "opponent/cell_set.h"

// Places of one length as two sets of first decks, one for each way a ship can lie.
struct ShipPlaces {
    int nLen = 1;
    CCellSet across;
    CCellSet down;

    int Count() const { return across.Count() + down.Count(); }
    // Every cell that one of the places holds.
    CCellSet Cells() const;
    // The n-th place, from 0; n must be below Count().
    int Nth(int n) const;
    void Remove(int nPlace);
};

class CShipPlacements {
  public:
    static constexpr int ACROSS = 0;
    static constexpr int DOWN = 1;
    static constexpr int PLACES = 800;

    static const CShipPlacements& Get();

    static int PlaceOf(int nLen, int nDir, int nFirst) {
        return nFirst + CCellSet::CELLS * (nDir + 2 * (nLen - 1));
    }
    static int LengthOf(int nPlace) { return nPlace / (2 * CCellSet::CELLS) + 1; }

    CCellSet Cells(int nPlace) const { return m_cells[nPlace]; }
    // The ship's cells and every cell touching them: where no other deck may stand.
    CCellSet Ring(int nPlace) const { return m_rings[nPlace]; }

    // The places of a ship of nLen decks with every cell in free and every cell of required
    // among its own, less those lying wholly in excluded. A ship of one deck lies across only.
    ShipPlaces Find(int nLen, CCellSet free, CCellSet required, CCellSet excluded) const;

  private:
    CShipPlacements();

    CCellSet FirstDecks(CCellSet free, int nLen, int nDir) const;

    CCellSet m_cells[PLACES];
    CCellSet m_rings[PLACES];
    CCellSet m_firsts[5][2];                    // [length][direction]: the places on the board
    CCellSet m_covering[5][2][CCellSet::CELLS]; // [length][direction][cell]: places holding it
};
