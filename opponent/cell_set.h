// A set of cells of one board as a 100-bit word: cell (row, col) is bit 10 * row + col. The
// shooters keep all they know, and every ship they imagine, in such words.
#pragma once

#include <cstdint>

class CCellSet {
  public:
    static constexpr int SIDE = 10;
    static constexpr int CELLS = SIDE * SIDE;

    constexpr CCellSet() = default;

    static constexpr CCellSet Of(int cell) { return CCellSet(Word(1) << cell); }
    static constexpr CCellSet All() { return CCellSet((Word(1) << CELLS) - 1); }

    constexpr bool Has(int cell) const { return (m_bits >> cell) & 1; }
    constexpr void Add(int cell) { m_bits |= Word(1) << cell; }
    constexpr void Remove(int cell) { m_bits &= ~(Word(1) << cell); }
    constexpr bool Empty() const { return m_bits == 0; }
    constexpr bool Intersects(CCellSet other) const { return (m_bits & other.m_bits) != 0; }
    constexpr bool Contains(CCellSet other) const { return (other.m_bits & ~m_bits) == 0; }

    int Count() const { return __builtin_popcountll(Low()) + __builtin_popcountll(High()); }
    // The lowest cell; the set must not be empty.
    int First() const { return Low() != 0 ? __builtin_ctzll(Low()) : 64 + __builtin_ctzll(High()); }
    int TakeFirst() {
        const int cell = First();
        m_bits &= m_bits - 1;
        return cell;
    }
    // The n-th lowest cell, from 0; n must be below Count().
    int Nth(int n) const {
        const int lowCount = __builtin_popcountll(Low());
        return n < lowCount ? NthOfWord(Low(), n) : 64 + NthOfWord(High(), n - lowCount);
    }

    // Every cell moved by n places towards cell 0, or away from it; cells leaving the board
    // are dropped.
    constexpr CCellSet Down(int n) const { return CCellSet(m_bits >> n); }
    constexpr CCellSet Up(int n) const { return CCellSet((m_bits << n) & All().m_bits); }

    // The set with every cell that touches one of its cells, at a side or a corner.
    constexpr CCellSet Grown() const {
        const CCellSet row = *this | Beside();
        return row | row.Up(SIDE) | row.Down(SIDE);
    }
    // The set with every cell that shares a side with one of its cells.
    constexpr CCellSet Widened() const { return *this | Beside() | Up(SIDE) | Down(SIDE); }
    // The cells that meet one of its cells at a corner.
    constexpr CCellSet Corners() const {
        const CCellSet beside = Beside();
        return beside.Up(SIDE) | beside.Down(SIDE);
    }

    constexpr CCellSet operator|(CCellSet o) const { return CCellSet(m_bits | o.m_bits); }
    constexpr CCellSet operator&(CCellSet o) const { return CCellSet(m_bits & o.m_bits); }
    // The cells of this set that are not in the other.
    constexpr CCellSet operator-(CCellSet o) const { return CCellSet(m_bits & ~o.m_bits); }
    constexpr CCellSet& operator|=(CCellSet o) { return m_bits |= o.m_bits, *this; }
    constexpr CCellSet& operator&=(CCellSet o) { return m_bits &= o.m_bits, *this; }
    constexpr CCellSet& operator-=(CCellSet o) { return m_bits &= ~o.m_bits, *this; }
    friend constexpr bool operator==(CCellSet, CCellSet) = default;

  private:
    using Word = unsigned __int128;

    constexpr explicit CCellSet(Word bits) : m_bits(bits) {}

    std::uint64_t Low() const { return static_cast<std::uint64_t>(m_bits); }
    std::uint64_t High() const { return static_cast<std::uint64_t>(m_bits >> 64); }

    // The cells left and right of its cells, in the same row.
    constexpr CCellSet Beside() const {
        const Word firstColumn = ColumnOf(0);
        const Word lastColumn = ColumnOf(SIDE - 1);
        return CCellSet(((m_bits << 1) & ~firstColumn & All().m_bits) |
                        ((m_bits >> 1) & ~lastColumn));
    }
    static constexpr Word ColumnOf(int col) {
        Word column = 0;
        for (int row = 0; row < SIDE; ++row)
            column |= Word(1) << (row * SIDE + col);
        return column;
    }

    // Broadword: running counts of set bits, byte by byte, find the byte that holds the bit;
    // a walk of at most seven steps finds it there.
    static int NthOfWord(std::uint64_t word, int n) {
        constexpr std::uint64_t ONES = 0x0101010101010101ULL;
        constexpr std::uint64_t TOPS = 0x8080808080808080ULL;
        std::uint64_t counts = word - ((word >> 1) & 0x5555555555555555ULL);
        counts = (counts & 0x3333333333333333ULL) + ((counts >> 2) & 0x3333333333333333ULL);
        counts = (counts + (counts >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
        const std::uint64_t running = counts * ONES; // set bits up to each byte, that one too
        // The top bit of a byte stays set where its running count passes n.
        const std::uint64_t passed = ((running | TOPS) - std::uint64_t(n + 1) * ONES) & TOPS;
        const int nByte = 8 - __builtin_popcountll(passed);
        n -= static_cast<int>(((running << 8) >> (8 * nByte)) & 0xff);
        std::uint64_t bits = (word >> (8 * nByte)) & 0xff;
        for (; n > 0; --n)
            bits &= bits - 1;
        return 8 * nByte + __builtin_ctzll(bits);
    }

    Word m_bits = 0;
};
