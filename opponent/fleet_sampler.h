// A Markov chain over whole fleets that agree with everything known of the board: no deck on
// a miss or on water, every struck deck held by a ship still afloat, no such ship struck on
// every deck, the sunk ships where they sank, and no two ships touching. Every such fleet is
// equally likely in the long run, so how often a cell holds a deck estimates the chance that
// it does.
#pragma once

#include <cstdint>
#include <vector>

#include "opponent/board_knowledge.h"
#include "opponent/cell_set.h"
#include "opponent/random_source.h"
#include "opponent/ship_placements.h"

class CFleetSampler {
  public:
    explicit CFleetSampler(std::uint64_t seed);

    // Brings the fleet in line with what is known: keeps the ships that still agree with it
    // and lays the others by a search. Answers how many ships it laid anew, or -1 when the
    // search found no fleet (the fleet is then empty).
    int Adopt(const CBoardKnowledge& known);

    // nSteps steps of the chain; each fleet it passes through adds one to the count of every
    // cell its ships hold.
    void Run(int nSteps, std::uint32_t (&counts)[CCellSet::CELLS]);

  private:
    struct Ship {
        int nPlace;
        CCellSet cells;
        CCellSet ring;
    };
    struct Others {
        CCellSet free;     // where the ships left out may lay their decks
        CCellSet required; // struck decks that the ships left out must hold
    };

    // The board as it stands without the ships at the indices given (-1 for none).
    Others Without(int nFirst, int nSecond) const;
    void Move(int nShip, int nPlace, int nOther = -1, int nOtherPlace = 0);
    // Each step moves one ship, or two together.
    void MoveOne();
    void MovePair();
    void MoveAtHit();
    bool Search(int& nBudget);
    int LengthOf(int nShip) const { return CShipPlacements::LengthOf(m_ships[nShip].nPlace); }
    int OtherLengths(int nLen) const; // ships afloat of another length
    int Draw(int n) { return static_cast<int>(m_random.Below(static_cast<std::uint64_t>(n))); }
    bool Chance(std::uint64_t numerator, std::uint64_t denominator);

    const CShipPlacements& m_placements;
    CRandomSource m_random;
    std::vector<Ship> m_ships;
    CCellSet m_blocked; // no deck of a ship afloat stands here
    CCellSet m_hits;    // struck decks of ships afloat
    int m_nAfloat[CBoardKnowledge::LONGEST_SHIP + 1] = {};
    int m_nNeed[CBoardKnowledge::LONGEST_SHIP + 1] = {}; // ships the search has still to lay

    // While Run counts: the step from which each held cell has been held.
    std::uint32_t* m_pCounts = nullptr;
    std::uint32_t m_nStep = 0;
    std::uint32_t m_since[CCellSet::CELLS] = {};
};
