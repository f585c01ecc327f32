/*
 * Keeps the parent and child links of the accessible tree and turns changes into events for the
 * listener. Links are updated whether or not anyone listens; the snapshots in m_reported and the
 * events are made only while someone does. Append takes the first snapshot of a subtree, and
 * Changed later compares fresh answers with it.
 */
#include "platform/access/access_node.h"

#include "platform/access/access_tree.h"

#include <algorithm>

// Gone comes last, once the links, focus and pending actions no longer point here. The derived
// class is already destroyed by then, so its answers can no longer be asked for.
AccessNode::~AccessNode() {
    if (m_parent != nullptr)
        m_parent->Remove(this);
    for (AccessNode* child : m_children)
        child->m_parent = nullptr;
    AccessTree& tree = AccessTree::Get();
    tree.Forget(this);
    if (tree.Listened()) {
        AccessEvent gone;
        gone.type = AccessEvent::Type::Gone;
        gone.node = this;
        tree.Raise(gone);
    }
}

AccessStates AccessNode::FocusedState() const {
    return AccessTree::Get().Focus() == this ? kAccessFocused : 0;
}

std::string AccessNode::ActionName(int) const {
    return {};
}

std::string AccessNode::ActionDescription(int) const {
    return {};
}

void AccessNode::DoAction(int) {}

// Answers for nodes that are not tables; a table overrides them.
AccessNode* AccessNode::TableCell(int, int) const {
    return nullptr;
}

AccessNode* AccessNode::RowHeader(int) const {
    return nullptr;
}

AccessNode* AccessNode::ColumnHeader(int) const {
    return nullptr;
}

bool AccessNode::CellPosition(int&, int&) const {
    return false;
}

void AccessNode::Append(AccessNode* child) {
    // A child has one parent at most, so it leaves the old one first. Appending it again to the
    // same parent moves it to the end.
    if (child->m_parent != nullptr)
        child->m_parent->Remove(child);
    child->m_parent = this;
    m_children.push_back(child);
    AccessTree& tree = AccessTree::Get();
    if (!tree.Listened())
        return;
    // The snapshot covers the child's whole subtree, so later Changed() calls report only what
    // differs from the state at joining.
    child->Remember();
    AccessEvent added;
    added.type = AccessEvent::Type::ChildAdded;
    added.node = this;
    added.child = child;
    added.index = static_cast<int>(m_children.size()) - 1;
    tree.Raise(added);
}

void AccessNode::Remove(AccessNode* child) {
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    // Taken before the erase, so the event tells where the child used to be.
    const int index = static_cast<int>(it - m_children.begin());
    m_children.erase(it);
    child->m_parent = nullptr;
    AccessTree& tree = AccessTree::Get();
    if (!tree.Listened())
        return;
    AccessEvent removed;
    removed.type = AccessEvent::Type::ChildRemoved;
    removed.node = this;
    removed.child = child;
    removed.index = index;
    tree.Raise(removed);
}

void AccessNode::Remember() {
    if (m_reported == nullptr)
        m_reported = std::make_unique<Reported>();
    m_reported->name = Name();
    m_reported->description = Description();
    m_reported->states = States();
    for (AccessNode* child : m_children)
        child->Remember();
}

void AccessNode::Changed() {
    AccessTree& tree = AccessTree::Get();
    if (!tree.Listened())
        return;
    // With no snapshot there is nothing to compare with, so this call records one and raises
    // nothing.
    if (m_reported == nullptr) {
        Remember();
        return;
    }
    Reported& last = *m_reported;
    AccessEvent event;
    event.node = this;
    const AccessStates states = States();
    // XOR leaves the bits that differ: from 0110 to 0011 gives 0101, so one event turns bit 1 on
    // and another turns bit 4 off.
    if (const AccessStates flipped = states ^ last.states) {
        // Stored before raising, so a nested Changed() does not report the same flip again.
        last.states = states;
        event.type = AccessEvent::Type::StateChanged;
        // Ends when the bit is shifted out of the type and becomes 0.
        for (AccessStates bit = 1; bit != 0; bit <<= 1) {
            if ((flipped & bit) == 0)
                continue;
            event.states = bit;
            event.on = (states & bit) != 0;
            tree.Raise(event);
        }
    }
    std::string name = Name();
    if (name != last.name) {
        last.name = std::move(name);
        event.type = AccessEvent::Type::NameChanged;
        tree.Raise(event);
    }
    std::string description = Description();
    if (description != last.description) {
        last.description = std::move(description);
        event.type = AccessEvent::Type::DescriptionChanged;
        tree.Raise(event);
    }
}

// Reaches direct children only, not their descendants.
void AccessNode::ChildrenChanged() {
    if (!AccessTree::Get().Listened())
        return;
    for (AccessNode* child : m_children)
        child->Changed();
}
