/*
 * Alternates shots and reports through m_nPending, which holds the chosen cell from NextShot until
 * Report accepts its outcome.
 */
#include "opponent/shooter.h"

#include <stdexcept>

OpponentCell CShooter::NextShot() {
    if (m_nPending < 0) {
        if (m_known.Open().Empty())
            throw std::logic_error("no cell is left to fire at");
        m_nPending = ChooseCell();
    }
    return CBoardKnowledge::CellOf(m_nPending);
}

void CShooter::Report(OpponentOutcome outcome, const std::vector<OpponentCell>& sunkShip) {
    if (m_nPending < 0)
        throw std::logic_error("a report without a shot");
    m_known.Record(CBoardKnowledge::CellOf(m_nPending), outcome, sunkShip);
    // Cleared after Record, so an exception there keeps the shot.
    m_nPending = -1;
}
