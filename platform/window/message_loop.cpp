#include "platform/window/message_loop.h"

#include "platform/backend/backend.h"
#include "platform/resource/icon_object.h"
#include "platform/resource/image_loader.h"
#include "platform/window/cwnd.h"
#include "platform/window/window_paint.h"

#include <atomic>

namespace {

std::vector<CurrentMessage> g_messages; // innermost last
// Handles rather than nodes: each may outlive its window.
HWND g_capture = nullptr;
HWND g_focus = nullptr;
HCURSOR g_cursor = nullptr;
std::vector<HWND> g_modal; // innermost last
UINT g_buttons = 0;        // MK_LBUTTON | MK_RBUTTON while held
std::atomic<bool> g_quit{false};

void SetFocusWindow(HWND focus) {
    if (focus == g_focus)
        return;
    const HWND old = g_focus;
    g_focus = focus;
    if (WindowNode* node = NodeOf(old))
        SendWindowMessage(node, WM_KILLFOCUS, reinterpret_cast<WPARAM>(focus), 0);
    if (WindowNode* node = NodeOf(focus))
        SendWindowMessage(node, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool LetsMouseThrough(const WindowNode* node) {
    return node->cls->isStatic && !(node->style & SS_NOTIFY);
}

// The topmost window under p (the parent's client coordinates) among the parent's descendants.
WindowNode* ChildAt(WindowNode* parent, POINT p) {
    for (auto it = parent->children.rbegin(); it != parent->children.rend(); ++it) {
        WindowNode* c = *it;
        if (!(c->style & WS_VISIBLE) || !Inside(c->rect, p))
            continue;
        if (WindowNode* deeper = ChildAt(c, POINT{p.x - c->rect.left, p.y - c->rect.top}))
            return deeper;
        if (!LetsMouseThrough(c))
            return c;
    }
    return nullptr;
}

// p: client coordinates of top. Answers the window the mouse message goes to and p in its
// client coordinates.
WindowNode* MouseTarget(WindowNode* top, POINT& p) {
    WindowNode* target = NodeOf(g_capture);
    if (target) {
        WindowNode* captureTop = TopLevelOf(target);
        if (captureTop != top) {
            const POINT from = CurrentBackend().WindowPosition(top->backendWindow);
            const POINT to = CurrentBackend().WindowPosition(captureTop->backendWindow);
            p = POINT{p.x + from.x - to.x, p.y + from.y - to.y};
        }
    } else {
        target = ChildAt(top, p);
        if (!target)
            target = top;
    }
    const POINT o = ClientOriginInFrame(target);
    p = POINT{p.x - o.x, p.y - o.y};
    return target;
}

void DeliverMouse(WindowNode* top, POINT p, UINT message) {
    const bool captured = IsLiveWindow(g_capture);
    WindowNode* target = MouseTarget(top, p);
    // The window under the mouse picks the cursor; not while the mouse is captured.
    if (!captured) {
        const HWND hwnd = target->Handle();
        SendWindowMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                          MAKELPARAM(HTCLIENT, static_cast<int>(message)));
        target = NodeOf(hwnd);
        if (!target)
            return;
    }
    SendWindowMessage(target, message, g_buttons, MAKELPARAM(p.x, p.y));
}

UINT ButtonMessage(const BackendEvent& e) {
    const bool down = e.type == BackendEvent::Type::ButtonDown;
    if (e.button == 1)
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    if (e.button == 3)
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    return 0;
}

void DeliverKey(WindowNode* top, UINT key) {
    // The dialog manager's keys: Enter is the default button, Escape cancels.
    if (top->cls->isDialog && (key == VK_RETURN || key == VK_ESCAPE)) {
        SendWindowMessage(top, WM_COMMAND, key == VK_RETURN ? IDOK : IDCANCEL, 0);
        return;
    }
    WindowNode* focus = NodeOf(g_focus);
    WindowNode* target = focus && TopLevelOf(focus) == top ? focus : top;
    SendWindowMessage(target, WM_KEYDOWN, key, 0);
}

void DispatchEvent(const BackendEvent& e) {
    WindowNode* top = TopLevelByBackendId(e.window);
    if (!top)
        return;
    using Type = BackendEvent::Type;
    switch (e.type) {
    case Type::Exposed:
        InvalidateWindow(top, nullptr, true);
        return;
    case Type::FocusGained:
        SetFocusWindow(top->Handle());
        return;
    case Type::FocusLost: {
        WindowNode* focus = NodeOf(g_focus);
        if (focus && TopLevelOf(focus) == top)
            SetFocusWindow(nullptr);
        return;
    }
    default:
        break;
    }
    // Input goes only to the window of the innermost modal loop.
    if (top != ActiveModalWindow())
        return;
    switch (e.type) {
    case Type::MouseMove:
        DeliverMouse(top, POINT{e.x, e.y}, WM_MOUSEMOVE);
        break;
    case Type::ButtonDown:
    case Type::ButtonUp: {
        const UINT message = ButtonMessage(e);
        if (!message)
            break;
        const UINT flag = e.button == 1 ? MK_LBUTTON : MK_RBUTTON;
        g_buttons = e.type == Type::ButtonDown ? (g_buttons | flag) : (g_buttons & ~flag);
        DeliverMouse(top, POINT{e.x, e.y}, message);
        break;
    }
    case Type::Key:
        DeliverKey(top, e.key);
        break;
    case Type::Close:
        SendWindowMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    default:
        break;
    }
}

BOOL DefaultSetCursor(WindowNode* node, WPARAM wParam, LPARAM lParam) {
    const HWND self = node->Handle();
    // The parent may take over the cursor for all its children.
    if (node->parent && SendWindowMessage(node->parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    // Only the window under the mouse shows its class cursor; a parent asked on behalf of a
    // child leaves the choice to the child.
    node = NodeOf(self);
    if (reinterpret_cast<HWND>(wParam) != self || !node)
        return FALSE;
    SetCursorHandle(node->cls->cursor);
    return TRUE;
}

} // namespace

LRESULT SendWindowMessage(WindowNode* node, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!node->wnd)
        return DefaultWindowProc(node, message, wParam, lParam);
    struct Scope {
        explicit Scope(const CurrentMessage& m) { g_messages.push_back(m); }
        ~Scope() { g_messages.pop_back(); }
    } scope(CurrentMessage{node->Handle(), message, wParam, lParam});
    return node->wnd->WindowProc(message, wParam, lParam);
}

const CurrentMessage* CurrentMessageOf() {
    return g_messages.empty() ? nullptr : &g_messages.back();
}

LRESULT DefaultWindowProc(WindowNode* node, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        BeginWindowPaint(node, &ps);
        EndWindowPaint(node, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return EraseWithClassBrush(node);
    case WM_SETCURSOR:
        return DefaultSetCursor(node, wParam, lParam);
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendWindowMessage(node, WM_CLOSE, 0, 0);
        return 0;
    case WM_CLOSE:
        if (node->cls->isDialog)
            SendWindowMessage(node, WM_COMMAND, IDCANCEL, 0);
        else
            DestroyWindowTree(node);
        return 0;
    default:
        return 0;
    }
}

HWND SetCaptureWindow(HWND hwnd) {
    const HWND previous = CaptureWindow();
    g_capture = hwnd;
    return previous;
}

HWND CaptureWindow() {
    return IsLiveWindow(g_capture) ? g_capture : nullptr;
}

HCURSOR SetCursorHandle(HCURSOR cursor) {
    const HCURSOR previous = g_cursor;
    g_cursor = cursor;
    const bool shape = cursor && cursor != SystemArrowCursor() && cursor->isCursor;
    CurrentBackend().SetCursor(shape ? &cursor->cursor : nullptr);
    return previous;
}

void RunModalLoop(WindowNode* window, const std::function<bool()>& done) {
    SetCaptureWindow(nullptr);
    const HWND hwnd = window->Handle();
    g_modal.push_back(hwnd);
    const auto over = [&] { return g_quit || !IsLiveWindow(hwnd) || done(); };
    while (!over()) {
        PaintAndPresent();
        if (over())
            break;
        DispatchEvent(CurrentBackend().WaitEvent());
    }
    g_modal.pop_back();
}

WindowNode* ActiveModalWindow() {
    return g_modal.empty() ? nullptr : NodeOf(g_modal.back());
}

bool ShowTopLevel(WindowNode* top) {
    const WindowNode* ownerNode = NodeOf(top->owner);
    const int owner = ownerNode ? ownerNode->backendWindow : 0;
    const RECT size = ClientRectOf(top);
    top->backendWindow = CurrentBackend().OpenWindow(size.right, size.bottom, top->text, owner);
    if (!top->backendWindow)
        return false;
    top->style |= WS_VISIBLE;
    InvalidateWindow(top, nullptr, true);
    return true;
}

void DestroyWindowTree(WindowNode* node) {
    if (node->destroying)
        return;
    node->destroying = true;
    SendWindowMessage(node, WM_DESTROY, 0, 0);
    // Children after their parent, bottom to top; each unlinks itself.
    std::vector<HWND> children;
    for (const WindowNode* child : node->children)
        children.push_back(child->Handle());
    for (HWND child : children) {
        if (WindowNode* c = NodeOf(child))
            DestroyWindowTree(c);
    }
    if (g_capture == node->Handle())
        g_capture = nullptr;
    if (g_focus == node->Handle())
        g_focus = nullptr;
    if (node->parent) {
        if (node->style & WS_VISIBLE)
            InvalidateWindow(node->parent, &node->rect, true);
    } else if (node->backendWindow) {
        CurrentBackend().CloseWindow(node->backendWindow);
    }
    if (node->wnd)
        node->wnd->m_hWnd = nullptr;
    DeleteWindowNode(node);
}

void RequestQuit() {
    g_quit = true;
}

bool QuitRequested() {
    return g_quit;
}

void ResetQuit() {
    g_quit = false;
}
