#include "platform/access/access_tree.h"

#include <algorithm>

namespace {

// The program itself, named by the program; its children are the top-level windows.
class ApplicationNode final : public AccessNode {
  public:
    AccessRole Role() const override { return AccessRole::Application; }
    std::string Name() const override { return m_name; }
    AccessStates States() const override { return kAccessEnabled | kAccessVisible; }

    std::string m_name;
};

} // namespace

AccessTree& AccessTree::Get() {
    static AccessTree tree;
    return tree;
}

// The root lives as long as the program; nodes of windows still open at exit refer to it.
AccessTree::AccessTree() : m_root(new ApplicationNode) {}

void AccessTree::Listen(AccessListener* listener) {
    m_listener = listener;
    if (listener != nullptr)
        m_root->Remember();
}

void AccessTree::SetApplicationName(const std::string& utf8) {
    static_cast<ApplicationNode*>(m_root)->m_name = utf8;
    m_root->Changed();
}

void AccessTree::SetFocus(AccessNode* node) {
    if (node == m_focus)
        return;
    AccessNode* old = m_focus;
    m_focus = node;
    if (!Listened())
        return;
    if (old != nullptr)
        old->Changed();
    if (node == nullptr)
        return;
    node->Changed();
    AccessEvent focus;
    focus.type = AccessEvent::Type::Focus;
    focus.node = node;
    Raise(focus);
}

void AccessTree::SetActiveWindow(AccessNode* window, bool active) {
    if (!Listened())
        return;
    window->Changed();
    AccessEvent event;
    event.type = active ? AccessEvent::Type::WindowActivated : AccessEvent::Type::WindowDeactivated;
    event.node = window;
    Raise(event);
}

void AccessTree::Raise(const AccessEvent& event) {
    if (m_listener == nullptr)
        return;
    // A node being built off the tree is told of as a whole once it joins it.
    if (event.type != AccessEvent::Type::Gone && !Attached(event.node))
        return;
    m_listener->OnAccessEvent(event);
}

bool AccessTree::Attached(const AccessNode* node) const {
    while (node != nullptr && node != m_root)
        node = node->Parent();
    return node == m_root;
}

void AccessTree::Forget(AccessNode* node) {
    if (m_focus == node)
        m_focus = nullptr;
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [node](const auto& action) { return action.first == node; }),
                    m_pending.end());
}
