/*
 * Carries the tree to ATK and the requests of assistive technology back. Tree events arrive in
 * OnAccessEvent and leave as signals on the nodes' ATK objects, while bus traffic is served
 * between Prepare and Dispatch, which the backend must call in that order around its poll.
 * Callbacks run by Dispatch may queue actions on the tree, and its result reports them. One global
 * pointer holds the running bridge for ATK's callbacks and for the exported start and stop
 * functions.
 */
#include "platform/atspi/atk_bridge.h"

#include "platform/atspi/atk_bridge_entry.h"
#include "platform/atspi/atk_node_object.h"

#include <atk-bridge.h>

#include <cstdio>
#include <type_traits>

namespace {

// ATK's utility callbacks take no user data, so they find the bridge here. Start sets it and the
// destructor clears it.
AtkBridge* g_bridge = nullptr;

// What the program answers as ATK's toolkit, in place of a widget library.
AtkObject* Root() {
    // The object is lent, not given: the reference stays with the bridge. Null is the answer once
    // the bridge is gone, as the utility class still points to this function then.
    return g_bridge != nullptr ? g_bridge->ObjectFor(&g_bridge->Tree().Root()) : nullptr;
}

const gchar* ToolkitName() {
    return "Quillfen";
}

const gchar* ToolkitVersion() {
    return "1.0";
}

} // namespace

AtkBridge::AtkBridge(AccessTree& tree) : m_tree(tree), m_context(g_main_context_default()) {}

// A second call returns the running bridge and ignores its argument.
AtkBridge* AtkBridge::Start(AccessTree& tree) {
    if (g_bridge != nullptr)
        return g_bridge;
    // The context may be iterated only by the thread that owns it, so ownership is taken for the
    // bridge's whole life and released in the destructor. It fails when another thread has it.
    if (!g_main_context_acquire(g_main_context_default()))
        return nullptr;
    // Set before the adaptor starts, so that Root can already answer during its initialisation.
    g_bridge = new AtkBridge(tree);
    // ATK asks its utility class for the root and the toolkit; its own event listeners (signal
    // emission hooks) serve as they are.
    auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = Root;
    util->get_toolkit_name = ToolkitName;
    util->get_toolkit_version = ToolkitVersion;
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        std::fprintf(stderr, "quillfen: the accessibility bridge did not start\n");
        // The destructor releases the context and clears g_bridge, so a later Start can try again.
        delete g_bridge;
        return nullptr;
    }
    return g_bridge;
}

AtkBridge::~AtkBridge() {
    for (const auto& [node, object] : m_objects) {
        // Others may still hold references, so an object can outlive both node and bridge. Cut off
        // from its node, it answers as defunct and reaches for neither.
        ForgetNodeOfObject(object);
        g_object_unref(object);
    }
    g_main_context_release(m_context);
    g_bridge = nullptr;
}

// The map owns the reference that comes with a new object, and callers borrow it. Its keys are
// addresses: an entry left behind by a dead node would be handed to a new node at the same
// address, which is why Gone erases it.
AtkObject* AtkBridge::ObjectFor(AccessNode* node) {
    const auto it = m_objects.find(node);
    if (it != m_objects.end())
        return it->second;
    AtkObject* object = NewNodeObject(node, this);
    m_objects.emplace(node, object);
    return object;
}

void AtkBridge::NotifyStates(AtkObject* object, AccessStates states, bool on) {
    AtkStateSet* set = atk_state_set_new();
    AddAtkStates(set, states);
    // Raises one signal for each ATK state, and one bit may stand for two: kAccessEnabled notifies
    // both ENABLED and SENSITIVE.
    for (int type = ATK_STATE_INVALID + 1; type < ATK_STATE_LAST_DEFINED; ++type) {
        const auto state = static_cast<AtkStateType>(type);
        if (atk_state_set_contains_state(set, state))
            atk_object_notify_state_change(object, state, on);
    }
    g_object_unref(set);
}

void AtkBridge::OnAccessEvent(const AccessEvent& event) {
    using Type = AccessEvent::Type;
    // Handled before ObjectFor, which would make an object for a dying node. A node without an
    // object was never shown to ATK, so there is nothing to report.
    if (event.type == Type::Gone) {
        const auto it = m_objects.find(event.node);
        if (it == m_objects.end())
            return;
        AtkObject* object = it->second;
        m_objects.erase(it);
        // The node is cut off before the signal, so that a handler which queries the object finds
        // it defunct. The map's former reference keeps the object alive until the unref below.
        ForgetNodeOfObject(object);
        atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
        g_object_unref(object);
        return;
    }
    AtkObject* object = ObjectFor(event.node);
    switch (event.type) {
    case Type::Focus:
        // Deprecated, but still how the bridge's own focus tracker hears of the focus.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        atk_focus_tracker_notify(object);
        G_GNUC_END_IGNORE_DEPRECATIONS
        break;
    case Type::NameChanged:
        g_object_notify(G_OBJECT(object), "accessible-name");
        break;
    case Type::DescriptionChanged:
        g_object_notify(G_OBJECT(object), "accessible-description");
        break;
    case Type::StateChanged:
        NotifyStates(object, event.states, event.on);
        break;
    case Type::ChildAdded:
        g_signal_emit_by_name(object, "children-changed::add", event.index, ObjectFor(event.child));
        break;
    // The child is still alive here, so an object can even be made for it now; its own Gone comes
    // later.
    case Type::ChildRemoved:
        g_signal_emit_by_name(object, "children-changed::remove", event.index,
                              ObjectFor(event.child));
        break;
    case Type::WindowActivated:
    case Type::WindowDeactivated:
        // The two signals belong to AtkWindow; emitting them on an object without that interface
        // would make GLib warn.
        if (ATK_IS_WINDOW(object))
            g_signal_emit_by_name(object,
                                  event.type == Type::WindowActivated ? "activate" : "deactivate");
        break;
    case Type::Gone:
        break;
    }
}

void AtkBridge::Prepare(std::vector<pollfd>& fds, int& timeoutMs) {
    g_main_context_prepare(m_context, &m_priority);
    gint timeout = -1;
    gint needed = 0;
    // The query returns how many descriptors it needs, even when the array is too small. Starting
    // empty with three needed, the first pass grows the array to three and the second fills it.
    for (;;) {
        needed = g_main_context_query(m_context, m_priority, &timeout, m_polls.data(),
                                      static_cast<gint>(m_polls.size()));
        if (needed <= static_cast<gint>(m_polls.size()))
            break;
        m_polls.resize(static_cast<std::size_t>(needed));
    }
    m_polls.resize(static_cast<std::size_t>(needed));
    // Dispatch finds the results by this offset, so entries before and within this range must keep
    // their places until then.
    m_first = fds.size();
    for (const GPollFD& p : m_polls)
        fds.push_back(pollfd{p.fd, static_cast<short>(p.events), 0});
    // Negative means no limit. A backend limit of 100 and a context limit of 20 give 20; a context
    // limit of -1 leaves 100.
    if (timeout >= 0 && (timeoutMs < 0 || timeout < timeoutMs))
        timeoutMs = timeout;
}

// Expects the list Prepare added to, with the poll's results filled in.
bool AtkBridge::Dispatch(const std::vector<pollfd>& fds) {
    for (std::size_t i = 0; i < m_polls.size(); ++i)
        m_polls[i].revents = static_cast<gushort>(fds[m_first + i].revents);
    if (g_main_context_check(m_context, m_priority, m_polls.data(),
                             static_cast<gint>(m_polls.size())))
        g_main_context_dispatch(m_context);
    // True asks the backend to wake the loop, which then runs the actions queued by the callbacks
    // above.
    return m_tree.HasPendingActions();
}

// C linkage keeps the name as it is written in kStartAtkBridge, and default visibility exports it
// even from a module built with hidden symbols.
extern "C" __attribute__((visibility("default"))) AtkBridgeParts
QuillfenStartAtkBridge(AccessTree* tree) {
    AtkBridge* bridge = AtkBridge::Start(*tree);
    return bridge != nullptr ? AtkBridgeParts{bridge, bridge} : AtkBridgeParts{};
}

extern "C" __attribute__((visibility("default"))) void QuillfenStopAtkBridge() {
    if (g_bridge == nullptr)
        return;
    // The adaptor is shut down while the bridge and its objects still exist. The delete then
    // clears g_bridge, so a second stop does nothing.
    atk_bridge_adaptor_cleanup();
    delete g_bridge;
}

// A function looked up by name comes without its type, so the signatures are compared here, at
// compile time.
static_assert(std::is_same_v<decltype(&QuillfenStartAtkBridge), StartAtkBridgeFunction>);
static_assert(std::is_same_v<decltype(&QuillfenStopAtkBridge), StopAtkBridgeFunction>);
