#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "opponent/fleet_sampler.h"
#include "tests/opponent/position.h"

namespace {

// A ship as its cells, with the cells touching it.
struct Placed {
    std::vector<int> cells;
    std::vector<int> ring;
};

std::vector<Placed> PlacesOf(int nLen) {
    std::vector<Placed> places;
    for (int nDown = 0; nDown < (nLen == 1 ? 1 : 2); ++nDown)
        for (int r = 0; r + (nDown ? nLen - 1 : 0) < 10; ++r)
            for (int c = 0; c + (nDown ? 0 : nLen - 1) < 10; ++c) {
                Placed p;
                for (int i = 0; i < nLen; ++i)
                    p.cells.push_back((r + (nDown ? i : 0)) * 10 + c + (nDown ? 0 : i));
                for (int rr = r - 1; rr <= r + (nDown ? nLen : 1); ++rr)
                    for (int cc = c - 1; cc <= c + (nDown ? 1 : nLen); ++cc)
                        if (rr >= 0 && rr < 10 && cc >= 0 && cc < 10)
                            p.ring.push_back(rr * 10 + cc);
                places.push_back(p);
            }
    return places;
}

// The chance of a deck on each cell over every fleet of the ships afloat that agrees with the
// position, counted one fleet at a time.
std::vector<double> ExactChances(const CBoardKnowledge& known) {
    const std::vector<int> lengths = known.AfloatLengths();
    std::vector<std::vector<Placed>> places;
    for (int nLen : lengths) {
        std::vector<Placed> fitting;
        for (const Placed& p : PlacesOf(nLen)) {
            bool bFits = false;
            for (int n : p.cells)
                bFits = bFits || !known.Fired().Has(n);
            for (int n : p.cells)
                bFits = bFits && !known.Water().Has(n) && !known.SunkDecks().Has(n);
            if (bFits)
                fitting.push_back(p);
        }
        places.push_back(fitting);
    }
    std::vector<double> decks(100, 0.0);
    double nFleets = 0;
    std::vector<int> owner(100, -1); // which ship holds or touches a cell, by depth
    std::vector<const Placed*> fleet(lengths.size());
    auto lay = [&](auto&& self, std::size_t nShip) -> void {
        if (nShip == lengths.size()) {
            std::vector<bool> held(100);
            for (const Placed* p : fleet)
                for (int n : p->cells)
                    held[n] = true;
            for (int n = 0; n < 100; ++n)
                if (known.OpenHits().Has(n) && !held[n])
                    return;
            nFleets += 1;
            for (int n = 0; n < 100; ++n)
                decks[n] += held[n];
            return;
        }
        for (const Placed& p : places[nShip]) {
            bool bFree = true;
            for (int n : p.cells)
                bFree = bFree && owner[n] < 0;
            if (!bFree)
                continue;
            for (int n : p.ring)
                if (owner[n] < 0)
                    owner[n] = static_cast<int>(nShip);
            fleet[nShip] = &p;
            self(self, nShip + 1);
            for (int n : p.ring)
                if (owner[n] == static_cast<int>(nShip))
                    owner[n] = -1;
        }
    };
    lay(lay, 0);
    for (double& d : decks)
        d /= nFleets;
    return decks;
}

struct Case {
    const char* name;
    const char* rows[10];
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SamplerChances : public testing::TestWithParam<Case> {};

// Each fleet equally likely: the chain's share of steps with a deck on a cell comes near the
// share of fleets with one there.
TEST_P(SamplerChances, MatchTheCountOfEveryFleet) {
    const CBoardKnowledge known = Position(GetParam().rows);
    const std::vector<double> exact = ExactChances(known);
    CFleetSampler sampler(5);
    ASSERT_GE(sampler.Adopt(known), 0);
    constexpr int STEPS = 400000;
    std::uint32_t counts[100] = {};
    sampler.Run(STEPS, counts);
    for (int n = 0; n < 100; ++n)
        if (!known.Fired().Has(n)) {
            EXPECT_NEAR(counts[n] / double(STEPS), exact[n], 0.015) << Name(n);
        }
}

// Seven ships sunk at the top; a ship of three decks, one of two and one of one afloat in the
// four rows below.
#define SUNK_ABOVE                                                                                 \
    "####o###oo", "oooooooooo", "##o##o#o#o", "oooooooooo", "#ooooooooo", "oooooooooo"

INSTANTIATE_TEST_SUITE_P(
    OpponentPositions, SamplerChances,
    testing::Values(Case{"Hunting", {SUNK_ABOVE}}, Case{"OneStruckDeck", {SUNK_ABOVE, "", "....x"}},
                    Case{"TwoStruckDecksOneApart", {SUNK_ABOVE, "", "..x.x", "", ".....o"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
