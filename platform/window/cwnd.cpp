/*
 * Puts an object face on the window tree: a CWnd keeps just a handle, and its methods look up the
 * node and pass the work to the tree, paint, message loop or backend functions. Messages come back
 * through SendWindowMessage to WindowProc, which seeks a handler in the message maps; the base
 * handlers end in Default, which hands the current message to DefaultWindowProc. Create sets the
 * handle and DestroyWindowTree clears it, so after sending a message a node has to be looked up
 * again.
 */
#include "platform/window/cwnd.h"

#include "platform/access/access_node.h"

#include "platform/backend/backend.h"
#include "platform/gfx/cdc.h"
#include "platform/gfx/device_context.h"
#include "platform/window/message_loop.h"
#include "platform/window/window_paint.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

// An integer atom is no string to read, so IS_INTRESOURCE is asked before strcmp; like an unknown
// name, it gives null.
const WindowClass* ClassNamed(LPCTSTR name) {
    if (!name)
        return &DefaultChildClass();
    if (!IS_INTRESOURCE(name) && std::strcmp(name, StaticClass().name) == 0)
        return &StaticClass();
    return nullptr;
}

} // namespace

// Virtual calls made from here stop at CWnd, so a derived WindowProc no longer sees WM_DESTROY; a
// class that needs it must destroy its window earlier.
CWnd::~CWnd() {
    if (IsLiveWindow(m_hWnd))
        DestroyWindow();
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void* pContext) {
    const WindowClass* cls = ClassNamed(lpszClassName);
    WindowNode* parent = pParentWnd ? NodeOf(pParentWnd->m_hWnd) : nullptr;
    const bool ok = cls && !m_hWnd && parent && (dwStyle & WS_CHILD) && rect.right >= rect.left &&
                    rect.bottom >= rect.top;
    ASSERT(ok);
    if (!ok)
        return FALSE;
    WindowNode* node = CreateWindowNode(this, *cls, parent, rect, dwStyle, 0, nID,
                                        lpszWindowName ? lpszWindowName : "");
    if (!node)
        return FALSE;
    const HWND hwnd = node->Handle();
    // Set before WM_CREATE is sent, so that the handler can already use this window, for example
    // as the parent of its own children.
    m_hWnd = hwnd;
    CREATESTRUCT cs{pContext,
                    nullptr,
                    pParentWnd->m_hWnd,
                    static_cast<int>(rect.bottom - rect.top),
                    static_cast<int>(rect.right - rect.left),
                    static_cast<int>(rect.top),
                    static_cast<int>(rect.left),
                    static_cast<LONG>(dwStyle),
                    lpszWindowName,
                    lpszClassName,
                    0};
    const bool refused = SendWindowMessage(node, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1;
    // The handler may have destroyed the window, which would leave the old node pointer dangling;
    // the handle is looked up afresh.
    node = NodeOf(hwnd);
    if (refused && node)
        DestroyWindowTree(node);
    if (refused || !node)
        return FALSE;
    InvalidateWindow(node, nullptr, true);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    QUILLFEN_REQUIRE_WINDOW(node, m_hWnd, FALSE);
    DestroyWindowTree(node);
    return TRUE;
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    QUILLFEN_REQUIRE_WINDOW(node, m_hWnd, );
    if (lpRect)
        *lpRect = ClientRectOf(node);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    QUILLFEN_REQUIRE_WINDOW(node, m_hWnd, );
    if (!lpRect)
        return;
    // With the top-level window at (100, 50), a client origin of (10, 20) in it and a client area
    // of 75 by 23, the answer is {110, 70, 185, 93}. A window not yet open counts as being at (0,
    // 0).
    WindowNode* top = TopLevelOf(node);
    const POINT screen =
        top->backendWindow ? CurrentBackend().WindowPosition(top->backendWindow) : POINT{0, 0};
    const POINT o = ClientOriginInFrame(node);
    const RECT client = ClientRectOf(node);
    *lpRect = RECT{screen.x + o.x, screen.y + o.y, screen.x + o.x + client.right,
                   screen.y + o.y + client.bottom};
}

CDC* CWnd::GetDC() {
    QUILLFEN_REQUIRE_WINDOW(node, m_hWnd, nullptr);
    return CDC::FromHandle(CreateWindowDC(m_hWnd, nullptr));
}

int CWnd::ReleaseDC(CDC* pDC) {
    QUILLFEN_REQUIRE_WINDOW(node, m_hWnd, 0);
    // Only a window DC may be released here; a null DC or one of another kind is refused with 0.
    const DeviceContext* dc = pDC ? ContextOf(pDC->m_hDC) : nullptr;
    const bool ok = dc && dc->kind == DeviceContext::Kind::Window;
    ASSERT(ok);
    if (!ok)
        return 0;
    // What was drawn through the DC is shown with the next present.
    TopLevelOf(node)->unpresented.Add(VisibleRectInFrame(node));
    ReleaseWindowDC(pDC->m_hDC);
    return 1;
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    QUILLFEN_REQUIRE_WINDOW(node, m_hWnd, );
    node->text = lpszString ? lpszString : "";
    // Before the window is shown, storing the text is enough, since ShowTopLevel passes it to the
    // backend when it opens the window.
    if (!node->parent && node->backendWindow)
        CurrentBackend().SetTitle(node->backendWindow, node->text);
    if (node->access)
        node->access->Changed();
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    QUILLFEN_REQUIRE_WINDOW(node, m_hWnd, );
    InvalidateWindow(node, lpRect, bErase != FALSE);
}

void CWnd::Invalidate(BOOL bErase) {
    InvalidateRect(nullptr, bErase);
}

void CWnd::UpdateWindow() {
    QUILLFEN_REQUIRE_WINDOW(node, m_hWnd, );
    UpdateWindowNow(node);
}

CWnd* CWnd::SetCapture() {
    QUILLFEN_REQUIRE_WINDOW(node, m_hWnd, nullptr);
    return FromHandle(SetCaptureWindow(m_hWnd));
}

CWnd* CWnd::GetCapture() {
    return FromHandle(CaptureWindow());
}

CWnd* CWnd::SetFocus() {
    QUILLFEN_REQUIRE_WINDOW(node, m_hWnd, nullptr);
    return FromHandle(SetFocusWindow(m_hWnd));
}

CWnd* CWnd::GetFocus() {
    return FromHandle(FocusWindow());
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    QUILLFEN_REQUIRE_WINDOW(node, m_hWnd, 0);
    return SendWindowMessage(node, message, wParam, lParam);
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    const WindowNode* node = NodeOf(hWnd);
    return node ? node->wnd : nullptr;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only WM_COMMAND entries are told apart by control id, held in the low word; other messages
    // are looked up with id 0.
    const UINT id = message == WM_COMMAND ? LOWORD(wParam) : 0;
    if (const MessageMapEntry* entry = FindMessageEntry(message, id))
        return entry->thunk(this, wParam, lParam);
    return Default();
}

// Works on the message as it was sent, so a handler that changes its own arguments does not affect
// the default handling. The innermost message must belong to this window; outside of handling, or
// once the window is gone, the answer is 0.
LRESULT CWnd::Default() {
    const CurrentMessage* m = CurrentMessageOf();
    WindowNode* node = NodeOf(m_hWnd);
    if (!m || m->window != m_hWnd || !node)
        return 0;
    return DefaultWindowProc(node, m->message, m->wParam, m->lParam);
}

void CWnd::OnPaint() {
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}

void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}

void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}

int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}

BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}

void CWnd::OnDestroy() {
    Default();
}

void CWnd::OnSetFocus(CWnd*) {
    Default();
}

void CWnd::OnKillFocus(CWnd*) {
    Default();
}

void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnUpdateUIState(UINT, UINT) {
    Default();
}

void CWnd::OnTimer(UINT_PTR) {
    Default();
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer) {
    ASSERT(lpfnTimer == nullptr);
    QUILLFEN_REQUIRE_WINDOW(node, m_hWnd, 0);
    return SetWindowTimer(node->Handle(), nIDEvent, nElapse);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return KillWindowTimer(m_hWnd, nIDEvent) ? TRUE : FALSE;
}
