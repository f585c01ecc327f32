/*
 * Runs a two-picture button: mouse and focus events switch m_bLit, and painting picks the picture
 * from it. Init must come after the window exists, since it ties the pictures, the spoken name and
 * the window handle together. Mouse, Space and the screen reader's action all end in Press, which
 * sends the type's code to the parent.
 */
#include "app/image_button.h"

#include "board/field_codes.h"
#include "platform/window/cpaint_dc.h"
#include "platform/window/user.h"
#include "platform/window/window_access.h"
#include "res/resource.h"

namespace {

constexpr int FOCUS_MARK_INSET = 1; // the mark just inside the picture's edge

struct ButtonType {
    int nType;
    UINT nNormalPicture;
    UINT nHoverPicture;
    int nCode;         // lParam of the click report
    const char* pName; // the words on the picture, for screen readers (UTF-8)
};

constexpr ButtonType BUTTON_TYPES[] = {
    {BTN_TYPE_SHIPS, IDR_SHIPS_NORMAL, IDR_SHIPS_LIT, BTN_SHIPS, "корабли"},
    {BTN_TYPE_ONE_PLAYER, IDR_ONE_PLAYER_NORMAL, IDR_ONE_PLAYER_LIT, BTN_ONE_PLAYER, "один игрок"},
};

// Returns null for a type not in the table; Init then loads no pictures and sets no name, and
// Press reports nothing.
const ButtonType* FindType(int nType) {
    for (const ButtonType& type : BUTTON_TYPES) {
        if (type.nType == nType) {
            return &type;
        }
    }
    return nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CImageButton, CWnd)
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_UPDATEUISTATE()
END_MESSAGE_MAP()

CImageButton::~CImageButton() = default;

void CImageButton::Init(int nType, CWnd* pParent) {
    m_nType = nType;
    m_pParent = pParent;
    if (const ButtonType* pType = FindType(nType)) {
        m_picNormal.Load(pType->nNormalPicture);
        m_picHover.Load(pType->nHoverPicture);
        m_access.SetName(pType->pName);
    }
    // The handle is copied into the callbacks below, so it must already be that of the created
    // window.
    const HWND hwnd = m_hWnd;
    m_access.SetStatesFrom([hwnd] { return WindowAccessStates(hwnd) | kAccessFocusable; });
    m_access.SetRectFrom([hwnd] { return WindowScreenRect(hwnd, nullptr); });
    m_access.SetAction("click", "нажать", [this] { Press(); });
    DescribeWindow(hwnd, &m_access);
}

bool CImageButton::IsPointInside(const CRect& rc, CPoint point) {
    return point.x >= 0 && point.y >= 0 && point.x <= rc.Width() && point.y <= rc.Height();
}

void CImageButton::OnMouseMove(UINT nFlags, CPoint point) {
    CRect rc;
    GetWindowRect(&rc);
    // The point is relative to the button, so only the size of the screen rectangle is used.
    const bool bInside = IsPointInside(rc, point);
    const bool bWasInside = IsPointInside(rc, CPoint(m_xLast, m_yLast));
    if (bInside && !bWasInside) {
        // With the capture held, moves beyond the edge still arrive here, which is how leaving is
        // noticed.
        SetCapture();
        SetLit(1);
    } else if (!bInside && (bWasInside || GetCapture() == this)) {
        // Also when a click has forgotten the last position while the capture is still held:
        // otherwise every later click anywhere in the window would come here.
        ReleaseCapture();
        SetLit(0);
    }
    m_xLast = point.x;
    m_yLast = point.y;
    CWnd::OnMouseMove(nFlags, point);
}

void CImageButton::OnLButtonDown(UINT nFlags, CPoint point) {
    Press();
    CWnd::OnLButtonDown(nFlags, point);
}

void CImageButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_SPACE)
        Press();
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// SendMessage returns only when the parent has handled the click, message boxes included. The
// position is therefore forgotten before the call, and the repaint after it shows whatever m_bLit
// the parent left.
void CImageButton::Press() {
    if (const ButtonType* pType = FindType(m_nType)) {
        // The next move over the button counts as entering it, so it lights up again after
        // the parent may have switched it off.
        m_xLast = -1;
        m_yLast = -1;
        if (m_pParent != nullptr) {
            m_pParent->SendMessage(WM_FIELD_NOTIFY, NOTIFY_BUTTON, pType->nCode);
        }
    }
    Invalidate(TRUE);
}

void CImageButton::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    (m_bLit ? m_picHover : m_picNormal).Render(&dc, rc);
    // The focus mark needs both the focus and a UI state that does not hide it.
    if (GetFocus() == this && (SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS) == 0) {
        const CRect rcMark(rc.left + FOCUS_MARK_INSET, rc.top + FOCUS_MARK_INSET,
                           rc.right - FOCUS_MARK_INSET, rc.bottom - FOCUS_MARK_INSET);
        dc.DrawFocusRect(&rcMark);
    }
}

void CImageButton::OnUpdateUIState(UINT nAction, UINT nUIElement) {
    CWnd::OnUpdateUIState(nAction, nUIElement);
    // The base call may have changed whether the mark is shown; only the focused button draws one,
    // so others need no repaint.
    if (GetFocus() == this)
        Invalidate(TRUE);
}

void CImageButton::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    SetLit(1);
}

void CImageButton::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    SetLit(0);
}

void CImageButton::SetLit(BOOL bLit) {
    m_bLit = bLit;
    Invalidate(TRUE);
}
