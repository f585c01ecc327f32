// The easy level: any cell not fired at and not known to be water, all equally likely.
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
