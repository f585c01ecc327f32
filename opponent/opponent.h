// The computer's shooting at the player's board. A shooter is told only what each of its shots
// did and answers with its next cell; it never sees the board it fires at.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

enum class OpponentLevel { Easy, Normal, Hard };

struct OpponentCell {
    int row = 0; // 0..9, top to bottom
    int col = 0; // 0..9, left to right
    friend bool operator==(const OpponentCell&, const OpponentCell&) = default;
};

enum class OpponentOutcome { Miss, Hit, Sunk };

class COpponent {
  public:
    virtual ~COpponent() = default;
    // The next cell to fire at: never one fired at before, nor one known to be water.
    virtual OpponentCell NextShot() = 0;
    // What the shot NextShot last answered did; with Sunk, every deck of the ship it sank.
    virtual void Report(OpponentOutcome outcome, const std::vector<OpponentCell>& sunkShip) = 0;
};

// A shooter of the level, deterministic for a given seed.
std::unique_ptr<COpponent> MakeOpponent(OpponentLevel level, std::uint32_t seed);
