// The accessible tree without any window: what a listener hears of changes, of nodes that join
// and leave, of the focus, and which queued actions run.
#include "platform/access/access_item.h"
#include "platform/access/access_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One event, copied out as it arrives. The node pointer serves for comparison only, because after
// Gone it no longer points to a live node.
struct Heard {
    AccessEvent::Type type;
    const AccessNode* node;
    AccessStates states;
    bool on;
    std::string name; // the node's name when it was heard (not for Gone)
};

class Recorder final : public AccessListener {
  public:
    void OnAccessEvent(const AccessEvent& e) override {
        // The name is read at once, since a later change would alter the answer. A node reported
        // as Gone is being destroyed, so it is not asked.
        heard.push_back({e.type, e.node, e.states, e.on,
                         e.type == AccessEvent::Type::Gone ? std::string() : e.node->Name()});
    }
    std::vector<Heard> heard;
};

// The fixture does not make the tree but borrows it from a static accessor, so what one test
// leaves behind could reach the next. Hence the clean-up in TearDown.
class AccessTreeTest : public ::testing::Test {
  protected:
    void SetUp() override { tree.Listen(&recorder); }
    void TearDown() override {
        // The recorder is a member and dies after TearDown, so the tree must let go of it first.
        // The predicate then refuses every node, which empties the queue without running an
        // action.
        tree.Listen(nullptr);
        tree.RunPendingActions([](const AccessNode*) { return false; });
    }

    std::vector<AccessEvent::Type> Types() const {
        std::vector<AccessEvent::Type> types;
        for (const Heard& h : recorder.heard)
            types.push_back(h.type);
        return types;
    }

    AccessTree& tree = AccessTree::Get();
    Recorder recorder;
};

using Type = AccessEvent::Type;

TEST_F(AccessTreeTest, ANodeBuiltOffTheTreeIsToldOfOnlyAsItJoins) {
    AccessItem frame(AccessRole::Frame);
    AccessItem button(AccessRole::PushButton);
    frame.Append(&button);
    button.SetName("корабли");
    // The frame is not under the root yet, so neither the append nor the new name is reported.
    EXPECT_TRUE(recorder.heard.empty());

    tree.Root().Append(&frame);
    // One event stands for the whole subtree: the button inside the frame gets none of its own.
    ASSERT_EQ(Types(), std::vector<Type>{Type::ChildAdded});
    // Joined with what it answers now: only later changes are news.
    button.SetName("корабли");
    EXPECT_EQ(recorder.heard.size(), 1u);
    button.SetName("один игрок");
    ASSERT_EQ(recorder.heard.size(), 2u);
    EXPECT_EQ(recorder.heard[1].type, Type::NameChanged);
    EXPECT_EQ(recorder.heard[1].name, "один игрок");
    tree.Root().Remove(&frame);
}

TEST_F(AccessTreeTest, AChangeRaisesAnEventForEachStateBitThatFlippedAndForTheName) {
    AccessItem cell(AccessRole::TableCell);
    std::string name = "a1, вода";
    AccessStates states = kAccessEnabled | kAccessVisible;
    // Both callbacks read the locals by reference, so assigning to a local is silent until
    // Changed() compares the answers with those last reported.
    cell.SetNameFrom([&] { return name; });
    cell.SetStatesFrom([&] { return states; });
    tree.Root().Append(&cell);
    recorder.heard.clear();

    cell.Changed(); // nothing differs
    EXPECT_TRUE(recorder.heard.empty());
    states = kAccessEnabled | kAccessSelected; // Visible off, Selected on
    name = "a1, мимо";
    cell.Changed();
    // Going from Enabled and Visible to Enabled and Selected flips two bits, and the name makes
    // the third event. Enabled stays set and raises nothing.
    ASSERT_EQ(recorder.heard.size(), 3u);
    EXPECT_EQ(recorder.heard[0].type, Type::StateChanged);
    EXPECT_EQ(recorder.heard[0].states, kAccessVisible);
    EXPECT_FALSE(recorder.heard[0].on);
    EXPECT_EQ(recorder.heard[1].states, kAccessSelected);
    EXPECT_TRUE(recorder.heard[1].on);
    EXPECT_EQ(recorder.heard[2].type, Type::NameChanged);
    EXPECT_EQ(recorder.heard[2].name, "a1, мимо");
    tree.Root().Remove(&cell);
}

TEST_F(AccessTreeTest, TheFocusMovesWithItsStateAndANodeThatDiesTakesItAlong) {
    AccessItem first(AccessRole::PushButton);
    // On the heap, so that the test can destroy it while it holds the focus.
    auto second = std::make_unique<AccessItem>(AccessRole::PushButton);
    tree.Root().Append(&first);
    tree.Root().Append(second.get());
    tree.SetFocus(&first);
    recorder.heard.clear();

    tree.SetFocus(second.get());
    // The old holder loses its state first, then the new one gains it, and only then is the focus
    // itself announced.
    ASSERT_EQ(Types(), (std::vector<Type>{Type::StateChanged, Type::StateChanged, Type::Focus}));
    EXPECT_EQ(recorder.heard[0].node, &first);
    EXPECT_FALSE(recorder.heard[0].on);
    EXPECT_EQ(recorder.heard[1].node, second.get());
    EXPECT_TRUE(recorder.heard[1].on);
    EXPECT_TRUE(second->States() & kAccessFocused);
    EXPECT_FALSE(first.States() & kAccessFocused);

    const AccessNode* gone = second.get();
    recorder.heard.clear();
    second.reset();
    EXPECT_EQ(tree.Focus(), nullptr);
    // Destruction takes the node out of its parent before Gone is sent, and the focus drops to
    // null without a Focus event.
    ASSERT_EQ(Types(), (std::vector<Type>{Type::ChildRemoved, Type::Gone}));
    EXPECT_EQ(recorder.heard[1].node, gone);
    tree.Root().Remove(&first);
}

TEST_F(AccessTreeTest, QueuedActionsRunInOrderWhereAcceptedAndNeverOnADeadNode) {
    std::vector<std::string> ran;
    AccessItem kept(AccessRole::PushButton);
    AccessItem refused(AccessRole::PushButton);
    auto doomed = std::make_unique<AccessItem>(AccessRole::PushButton);
    kept.SetAction("click", "нажать", [&] {
        ran.push_back("kept");
        doomed.reset(); // an action that ends a window whose action is queued after it
    });
    refused.SetAction("click", "нажать", [&] { ran.push_back("refused"); });
    doomed->SetAction("click", "нажать", [&] { ran.push_back("doomed"); });

    tree.RequestAction(&kept, 0);
    tree.RequestAction(&refused, 0);
    tree.RequestAction(doomed.get(), 0);
    tree.RequestAction(&kept, 1); // no such action
    EXPECT_TRUE(tree.HasPendingActions());
    tree.RunPendingActions([&](const AccessNode* node) { return node != &refused; });
    // Of four requests only the first runs: the predicate turns down the second, the third's node
    // was destroyed by the first action, and the fourth asks for index 1 where only index 0 was
    // set.
    EXPECT_EQ(ran, std::vector<std::string>{"kept"});
    EXPECT_FALSE(tree.HasPendingActions());
}

} // namespace
