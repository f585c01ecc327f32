// The program's accessible tree: the application node at its root, its windows below, and the
// one focus. A bridge to the desktop's assistive technology uses it this way:
//
//   enumerate   Root(), then each node's Children() (AccessNode), down to the cells;
//   read        a node's Role(), Name(), Description(), States(), ScreenRect(), its table
//               functions; Focus() is the node that has the keyboard focus now;
//   act         RequestAction(node, index): queued, and run by the layer's loop after the
//               bridge's callback has returned (the backend's wait returns a Wake event when
//               HasPendingActions(); see Backend);
//   subscribe   Listen(listener): every AccessEvent from then on, until Listen(nullptr). A node
//               is reported Gone before it dies; the bridge must forget it then.
//
// The functions a bridge calls are inline, so that one built as a module of its own reaches
// nothing else of the program. There is one tree, AccessTree::Get().
#pragma once

#include "platform/access/access_node.h"

#include <string>
#include <utility>
#include <vector>

class AccessListener {
  public:
    virtual void OnAccessEvent(const AccessEvent& event) = 0;

  protected:
    ~AccessListener() = default;
};

class AccessTree {
  public:
    static AccessTree& Get();

    AccessNode& Root() { return *m_root; }
    AccessNode* Focus() const { return m_focus; }
    bool Listened() const { return m_listener != nullptr; }

    void RequestAction(AccessNode* node, int index) { m_pending.emplace_back(node, index); }
    bool HasPendingActions() const { return !m_pending.empty(); }

    // From the program: one listener at a time (null: none). Starting to listen takes every
    // node's answers as reported, so that only later changes raise events.
    void Listen(AccessListener* listener);
    void SetApplicationName(const std::string& utf8);
    // The keyboard focus moved to node (null: out of the program); raises Focus and the
    // Focused state changes.
    void SetFocus(AccessNode* node);
    // node's window got (or lost) the keyboard.
    void SetActiveWindow(AccessNode* window, bool active);
    // Runs the queued actions whose node passes accept (the layer lets through only those in
    // the window that takes input now), in order; the rest are dropped.
    // An action may open a modal loop that runs the later ones, or destroy their nodes.
    template <typename Accept> void RunPendingActions(Accept accept) {
        while (!m_pending.empty()) {
            const auto [node, index] = m_pending.front();
            m_pending.erase(m_pending.begin());
            if (accept(node))
                node->DoAction(index);
        }
    }

    // To the listener, for a node below the root (Gone: for any node).
    void Raise(const AccessEvent& event);

  private:
    friend class AccessNode;
    AccessTree();
    void Forget(AccessNode* node); // a node dies: no focus on it, no action queued for it
    bool Attached(const AccessNode* node) const;

    AccessNode* m_root;
    AccessNode* m_focus = nullptr;
    AccessListener* m_listener = nullptr;
    std::vector<std::pair<AccessNode*, int>> m_pending;
};
