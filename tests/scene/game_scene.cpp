/*
 * Runs the real program under the headless driver for every scene test. Setting up installs a
 * debug check handler before the program starts and keeps a copy of the first frame; tearing down
 * ends the game, restores the handler and turns the gathered checks into failures. In between, the
 * helpers convert board cells to dialog pixels, feed mouse and keys through the driver and read
 * the result from the dialog through the probe.
 */
#include "tests/scene/game_scene.h"

#include "app/game_app.h"
#include "platform/window/message_box.h"
#include "tests/support/pixels.h"
#include "tests/support/png_reader.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

// The program's one application object, as the game has it.
CGameApp theApp;

void GameScene::SetUp() {
    // Failed checks are only gathered here and reported in TearDown, so one raised while the
    // program closes counts too.
    m_previousHandler = SetDebugCheckHandler([this](const char* file, int line, const char* expr) {
        m_failedChecks.push_back(std::string(file) + "(" + std::to_string(line) + "): " + expr);
    });
    std::vector<std::string> args = Arguments();
    args.insert(args.begin(), "build/app/quillfen");
    // The closure owns its copy of the strings, so the pointers in argv stay valid while
    // AfxWinMain runs; it is mutable because argv needs writable characters.
    m_driver.Start([args]() mutable {
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        const int argc = static_cast<int>(args.size());
        EXPECT_EQ(theApp.CheckArguments(argc, argv.data()), CWinApp::kRunProgram);
        return AfxWinMain(argc, argv.data());
    });
    // A fatal failure here makes the framework skip the test body but still run TearDown.
    ASSERT_NE(theApp.m_pMainWnd, nullptr) << "the dialog did not open";
    m_opening = Window();
}

void GameScene::TearDown() {
    if (!m_driver.Finished() && m_driver.MessageBoxes().empty()) {
        m_driver.Key(VK_ESCAPE);
    }
    // The handler captured this, so it has to go before the fixture is destroyed.
    SetDebugCheckHandler(m_previousHandler);
    for (const std::string& check : m_failedChecks) {
        ADD_FAILURE() << "debug check failed: " << check;
    }
}

::testing::AssertionResult GameScene::OnePlayerShowsNormal() const {
    const RECT& rc = ONE_PLAYER_BUTTON_RECT;
    return BlocksEqual(Window(), rc.left, rc.top, m_opening, rc.left, rc.top, rc.right - rc.left,
                       rc.bottom - rc.top);
}

CGameDlg& GameScene::Dlg() const {
    // The main window pointer is null once the program has ended, so neither this nor Probe() may
    // be used after that.
    return *static_cast<CGameDlg*>(theApp.m_pMainWnd);
}

CPoint GameScene::OwnCell(int nRow, int nCol) {
    // The column gives x and the row gives y: column 6 lies six whole cells plus half a cell from
    // the origin.
    return CPoint(OWN_BOARD_ORIGIN.x + CELL_PX * nCol + CELL_PX / 2,
                  OWN_BOARD_ORIGIN.y + CELL_PX * nRow + CELL_PX / 2);
}

CPoint GameScene::EnemyCell(int nRow, int nCol) {
    return CPoint(ENEMY_BOARD_ORIGIN.x + CELL_PX * nCol + CELL_PX / 2,
                  ENEMY_BOARD_ORIGIN.y + CELL_PX * nRow + CELL_PX / 2);
}

void GameScene::ClickAt(CPoint point, HeadlessDriver::Button button) {
    m_driver.MouseMove(point.x, point.y);
    m_driver.Click(point.x, point.y, button);
}

void GameScene::LayOutFleet(int nShips) {
    // Every ship lies to the right of its first deck; no two touch.
    static constexpr POINT FLEET[] = {{0, 0}, {0, 5}, {2, 0}, {2, 4}, {2, 7},
                                      {4, 0}, {4, 3}, {4, 5}, {4, 7}, {4, 9}};
    // x holds the row and y the column. The table has ten entries, so nShips must not exceed 10;
    // zero drops nothing.
    for (int i = 0; i < nShips; ++i) {
        // Two moves, as a hand makes many: the first one out of a button that has just been
        // clicked goes to the button, which still holds the mouse.
        MoveTo(OwnCell(FLEET[i].x, FLEET[i].y));
        ClickAt(OwnCell(FLEET[i].x, FLEET[i].y));
    }
}

void GameScene::SetEnemyFleet() {
    struct Ship {
        int nRow, nCol, nLen, nDir;
    };
    // Keep this in step with ENEMY_DECKS, which tests walk deck by deck: {9, 6, 4, DIR_RIGHT} is
    // its {9, 6} to {9, 9}.
    static constexpr Ship FLEET[] = {
        {9, 6, 4, DIR_RIGHT}, {0, 0, 3, DIR_DOWN},  {0, 9, 3, DIR_DOWN},  {5, 0, 2, DIR_RIGHT},
        {2, 4, 2, DIR_RIGHT}, {6, 5, 2, DIR_DOWN},  {4, 7, 1, DIR_RIGHT}, {0, 3, 1, DIR_RIGHT},
        {7, 2, 1, DIR_RIGHT}, {9, 0, 1, DIR_RIGHT},
    };
    CField& enemy = Probe().Enemy();
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            enemy.SetCell(r, c, CELL_EMPTY);
        }
    }
    for (const Ship& ship : FLEET) {
        // Placing takes board pixels, x first. A failed assertion leaves this helper only, and the
        // calling test goes on.
        ASSERT_TRUE(
            enemy.TryPlaceShip(ship.nCol * CELL_PX, ship.nRow * CELL_PX, ship.nLen, ship.nDir));
    }
}

void GameScene::ExpectBox(const std::string& text, UINT buttonsType, int answer) {
    const std::vector<MessageBoxInfo> boxes = m_driver.MessageBoxes();
    // With no box, or more than one, the helper returns without answering.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].caption, "quillfen");
    EXPECT_EQ(boxes[0].icon, MB_ICONEXCLAMATION);
    std::vector<int> ids;
    for (const MessageBoxButton& button : boxes[0].buttons) {
        ids.push_back(button.id);
    }
    const std::vector<int> expected =
        buttonsType == MB_YESNO ? std::vector<int>{IDYES, IDNO} : std::vector<int>{IDOK};
    EXPECT_EQ(ids, expected);
    // Answered even when a check above failed, so that the test can go on.
    m_driver.AnswerMessageBox(answer);
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
}

void GameScene::KeyTo(const CField& board, int nRow, int nCol) {
    // Keys go to the focused window, so the board must have the focus already. For row 9, column
    // 6, Page Down reaches the row and the arrows walk the columns.
    if (nCol == 0) {
        m_driver.Key(VK_HOME);
    } else if (nCol == BOARD_CELLS - 1) {
        m_driver.Key(VK_END);
    }
    if (nRow == 0) {
        m_driver.Key(VK_PRIOR);
    } else if (nRow == BOARD_CELLS - 1) {
        m_driver.Key(VK_NEXT);
    }
    // A cell that does not move ends the walk after one board's width; the caller's
    // checks fail then.
    for (int i = 0; i < BOARD_CELLS && board.GetKeyCol() != nCol; ++i) {
        m_driver.Key(board.GetKeyCol() < nCol ? VK_RIGHT : VK_LEFT);
    }
    for (int i = 0; i < BOARD_CELLS && board.GetKeyRow() != nRow; ++i) {
        m_driver.Key(board.GetKeyRow() < nRow ? VK_DOWN : VK_UP);
    }
    EXPECT_EQ(board.GetKeyRow(), nRow);
    EXPECT_EQ(board.GetKeyCol(), nCol);
}

CWnd* GameScene::Focus() {
    CWnd* pFocus = nullptr;
    m_driver.Run([&] { pFocus = CWnd::GetFocus(); });
    return pFocus;
}

Cells GameScene::CellsOf(const CField& field) {
    Cells cells{};
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            // Cells are stored row by row: row 4, column 7 is index 47, which tests split again
            // with / 10 and % 10.
            cells[r * BOARD_CELLS + c] = field.GetCell(r, c);
        }
    }
    return cells;
}

Surface GameScene::Screen() const {
    // The driver composes the screen only into a file.
    std::string path = (std::filesystem::temp_directory_path() / "quillfen-screen-XXXXXX").string();
    Surface screen;
    // mkstemp creates the file and writes its name into path; the descriptor is closed because the
    // driver writes by name.
    const int fd = mkstemp(path.data());
    if (fd >= 0) {
        close(fd);
        EXPECT_TRUE(m_driver.WriteScreenPng(path));
        EXPECT_TRUE(ReadPngFile(path, screen));
        std::remove(path.c_str());
    }
    return screen;
}
