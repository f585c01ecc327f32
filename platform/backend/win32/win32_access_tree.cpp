/*
 * Answers questions about the windows' accessible objects from the one shared AccessTree, and
 * passes that tree's events to a single listener. The root's direct children stand for windows:
 * climbing to that level links a node to its window id, and upward walks end there. Most other
 * queries forward to the node itself.
 */
#include "platform/backend/win32/win32_access_tree.h"

#include "platform/backend/win32/win32_backend.h"

// The shared tree was given this object's address, so it is withdrawn before the object goes.
Win32AccessTree::~Win32AccessTree() {
    if (m_listener)
        Listen(nullptr);
}

AccessNode* Win32AccessTree::WindowNode(int window) {
    // Only once it has joined the tree, the window shown.
    AccessNode* node = m_nodeOf ? m_nodeOf(window) : nullptr;
    return node != nullptr && node->Parent() == &AccessTree::Get().Root() ? node : nullptr;
}

// Returns the node itself if it sits directly under the root, and null if its chain of parents
// ends without meeting the root.
const AccessNode* Win32AccessTree::WindowNodeAbove(const AccessNode* node) const {
    const AccessNode* root = &AccessTree::Get().Root();
    while (node != nullptr && node->Parent() != root)
        node = node->Parent();
    return node;
}

int Win32AccessTree::WindowOf(const AccessNode* node) {
    const AccessNode* top = WindowNodeAbove(node);
    if (top == nullptr)
        return 0;
    for (const int window : m_backend.Windows())
        if (WindowNode(window) == top)
            return window;
    return 0;
}

AccessNode* Win32AccessTree::Parent(const AccessNode* node) {
    // A window's node reports no parent, which hides the root. A null node also gives null, as
    // both sides then compare equal.
    return WindowNodeAbove(node) == node ? nullptr : node->Parent();
}

int Win32AccessTree::ChildCount(const AccessNode* node) {
    return static_cast<int>(node->Children().size());
}

AccessNode* Win32AccessTree::Child(const AccessNode* node, int index) {
    const auto& children = node->Children();
    return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
}

int Win32AccessTree::IndexInParent(const AccessNode* node) {
    return node->IndexInParent();
}

AccessRole Win32AccessTree::Role(const AccessNode* node) {
    return node->Role();
}

std::string Win32AccessTree::Name(const AccessNode* node) {
    return node->Name();
}

std::string Win32AccessTree::Description(const AccessNode* node) {
    return node->Description();
}

AccessStates Win32AccessTree::States(const AccessNode* node) {
    return node->States();
}

NativeRect Win32AccessTree::ScreenRect(const AccessNode* node) {
    // Already in the screen's pixels, from the backend.
    const RECT r = node->ScreenRect();
    return NativeRect{static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                      static_cast<int>(r.bottom)};
}

std::string Win32AccessTree::DefaultAction(const AccessNode* node) {
    // Action 0 counts as the default, here and in RequestDefaultAction.
    return node->ActionCount() > 0 ? node->ActionDescription(0) : std::string();
}

bool Win32AccessTree::RequestDefaultAction(AccessNode* node) {
    if (node->ActionCount() == 0)
        return false;
    AccessTree::Get().RequestAction(node, 0);
    return true;
}

AccessNode* Win32AccessTree::Focus() {
    return AccessTree::Get().Focus();
}

AccessNode* Win32AccessTree::CellBeside(const AccessNode* cell, int rows, int columns) {
    int row = 0, column = 0;
    const AccessNode* table = cell->Parent();
    if (table == nullptr || !cell->CellPosition(row, column))
        return nullptr;
    // The offsets are signed: from column 0, columns = -1 gives -1, which is refused below rather
    // than wrapped to another row.
    row += rows;
    column += columns;
    if (row < 0 || column < 0 || row >= table->TableRows() || column >= table->TableColumns())
        return nullptr;
    return table->TableCell(row, column);
}

void Win32AccessTree::Listen(std::function<void(const AccessEvent&)> listener) {
    m_listener = std::move(listener);
    // An empty function unregisters this object; the listener is stored first, so it is in place
    // before events can arrive.
    AccessTree::Get().Listen(m_listener ? this : nullptr);
}

void Win32AccessTree::OnAccessEvent(const AccessEvent& event) {
    if (m_listener)
        m_listener(event);
}
