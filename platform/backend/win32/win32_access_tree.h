// The layer's accessible tree read for the Windows side: which node stands for which window,
// the nodes' answers, their rectangles in the screen's pixels, and the tree's events, passed on
// only while the Windows side listens (once a client has asked for a window's object).
#pragma once

#include "platform/access/access_tree.h"
#include "platform/backend/win32/native_access_tree.h"

#include <functional>

class Win32Backend;

class Win32AccessTree final : public NativeAccessTree, public AccessListener {
  public:
    explicit Win32AccessTree(const Win32Backend& backend) : m_backend(backend) {}
    ~Win32AccessTree();

    Win32AccessTree(const Win32AccessTree&) = delete;
    Win32AccessTree& operator=(const Win32AccessTree&) = delete;

    // From the layer: the node that stands for a window of the backend, or null.
    void DescribeWindowsBy(std::function<AccessNode*(int window)> nodeOf) {
        m_nodeOf = std::move(nodeOf);
    }

    AccessNode* WindowNode(int window) override;
    int WindowOf(const AccessNode* node) override;
    AccessNode* Parent(const AccessNode* node) override;
    int ChildCount(const AccessNode* node) override;
    AccessNode* Child(const AccessNode* node, int index) override;
    int IndexInParent(const AccessNode* node) override;
    AccessRole Role(const AccessNode* node) override;
    std::string Name(const AccessNode* node) override;
    std::string Description(const AccessNode* node) override;
    AccessStates States(const AccessNode* node) override;
    NativeRect ScreenRect(const AccessNode* node) override;
    std::string DefaultAction(const AccessNode* node) override;
    bool RequestDefaultAction(AccessNode* node) override;
    AccessNode* Focus() override;
    AccessNode* CellBeside(const AccessNode* cell, int rows, int columns) override;
    void Listen(std::function<void(const AccessEvent&)> listener) override;

    void OnAccessEvent(const AccessEvent& event) override;

  private:
    // The node's ancestor that stands for its window (itself for a window's node), or null.
    const AccessNode* WindowNodeAbove(const AccessNode* node) const;

    const Win32Backend& m_backend;
    std::function<AccessNode*(int window)> m_nodeOf;
    std::function<void(const AccessEvent&)> m_listener;
};
