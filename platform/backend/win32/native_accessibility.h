// The accessible tree shown to Windows' assistive technology through Active Accessibility:
// each window answers WM_GETOBJECT for its client area with the IAccessible object of its
// node, and every node a client reaches gets an object of its own, made when first asked for
// and disconnected when the node goes. The tree's events become WinEvents on the node's window,
// each object named by a child id of its own that the window's object resolves. Made on the
// first question, so that a program no client asks about runs nothing of it.
#pragma once

#include "platform/backend/win32/native_access_tree.h"

#include <cstdint>
#include <unordered_map>

class NativeWindows;
class NodeAccessible;

class NativeAccessibility {
  public:
    // Loads oleacc and takes COM for the thread, in an apartment of its own: the clients'
    // calls then arrive as messages, in the backend's own wait.
    NativeAccessibility(NativeAccessTree& tree, NativeWindows& windows);
    ~NativeAccessibility();

    NativeAccessibility(const NativeAccessibility&) = delete;
    NativeAccessibility& operator=(const NativeAccessibility&) = delete;

    // The answer to WM_GETOBJECT for the window's client area; 0 leaves it to Windows.
    std::intptr_t ClientObject(int window, std::uintptr_t wParam);

    // For the objects.
    NativeAccessTree& Tree() { return m_tree; }
    // The node's object (one reference is the caller's), made when first asked for.
    NodeAccessible* ObjectFor(AccessNode* node);
    // The node whose object has that child id, or null.
    AccessNode* NodeById(long childId) const;
    // The native window the node is shown in, or null.
    void* WindowHandle(const AccessNode* node) const;
    // An action was queued: the backend's wait returns, for the layer to run it.
    void Wake();

  private:
    void OnAccessEvent(const AccessEvent& event);
    void Forget(const AccessNode* node);

    NativeAccessTree& m_tree;
    NativeWindows& m_windows;
    bool m_com = false; // oleacc is there, and COM was started here and is ended with it
    std::unordered_map<const AccessNode*, NodeAccessible*> m_objects;
    std::unordered_map<long, AccessNode*> m_nodesById;
    long m_lastId = 0; // child ids count down from -1, clear of the children's indices
};
