// The game from the keyboard: Tab among the controls, the boards' keyboard cell, Space for the
// buttons, the focus marks that show only once the keys are used, and a whole game played by
// keys that ends with the boards a game played by mouse shows.
#include "tests/scene/game_scene.h"

#include "app/game_app.h"
#include "platform/core/cp1251.h"
#include "tests/support/pixels.h"

namespace {

const RECT OWN_BOARD{30, 100, 230, 300};
const RECT ENEMY_BOARD{260, 100, 460, 300};
const RECT SHIPS_RECT{0, 0, 103, 88};

// The fleet laid out in both games: each ship's first deck and the turns (right button, R)
// made there before the drop. The turns cover every orientation.
struct Placement {
    int nRow, nCol, nTurns;
};
constexpr Placement FLEET[] = {
    {0, 0, 1}, // four decks, turned down
    {0, 2, 0}, // three decks, down
    {0, 4, 0}, // three decks, down
    {0, 6, 0}, // two decks, down
    {0, 8, 0}, // two decks, down
    {5, 5, 1}, // two decks, turned to the left
    {9, 0, 0}, // one deck, left
    {9, 2, 1}, // one deck, turned up
    {7, 7, 1}, // one deck, turned to the right
    {9, 9, 0}, // one deck, right
};

struct Boards {
    Surface own;
    Surface enemy;
};

Boards BoardsOf(const Surface& frame) {
    return Boards{Crop(frame, OWN_BOARD), Crop(frame, ENEMY_BOARD)};
}

RECT Offset(RECT rc, POINT by) {
    return RECT{rc.left + by.x, rc.top + by.y, rc.right + by.x, rc.bottom + by.y};
}

} // namespace

class KeyboardScene : public GameScene {
  protected:
    void Key(UINT nKey) { m_driver.Key(nKey); }

    // The same game by mouse, in a second run of the program; the boards it ends with.
    Boards PlayByMouse();
};

TEST_F(KeyboardScene, AWholeGameByKeysEndsWithTheBoardsOfTheSameGameByMouse) {
    SetEnemyFleet();
    CField& own = Probe().Own();
    CField& enemy = Probe().Enemy();

    Key(VK_SPACE); // the keys start on the ships button
    ASSERT_EQ(own.GetState(), STATE_ACTIVE);
    Key(VK_TAB);
    ASSERT_EQ(Focus(), &own);
    for (const Placement& p : FLEET) {
        KeyTo(own, p.nRow, p.nCol);
        for (int i = 0; i < p.nTurns; ++i) {
            Key('R');
        }
        const int nPlaced = own.GetPlaced();
        Key(VK_SPACE);
        ASSERT_EQ(own.GetPlaced(), nPlaced + 1) << "ship at " << p.nRow << ", " << p.nCol;
    }

    Key(VK_TAB);
    ASSERT_EQ(Focus(), &Probe().OnePlayer());
    Key(VK_SPACE);
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, "Вы первым начнете???"_cp1251);
    Key(VK_SPACE);
    ASSERT_TRUE(m_driver.MessageBoxes().empty());

    Key(VK_TAB);
    ASSERT_EQ(Focus(), &enemy);
    for (const POINT& deck : ENEMY_DECKS) {
        ASSERT_TRUE(m_driver.MessageBoxes().empty());
        KeyTo(enemy, deck.x, deck.y);
        Key(VK_SPACE);
    }
    EXPECT_EQ(enemy.GetSunk(), 10);
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, "Поздравляю!!! Вы победитель! "_cp1251);
    Key(VK_RETURN);
    ASSERT_TRUE(m_driver.MessageBoxes().empty());
    ASSERT_FALSE(m_driver.Finished()) << "Enter in the box reached the dialog";
    EXPECT_EQ(Focus(), &enemy);

    // Off the boards, so that neither shows its focus mark.
    Key(VK_TAB);
    ASSERT_EQ(Focus(), &Probe().Ships());
    const Boards byKeys = BoardsOf(Window());
    Key(VK_ESCAPE);
    ASSERT_TRUE(m_driver.Finished());

    const Boards byMouse = PlayByMouse();
    EXPECT_EQ(DifferenceBounds(byKeys.own, byMouse.own), (RECT{0, 0, 0, 0}));
    EXPECT_EQ(DifferenceBounds(byKeys.enemy, byMouse.enemy), (RECT{0, 0, 0, 0}));
}

Boards KeyboardScene::PlayByMouse() {
    HeadlessDriver mouse;
    mouse.Start([] {
        char name[] = "build/app/quillfen";
        char* argv[] = {name, nullptr};
        return AfxWinMain(1, argv);
    });
    EXPECT_NE(theApp.m_pMainWnd, nullptr);
    if (theApp.m_pMainWnd == nullptr) {
        return {};
    }
    SetEnemyFleet();
    const auto click = [&](CPoint p, HeadlessDriver::Button button) {
        mouse.MouseMove(p.x, p.y);
        mouse.MouseMove(p.x, p.y);
        mouse.Click(p.x, p.y, button);
    };
    click(SHIPS_BUTTON, HeadlessDriver::Button::Left);
    for (const Placement& p : FLEET) {
        for (int i = 0; i < p.nTurns; ++i) {
            click(OwnCell(p.nRow, p.nCol), HeadlessDriver::Button::Right);
        }
        click(OwnCell(p.nRow, p.nCol), HeadlessDriver::Button::Left);
    }
    click(ONE_PLAYER_BUTTON, HeadlessDriver::Button::Left);
    mouse.AnswerMessageBox(IDYES);
    for (const POINT& deck : ENEMY_DECKS) {
        click(EnemyCell(deck.x, deck.y), HeadlessDriver::Button::Left);
    }
    EXPECT_EQ(Probe().Enemy().GetSunk(), 10);
    EXPECT_EQ(Probe().Own().GetPlaced(), 10);
    mouse.AnswerMessageBox(IDYES);
    const Boards boards = BoardsOf(mouse.Frame());
    mouse.Key(VK_ESCAPE);
    return boards;
}

TEST_F(KeyboardScene, TheFocusMarkShowsOnlyOnceTabOrAnArrowIsPressed) {
    // Space gives the ships button the focus and presses it: lit, as by the mouse, no mark.
    Key(VK_SPACE);
    ASSERT_EQ(Focus(), &Probe().Ships());
    ASSERT_EQ(Probe().Own().GetState(), STATE_ACTIVE);
    const RECT changed = DifferenceBounds(Window(), m_opening);
    EXPECT_TRUE(changed.left >= SHIPS_RECT.left && changed.top >= SHIPS_RECT.top &&
                changed.right <= SHIPS_RECT.right && changed.bottom <= SHIPS_RECT.bottom &&
                changed.right > changed.left)
        << "changed: " << ::testing::PrintToString(changed);
    const Surface lit = Crop(Window(), SHIPS_RECT);
    for (UINT nKey : {VK_HOME, VK_END, VK_PRIOR, VK_NEXT, static_cast<UINT>('R')}) {
        Key(nKey);
        EXPECT_EQ(DifferenceBounds(Crop(Window(), SHIPS_RECT), lit), (RECT{0, 0, 0, 0}))
            << "key " << nKey;
    }

    // The first arrow shows the mark just inside the picture: every second pixel inverted.
    Key(VK_RIGHT);
    EXPECT_EQ(Focus(), &Probe().Ships());
    const Surface marked = Crop(Window(), SHIPS_RECT);
    EXPECT_EQ(DifferenceBounds(marked, lit), (RECT{1, 1, 102, 87}));
    EXPECT_EQ(marked.At(1, 1), lit.At(1, 1) ^ 0xFFFFFFu);
    EXPECT_EQ(marked.At(2, 1), lit.At(2, 1));
    EXPECT_EQ(marked.At(101, 3), lit.At(101, 3) ^ 0xFFFFFFu);
}

struct FirstTab {
    bool bShift;
    bool bEnemy; // the board that gets the focus
};

class FirstTabScene : public KeyboardScene, public ::testing::WithParamInterface<FirstTab> {};

// From the ships button, where the keys start, Tab goes to the own board and Shift+Tab round
// to the computer's; the board shows its mark at a1 and nothing else changes.
TEST_P(FirstTabScene, MarksTheBoardsFirstCell) {
    const FirstTab& t = GetParam();
    if (t.bShift) {
        m_driver.ShiftKey(VK_TAB);
    } else {
        Key(VK_TAB);
    }
    CField& board = t.bEnemy ? Probe().Enemy() : Probe().Own();
    EXPECT_EQ(Focus(), &board);
    const RECT& rcBoard = t.bEnemy ? ENEMY_BOARD : OWN_BOARD;
    const RECT mark = Offset(board.GetKeyMarkRect(), POINT{rcBoard.left, rcBoard.top});
    EXPECT_EQ(mark, (RECT{rcBoard.left + 2, rcBoard.top + 2, rcBoard.left + 19, rcBoard.top + 19}));
    EXPECT_EQ(DifferenceBounds(Window(), m_opening), mark);
    EXPECT_EQ(Window().At(mark.left, mark.top), m_opening.At(mark.left, mark.top) ^ 0xFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(KeyboardScene, FirstTabScene,
                         ::testing::Values(FirstTab{false, false}, FirstTab{true, true}));

TEST_F(KeyboardScene, TabGoesRoundShipsOwnBoardOnePlayerEnemyBoard) {
    CWnd* const ships = &Probe().Ships();
    CWnd* const own = &Probe().Own();
    CWnd* const onePlayer = &Probe().OnePlayer();
    CWnd* const enemy = &Probe().Enemy();
    for (CWnd* pNext : {own, onePlayer, enemy, ships, own}) {
        Key(VK_TAB);
        EXPECT_EQ(Focus(), pNext);
    }
    for (CWnd* pNext : {ships, enemy, onePlayer, own}) {
        m_driver.ShiftKey(VK_TAB);
        EXPECT_EQ(Focus(), pNext);
    }
}

TEST_F(KeyboardScene, TheEnemyCellStopsAtTheEdgesAndJumpsToTheEnds) {
    m_driver.ShiftKey(VK_TAB);
    CField& enemy = Probe().Enemy();
    ASSERT_EQ(Focus(), &enemy);
    struct Step {
        UINT nKey;
        int nRow, nCol;
    };
    static constexpr Step STEPS[] = {
        {VK_LEFT, 0, 0},  {VK_UP, 0, 0},    {VK_RIGHT, 0, 1}, {VK_END, 0, 9},
        {VK_RIGHT, 0, 9}, {VK_NEXT, 9, 9},  {VK_DOWN, 9, 9},  {VK_HOME, 9, 0},
        {VK_LEFT, 9, 0},  {VK_PRIOR, 0, 0}, {VK_DOWN, 1, 0},  {VK_RIGHT, 1, 1},
    };
    for (const Step& s : STEPS) {
        Key(s.nKey);
        EXPECT_EQ(enemy.GetKeyRow(), s.nRow) << "key " << s.nKey;
        EXPECT_EQ(enemy.GetKeyCol(), s.nCol) << "key " << s.nKey;
    }
    EXPECT_EQ(enemy.GetShots(), 0);
    // The marks of the cells passed are gone; the last cell's shows.
    EXPECT_EQ(DifferenceBounds(Window(), m_opening),
              Offset(enemy.GetKeyMarkRect(), POINT{ENEMY_BOARD.left, ENEMY_BOARD.top}));
}

// The keys are mouse moves onto the keyboard cell: the preview follows where the ship fits
// and stays where it does not; the mouse and the keys take turns.
TEST_F(KeyboardScene, TheOwnPreviewFollowsTheKeyCellWhereTheShipFits) {
    Key(VK_SPACE);
    Key(VK_TAB);
    CField& own = Probe().Own();
    ASSERT_EQ(Focus(), &own);
    struct Step {
        UINT nKey;
        int nRow, nCol;         // the keyboard cell after the key
        int xPreview, yPreview; // the anchor after it, -1 before the first
        int nDir;
    };
    static constexpr Step STEPS[] = {
        {VK_END, 0, 9, -1, -1, DIR_RIGHT}, // four decks do not fit in column 9
        {VK_LEFT, 0, 8, -1, -1, DIR_RIGHT}, {VK_LEFT, 0, 7, -1, -1, DIR_RIGHT},
        {VK_LEFT, 0, 6, 120, 0, DIR_RIGHT}, {VK_RIGHT, 0, 7, 120, 0, DIR_RIGHT},
        {VK_DOWN, 1, 7, 120, 0, DIR_RIGHT}, {VK_HOME, 1, 0, 0, 20, DIR_RIGHT},
        {'R', 1, 0, 0, 20, DIR_DOWN},       {VK_NEXT, 9, 0, 0, 20, DIR_DOWN},
        {VK_UP, 8, 0, 0, 20, DIR_DOWN},     {VK_UP, 7, 0, 0, 20, DIR_DOWN},
        {VK_UP, 6, 0, 0, 120, DIR_DOWN},
    };
    for (const Step& s : STEPS) {
        Key(s.nKey);
        EXPECT_EQ(own.GetKeyRow(), s.nRow) << "key " << s.nKey;
        EXPECT_EQ(own.GetKeyCol(), s.nCol) << "key " << s.nKey;
        EXPECT_EQ(own.GetPreviewX(), s.xPreview) << "key " << s.nKey;
        EXPECT_EQ(own.GetPreviewY(), s.yPreview) << "key " << s.nKey;
        EXPECT_EQ(own.GetDir(), s.nDir) << "key " << s.nKey;
    }

    // The mouse moved last: Space drops the ship where the mouse put the preview.
    MoveTo(OwnCell(2, 3));
    Key(VK_SPACE);
    EXPECT_EQ(own.GetPlaced(), 1);
    for (int r = 2; r < 6; ++r) {
        EXPECT_EQ(own.GetCell(r, 3), CELL_DECK) << "row " << r;
    }
    // Then the keys again: the next ship's preview comes back to the keyboard's cell.
    Key(VK_RIGHT);
    EXPECT_EQ(own.GetPreviewX(), 20);
    EXPECT_EQ(own.GetPreviewY(), 120);
    Key(VK_SPACE);
    EXPECT_EQ(own.GetPlaced(), 2);
    EXPECT_EQ(own.GetCell(6, 1), CELL_DECK);
}
