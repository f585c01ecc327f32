// The normal level, hunting and then finishing: while no ship afloat is struck it fires at
// random among the cells of one colour of a chessboard (every ship of two decks or more covers
// one) where a ship afloat could still lie; then it finishes the struck ship, along its line
// once two decks show which way it lies.
#pragma once

#include <cstdint>

#include "opponent/random_source.h"
#include "opponent/shooter.h"

class CNormalOpponent : public CShooter {
  public:
    explicit CNormalOpponent(std::uint32_t seed, const CBoardKnowledge& known = {});

  protected:
    int ChooseCell() override;

  private:
    CCellSet HuntCells() const;
    CCellSet FinishingCells() const;
    int Pick(CCellSet cells) { return cells.Nth(static_cast<int>(m_random.Below(cells.Count()))); }

    CRandomSource m_random;
    int m_nColour; // of the chessboard's cells it hunts on: (row + column) % 2
};
