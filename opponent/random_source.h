// The shooters' only source of chance: a small generator of our own, so that a seed gives the
// same game with every compiler and standard library.
#pragma once

#include <cstdint>

class CRandomSource {
  public:
    explicit CRandomSource(std::uint64_t seed);

    std::uint64_t Next();
    // A number in 0..n-1, every one equally likely; n must be positive.
    std::uint64_t Below(std::uint64_t n);

  private:
    std::uint64_t m_state[4];
};
