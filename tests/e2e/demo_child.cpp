/*
 * Paints one child window and reports its mouse input, with m_bPattern choosing both the picture
 * and whether a right click opens a message box. Clicks reach stdout as a word, m_name and the
 * client coordinates, so a reader of the log can tell which child was hit and where.
 */
#include "tests/e2e/demo_child.h"

#include "platform/core/cp1251.h"
#include "platform/core/crect.h"
#include "platform/core/cstring.h"
#include "platform/gfx/cbitmap.h"
#include "platform/gfx/cbrush.h"
#include "platform/window/afx.h"
#include "platform/window/cpaint_dc.h"
#include "platform/window/user.h"
#include "tests/e2e/demo_pattern.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CDemoChild, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CDemoChild::CDemoChild(const char* name, bool bPattern, HCURSOR hCursor)
    : m_name(name), m_bPattern(bPattern), m_hCursor(hCursor) {}

void CDemoChild::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    if (!m_bPattern) {
        CBrush brush(RGB(0xE0, 0xD0, 0x40));
        dc.FillRect(&rc, &brush);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(8, 8, CString("Проба"_cp1251));
        return;
    }
    // Through a memory bitmap, as the game draws its pictures.
    Surface pattern(rc.Width(), rc.Height());
    FillDemoPattern(pattern);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
    bitmap.SetBitmapBits(static_cast<DWORD>(pattern.ByteSize()), pattern.Bytes());
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &memory, 0, 0, SRCCOPY);
    // Puts the first bitmap back, so that ours is selected into no DC when the two objects are
    // destroyed.
    memory.SelectObject(old);
}

void CDemoChild::OnLButtonDown(UINT, CPoint point) {
    std::printf("click %s %d %d\n", m_name, point.x, point.y);
}

void CDemoChild::OnRButtonDown(UINT, CPoint point) {
    std::printf("right %s %d %d\n", m_name, point.x, point.y);
    if (m_bPattern)
        std::printf("answered %d\n", AfxMessageBox("Проверка связи"_cp1251));
}

BOOL CDemoChild::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (m_hCursor == nullptr)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(m_hCursor);
    // TRUE ends the handling here; passing the message on would let the default put the class's
    // cursor back.
    return TRUE;
}
