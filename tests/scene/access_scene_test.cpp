// The dialog as a screen reader's bridge hears it, on the headless backend: the names a shot
// and a sinking change, the focus that follows the keys, the box that comes and goes, and the
// actions that run only in the window taking input.
#include "tests/scene/game_scene.h"

#include "platform/access/access_tree.h"

#include <set>
#include <string>
#include <vector>

namespace {

struct Heard {
    AccessEvent::Type type;
    const AccessNode* node;
    std::string name;
};

class Recorder final : public AccessListener {
  public:
    void OnAccessEvent(const AccessEvent& e) override {
        heard.push_back(
            {e.type, e.node, e.type == AccessEvent::Type::Gone ? std::string() : e.node->Name()});
    }
    std::set<std::string> NamesChanged() const {
        std::set<std::string> names;
        for (const Heard& h : heard)
            if (h.type == AccessEvent::Type::NameChanged)
                names.insert(h.name);
        return names;
    }
    std::vector<Heard> heard;
};

} // namespace

class AccessScene : public GameScene {
  protected:
    void SetUp() override {
        AccessTree::Get().Listen(&m_recorder);
        GameScene::SetUp();
    }
    void TearDown() override {
        GameScene::TearDown();
        AccessTree::Get().Listen(nullptr);
    }

    static AccessNode* Cell(CField& board, int nRow, int nCol) {
        return board.GetAccessible()->TableCell(nRow, nCol);
    }
    void Act(AccessNode* node) {
        AccessTree::Get().RequestAction(node, 0);
        m_driver.Wake();
    }

    Recorder m_recorder;
};

TEST_F(AccessScene, ASinkingNamesItsDecksAndTheWaterAroundIt) {
    SetEnemyFleet(); // the four decks lie on k7..k10
    CField& enemy = Probe().Enemy();
    m_recorder.heard.clear();
    Act(Cell(enemy, 9, 6));
    EXPECT_EQ(Cell(enemy, 9, 6)->Name(), "k7, ранен");
    EXPECT_EQ(m_recorder.NamesChanged(), std::set<std::string>{"k7, ранен"});
    m_recorder.heard.clear();
    for (int nCol = 7; nCol <= 9; ++nCol)
        Act(Cell(enemy, 9, nCol));
    EXPECT_EQ(m_recorder.NamesChanged(),
              (std::set<std::string>{"k8, ранен", "k9, ранен", "k7, убит", "k8, убит", "k9, убит",
                                     "k10, убит", "i6, вода", "i7, вода", "i8, вода", "i9, вода",
                                     "i10, вода", "k6, вода"}));
    EXPECT_EQ(Cell(enemy, 7, 6)->Name(), "h7, не обстреляна");
}

TEST_F(AccessScene, TheFocusFollowsTabAndTheArrowsToTheKeyboardCell) {
    AccessTree& tree = AccessTree::Get();
    m_driver.Key(VK_TAB);
    EXPECT_EQ(tree.Focus(), Cell(Probe().Own(), 0, 0));
    m_driver.Key(VK_DOWN);
    m_driver.Key(VK_END);
    EXPECT_EQ(tree.Focus(), Cell(Probe().Own(), 1, 9));
    EXPECT_TRUE(tree.Focus()->States() & kAccessFocused);
    m_driver.Key(VK_TAB);
    EXPECT_EQ(tree.Focus(), &Probe().OnePlayer().GetAccessible());
    ASSERT_FALSE(m_recorder.heard.empty());
    EXPECT_EQ(m_recorder.heard.back().type, AccessEvent::Type::Focus);
    EXPECT_EQ(m_recorder.heard.back().name, "один игрок");
}

TEST_F(AccessScene, ABoxIsAnAlertWhoseButtonsActAndWhileItIsOpenTheDialogsDoNot) {
    AccessNode& root = AccessTree::Get().Root();
    Act(&Probe().OnePlayer().GetAccessible()); // no fleet yet
    ASSERT_EQ(root.Children().size(), 2u);
    AccessNode* box = root.Children()[1];
    EXPECT_EQ(box->Role(), AccessRole::Alert);
    ASSERT_EQ(box->Children().size(), 2u);
    EXPECT_EQ(box->Children()[0]->Role(), AccessRole::Label);
    EXPECT_EQ(box->Children()[0]->Name(), "Расставьте сначала свои корабли");
    AccessNode* ok = box->Children()[1];
    EXPECT_EQ(ok->Name(), "OK");
    m_driver.Focus(true); // as the desktop gives the box the keyboard
    EXPECT_EQ(AccessTree::Get().Focus(), ok);
    EXPECT_TRUE(ok->States() & kAccessDefault);

    // A shot asked for while the box takes the input is dropped, not kept for later.
    Act(Cell(Probe().Enemy(), 0, 0));
    EXPECT_EQ(Probe().Enemy().GetShots(), 0);
    m_recorder.heard.clear();
    Act(ok);
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
    EXPECT_EQ(root.Children().size(), 1u);
    ASSERT_FALSE(m_recorder.heard.empty());
    EXPECT_EQ(m_recorder.heard.front().type, AccessEvent::Type::ChildRemoved);
    m_driver.Wake();
    EXPECT_EQ(Probe().Enemy().GetShots(), 0);
}
