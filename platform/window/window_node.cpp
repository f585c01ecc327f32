/*
 * Keeps the window tree and works out where a window lies in its top-level frame. The handle table
 * owns the nodes, while the children lists and g_topLevels hold plain pointers to them, so
 * creation links a node after the table has taken it and deletion unlinks it before the table lets
 * it go. A child's rect is relative to its parent, so frame positions and clipping come from
 * walking up the parent chain.
 */
#include "platform/window/window_node.h"

#include "platform/backend/backend.h"

#include <algorithm>
#include <memory>

namespace {

// Top-level windows in the order they were created.
std::vector<WindowNode*> g_topLevels;

constexpr COLORREF kButtonFace = RGB(240, 240, 240);

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Rectangles that merely touch count as disjoint: (0, 0, 10, 10) and (10, 0, 20, 10) give left
    // 10 and right 10, so the result is all zeros and not an inverted rectangle.
    if (r.right <= r.left || r.bottom <= r.top)
        return RECT{0, 0, 0, 0};
    return r;
}

POINT OriginOf(const WindowNode* node) {
    POINT origin{0, 0};
    // Stops before adding the top-level window's own rect, whose corner is the frame's (0, 0). A
    // window at (5, 5) inside a child at (10, 20) gives (15, 25).
    for (; node->parent; node = node->parent) {
        origin.x += node->rect.left;
        origin.y += node->rect.top;
    }
    return origin;
}

RECT FrameRectOf(const WindowNode* node) {
    const POINT o = OriginOf(node);
    return RECT{o.x, o.y, o.x + node->rect.right - node->rect.left,
                o.y + node->rect.bottom - node->rect.top};
}

} // namespace

const WindowClass& DefaultChildClass() {
    // Nodes keep the address of their class, so it has to outlive them; a function static does.
    static const WindowClass cls{"", false, 0, nullptr, false, false};
    return cls;
}

const WindowClass& StaticClass() {
    static const WindowClass cls{"STATIC", false, 0, nullptr, false, true};
    return cls;
}

const WindowClass& DialogClass() {
    static const WindowClass cls{"dialog", true, kButtonFace, nullptr, true, false};
    return cls;
}

WindowNode* NodeOf(HWND hwnd) {
    // The cast relies on the kind asked for: CreateWindowNode registers a WindowNode under
    // HandleKind::Window.
    return static_cast<WindowNode*>(
        HandleTable::Instance().Find(HandleValue(hwnd), HandleKind::Window));
}

bool IsLiveWindow(HWND hwnd) {
    return NodeOf(hwnd) != nullptr;
}

WindowNode* CreateWindowNode(CWnd* wnd, const WindowClass& cls, WindowNode* parent,
                             const RECT& rect, DWORD style, DWORD exStyle, UINT id,
                             std::string text) {
    auto made = std::make_unique<WindowNode>();
    WindowNode* node = made.get();
    node->wnd = wnd;
    node->cls = &cls;
    node->parent = parent;
    node->rect = rect;
    node->style = style;
    node->exStyle = exStyle;
    node->id = id;
    node->text = std::move(text);
    // The table takes ownership here, which is why the raw pointer was fetched before the move.
    // Linking waits for success, so a full table leaves no list pointing at a node that is gone.
    if (!HandleTable::Instance().Add(HandleKind::Window, std::move(made)))
        return nullptr;
    if (parent) {
        parent->children.push_back(node);
    } else {
        g_topLevels.push_back(node);
    }
    return node;
}

void DeleteWindowNode(WindowNode* node) {
    if (node->parent) {
        auto& siblings = node->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
    } else {
        g_topLevels.erase(std::remove(g_topLevels.begin(), g_topLevels.end(), node),
                          g_topLevels.end());
    }
    // A child left behind would keep a parent pointer to a freed node.
    ASSERT(node->children.empty());
    HandleTable::Instance().Remove(node->handle);
}

const std::vector<WindowNode*>& TopLevelWindows() {
    return g_topLevels;
}

std::vector<HWND> TopLevelHandles() {
    // Copies handles, not pointers: if a handler destroys a window during the walk, NodeOf gives
    // null for its handle, where a pointer would dangle.
    std::vector<HWND> handles;
    handles.reserve(g_topLevels.size());
    for (const WindowNode* top : g_topLevels)
        handles.push_back(top->Handle());
    return handles;
}

WindowNode* TopLevelByBackendId(int backendWindow) {
    // 0 is the value a window has before it is shown, so without this test the first unshown
    // window would match.
    if (backendWindow == 0)
        return nullptr;
    for (WindowNode* top : g_topLevels) {
        if (top->backendWindow == backendWindow)
            return top;
    }
    return nullptr;
}

WindowNode* TopLevelOf(WindowNode* node) {
    while (node && node->parent)
        node = node->parent;
    return node;
}

bool IsShown(const WindowNode* node) {
    for (; node; node = node->parent) {
        if (!(node->style & WS_VISIBLE))
            return false;
    }
    return true;
}

RECT ClientRectOf(const WindowNode* node) {
    return RECT{0, 0, node->rect.right - node->rect.left, node->rect.bottom - node->rect.top};
}

Surface& FrameOf(WindowNode* node) {
    // Stands in when there is no frame, so callers get a reference in either case.
    static Surface none;
    const WindowNode* top = TopLevelOf(node);
    Surface* frame = top->backendWindow ? CurrentBackend().Frame(top->backendWindow) : nullptr;
    return frame ? *frame : none;
}

POINT ClientOriginInFrame(const WindowNode* node) {
    return OriginOf(node);
}

RECT VisibleRectInFrame(const WindowNode* node) {
    // Starts from the whole window and cuts it by each ancestor: (80, 10, 140, 30) in a top-level
    // window 100 wide and 100 high leaves (80, 10, 100, 30). Higher siblings are not cut out;
    // painting order settles those overlaps.
    RECT visible = FrameRectOf(node);
    for (const WindowNode* a = node->parent; a; a = a->parent)
        visible = Intersect(visible, FrameRectOf(a));
    return visible;
}
