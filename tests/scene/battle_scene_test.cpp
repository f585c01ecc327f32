// The battle, started with --battle: the computer fires back at the own board after a pause
// on the virtual clock. Won by mouse, lost by keys, with the refusals on the way and a new
// battle after each end.
#include "tests/scene/game_scene.h"

#include "board/cell_words.h"
#include "platform/access/access_table.h"
#include "platform/core/cp1251.h"
#include "tests/support/pixels.h"

#include <algorithm>

namespace {

using Battle = CGameDlg::Battle;

constexpr std::uint32_t MISS_RED = 0xFF0000;
constexpr int PAUSE = static_cast<int>(CGameDlg::COMPUTER_PAUSE_MS);

int Count(const Cells& cells, int nCode) {
    return static_cast<int>(std::count(cells.begin(), cells.end(), nCode));
}

// The dialog's pixel of a cell's top-left corner.
POINT CornerOf(POINT origin, int nRow, int nCol) {
    return POINT{origin.x + nCol * CELL_PX, origin.y + nRow * CELL_PX};
}

} // namespace

class BattleScene : public GameScene {
  protected:
    void SetUp() override {
        theApp.SetBattleSeed(20);
        GameScene::SetUp();
    }
    std::vector<std::string> Arguments() const override { return {"--battle=easy"}; }

    Battle State() const { return Probe().Battle(); }
    // Whose turn it is, as the computer's board tells a screen reader.
    std::string TurnTold() const { return Probe().Enemy().GetAccessible()->Description(); }

    // The computer's next shot: none until its pause is over, then exactly one; a hit or a
    // sinking keeps its turn, a miss passes it, and the tenth sinking ends the battle.
    void ComputerShoots() {
        CField& own = Probe().Own();
        const int nShots = own.GetShots();
        const int nHits = own.GetHits();
        m_driver.AdvanceTime(PAUSE - 1);
        ASSERT_EQ(own.GetShots(), nShots);
        m_driver.AdvanceTime(1);
        ASSERT_EQ(own.GetShots(), nShots + 1);
        const Battle expected = own.GetSunk() == CFieldModel::FLEET_SHIPS ? Battle::Over
                                : own.GetHits() > nHits                   ? Battle::ComputerTurn
                                                                          : Battle::PlayerTurn;
        ASSERT_EQ(State(), expected);
    }

    // An open-water cell of the computer's board not yet shot at.
    CPoint WaterCell() const {
        const CField& enemy = Probe().Enemy();
        for (int r = 0; r < BOARD_CELLS; ++r) {
            for (int c = 0; c < BOARD_CELLS; ++c) {
                const int nCode = enemy.GetCell(r, c);
                if (nCode == CELL_EMPTY || nCode == CELL_GUARD) {
                    return CPoint(c, r);
                }
            }
        }
        ADD_FAILURE() << "no water left";
        return CPoint(0, 0);
    }

    // The computer's board when nothing of it shows yet: its fleet is new and hidden.
    void ExpectANewHiddenFleet() {
        const Cells enemy = CellsOf(Probe().Enemy());
        EXPECT_EQ(Count(enemy, CELL_DECK), 20);
        EXPECT_EQ(Count(enemy, CELL_DECK) + Count(enemy, CELL_GUARD) + Count(enemy, CELL_EMPTY),
                  100);
        EXPECT_EQ(Probe().Enemy().GetShots(), 0);
        EXPECT_EQ(Probe().Enemy().GetSunk(), 0);
        for (int r = 0; r < BOARD_CELLS; ++r)
            for (int c = 0; c < BOARD_CELLS; ++c)
                EXPECT_EQ(Probe().Enemy().GetAccessible()->TableCell(r, c)->Name(),
                          CellLabel(r, c) + ", не обстреляна");
        EXPECT_TRUE(BlocksEqual(Window(), ENEMY_BOARD_ORIGIN.x, ENEMY_BOARD_ORIGIN.y, m_opening,
                                ENEMY_BOARD_ORIGIN.x, ENEMY_BOARD_ORIGIN.y, BOARD_PX, BOARD_PX));
    }

    void ExpectOwnBoardClearedForALayout() {
        const Cells own = CellsOf(Probe().Own());
        EXPECT_EQ(Count(own, CELL_EMPTY), 100);
        EXPECT_EQ(Probe().Own().GetState(), STATE_ACTIVE);
        EXPECT_EQ(Probe().Own().GetShots(), 0);
        EXPECT_EQ(Probe().Own().GetSunk(), 0);
    }
};

TEST_F(BattleScene, WonByMouseWithTheRefusalsBeforeAndDuringIt) {
    SetEnemyFleet();
    CField& own = Probe().Own();
    CField& enemy = Probe().Enemy();
    const Cells enemyFleet = CellsOf(enemy);
    EXPECT_EQ(State(), Battle::Layout);

    // No shot before the battle, with or without a fleet; a fleet not laid out is asked for.
    ClickAt(EnemyCell(0, 0));
    ClickAt(ONE_PLAYER_BUTTON);
    ExpectBox("Расставьте сначала свои корабли"_cp1251, MB_OK, IDOK);
    ClickAt(SHIPS_BUTTON);
    LayOutFleet();
    ClickAt(EnemyCell(0, 0));
    EXPECT_EQ(CellsOf(enemy), enemyFleet);
    EXPECT_EQ(State(), Battle::Layout);

    ClickAt(ONE_PLAYER_BUTTON);
    ExpectBox("Вы первым начнете???"_cp1251, MB_YESNO, IDYES);
    ASSERT_EQ(State(), Battle::PlayerTurn);
    const Cells ownFleet = CellsOf(own);

    // Once begun, neither button does anything.
    ClickAt(SHIPS_BUTTON);
    ClickAt(ONE_PLAYER_BUTTON);
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
    EXPECT_EQ(CellsOf(own), ownFleet);

    // A hit keeps the turn, a miss passes it.
    ClickAt(EnemyCell(0, 0));
    EXPECT_EQ(enemy.GetCell(0, 0), CELL_HIT);
    EXPECT_EQ(State(), Battle::PlayerTurn);
    ClickAt(EnemyCell(5, 5));
    EXPECT_EQ(enemy.GetCell(5, 5), CELL_MISS);
    ASSERT_EQ(State(), Battle::ComputerTurn);

    // During the pause the player's clicks on the boards do nothing; then the computer fires.
    m_driver.AdvanceTime(PAUSE / 2);
    const Cells enemyNow = CellsOf(enemy);
    ClickAt(EnemyCell(9, 6));
    ClickAt(OwnCell(9, 9), HeadlessDriver::Button::Right);
    EXPECT_EQ(CellsOf(enemy), enemyNow);
    EXPECT_EQ(own.GetShots(), 0);
    m_driver.AdvanceTime(PAUSE - PAUSE / 2);
    ASSERT_EQ(own.GetShots(), 1);
    while (State() == Battle::ComputerTurn) {
        ComputerShoots();
    }
    ASSERT_EQ(State(), Battle::PlayerTurn);

    // Every deck left: the turn never passes, and the tenth sinking congratulates.
    for (const POINT& deck : ENEMY_DECKS) {
        if (enemy.GetCell(deck.x, deck.y) == CELL_DECK) {
            ASSERT_EQ(State(), Battle::PlayerTurn);
            ClickAt(EnemyCell(deck.x, deck.y));
        }
    }
    EXPECT_EQ(enemy.GetSunk(), 10);
    ExpectBox("Поздравляю!!! Вы победитель! "_cp1251, MB_YESNO, IDYES);
    EXPECT_EQ(State(), Battle::Over);

    // After the end nobody fires.
    const int nOwnShots = own.GetShots();
    const Cells enemyEnd = CellsOf(enemy);
    m_driver.AdvanceTime(10 * PAUSE);
    ClickAt(EnemyCell(5, 6));
    ClickAt(ONE_PLAYER_BUTTON);
    ExpectBox("Расставьте сначала свои корабли"_cp1251, MB_OK, IDOK);
    EXPECT_EQ(own.GetShots(), nOwnShots);
    EXPECT_EQ(CellsOf(enemy), enemyEnd);

    // The ships button begins a new battle.
    ClickAt(SHIPS_BUTTON);
    EXPECT_EQ(State(), Battle::Layout);
    ExpectOwnBoardClearedForALayout();
    ExpectANewHiddenFleet();
}

TEST_F(BattleScene, LostByKeysWithTheComputersShotsOnTheOwnBoard) {
    SetEnemyFleet();
    CField& own = Probe().Own();
    CField& enemy = Probe().Enemy();

    m_driver.Key(VK_SPACE); // the keys start on the ships button
    m_driver.Key(VK_TAB);
    ASSERT_EQ(Focus(), &own);
    static constexpr POINT FLEET[] = {{0, 0}, {0, 5}, {2, 0}, {2, 4}, {2, 7},
                                      {4, 0}, {4, 3}, {4, 5}, {4, 7}, {4, 9}};
    for (const POINT& ship : FLEET) {
        KeyTo(own, ship.x, ship.y);
        m_driver.Key(VK_SPACE);
    }
    ASSERT_EQ(own.GetPlaced(), 10);
    const Surface fleetShown = Window();

    // No shot by keys before the battle.
    m_driver.Key(VK_TAB);
    m_driver.Key(VK_TAB);
    ASSERT_EQ(Focus(), &enemy);
    m_driver.Key(VK_SPACE);
    EXPECT_EQ(enemy.GetShots(), 0);

    // "No": the computer begins, and the focus stays where it is all through its turns.
    m_driver.ShiftKey(VK_TAB);
    m_driver.Key(VK_SPACE);
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, "Вы первым начнете???"_cp1251);
    m_driver.Key(VK_RIGHT); // to "No"
    m_driver.Key(VK_SPACE);
    ASSERT_TRUE(m_driver.MessageBoxes().empty());
    ASSERT_EQ(State(), Battle::ComputerTurn);
    EXPECT_EQ(TurnTold(), "ход компьютера");
    m_driver.Key(VK_TAB);
    ASSERT_EQ(Focus(), &enemy);

    bool bSankOne = false;
    while (State() != Battle::Over) {
        if (State() == Battle::ComputerTurn) {
            m_driver.Key(VK_SPACE); // ignored
            EXPECT_EQ(enemy.GetShots(), bSankOne ? enemy.GetShots() : 0);
            ComputerShoots();
            ASSERT_EQ(Focus(), &enemy);
            continue;
        }
        ASSERT_EQ(State(), Battle::PlayerTurn);
        EXPECT_EQ(TurnTold(), "ваш ход");
        if (!bSankOne) {
            // A sinking keeps the turn.
            KeyTo(enemy, 0, 3);
            m_driver.Key(VK_SPACE);
            ASSERT_EQ(enemy.GetCell(0, 3), CELL_SUNK);
            ASSERT_EQ(State(), Battle::PlayerTurn);
            bSankOne = true;
        }
        const CPoint water = WaterCell();
        KeyTo(enemy, water.y, water.x);
        m_driver.Key(VK_SPACE);
        ASSERT_EQ(enemy.GetCell(water.y, water.x), CELL_MISS);
    }
    EXPECT_EQ(own.GetSunk(), 10);
    EXPECT_LE(own.GetShots(), 100);
    EXPECT_EQ(TurnTold(), "бой окончен");
    // The computer's shots are in the own board's cell names.
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            if (own.GetCell(r, c) == CELL_MISS || own.GetCell(r, c) == CELL_SUNK) {
                EXPECT_EQ(own.GetAccessible()->TableCell(r, c)->Name(),
                          CellName(r, c, KIND_OWN, own.GetCell(r, c), false));
            }
        }
    }
    EXPECT_EQ(own.GetAccessible()->TableCell(0, 0)->Name(), "a1, убит");

    // The computer's shots show on the own board with the computer's board's pictures: a
    // cross for each miss left, and a sunk ship as the sunk ship of its kind there.
    const Surface& frame = Window();
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            if (own.GetCell(r, c) == CELL_MISS) {
                const POINT p = CornerOf(OWN_BOARD_ORIGIN, r, c);
                EXPECT_EQ(frame.At(p.x + CELL_PX / 2, p.y + CELL_PX / 2), MISS_RED)
                    << r << ", " << c;
            }
        }
    }
    const POINT ownSingle = CornerOf(OWN_BOARD_ORIGIN, 4, 3);
    const POINT enemySingle = CornerOf(ENEMY_BOARD_ORIGIN, 0, 3);
    // The ship and the cleared water beside and below it.
    EXPECT_TRUE(BlocksEqual(frame, ownSingle.x - CELL_PX, ownSingle.y, frame,
                            enemySingle.x - CELL_PX, enemySingle.y, 3 * CELL_PX, 2 * CELL_PX));
    // The computer's ships afloat show only once the loss is told.
    const POINT enemyFour = CornerOf(ENEMY_BOARD_ORIGIN, 9, 6);
    const POINT ownFour = CornerOf(OWN_BOARD_ORIGIN, 0, 0);
    EXPECT_TRUE(BlocksEqual(frame, enemyFour.x, enemyFour.y, m_opening, enemyFour.x, enemyFour.y,
                            4 * CELL_PX, CELL_PX));
    EXPECT_EQ(enemy.GetAccessible()->TableCell(9, 6)->Name(), "k7, не обстреляна");
    ExpectBox("Вы проиграли!"_cp1251, MB_OK, IDOK);
    // Then told too: its decks afloat.
    EXPECT_EQ(enemy.GetAccessible()->TableCell(9, 6)->Name(), "k7, палуба");
    EXPECT_EQ(enemy.GetAccessible()->TableCell(0, 3)->Name(), "a4, убит");
    EXPECT_TRUE(BlocksEqual(Window(), enemyFour.x + 1, enemyFour.y + 1, fleetShown, ownFour.x + 1,
                            ownFour.y + 1, 4 * CELL_PX - 1, CELL_PX - 1));

    // After the end nobody fires, and the ships button by keys begins a new battle.
    const int nEnemyShots = enemy.GetShots();
    m_driver.AdvanceTime(10 * PAUSE);
    m_driver.Key(VK_SPACE);
    EXPECT_EQ(enemy.GetShots(), nEnemyShots);
    m_driver.Key(VK_TAB);
    ASSERT_EQ(Focus(), &Probe().Ships());
    m_driver.Key(VK_SPACE);
    EXPECT_EQ(State(), Battle::Layout);
    ExpectOwnBoardClearedForALayout();
    ExpectANewHiddenFleet();
}

// Escape, Enter and the close box end the game at once, also while the computer thinks.
class BattleEnding : public BattleScene, public ::testing::WithParamInterface<int> {};

TEST_P(BattleEnding, EndsTheGameDuringTheComputersTurn) {
    ClickAt(SHIPS_BUTTON);
    LayOutFleet();
    ClickAt(ONE_PLAYER_BUTTON);
    ExpectBox("Вы первым начнете???"_cp1251, MB_YESNO, IDNO);
    ASSERT_EQ(State(), Battle::ComputerTurn);
    m_driver.AdvanceTime(PAUSE / 2);
    if (GetParam() == 0) {
        m_driver.Close();
    } else {
        m_driver.Key(static_cast<UINT>(GetParam()));
    }
    EXPECT_TRUE(m_driver.Finished());
}

INSTANTIATE_TEST_SUITE_P(Keys, BattleEnding,
                         ::testing::Values(static_cast<int>(VK_ESCAPE), static_cast<int>(VK_RETURN),
                                           0));
