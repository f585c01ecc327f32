/*
 * Fills tables of every legal ship position once, then answers searches by intersecting and
 * subtracting sets of first decks instead of trying positions one by one. The constructor builds
 * the tables on the first Get(); Find narrows them for one length, and the resulting ShipPlaces
 * turns its two sets back into place numbers or cells.
 */
#include "opponent/ship_placements.h"

#include <initializer_list>

namespace {

constexpr int SIDE = CCellSet::SIDE;
constexpr int LONGEST = 4;

// How far the next deck lies from a deck, for each way a ship can lie.
constexpr int STEP[2] = {1, SIDE};

} // namespace

// Across places are counted before down ones: with 3 across and 2 down, n = 4 is down.Nth(1).
int ShipPlaces::Nth(int n) const {
    const int nAcross = across.Count();
    if (n < nAcross)
        return CShipPlacements::PlaceOf(nLen, CShipPlacements::ACROSS, across.Nth(n));
    return CShipPlacements::PlaceOf(nLen, CShipPlacements::DOWN, down.Nth(n - nAcross));
}

// Moving a whole set of first decks by i steps gives deck i of all its ships at once.
CCellSet ShipPlaces::Cells() const {
    CCellSet cells;
    for (int i = 0; i < nLen; ++i)
        cells |=
            across.Up(i * STEP[CShipPlacements::ACROSS]) | down.Up(i * STEP[CShipPlacements::DOWN]);
    return cells;
}

// Place 345 splits into first deck 45 and 345 / 100 % 2 = 1, so down. The length part is dropped,
// so nPlace must be of this nLen.
void ShipPlaces::Remove(int nPlace) {
    const int nFirst = nPlace % CCellSet::CELLS;
    (nPlace / CCellSet::CELLS % 2 == CShipPlacements::ACROSS ? across : down).Remove(nFirst);
}

const CShipPlacements& CShipPlacements::Get() {
    static const CShipPlacements placements;
    return placements;
}

CShipPlacements::CShipPlacements() {
    for (int nLen = 1; nLen <= LONGEST; ++nLen)
        for (int nDir : {ACROSS, DOWN}) {
            // A single deck covers the same cell either way; keeping both would count it twice.
            if (nLen == 1 && nDir == DOWN)
                continue;
            for (int nRow = 0; nRow < SIDE; ++nRow)
                for (int nCol = 0; nCol < SIDE; ++nCol) {
                    const int nLastRow = nRow + (nDir == DOWN ? nLen - 1 : 0);
                    const int nLastCol = nCol + (nDir == ACROSS ? nLen - 1 : 0);
                    // Rows and columns are tested apart because a cell number alone would run on
                    // into the next row.
                    if (nLastRow >= SIDE || nLastCol >= SIDE)
                        continue;
                    const int nFirst = nRow * SIDE + nCol;
                    const int nPlace = PlaceOf(nLen, nDir, nFirst);
                    m_firsts[nLen][nDir].Add(nFirst);
                    for (int i = 0; i < nLen; ++i) {
                        const int nCell = nFirst + i * STEP[nDir];
                        m_cells[nPlace].Add(nCell);
                        m_covering[nLen][nDir][nCell].Add(nFirst);
                    }
                    m_rings[nPlace] = m_cells[nPlace].Grown();
                }
        }
}

// A first deck stays while each of the ship's further decks lies in free too.
CCellSet CShipPlacements::FirstDecks(CCellSet free, int nLen, int nDir) const {
    // m_firsts keeps out ships that would wrap round a board edge.
    CCellSet firsts = free & m_firsts[nLen][nDir];
    for (int i = 1; i < nLen; ++i)
        firsts &= free.Down(i * STEP[nDir]);
    return firsts;
}

ShipPlaces CShipPlacements::Find(int nLen, CCellSet free, CCellSet required,
                                 CCellSet excluded) const {
    ShipPlaces places{nLen, {}, {}};
    for (int nDir : {ACROSS, DOWN}) {
        if (nLen == 1 && nDir == DOWN)
            break;
        CCellSet firsts = FirstDecks(free, nLen, nDir);
        // Each required cell leaves only the places covering it.
        for (CCellSet rest = required; !rest.Empty() && !firsts.Empty();)
            firsts &= m_covering[nLen][nDir][rest.TakeFirst()];
        // A place with even one deck outside excluded stays.
        if (!excluded.Empty() && !firsts.Empty())
            firsts -= FirstDecks(excluded, nLen, nDir);
        (nDir == ACROSS ? places.across : places.down) = firsts;
    }
    return places;
}
