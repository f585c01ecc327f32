// The hard level: it fires where a deck is likeliest over every whole fleet that agrees with
// all it knows, as a chain of such fleets estimates it, hunting and finishing alike.
#pragma once

#include <cstdint>

#include "opponent/fleet_sampler.h"
#include "opponent/random_source.h"
#include "opponent/shooter.h"

class CHardOpponent : public CShooter {
  public:
    explicit CHardOpponent(std::uint32_t seed, const CBoardKnowledge& known = {});

  protected:
    int ChooseCell() override;

  private:
    CFleetSampler m_sampler;
    CRandomSource m_random; // between cells found equally likely
};
