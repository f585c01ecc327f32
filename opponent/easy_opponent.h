// The easy level: any cell not fired at and not known to be water, all equally likely. Water is
// known where no ship afloat could lie by the rules, whatever the cells around it hold.
#pragma once

#include <cstdint>

#include "opponent/random_source.h"
#include "opponent/shooter.h"

class CEasyOpponent : public CShooter {
  public:
    explicit CEasyOpponent(std::uint32_t seed, const CBoardKnowledge& known = {});

  protected:
    int ChooseCell() override;

  private:
    CRandomSource m_random;
};
