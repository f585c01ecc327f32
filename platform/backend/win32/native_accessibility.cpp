/*
 * Answers assistive clients' questions about the program's accessible tree by wrapping nodes in
 * reference-counted IAccessible objects. ClientObject hands out the object of a window's node;
 * from there the clients' calls go to NodeAccessible, which finds the node meant by a child id and
 * asks the tree about it. In the other direction, OnAccessEvent turns the tree's events into
 * WinEvents whose child ids lead back to the same objects. Both directions share two maps, node to
 * object and id to node, which ObjectFor fills and Forget empties together. Objects may outlive
 * their node and the owner, so their node pointer has to be cleared before either goes.
 */
#include "platform/backend/win32/native_accessibility.h"

#include "platform/backend/win32/native_windows.h"
#include "platform/backend/win32/system_library.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define UNICODE
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <oleacc.h>

#include <string>

namespace {

// oleacc's calls, looked up when a client first asks: a program no client asks about never
// loads the library.
struct OleaccCalls {
    // Needed for the whole feature: the constructor leaves m_com false when this pointer is null,
    // and ClientObject then answers 0.
    LRESULT(WINAPI* lresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    // Needed only for the parent of a window's node; get_accParent tests it and answers S_FALSE
    // when it is null.
    HRESULT(WINAPI* createStdAccessibleObject)(HWND, LONG, REFIID, void**) = nullptr;
};

// The static local is filled by the first call and kept for the rest of the process, so later
// calls only read the two pointers. Either may be null and has to be tested before use.
const OleaccCalls& Oleacc() {
    static const OleaccCalls calls = [] {
        OleaccCalls c;
        void* module = LoadSystemLibrary(L"oleacc.dll");
        Resolve(c.lresultFromObject, module, "LresultFromObject");
        Resolve(c.createStdAccessibleObject, module, "CreateStdAccessibleObject");
        return c;
    }();
    return calls;
}

// Returns a string the receiver must free with SysFreeString, or null for empty text or a failed
// allocation.
BSTR Bstr(const std::string& utf8) {
    if (utf8.empty())
        return nullptr;
    // The first conversion only measures: the length is in UTF-16 units, not bytes, so a two-byte
    // "é" counts as 1. It leaves out a terminator, since the source size is given explicitly;
    // SysAllocStringLen makes room for one beyond the length.
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    BSTR text = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (text != nullptr)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text, length);
    return text;
}

// A text answer: S_FALSE where there is none.
HRESULT Text(const std::string& utf8, BSTR* out) {
    if (out == nullptr)
        return E_INVALIDARG;
    *out = Bstr(utf8);
    // Null covers an empty text and a failed allocation alike, so both come out as S_FALSE.
    return *out != nullptr ? S_OK : S_FALSE;
}

// Maps the layer's roles to the constants of Active Accessibility. A Frame is told as a dialog,
// not as a window.
long RoleOf(AccessRole role) {
    switch (role) {
    case AccessRole::Application:
        return ROLE_SYSTEM_APPLICATION;
    case AccessRole::Frame:
        return ROLE_SYSTEM_DIALOG;
    case AccessRole::Alert:
        return ROLE_SYSTEM_ALERT;
    case AccessRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case AccessRole::Table:
        return ROLE_SYSTEM_TABLE;
    case AccessRole::TableCell:
        return ROLE_SYSTEM_CELL;
    case AccessRole::RowHeader:
        return ROLE_SYSTEM_ROWHEADER;
    case AccessRole::ColumnHeader:
        return ROLE_SYSTEM_COLUMNHEADER;
    case AccessRole::Label:
        return ROLE_SYSTEM_STATICTEXT;
    }
    // Reached only by a role value that has no case above; it is then told as a plain client area.
    return ROLE_SYSTEM_CLIENT;
}

// Active, Modal: Windows tells those of the window itself.
long StatesOf(AccessStates states) {
    // The first two tests are inverted, because Windows names the lack of these states: a node
    // that is enabled, visible and focusable gives just STATE_SYSTEM_FOCUSABLE, while one with no
    // bits at all gives unavailable, invisible and offscreen.
    long out = 0;
    if (!(states & kAccessEnabled))
        out |= STATE_SYSTEM_UNAVAILABLE;
    if (!(states & kAccessVisible))
        out |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    if (states & kAccessFocusable)
        out |= STATE_SYSTEM_FOCUSABLE;
    if (states & kAccessFocused)
        out |= STATE_SYSTEM_FOCUSED;
    if (states & kAccessDefault)
        out |= STATE_SYSTEM_DEFAULT;
    if (states & kAccessSelectable)
        out |= STATE_SYSTEM_SELECTABLE;
    if (states & kAccessSelected)
        out |= STATE_SYSTEM_SELECTED;
    return out;
}

// The right and bottom edges are outside: a rectangle from 10 to 20 holds 10 up to 19, so two that
// touch never both claim a point.
bool Inside(const NativeRect& r, long x, long y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

// One node's object. The node is forgotten when it goes; the object lives on while a client
// holds it, answering that it is no longer connected.
class NodeAccessible final : public IAccessible {
  public:
    NodeAccessible(NativeAccessibility& owner, AccessNode* node, long id)
        : m_owner(owner), m_node(node), m_id(id) {}
    virtual ~NodeAccessible() = default;

    long Id() const { return m_id; }
    // Called by the owner when the node goes or the owner itself is being destroyed. From then on
    // m_owner must not be touched either, which is why the methods test m_node before they use it.
    void Forget() { m_node = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (out == nullptr)
            return E_POINTER;
        // IUnknown, IDispatch and IAccessible form a single line of inheritance, so one pointer
        // serves for all three.
        if (riid != IID_IUnknown && riid != IID_IDispatch && riid != __uuidof(IAccessible)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IAccessible*>(this);
        // The pointer handed out carries a reference of its own, which the client releases.
        AddRef();
        return S_OK;
    }
    // A plain increment is enough because the calls arrive as messages on the apartment's one
    // thread; calls from several threads would need an interlocked count.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is copied to a local because the object, and its member with it, may be
        // deleted before the return.
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    // IDispatch: clients call IAccessible's functions themselves.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr)
            return E_INVALIDARG;
        *count = 0;
        // A count of zero says there is no type information, in keeping with the E_NOTIMPL of the
        // three functions below.
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* out) override { return None(out); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override { return None(out); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long*) override {
        return None(file);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* out) override {
        return None(out);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        if (out != nullptr)
            VariantInit(out);
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override;
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  private:
    // The shared answer for properties that no node has. The out pointer is cleared first, so that
    // a client which frees the string regardless frees null.
    static HRESULT None(BSTR* out) {
        if (out != nullptr)
            *out = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    // The node a child id names: this one, a child by its place from 1, or any node by the
    // id of its object (as the events name them). Null for none.
    AccessNode* Target(const VARIANT& child) const;
    // Why no node answers: this one went, or the child id names none.
    HRESULT Missing() const { return m_node == nullptr ? CO_E_OBJNOTCONNECTED : E_INVALIDARG; }
    // A number the node a child id names answers.
    template <typename Value> HRESULT Number(const VARIANT& child, VARIANT* out, Value value) {
        if (out == nullptr)
            return E_INVALIDARG;
        // Done before the node is looked up, so that a failed call still leaves an empty VARIANT
        // for the client to clear.
        VariantInit(out);
        const AccessNode* node = Target(child);
        if (node == nullptr)
            return Missing();
        out->vt = VT_I4;
        out->lVal = value(node);
        return S_OK;
    }
    // node as an answer: this object's own id, or the node's object.
    void Answer(AccessNode* node, VARIANT* out) const;

    NativeAccessibility& m_owner;
    // Null once the node has gone; not owned.
    AccessNode* m_node;
    // Negative and not given to another object, so it cannot be mistaken for a child's place,
    // which counts from 1.
    const long m_id;
    // The initial reference belongs to the owner's map and is given up in
    // NativeAccessibility::Forget; callers of ObjectFor get theirs on top.
    ULONG m_references = 1;
};

AccessNode* NodeAccessible::Target(const VARIANT& child) const {
    if (m_node == nullptr || child.vt != VT_I4)
        return nullptr;
    if (child.lVal == CHILDID_SELF)
        return m_node;
    // Places count from 1 and the tree's indices from 0, so child 1 is index 0. A place past the
    // last child gives null.
    if (child.lVal > 0)
        return m_owner.Tree().Child(m_node, child.lVal - 1);
    // What remains is negative: an object's own id, looked up among all nodes that have objects,
    // not just those below this one.
    return m_owner.NodeById(child.lVal);
}

// A null node leaves the VARIANT empty. The node's own object is named by CHILDID_SELF rather than
// by a pointer to itself.
void NodeAccessible::Answer(AccessNode* node, VARIANT* out) const {
    VariantInit(out);
    if (node == nullptr)
        return;
    if (node == m_node) {
        out->vt = VT_I4;
        out->lVal = CHILDID_SELF;
        return;
    }
    out->vt = VT_DISPATCH;
    // The reference that ObjectFor adds passes to the client, so it is not released here.
    out->pdispVal = m_owner.ObjectFor(node);
}

HRESULT NodeAccessible::get_accParent(IDispatch** out) {
    if (out == nullptr)
        return E_INVALIDARG;
    *out = nullptr;
    if (m_node == nullptr)
        return CO_E_OBJNOTCONNECTED;
    // ObjectFor's reference goes to the client along with the pointer.
    if (AccessNode* parent = m_owner.Tree().Parent(m_node)) {
        *out = m_owner.ObjectFor(parent);
        return S_OK;
    }
    // Above a window's client area, Windows' own object of the window.
    const HWND hwnd = static_cast<HWND>(m_owner.WindowHandle(m_node));
    const auto create = Oleacc().createStdAccessibleObject;
    // S_FALSE with a null pointer means that there is no parent to tell, not that the call failed.
    if (hwnd == nullptr || create == nullptr)
        return S_FALSE;
    return create(hwnd, OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(out));
}

HRESULT NodeAccessible::get_accChildCount(long* out) {
    if (out == nullptr)
        return E_INVALIDARG;
    *out = 0;
    if (m_node == nullptr)
        return CO_E_OBJNOTCONNECTED;
    *out = m_owner.Tree().ChildCount(m_node);
    return S_OK;
}

HRESULT NodeAccessible::get_accChild(VARIANT child, IDispatch** out) {
    if (out == nullptr)
        return E_INVALIDARG;
    *out = nullptr;
    if (m_node == nullptr)
        return CO_E_OBJNOTCONNECTED;
    AccessNode* node = Target(child);
    // The object is not its own child, so CHILDID_SELF is refused here. Negative ids are accepted:
    // this is how a client that received an event for child -3 gets from the window's object to
    // the node's.
    if (node == nullptr || node == m_node)
        return E_INVALIDARG;
    *out = m_owner.ObjectFor(node);
    return S_OK;
}

HRESULT NodeAccessible::get_accName(VARIANT child, BSTR* out) {
    AccessNode* node = Target(child);
    if (node == nullptr)
        return Missing();
    return Text(m_owner.Tree().Name(node), out);
}

HRESULT NodeAccessible::get_accDescription(VARIANT child, BSTR* out) {
    AccessNode* node = Target(child);
    if (node == nullptr)
        return Missing();
    return Text(m_owner.Tree().Description(node), out);
}

HRESULT NodeAccessible::get_accRole(VARIANT child, VARIANT* out) {
    return Number(child, out,
                  [this](const AccessNode* node) { return RoleOf(m_owner.Tree().Role(node)); });
}

HRESULT NodeAccessible::get_accState(VARIANT child, VARIANT* out) {
    return Number(child, out,
                  [this](const AccessNode* node) { return StatesOf(m_owner.Tree().States(node)); });
}

HRESULT NodeAccessible::get_accFocus(VARIANT* out) {
    if (out == nullptr)
        return E_INVALIDARG;
    VariantInit(out);
    if (m_node == nullptr)
        return CO_E_OBJNOTCONNECTED;
    // This object or one below it.
    AccessNode* focus = m_owner.Tree().Focus();
    // Climbs from the focus towards the root until it meets this node. With the focus on a cell,
    // the dialog's object meets itself on the way and answers the cell's object; the cell's own
    // object answers CHILDID_SELF; an object on another branch is not met and answers S_FALSE with
    // an empty VARIANT.
    for (const AccessNode* n = focus; n != nullptr; n = m_owner.Tree().Parent(n)) {
        if (n == m_node) {
            Answer(focus, out);
            return S_OK;
        }
    }
    return S_FALSE;
}

HRESULT NodeAccessible::get_accDefaultAction(VARIANT child, BSTR* out) {
    AccessNode* node = Target(child);
    if (node == nullptr) {
        if (out != nullptr)
            *out = nullptr;
        return Missing();
    }
    return Text(m_owner.Tree().DefaultAction(node), out);
}

HRESULT NodeAccessible::accLocation(long* left, long* top, long* width, long* height,
                                    VARIANT child) {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    *left = *top = *width = *height = 0;
    AccessNode* node = Target(child);
    if (node == nullptr)
        return Missing();
    // The tree gives edges, while the client expects a corner and a size: left 100 and right 180
    // become left 100 and width 80.
    const NativeRect r = m_owner.Tree().ScreenRect(node);
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
}

HRESULT NodeAccessible::accNavigate(long direction, VARIANT start, VARIANT* out) {
    if (out == nullptr)
        return E_INVALIDARG;
    VariantInit(out);
    AccessNode* from = Target(start);
    if (from == nullptr)
        return Missing();
    NativeAccessTree& tree = m_owner.Tree();
    AccessNode* to = nullptr;
    switch (direction) {
    case NAVDIR_FIRSTCHILD:
        to = tree.Child(from, 0);
        break;
    case NAVDIR_LASTCHILD:
        // Without children the index is -1, which the tree answers with null, so the client gets
        // S_FALSE.
        to = tree.Child(from, tree.ChildCount(from) - 1);
        break;
    case NAVDIR_NEXT:
    case NAVDIR_PREVIOUS:
        // Siblings are found through the parent, so a window's node has none here. Stepping past
        // either end gives an index off the list, hence null and S_FALSE.
        if (const AccessNode* parent = tree.Parent(from))
            to = tree.Child(parent, tree.IndexInParent(from) + (direction == NAVDIR_NEXT ? 1 : -1));
        break;
    case NAVDIR_UP:
    case NAVDIR_DOWN:
        // Up and down move by rows, left and right by columns, as offsets from the starting cell.
        to = tree.CellBeside(from, direction == NAVDIR_UP ? -1 : 1, 0);
        break;
    case NAVDIR_LEFT:
    case NAVDIR_RIGHT:
        to = tree.CellBeside(from, 0, direction == NAVDIR_LEFT ? -1 : 1);
        break;
    default:
        return E_INVALIDARG;
    }
    if (to == nullptr)
        return S_FALSE;
    // Always an object: navigation starting at a child by its place must not answer this one.
    out->vt = VT_DISPATCH;
    out->pdispVal = m_owner.ObjectFor(to);
    return S_OK;
}

HRESULT NodeAccessible::accHitTest(long x, long y, VARIANT* out) {
    if (out == nullptr)
        return E_INVALIDARG;
    VariantInit(out);
    if (m_node == nullptr)
        return CO_E_OBJNOTCONNECTED;
    NativeAccessTree& tree = m_owner.Tree();
    // Tested before the children, so a child that reaches beyond this node's rectangle is not
    // found out there.
    if (!Inside(tree.ScreenRect(m_node), x, y))
        return S_FALSE;
    // The child under the point (a client asks it in turn for its own), or this object.
    AccessNode* hit = m_node;
    // Goes from the last child to the first and stops at the first hit, so where children overlap
    // the later one is answered.
    for (int i = tree.ChildCount(m_node) - 1; i >= 0 && hit == m_node; --i) {
        AccessNode* child = tree.Child(m_node, i);
        if (Inside(tree.ScreenRect(child), x, y))
            hit = child;
    }
    Answer(hit, out);
    return S_OK;
}

HRESULT NodeAccessible::accDoDefaultAction(VARIANT child) {
    AccessNode* node = Target(child);
    if (node == nullptr)
        return Missing();
    // This only queues the click, so S_OK tells the client that it was accepted, not that it has
    // run. False means that the node has no action.
    if (!m_owner.Tree().RequestDefaultAction(node))
        return DISP_E_MEMBERNOTFOUND;
    // Must follow the queuing: the wait that returns has to find the action already there.
    m_owner.Wake();
    return S_OK;
}

NativeAccessibility::NativeAccessibility(NativeAccessTree& tree, NativeWindows& windows)
    : m_tree(tree), m_windows(windows) {
    // COM is started only if oleacc can be used, so m_com stands for both. A thread already in
    // such an apartment gives S_FALSE, which counts as success and still needs its CoUninitialize;
    // one in the other threading mode fails, and the feature stays off.
    m_com = Oleacc().lresultFromObject != nullptr &&
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    if (m_com)
        m_tree.Listen([this](const AccessEvent& event) { OnAccessEvent(event); });
}

NativeAccessibility::~NativeAccessibility() {
    if (!m_com)
        return;
    // The listener holds this object's address, so it has to be taken back before anything else is
    // torn down.
    m_tree.Listen(nullptr);
    // Forget erases the entry it is given, so the loop takes the first one afresh each time
    // instead of keeping an iterator.
    while (!m_objects.empty())
        Forget(m_objects.begin()->first);
    // Comes last, since Forget still calls CoDisconnectObject, which needs COM running.
    CoUninitialize();
}

std::intptr_t NativeAccessibility::ClientObject(int window, std::uintptr_t wParam) {
    // Without an apartment of the thread's own, the clients' calls would come on other threads.
    AccessNode* node = m_com ? m_tree.WindowNode(window) : nullptr;
    if (node == nullptr)
        return 0;
    NodeAccessible* object = ObjectFor(node);
    const LRESULT result = Oleacc().lresultFromObject(__uuidof(IAccessible), wParam, object);
    // Gives back only the reference ObjectFor added for this call; the map's own keeps the object
    // for the next question.
    object->Release();
    return result;
}

NodeAccessible* NativeAccessibility::ObjectFor(AccessNode* node) {
    const auto it = m_objects.find(node);
    NodeAccessible* object = it != m_objects.end() ? it->second : nullptr;
    if (object == nullptr) {
        // Ids run -1, -2, -3 and so on and are not reused, so an id from an old event finds
        // nothing once its node is gone, rather than another node.
        object = new NodeAccessible(*this, node, --m_lastId);
        m_objects.emplace(node, object);
        m_nodesById.emplace(object->Id(), node);
    }
    // A new object goes from 1, the map's share, to 2. The caller must release this reference or
    // pass it on to a client.
    object->AddRef();
    return object;
}

AccessNode* NativeAccessibility::NodeById(long childId) const {
    const auto it = m_nodesById.find(childId);
    return it != m_nodesById.end() ? it->second : nullptr;
}

void* NativeAccessibility::WindowHandle(const AccessNode* node) const {
    return m_windows.NativeHandle(m_tree.WindowOf(node));
}

void NativeAccessibility::Wake() {
    m_windows.Wake();
}

// The node serves only as a key here and is not read. One that never got an object needs nothing
// done.
void NativeAccessibility::Forget(const AccessNode* node) {
    const auto it = m_objects.find(node);
    if (it == m_objects.end())
        return;
    // Kept apart from the map, because the entry is erased before the object is done with.
    NodeAccessible* object = it->second;
    m_nodesById.erase(object->Id());
    m_objects.erase(it);
    object->Forget();
    // The clients' proxies fail from now on, and let go of the object.
    CoDisconnectObject(object, 0);
    // Gives up the map's reference, which may delete the object, so nothing may use it afterwards.
    object->Release();
}

void NativeAccessibility::OnAccessEvent(const AccessEvent& event) {
    using Type = AccessEvent::Type;
    // Handled before the tree is asked anything about the node, as all the other events require.
    if (event.type == Type::Gone) {
        Forget(event.node);
        return;
    }
    const int window = m_tree.WindowOf(event.node);
    const HWND hwnd = static_cast<HWND>(m_windows.NativeHandle(window));
    // With no native window there is nothing to raise the event on, so it is dropped.
    if (hwnd == nullptr)
        return;
    // The window's own object is its client area; any other by the id its object has.
    long child = CHILDID_SELF;
    if (event.node != m_tree.WindowNode(window)) {
        // Makes the object if there was none, because the event needs an id that can be resolved
        // later. Releasing it below leaves the map's reference, so a client can still ask the
        // window's object for that id.
        NodeAccessible* object = ObjectFor(event.node);
        child = object->Id();
        object->Release();
    }
    const auto notify = [hwnd, child](DWORD winEvent) {
        NotifyWinEvent(winEvent, hwnd, OBJID_CLIENT, child);
    };
    switch (event.type) {
    case Type::Focus:
        notify(EVENT_OBJECT_FOCUS);
        break;
    case Type::NameChanged:
        notify(EVENT_OBJECT_NAMECHANGE);
        break;
    case Type::DescriptionChanged:
        notify(EVENT_OBJECT_DESCRIPTIONCHANGE);
        break;
    case Type::StateChanged:
        notify(EVENT_OBJECT_STATECHANGE);
        // Gaining the selection raises a second event after the state change; losing it raises the
        // state change alone.
        if ((event.states & kAccessSelected) && event.on)
            notify(EVENT_OBJECT_SELECTION);
        break;
    case Type::ChildAdded:
    case Type::ChildRemoved:
        notify(EVENT_OBJECT_REORDER);
        break;
    case Type::WindowActivated:
        // Only an alert is announced on activation; for other windows nothing is raised here.
        if (m_tree.Role(event.node) == AccessRole::Alert)
            notify(EVENT_SYSTEM_ALERT);
        break;
    case Type::WindowDeactivated:
    case Type::Gone:
        break;
    }
}
