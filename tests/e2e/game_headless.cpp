// The game's window as the headless backend renders it after a script of input, for comparing
// with what a desktop shows of the real window.
//
//   game_headless [--enemy CELLS] STEP...
//
// CELLS, "row,col;row,col;...", are the decks of the computer's board instead of its random
// fleet ("" for none). A STEP is "x,y" for a left click and "R:x,y" for a right one (the mouse
// moves there twice first, as a hand's would), "yes" to answer the open box, or "png:PATH" to
// write the window as it stands.

#include "app/game_app.h"
#include "platform/program/headless_driver.h"
#include "platform/window/message_box.h"
#include "tests/scene/game_dlg_probe.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

CGameApp theApp;

namespace {

struct Pair {
    int first, second;
};

Pair ParsePair(const std::string& text) {
    Pair pair{};
    char end = 0;
    if (std::sscanf(text.c_str(), "%d,%d%c", &pair.first, &pair.second, &end) != 2)
        throw std::runtime_error("not two numbers: " + text);
    return pair;
}

void SetEnemyDecks(const std::string& cells) {
    CField& enemy = GameDlgProbe(*static_cast<CGameDlg*>(theApp.m_pMainWnd)).Enemy();
    for (int r = 0; r < BOARD_CELLS; ++r)
        for (int c = 0; c < BOARD_CELLS; ++c)
            enemy.SetCell(r, c, CELL_EMPTY);
    for (std::size_t at = 0; at < cells.size();) {
        std::size_t end = cells.find(';', at);
        end = end == std::string::npos ? cells.size() : end;
        const Pair cell = ParsePair(cells.substr(at, end - at));
        enemy.SetCell(cell.first, cell.second, CELL_DECK);
        at = end + 1;
    }
}

void Step(HeadlessDriver& driver, const char* step) {
    if (std::strcmp(step, "yes") == 0) {
        if (driver.MessageBoxes().empty())
            throw std::runtime_error("no box to answer");
        driver.AnswerMessageBox(IDYES);
    } else if (std::strncmp(step, "png:", 4) == 0) {
        if (!driver.WritePng(step + 4))
            throw std::runtime_error(std::string("cannot write ") + (step + 4));
    } else {
        const bool right = std::strncmp(step, "R:", 2) == 0;
        const auto [x, y] = ParsePair(right ? step + 2 : step);
        driver.MouseMove(x, y);
        driver.MouseMove(x, y);
        driver.Click(x, y, right ? HeadlessDriver::Button::Right : HeadlessDriver::Button::Left);
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        HeadlessDriver driver;
        driver.Start([] {
            char name[] = "quillfen";
            char* args[] = {name, nullptr};
            return AfxWinMain(1, args);
        });
        if (theApp.m_pMainWnd == nullptr)
            throw std::runtime_error("the game's dialog did not open");
        int first = 1;
        if (argc > 2 && std::strcmp(argv[1], "--enemy") == 0) {
            SetEnemyDecks(argv[2]); // nothing of the computer's board shows yet
            first = 3;
        }
        for (int i = first; i < argc; ++i)
            Step(driver, argv[i]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game_headless: %s\n", e.what());
        return 1;
    }
    return 0;
}
