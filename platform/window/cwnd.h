// A window of the layer: a node of the window tree with the handlers of its messages.
#pragma once

#include "platform/core/cpoint.h"
#include "platform/core/win_types.h"
#include "platform/window/ccmd_target.h"

class CDC;

struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCTSTR lpszName;
    LPCTSTR lpszClass;
    DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

  public:
    CWnd() = default;
    ~CWnd() override; // destroys the window if it still exists

    // A child window (WS_CHILD with a parent). lpszClassName null is the default child class
    // (no background brush, the arrow); "STATIC" is the static class. rect is in the parent's
    // client coordinates. FALSE when the class is unknown, the parent is missing or OnCreate
    // answers -1.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    virtual BOOL DestroyWindow();
    HWND GetSafeHwnd() const { return m_hWnd; }

    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const; // screen coordinates
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    void SetWindowText(LPCTSTR lpszString);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void Invalidate(BOOL bErase = TRUE);
    void UpdateWindow();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    // The keyboard focus: WM_KILLFOCUS to the window that had it, then WM_SETFOCUS to this
    // one. Answers the window that had it, or null.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // A timer of this window: WM_TIMER with nIDEvent every nElapse milliseconds (at least 10)
    // from now on, also while a message box or another modal loop runs; setting an id again
    // starts it anew. Only messages are sent: lpfnTimer must be null. Answers nIDEvent, or 0
    // when the window does not exist.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
    // Stops the timer; FALSE when the window has no timer of that id. A window's timers end
    // with it.
    BOOL KillTimer(UINT_PTR nIDEvent);

    // The object of a window, or null.
    static CWnd* FromHandle(HWND hWnd);

    // Dispatches through the message maps; a message none names gets Default().
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The layer's default handling of the message being handled now.
    LRESULT Default();

    // Base handlers: each gives the message its default handling.
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnDestroy();
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnUpdateUIState(UINT nAction, UINT nUIElement);
    void OnTimer(UINT_PTR nIDEvent);

    HWND m_hWnd = nullptr;
};
