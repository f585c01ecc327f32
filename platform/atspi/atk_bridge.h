// The tree on AT-SPI, through ATK and its bridge: ATK's root is the tree's application, each
// node gets an ATK object when first asked for, the tree's events become ATK's signals, and
// the bridge's bus connections are waited on in the backend's own sleep (GLib's default main
// context, iterated by hand: prepare, query, the backend's poll, check, dispatch).
#pragma once

// The layer's headers come before GLib's: its TRUE and FALSE are constants, GLib's macros.
#include "platform/access/access_tree.h"
#include "platform/backend/sdl2/wait_source.h"

#include <atk/atk.h>

#include <unordered_map>
#include <vector>

class AtkBridge final : public AccessListener, public WaitSource {
  public:
    // Registers with the accessibility bus; null when the bridge cannot start. The program
    // makes the bridge the tree's listener.
    static AtkBridge* Start(AccessTree& tree);
    ~AtkBridge();

    AtkBridge(const AtkBridge&) = delete;
    AtkBridge& operator=(const AtkBridge&) = delete;

    AccessTree& Tree() { return m_tree; }
    // The node's object, made when first asked for; the bridge keeps it until the node goes.
    AtkObject* ObjectFor(AccessNode* node);

    void OnAccessEvent(const AccessEvent& event) override;
    void Prepare(std::vector<pollfd>& fds, int& timeoutMs) override;
    bool Dispatch(const std::vector<pollfd>& fds) override;

  private:
    explicit AtkBridge(AccessTree& tree);
    void NotifyStates(AtkObject* object, AccessStates states, bool on);

    AccessTree& m_tree;
    std::unordered_map<const AccessNode*, AtkObject*> m_objects;
    GMainContext* m_context;
    gint m_priority = 0;
    std::vector<GPollFD> m_polls;
    std::size_t m_first = 0; // where the context's descriptors start in the backend's
};
