// What the game does when one of its resources is missing or damaged. Each build of this test
// embeds the resource script of one case, named by kResfailCase: "<kind>_<id>_<damage>". Without
// its dialog template the program ends at once; with any other resource failing it opens and a
// whole game can be played, and only a picture that does not decode raises a debug check.
#include "app/game_app.h"
#include "platform/core/cp1251.h"
#include "platform/core/debug_check.h"
#include "platform/program/headless_driver.h"
#include "tests/scene/game_scene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

extern const char* const kResfailCase;

// The program's one application object, as the game has it.
CGameApp theApp;

namespace {

struct Case {
    std::string kind; // dialog, icon, bitmap, cursor, image, unused
    int id = 0;
    std::string damage; // missing, truncated, oversized
};

Case ThisCase() {
    const std::string name = kResfailCase;
    const std::size_t first = name.find('_');
    const std::size_t last = name.rfind('_');
    Case c{name.substr(0, first), 0, name.substr(last + 1)};
    if (first != last) {
        c.id = std::stoi(name.substr(first + 1, last - first - 1));
    }
    return c;
}

// The debug checks raised while the UI runs (on its thread).
class CheckLog {
  public:
    CheckLog() {
        m_previous = SetDebugCheckHandler([this](const char* file, int line, const char* expr) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_checks.push_back(std::string(file) + ":" + std::to_string(line) + ": " + expr);
        });
    }
    ~CheckLog() { SetDebugCheckHandler(m_previous); }

    // Prints them, for the case's log, and answers whether one came from that file.
    bool Reported(const std::string& file) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        bool found = false;
        for (const std::string& check : m_checks) {
            std::printf("%s: debug check %s\n", kResfailCase, check.c_str());
            found = found || check.find(file) != std::string::npos;
        }
        return found;
    }
    bool Empty() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_checks.empty();
    }

  private:
    std::mutex m_mutex;
    std::vector<std::string> m_checks;
    DebugCheckHandler m_previous;
};

int StartProgram(HeadlessDriver& driver) {
    driver.Start([] {
        char name[] = "quillfen";
        char* argv[] = {name, nullptr};
        return AfxWinMain(1, argv);
    });
    return driver.MainWindow();
}

// A hand's way to a point: two moves (the first out of a button that holds the mouse goes to
// the button), then the click.
void ClickAt(HeadlessDriver& driver, int x, int y) {
    driver.MouseMove(x, y);
    driver.MouseMove(x, y);
    driver.Click(x, y);
}

// The one box open shows text; it is answered.
void Answer(HeadlessDriver& driver, const char* text, int answer) {
    const std::vector<MessageBoxInfo> boxes = driver.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text);
    driver.AnswerMessageBox(answer);
}

// The picture table of a board, in the order the board loads it.
constexpr int kShipBitmapIds[CField::SHIP_BITMAPS] = {129, 129, 135, 130, 136, 131, 184, 183, 191};

} // namespace

TEST(ResourceFailure, WithoutItsDialogTheProgramEndsAtOnce) {
    const Case c = ThisCase();
    if (c.kind != "dialog") {
        GTEST_SKIP() << "the dialog template is intact";
    }
    CheckLog checks;
    HeadlessDriver driver;
    StartProgram(driver);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Windows().empty());
    EXPECT_TRUE(checks.Reported("cdialog.cpp")) << "DoModal reports the template it cannot use";
}

TEST(ResourceFailure, TheGameOpensAndPlays) {
    const Case c = ThisCase();
    if (c.kind == "dialog") {
        GTEST_SKIP() << "no dialog to play in";
    }
    CheckLog checks;
    HeadlessDriver driver;
    ASSERT_NE(StartProgram(driver), 0) << "the dialog did not open";
    ASSERT_NE(theApp.m_pMainWnd, nullptr);
    GameDlgProbe probe(*static_cast<CGameDlg*>(theApp.m_pMainWnd));
    CField& own = probe.Own();
    CField& enemy = probe.Enemy();

    // What failed to load is simply not there.
    EXPECT_EQ(probe.Icon() == nullptr, c.kind == "icon");
    EXPECT_EQ(enemy.GetCrossCursor() == nullptr, c.kind == "cursor");
    for (int i = 0; i < CField::SHIP_BITMAPS; ++i) {
        EXPECT_EQ(enemy.GetShipBitmap(i) == nullptr,
                  c.kind == "bitmap" && c.id == kShipBitmapIds[i])
            << "picture " << i;
    }
    // Without the sea tile the window's background stays black.
    EXPECT_EQ(driver.Pixel(470, 5) == 0, c.kind == "image" && c.id == 171);

    // A whole game: the own fleet laid out, the start asked, the computer's fleet sunk.
    ClickAt(driver, 50, 44); // the ships button
    static constexpr POINT kFleet[] = {{0, 0}, {5, 0}, {0, 2}, {4, 2}, {7, 2},
                                       {0, 4}, {3, 4}, {5, 4}, {7, 4}, {9, 4}}; // columns, rows
    for (const POINT& cell : kFleet) {
        ClickAt(driver, 40 + CELL_PX * cell.x, 110 + CELL_PX * cell.y);
    }
    EXPECT_EQ(own.GetPlaced(), 10);
    ClickAt(driver, 290, 52); // the one-player button
    Answer(driver, "Вы первым начнете???"_cp1251, IDYES);
    int congratulations = 0;
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int col = 0; col < BOARD_CELLS; ++col) {
            ClickAt(driver, 270 + CELL_PX * col, 110 + CELL_PX * r);
            if (!driver.MessageBoxes().empty()) {
                Answer(driver, "Поздравляю!!! Вы победитель! "_cp1251, IDNO);
                ++congratulations;
            }
        }
    }
    EXPECT_EQ(congratulations, 1);
    EXPECT_EQ(enemy.GetSunk(), 10);
    driver.Key(VK_ESCAPE);
    EXPECT_TRUE(driver.Finished());

    if (c.kind == "image" && c.damage == "truncated") {
        EXPECT_TRUE(checks.Reported("picture.cpp")) << "a picture that does not decode is checked";
    } else {
        EXPECT_TRUE(checks.Empty()) << checks.Reported("");
    }
}
