// Plays the start of a game in the real dialog on the headless backend and writes the window as
// a PNG: the ships button, a whole fleet laid out by mouse with some ships turned, the
// one-player button, and a few shots at the computer's board that hit, miss and sink.
//
//   quillfen_screenshot docs/screenshot.png
//
// With --opening it writes the dialog as it opens, with --fleet once the fleet is laid out: the
// screens an end-to-end test compares a real window with. The script checks that the game did
// what the picture is meant to show, and fails otherwise.

#include "app/dialog_layout.h"
#include "app/game_app.h"
#include "app/game_dlg.h"
#include "platform/program/headless_driver.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

// The one application object, as the game has it.
CGameApp theApp;

// The boards inside the dialog.
class GameDlgProbe {
  public:
    explicit GameDlgProbe(CGameDlg& dlg) : m_dlg(dlg) {}

    CField& Own() const { return m_dlg.m_fieldOwn; }
    CField& Enemy() const { return m_dlg.m_fieldEnemy; }

  private:
    CGameDlg& m_dlg;
};

namespace {

constexpr POINT SHIPS_BUTTON{50, 44};
constexpr POINT ONE_PLAYER_BUTTON{290, 52};
// The computer's fleet is laid out again from this seed, so that every run shows the same game.
constexpr unsigned FLEET_SEED = 1251;

struct Cell {
    int nRow;
    int nCol;
};

// A ship's first deck in the fleet's order (4, 3, 3, 2, 2, 2, 1, 1, 1, 1) and the right clicks
// that turn it there; a turn stays with the ships that follow. No two ships touch.
struct Placement {
    Cell anchor;
    int nTurns;
};
constexpr Placement OWN_FLEET[] = {
    {{0, 0}, 0}, {{0, 6}, 1}, {{3, 0}, 0}, {{0, 9}, 1}, {{3, 4}, 0},
    {{5, 9}, 1}, {{6, 4}, 0}, {{8, 7}, 0}, {{9, 2}, 0}, {{7, 9}, 0},
};

// Water to miss at, in the order tried; cells next to a ship that is to sink are passed over,
// as its sinking would clear them.
constexpr Cell MISS_CANDIDATES[] = {{7, 2}, {2, 7}, {5, 4}, {8, 8}, {1, 1}, {4, 8}, {9, 5},
                                    {3, 2}, {6, 6}, {0, 4}, {2, 2}, {7, 7}, {5, 1}, {8, 4}};

void Require(bool bOk, const std::string& what) {
    if (!bOk)
        throw std::runtime_error(what);
}

CPoint CentreOf(POINT board, Cell cell) {
    return CPoint(board.x + CELL_PX * cell.nCol + CELL_PX / 2,
                  board.y + CELL_PX * cell.nRow + CELL_PX / 2);
}

using Ship = std::vector<Cell>;

// The computer's ships, each from its top or left deck. Ships never touch, so the decks that
// follow a ship's first one to the right or downwards are all its own.
std::vector<Ship> ShipsOf(const CField& field) {
    std::vector<Ship> ships;
    std::vector<bool> seen(BOARD_CELLS * BOARD_CELLS, false);
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            if (seen[r * BOARD_CELLS + c] || field.GetCell(r, c) != CELL_DECK)
                continue;
            const bool bAcross = field.GetCell(r, c + 1) == CELL_DECK;
            Ship ship;
            for (Cell cell{r, c}; field.GetCell(cell.nRow, cell.nCol) == CELL_DECK;
                 bAcross ? ++cell.nCol : ++cell.nRow) {
                seen[cell.nRow * BOARD_CELLS + cell.nCol] = true;
                ship.push_back(cell);
            }
            ships.push_back(ship);
        }
    }
    return ships;
}

const Ship& FirstShipOf(const std::vector<Ship>& ships, size_t nDecks) {
    for (const Ship& ship : ships)
        if (ship.size() == nDecks)
            return ship;
    throw std::runtime_error("the computer's fleet has no ship of " + std::to_string(nDecks) +
                             " decks");
}

// How far the script plays before the picture is taken.
enum class Stage { Opening, Fleet, Shots };

class Script {
  public:
    void Play(Stage stage);
    void Write(const std::string& path) const;

  private:
    GameDlgProbe Probe() const { return GameDlgProbe(*static_cast<CGameDlg*>(theApp.m_pMainWnd)); }

    // Two moves first, as a hand makes many: the first one out of a button that has just been
    // clicked goes to the button, which still holds the mouse.
    void MoveTo(CPoint point);
    void ClickAt(CPoint point, HeadlessDriver::Button button = HeadlessDriver::Button::Left);

    void LayOutOwnFleet();
    void AnswerWhoBegins();
    void ReseedEnemyFleet();
    void Fire();

    HeadlessDriver m_driver;
};

void Script::MoveTo(CPoint point) {
    m_driver.MouseMove(point.x, point.y);
    m_driver.MouseMove(point.x, point.y);
}

void Script::ClickAt(CPoint point, HeadlessDriver::Button button) {
    MoveTo(point);
    m_driver.Click(point.x, point.y, button);
}

void Script::Play(Stage stage) {
    m_driver.Start([] {
        char name[] = "quillfen";
        char* argv[] = {name, nullptr};
        return AfxWinMain(1, argv);
    });
    Require(theApp.m_pMainWnd != nullptr, "the game's dialog did not open");
    if (stage == Stage::Opening)
        return;
    ReseedEnemyFleet();
    LayOutOwnFleet();
    if (stage == Stage::Fleet)
        return;
    AnswerWhoBegins();
    Fire();
}

void Script::ReseedEnemyFleet() {
    // Nothing of the computer's fleet is shown yet, so changing it needs no repaint.
    CField& enemy = Probe().Enemy();
    for (int r = 0; r < BOARD_CELLS; ++r)
        for (int c = 0; c < BOARD_CELLS; ++c)
            enemy.SetCell(r, c, CELL_EMPTY);
    std::srand(FLEET_SEED);
    enemy.PlaceFleet();
}

void Script::LayOutOwnFleet() {
    ClickAt(SHIPS_BUTTON);
    Require(Probe().Own().GetState() == STATE_ACTIVE, "the ships button did not start the layout");
    for (const Placement& ship : OWN_FLEET) {
        const CPoint point = CentreOf(OWN_BOARD_ORIGIN, ship.anchor);
        MoveTo(point);
        for (int i = 0; i < ship.nTurns; ++i)
            m_driver.Click(point.x, point.y, HeadlessDriver::Button::Right);
        const int nPlaced = Probe().Own().GetPlaced();
        m_driver.Click(point.x, point.y);
        Require(Probe().Own().GetPlaced() == nPlaced + 1,
                "ship " + std::to_string(nPlaced + 1) + " of the own fleet was refused");
    }
    Require(Probe().Own().GetShipLen() == 0, "the own fleet is not complete");
}

void Script::AnswerWhoBegins() {
    ClickAt(ONE_PLAYER_BUTTON);
    Require(m_driver.MessageBoxes().size() == 1, "the one-player button asked nothing");
    m_driver.AnswerMessageBox(IDYES);
}

void Script::Fire() {
    CField& enemy = Probe().Enemy();
    const std::vector<Ship> ships = ShipsOf(enemy);
    const Ship& twoDecks = FirstShipOf(ships, 2);
    const Ship& oneDeck = FirstShipOf(ships, 1);
    const Ship& longest = FirstShipOf(ships, 4);
    const auto bNextToSinking = [&](Cell cell) {
        for (const Ship* ship : {&twoDecks, &oneDeck})
            for (const Cell& deck : *ship)
                if (std::abs(deck.nRow - cell.nRow) <= 1 && std::abs(deck.nCol - cell.nCol) <= 1)
                    return true;
        return false;
    };
    std::vector<Cell> misses;
    for (const Cell& cell : MISS_CANDIDATES)
        if (misses.size() < 3 && enemy.GetCell(cell.nRow, cell.nCol) != CELL_DECK &&
            !bNextToSinking(cell))
            misses.push_back(cell);
    Require(misses.size() == 3, "too little open water to miss at");

    // As a player's game goes: a miss or two, a ship found and sunk, another sunk, one struck.
    const Cell shots[] = {misses[0], misses[1],  twoDecks[0], twoDecks[1],
                          misses[2], oneDeck[0], longest[1]};
    for (const Cell& cell : shots)
        ClickAt(CentreOf(ENEMY_BOARD_ORIGIN, cell));
    Require(enemy.GetShots() == 7 && enemy.GetHits() == 4 && enemy.GetSunk() == 2,
            "the shots did not hit, miss and sink as aimed");
    Require(m_driver.MessageBoxes().empty(), "a shot opened a box");
}

void Script::Write(const std::string& path) const {
    Require(m_driver.WritePng(path), "cannot write " + path);
}

} // namespace

int main(int argc, char** argv) {
    const std::string option = argc == 3 ? argv[1] : "";
    if ((argc != 2 && argc != 3) || (argc == 3 && option != "--opening" && option != "--fleet")) {
        std::fprintf(stderr, "usage: %s [--opening | --fleet] OUTPUT.png\n", argv[0]);
        return 2;
    }
    const Stage stage = option == "--opening" ? Stage::Opening
                        : option == "--fleet" ? Stage::Fleet
                                              : Stage::Shots;
    try {
        Script script;
        script.Play(stage);
        script.Write(argv[argc - 1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
