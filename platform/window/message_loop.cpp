#include "platform/window/message_loop.h"

#include "platform/access/access_tree.h"
#include "platform/backend/backend.h"
#include "platform/resource/icon_object.h"
#include "platform/resource/image_loader.h"
#include "platform/window/cwnd.h"
#include "platform/window/window_access.h"
#include "platform/window/window_paint.h"

#include <algorithm>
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

struct Timer {
    HWND window;
    UINT_PTR id;
    UINT elapse;
    std::int64_t due; // on the backend's clock
};
std::vector<Timer> g_timers;
constexpr UINT kShortestTimer = 10; // USER_TIMER_MINIMUM

std::vector<Timer>::iterator FindTimer(HWND hwnd, UINT_PTR id) {
    return std::find_if(g_timers.begin(), g_timers.end(),
                        [&](const Timer& t) { return t.window == hwnd && t.id == id; });
}

// What the backend's wait may take before the next timer is due.
int TimeoutToNextTimer() {
    if (g_timers.empty())
        return Backend::kNoTimeout;
    const auto next =
        std::min_element(g_timers.begin(), g_timers.end(),
                         [](const Timer& a, const Timer& b) { return a.due < b.due; });
    return static_cast<int>(std::max<std::int64_t>(next->due - CurrentBackend().Now(), 0));
}

// WM_TIMER for each timer due, earliest first. A handler may set and kill timers, open a box
// whose loop fires them too, or end windows: each is looked up again before it fires.
void FireDueTimers() {
    if (g_timers.empty())
        return; // the usual case: no clock to read, nothing to sort, on every event
    const std::int64_t now = CurrentBackend().Now();
    std::vector<Timer> due;
    std::copy_if(g_timers.begin(), g_timers.end(), std::back_inserter(due),
                 [&](const Timer& t) { return t.due <= now; });
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (const Timer& d : due) {
        const auto t = FindTimer(d.window, d.id);
        if (t == g_timers.end() || t->due > now)
            continue;
        WindowNode* node = NodeOf(d.window);
        if (!node) {
            g_timers.erase(t);
            continue;
        }
        t->due = now + t->elapse;
        SendWindowMessage(node, WM_TIMER, d.id, 0);
    }
}

// The children's handles, for a walk in which handlers may open and close windows.
std::vector<HWND> ChildHandles(const WindowNode* node) {
    std::vector<HWND> handles;
    handles.reserve(node->children.size());
    for (const WindowNode* child : node->children)
        handles.push_back(child->Handle());
    return handles;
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

void SendToTree(HWND hwnd, UINT message, WPARAM wParam) {
    if (WindowNode* node = NodeOf(hwnd))
        SendWindowMessage(node, message, wParam, 0);
    if (const WindowNode* node = NodeOf(hwnd)) {
        for (HWND child : ChildHandles(node))
            SendToTree(child, message, wParam);
    }
}

// The focus marks stay hidden until the keyboard is used to move about the window.
void ShowFocusCues(WindowNode* top) {
    if (top->focusCues)
        return;
    top->focusCues = true;
    SendToTree(top->Handle(), WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS));
}

bool IsArrow(UINT key) {
    return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

void DeliverKey(WindowNode* top, UINT key, bool shift) {
    const HWND hwnd = top->Handle();
    if (top->cls->isDialog) {
        // The dialog manager's keys: Enter is the default button, Escape cancels, Tab asks the
        // dialog for the next control (Shift+Tab for the one before).
        if (key == VK_RETURN || key == VK_ESCAPE) {
            SendWindowMessage(top, WM_COMMAND, key == VK_RETURN ? IDOK : IDCANCEL, 0);
            return;
        }
        if (key == VK_TAB || IsArrow(key))
            ShowFocusCues(top);
        // A handler of the cues may have closed the window.
        top = NodeOf(hwnd);
        if (!top)
            return;
        if (key == VK_TAB) {
            SendWindowMessage(top, WM_NEXTDLGCTL, shift ? 1 : 0, 0);
            return;
        }
    }
    WindowNode* focus = NodeOf(g_focus);
    WindowNode* target = focus && TopLevelOf(focus) == top ? focus : top;
    SendWindowMessage(target, WM_KEYDOWN, key, MAKELPARAM(1, 0));
}

// A window that gets the focus back gives it to the child that had it last.
void Activate(WindowNode* top) {
    WindowNode* saved = NodeOf(top->savedFocus);
    SetFocusWindow(saved && TopLevelOf(saved) == top ? top->savedFocus : top->Handle());
}

void DispatchEvent(const BackendEvent& e) {
    using Type = BackendEvent::Type;
    if (e.type == Type::Wake) {
        RunAccessActions();
        return;
    }
    WindowNode* top = TopLevelByBackendId(e.window);
    if (!top)
        return;
    switch (e.type) {
    case Type::Exposed:
        InvalidateWindow(top, nullptr, true);
        return;
    case Type::Destroyed:
        // Remembered even while a box holds the input: the window's own loop ends on it when
        // it runs again (RunModalLoop).
        top->destroyedOutside = true;
        CurrentBackend().CloseWindow(top->backendWindow);
        top->backendWindow = 0;
        return;
    case Type::CaptureLost:
        // No button-up follows: the mouse goes on elsewhere.
        g_buttons = 0;
        SetCaptureWindow(nullptr);
        return;
    case Type::FocusGained:
    case Type::FocusLost: {
        WindowNode* focus = NodeOf(g_focus);
        const bool here = focus && TopLevelOf(focus) == top;
        if (e.type == Type::FocusGained && !here)
            Activate(top);
        else if (e.type == Type::FocusLost && here)
            SetFocusWindow(nullptr);
        if (top->access)
            AccessTree::Get().SetActiveWindow(top->access, e.type == Type::FocusGained);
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
        DeliverKey(top, e.key, e.shift);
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
    case WM_QUERYUISTATE:
        return TopLevelOf(node)->focusCues ? 0 : UISF_HIDEFOCUS;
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
    // The window that had the mouse hears that it lost it, as a pressed button must.
    if (WindowNode* node = previous != hwnd ? NodeOf(previous) : nullptr)
        SendWindowMessage(node, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
}

HWND CaptureWindow() {
    return IsLiveWindow(g_capture) ? g_capture : nullptr;
}

HWND SetFocusWindow(HWND hwnd) {
    const HWND old = FocusWindow();
    if (hwnd == old)
        return old;
    g_focus = hwnd;
    WindowNode* node = NodeOf(hwnd);
    if (node && node->parent)
        TopLevelOf(node)->savedFocus = hwnd;
    if (WindowNode* oldNode = NodeOf(old))
        SendWindowMessage(oldNode, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The old window's handler may have moved the focus on, or ended this window.
    node = g_focus == hwnd ? NodeOf(hwnd) : nullptr;
    if (node)
        SendWindowMessage(node, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    RefreshAccessFocus();
    return old;
}

HWND FocusWindow() {
    return IsLiveWindow(g_focus) ? g_focus : nullptr;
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
        WindowNode* node = NodeOf(hwnd);
        if (node->destroyedOutside) {
            // Closed as by its close box; where that leaves it open, nothing could show it or
            // give it input any more, and its loop ends all the same.
            SendWindowMessage(node, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        }
        PaintAndPresent();
        if (over())
            break;
        if (const std::optional<BackendEvent> e = CurrentBackend().WaitEvent(TimeoutToNextTimer()))
            DispatchEvent(*e);
        if (!over())
            FireDueTimers();
    }
    g_modal.pop_back();
}

UINT_PTR SetWindowTimer(HWND hwnd, UINT_PTR id, UINT elapse) {
    if (!IsLiveWindow(hwnd))
        return 0;
    elapse = std::max(elapse, kShortestTimer);
    const std::int64_t due = CurrentBackend().Now() + elapse;
    const auto t = FindTimer(hwnd, id);
    if (t != g_timers.end())
        *t = Timer{hwnd, id, elapse, due};
    else
        g_timers.push_back(Timer{hwnd, id, elapse, due});
    return id;
}

bool KillWindowTimer(HWND hwnd, UINT_PTR id) {
    const auto t = FindTimer(hwnd, id);
    if (t == g_timers.end())
        return false;
    g_timers.erase(t);
    return true;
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
    // A window opened by a keyboard player shows its focus marks from the start.
    top->focusCues = ownerNode && ownerNode->focusCues;
    InvalidateWindow(top, nullptr, true);
    return true;
}

void DestroyWindowTree(WindowNode* node) {
    if (node->destroying)
        return;
    node->destroying = true;
    // A closing box gives the focus back to the window it was opened over.
    WindowNode* focus = NodeOf(g_focus);
    const HWND giveFocusTo =
        !node->parent && focus && TopLevelOf(focus) == node ? node->owner : nullptr;
    SendWindowMessage(node, WM_DESTROY, 0, 0);
    // Children after their parent, bottom to top; each unlinks itself.
    for (HWND child : ChildHandles(node)) {
        if (WindowNode* c = NodeOf(child))
            DestroyWindowTree(c);
    }
    std::erase_if(g_timers, [&](const Timer& t) { return t.window == node->Handle(); });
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
    if (WindowNode* owner = NodeOf(giveFocusTo))
        Activate(owner);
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
