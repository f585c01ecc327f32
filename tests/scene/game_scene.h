#pragma once

#include "app/dialog_layout.h"
#include "app/game_app.h"
#include "app/game_dlg.h"
#include "platform/core/debug_check.h"
#include "platform/program/headless_driver.h"
#include "tests/scene/game_dlg_probe.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

extern CGameApp theApp;

using Cells = std::array<int, BOARD_CELLS * BOARD_CELLS>;

// The computer's known fleet (GameScene::SetEnemyFleet), deck by deck as {row, column}, ship
// after ship.
inline constexpr POINT ENEMY_DECKS[] = {
    {9, 6}, {9, 7}, {9, 8}, {9, 9}, {0, 0}, {1, 0}, {2, 0}, {0, 9}, {1, 9}, {2, 9},
    {5, 0}, {5, 1}, {2, 4}, {2, 5}, {6, 5}, {7, 5}, {4, 7}, {0, 3}, {7, 2}, {9, 0},
};

// A whole game: the program started as the player starts it, on the headless backend, driven
// by the mouse at dialog coordinates.
class GameScene : public ::testing::Test {
  protected:
    static constexpr POINT SHIPS_BUTTON{50, 44};
    static constexpr POINT ONE_PLAYER_BUTTON{290, 52};

    void SetUp() override;
    // What the program is started with besides its path.
    virtual std::vector<std::string> Arguments() const { return {}; }
    // Ends the game if it still runs; no debug check may have failed on the way.
    void TearDown() override;
    // Whether the one-player button shows what it showed when the window opened: its normal
    // picture.
    ::testing::AssertionResult OnePlayerShowsNormal() const;

    CGameDlg& Dlg() const;
    GameDlgProbe Probe() const { return GameDlgProbe(Dlg()); }

    // The centre of a cell of the own or the computer's board.
    static CPoint OwnCell(int nRow, int nCol);
    static CPoint EnemyCell(int nRow, int nCol);

    void MoveTo(CPoint point) { m_driver.MouseMove(point.x, point.y); }
    // The mouse goes there first, as a player's would.
    void ClickAt(CPoint point, HeadlessDriver::Button button = HeadlessDriver::Button::Left);
    // The first nShips ships of the fleet order, dropped by mouse at fixed places.
    void LayOutFleet(int nShips = 10);
    // Moves the board's keyboard cell there by keys, by the row's and column's ends where it
    // can.
    void KeyTo(const CField& board, int nRow, int nCol);
    CWnd* Focus();
    // A known fleet on the computer's board instead of the random one.
    void SetEnemyFleet();
    // The one box open, checked and answered.
    void ExpectBox(const std::string& text, UINT buttonsType, int answer);

    static Cells CellsOf(const CField& field);
    // The window as presented, and the screen under it with the open boxes on top.
    const Surface& Window() const { return m_driver.Frame(); }
    Surface Screen() const;

    HeadlessDriver m_driver;
    Surface m_opening; // the window as it first appeared
    std::vector<std::string> m_failedChecks;
    DebugCheckHandler m_previousHandler;
};
