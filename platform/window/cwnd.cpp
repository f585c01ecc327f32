#include "platform/window/cwnd.h"

#include "platform/backend/backend.h"
#include "platform/gfx/cdc.h"
#include "platform/gfx/device_context.h"
#include "platform/window/message_loop.h"
#include "platform/window/window_paint.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

const WindowClass* ClassNamed(LPCTSTR name) {
    if (!name)
        return &DefaultChildClass();
    if (!IS_INTRESOURCE(name) && std::strcmp(name, StaticClass().name) == 0)
        return &StaticClass();
    return nullptr;
}

} // namespace

CWnd::~CWnd() {
    if (IsLiveWindow(m_hWnd))
        DestroyWindow();
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void* pContext) {
    const WindowClass* cls = ClassNamed(lpszClassName);
    const bool ok = cls && !m_hWnd && pParentWnd && IsLiveWindow(pParentWnd->m_hWnd) &&
                    (dwStyle & WS_CHILD) && rect.right >= rect.left && rect.bottom >= rect.top;
    ASSERT(ok);
    if (!ok)
        return FALSE;
    WindowNode* node = CreateWindowNode(this, *cls, pParentWnd->m_hWnd, rect, dwStyle, 0, nID,
                                        lpszWindowName ? lpszWindowName : "");
    m_hWnd = node;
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
    if (SendWindowMessage(node, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (IsLiveWindow(node))
            DestroyWindowTree(node);
        return FALSE;
    }
    if (!IsLiveWindow(node))
        return FALSE;
    InvalidateWindow(node, nullptr, true);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    QUILLFEN_REQUIRE_WINDOW(m_hWnd, FALSE);
    DestroyWindowTree(m_hWnd);
    return TRUE;
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    QUILLFEN_REQUIRE_WINDOW(m_hWnd, );
    if (lpRect)
        *lpRect = ClientRectOf(m_hWnd);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    QUILLFEN_REQUIRE_WINDOW(m_hWnd, );
    if (!lpRect)
        return;
    WindowNode* top = TopLevelOf(m_hWnd);
    const POINT screen =
        top->backendWindow ? CurrentBackend().WindowPosition(top->backendWindow) : POINT{0, 0};
    const POINT o = ClientOriginInFrame(m_hWnd);
    const RECT client = ClientRectOf(m_hWnd);
    *lpRect = RECT{screen.x + o.x, screen.y + o.y, screen.x + o.x + client.right,
                   screen.y + o.y + client.bottom};
}

CDC* CWnd::GetDC() {
    QUILLFEN_REQUIRE_WINDOW(m_hWnd, nullptr);
    return CDC::FromHandle(CreateWindowDC(m_hWnd, nullptr));
}

int CWnd::ReleaseDC(CDC* pDC) {
    QUILLFEN_REQUIRE_WINDOW(m_hWnd, 0);
    const bool ok = pDC && IsLiveDC(pDC->m_hDC) && pDC->m_hDC->kind == DeviceContext::Kind::Window;
    ASSERT(ok);
    if (!ok)
        return 0;
    // What was drawn through the DC is shown with the next present.
    TopLevelOf(m_hWnd)->unpresented.Add(VisibleRectInFrame(m_hWnd));
    ReleaseWindowDC(pDC->m_hDC);
    return 1;
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    QUILLFEN_REQUIRE_WINDOW(m_hWnd, );
    m_hWnd->text = lpszString ? lpszString : "";
    if (!m_hWnd->parent && m_hWnd->backendWindow)
        CurrentBackend().SetTitle(m_hWnd->backendWindow, m_hWnd->text);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    QUILLFEN_REQUIRE_WINDOW(m_hWnd, );
    InvalidateWindow(m_hWnd, lpRect, bErase != FALSE);
}

void CWnd::Invalidate(BOOL bErase) {
    InvalidateRect(nullptr, bErase);
}

void CWnd::UpdateWindow() {
    QUILLFEN_REQUIRE_WINDOW(m_hWnd, );
    UpdateWindowNow(m_hWnd);
}

CWnd* CWnd::SetCapture() {
    QUILLFEN_REQUIRE_WINDOW(m_hWnd, nullptr);
    WindowNode* previous = SetCaptureWindow(m_hWnd);
    return previous ? previous->wnd : nullptr;
}

CWnd* CWnd::GetCapture() {
    WindowNode* capture = CaptureWindow();
    return capture ? capture->wnd : nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    QUILLFEN_REQUIRE_WINDOW(m_hWnd, 0);
    return SendWindowMessage(m_hWnd, message, wParam, lParam);
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    return IsLiveWindow(hWnd) ? hWnd->wnd : nullptr;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT id = message == WM_COMMAND ? LOWORD(wParam) : 0;
    if (const MessageMapEntry* entry = FindMessageEntry(message, id))
        return entry->thunk(this, wParam, lParam);
    return Default();
}

LRESULT CWnd::Default() {
    const CurrentMessage* m = CurrentMessageOf();
    if (!m || m->window != m_hWnd || !IsLiveWindow(m_hWnd))
        return 0;
    return DefaultWindowProc(m_hWnd, m->message, m->wParam, m->lParam);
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
