// The input storm in the test command: a few seeds, a few thousand events each. Each seed is
// printed; QUILLFEN_STORM_SEED replays one and QUILLFEN_STORM_EVENTS sets the length.
#include "app/game_app.h"
#include "tests/storm/input_storm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

// The program's one application object, as the game has it.
CGameApp theApp;

namespace {

constexpr int kSeeds = 3;
constexpr long kEvents = 3000;

long EventsPerSeed() {
    const char* v = std::getenv("QUILLFEN_STORM_EVENTS");
    return v ? std::atol(v) : kEvents;
}

std::vector<std::uint32_t> Seeds() {
    if (const char* v = std::getenv("QUILLFEN_STORM_SEED")) {
        return {static_cast<std::uint32_t>(std::strtoul(v, nullptr, 10))};
    }
    std::random_device device;
    std::vector<std::uint32_t> seeds;
    for (int i = 0; i < kSeeds; ++i) {
        seeds.push_back(device());
    }
    return seeds;
}

} // namespace

TEST(InputStorm, EveryEventKeepsTheBoardsAndTheirPixelsConsistent) {
    const long events = EventsPerSeed();
    for (std::uint32_t seed : Seeds()) {
        const auto start = std::chrono::steady_clock::now();
        InputStorm storm(seed);
        const std::string failure = storm.Play(events);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const InputStorm::Reached& r = storm.Stats();
        std::printf("storm: seed %u, %ld events in %.1f s: %ld restarts, %ld boxes, own fleet "
                    "laid out %ld times, computer's fleet sunk %ld times\n",
                    seed, events, seconds, r.restarts, r.boxes, r.fleetsLaidOut, r.fleetsSunk);
        ASSERT_TRUE(failure.empty())
            << "seed " << seed << " (replay with QUILLFEN_STORM_SEED=" << seed << "): " << failure;
    }
}
