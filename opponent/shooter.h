// What every level of the computer's shooting shares: the knowledge its reports build, and the
// pairing of each report with the shot it answers. A level only chooses the next cell.
#pragma once

#include "opponent/board_knowledge.h"
#include "opponent/opponent.h"

class CShooter : public COpponent {
  public:
    // Asked again before a report, it answers the same cell. Throws std::logic_error when no
    // cell is left to fire at, which only a sunk fleet leaves.
    OpponentCell NextShot() final;
    // Throws std::logic_error without a shot to answer, and std::invalid_argument (learning
    // nothing, the shot still waiting) for an outcome the rules rule out.
    void Report(OpponentOutcome outcome, const std::vector<OpponentCell>& sunkShip) final;

    const CBoardKnowledge& Known() const { return m_known; }

  protected:
    explicit CShooter(const CBoardKnowledge& known) : m_known(known) {}

    // The next cell, one of Known().Open(), which is not empty.
    virtual int ChooseCell() = 0;

  private:
    CBoardKnowledge m_known;
    int m_nPending = -1; // the cell NextShot answered, until its report
};
