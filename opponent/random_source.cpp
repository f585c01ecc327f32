/*
 * Expands one seed into four state words and scales their output to unbiased draws below a bound.
 */
#include "opponent/random_source.h"

namespace {

// Each call moves x on by an odd step, so four calls give four different words and the state
// cannot start all zero, where xoshiro would stay stuck.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

CRandomSource::CRandomSource(std::uint64_t seed) {
    for (auto& word : m_state)
        word = SplitMix(seed);
}

// xoshiro256**.
std::uint64_t CRandomSource::Next() {
    const std::uint64_t result = RotateLeft(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = RotateLeft(m_state[3], 45);
    return result;
}

// The high word of a 128-bit product, with the few low results that would favour some numbers
// drawn again.
std::uint64_t CRandomSource::Below(std::uint64_t n) {
    unsigned __int128 product = static_cast<unsigned __int128>(Next()) * n;
    auto low = static_cast<std::uint64_t>(product);
    if (low < n) {
        // This is 2^64 mod n, itself below n, so a low of n or more needs no division; for n = 6
        // it is 4, and lows 0 to 3 are redrawn.
        const std::uint64_t threshold = (0 - n) % n;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(Next()) * n;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}
