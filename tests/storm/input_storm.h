// A long random sequence of input to the real game on the headless backend, with the boards'
// invariants and pixels checked after every event. Input that ends the dialog (Enter, Escape,
// the close box) starts the program again.
#pragma once

#include "platform/program/headless_driver.h"
#include "tests/storm/board_pixels.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

class InputStorm {
  public:
    explicit InputStorm(std::uint32_t seed);
    ~InputStorm();

    // Plays that many events; "" when every check held, else what failed, after which event,
    // and the events that led there.
    std::string Play(long events);
    // What the storm reached, for its log line.
    struct Reached {
        long restarts = 0;
        long boxes = 0;
        long fleetsLaidOut = 0; // the own fleet complete
        long fleetsSunk = 0;    // the computer's fleet sunk
    };
    const Reached& Stats() const { return m_stats; }

  private:
    void StartGame();
    std::string NextEvent();
    std::string BoxEvent(const MessageBoxInfo& box);
    std::string AimedShot();
    std::string AimedDrop();
    std::string AimedClick(const char* what, const std::vector<POINT>& targets);
    std::string CheckState();
    std::string CheckBoxes();

    int Uniform(int lo, int hi); // lo..hi inclusive
    POINT RandomPoint();
    UINT RandomKey();

    std::mt19937 m_rng;
    std::unique_ptr<HeadlessDriver> m_driver;
    std::optional<BoardPixels> m_pixels;
    POINT m_mouse{0, 0};
    SIZE m_client{0, 0};
    Reached m_stats;
    std::set<int> m_boxesSeen;
    std::deque<std::string> m_recent; // the last events, for the failure report

    // Within one run of the dialog the computer's board only ever counts up, and the
    // congratulation comes once.
    int m_shots = 0;
    int m_hits = 0;
    int m_sunk = 0;
    std::set<int> m_congratulations;

    // The own board's placement as last seen, to know when the preview may lag behind a drop.
    int m_placed = 0;
    PixelRect m_preview;
    bool m_previewMayLag = false;
};
